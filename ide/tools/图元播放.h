// The GDI player of primitive lists (Windows only: 图元播放_win32.cpp).
#pragma once
#include <cstdint>
#include "ide/base/窗口类型.h"
#include "ide/tools/图元列表.h"

// Draws the list into an off-screen bitmap of 宽 × 高 pixels and copies it to 目标 at (0, 0), so
// the window never shows a half-drawn picture. Every pen, brush, font and bitmap it makes is
// released before it returns. Texts use 字体, or the default GUI font when it is null (the font
// stays the caller's). An empty area or a null context draws nothing.
void 播放图元列表(设备句柄 目标, int32_t 宽, int32_t 高, const 图元列表& 列表, 字体句柄 字体 = nullptr);
