/*
 * Plays the engine's primitive list, sized to the window's client area, into a device context.
 */
#include "ide/tools/画布引擎.h"
#include <windows.h>
#include "ide/tools/图元播放.h"

void 画布引擎::绘制(设备句柄 设备) const {
    if (!已绑定_ || !设备) return;
    RECT 客户区{};
    if (!GetClientRect(窗口_, &客户区)) return;
    const int32_t 宽 = 客户区.right - 客户区.left, 高 = 客户区.bottom - 客户区.top;
    播放图元列表(设备, 宽, 高, 绘制(宽, 高));
}
