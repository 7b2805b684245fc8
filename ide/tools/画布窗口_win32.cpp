/*
 * Binds an engine to one window and paints the engine's primitives at that window's client size.
 */
#include "ide/tools/画布窗口_win32.h"
#include "ide/tools/图元播放.h"

bool 画布窗口::绑定(HWND 窗口) {
    // A second window never replaces the first: success is reported and the new handle dropped.
    if (引擎_->是否已绑定()) return true;
    if (!窗口) return false;
    窗口_ = 窗口;
    引擎_->绑定窗口();
    return true;
}

void 画布窗口::绘制(HDC 设备) const {
    HWND 所在 = 窗口();
    if (!所在 || !设备) return;
    RECT 客户区{};
    if (!GetClientRect(所在, &客户区)) return;
    const int32_t 宽 = 客户区.right - 客户区.left, 高 = 客户区.bottom - 客户区.top;
    播放图元列表(设备, 宽, 高, 引擎_->绘制(宽, 高));
}
