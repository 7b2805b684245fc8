// Making GDI canvases (Windows only).
#pragma once
#include <windows.h>
#include <memory>
#include "window/图形状态.h"

// A canvas of w × h filled black: for a window (its device context kept) or, with a null window,
// off-screen (compatible with the screen). Null when the memory context or the bitmap cannot be made.
std::shared_ptr<ZQ画布对象> 新建GDI画布(HWND 窗口, int32_t 宽, int32_t 高);
