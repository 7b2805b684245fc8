// The client area of a window as its own paint draws it (PrintWindow, so it works in the
// window's own process under wine too), read into a top-down 32-bit DIB.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

// False when the window could not paint into the bitmap.
inline bool 截取客户区(HWND 窗口, int& 宽, int& 高, std::vector<uint32_t>& 像素) {
    RECT 区{};
    GetClientRect(窗口, &区);
    宽 = 区.right;
    高 = 区.bottom;
    BITMAPINFO 信息{};
    信息.bmiHeader.biSize = sizeof 信息.bmiHeader;
    信息.bmiHeader.biWidth = 宽;
    信息.bmiHeader.biHeight = -高;
    信息.bmiHeader.biPlanes = 1;
    信息.bmiHeader.biBitCount = 32;
    void* 位 = nullptr;
    HDC 屏幕 = GetDC(nullptr);
    HDC 内存 = CreateCompatibleDC(屏幕);
    HBITMAP 图 = CreateDIBSection(屏幕, &信息, DIB_RGB_COLORS, &位, nullptr, 0);
    bool 成 = false;
    if (图) {
        HGDIOBJ 旧 = SelectObject(内存, 图);
        成 = PrintWindow(窗口, 内存, PW_CLIENTONLY);
        GdiFlush();
        if (成) 像素.assign(static_cast<const uint32_t*>(位), static_cast<const uint32_t*>(位) + size_t(宽) * 高);
        SelectObject(内存, 旧);
        DeleteObject(图);
    }
    DeleteDC(内存);
    ReleaseDC(nullptr, 屏幕);
    return 成;
}
