/*
 * Stores one finding and keeps the per-severity counts and pass flag in step.
 */
#include "compiler/架构合规报告.h"

void 架构合规报告::追加违规(const 架构违规记录& 记录) {
    违规列表.push_back(记录);
    switch (记录.严重级别) {
        case 0: ++提示数; break;
        case 1: ++警告数; break;
        case 2: ++错误数; 是否通过 = false; break;
        case 3: ++严重数; 是否通过 = false; break;
        default: break;
    }
}
