/*
 * Keeps one lazily built graphics state and picks the GDI canvas path.
 */
#include "window/图形状态.h"
#include "render/渲染管理器.h"

图形状态记录& 图形状态() {
    static 图形状态记录 状态;
    return 状态;
}

bool 画布走GDI路径() {
    if (图形状态().离屏模式) return true;
    return 渲染管理器::获取实例().获取渲染模式() != 1;
}
