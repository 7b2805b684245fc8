// Window-system types as the portable headers of the IDE name them, without windows.h: the same
// incomplete structures the Win32 headers declare their handles with, so a 窗口句柄 is an HWND in
// the Win32 files and an opaque pointer everywhere else.
#pragma once
#include <cstdint>

struct HWND__;
struct HFONT__;
struct HMENU__;
struct HDC__;
struct HBITMAP__;
struct HINSTANCE__;
struct _TREEITEM;

using 窗口句柄 = HWND__*;
using 字体句柄 = HFONT__*;
using 菜单句柄 = HMENU__*;
using 设备句柄 = HDC__*;
using 位图句柄 = HBITMAP__*;
using 实例句柄 = HINSTANCE__*;
using 树项句柄 = _TREEITEM*;
using 内核句柄 = void*;

// LRESULT, WPARAM and LPARAM of 64-bit Windows.
using 消息结果 = std::intptr_t;
using 消息参数W = std::uintptr_t;
using 消息参数L = std::intptr_t;
using 窗口过程指针 = 消息结果 (*)(窗口句柄, unsigned, 消息参数W, 消息参数L);
