/*
 * Counts open modal levels; a close arriving while any is open is held, then posted again once the
 * count returns to zero.
 */
#include "ide/shell/关闭闸门.h"

bool 关闭闸门::放行关闭() {
    if (深度_ == 0) return true;
    挂起_ = true;
    return false;
}

void 关闭闸门::离开模态() {
    if (--深度_ > 0 || !挂起_) return;
    挂起_ = false;
    if (重发关闭_) 重发关闭_();
}
