/*
 * Returns the single process-wide state, built on the first call.
 */
#include "scene/化学状态数据.h"

化学状态数据& 化学状态() {
    static 化学状态数据 实例;
    return 实例;
}
