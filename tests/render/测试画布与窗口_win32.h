// Windows test fixtures of the render tests: a memory canvas read back pixel by pixel and a visible
// window.
#pragma once
#include <windows.h>
#include <cstdint>

namespace {
// A 32-bit top-down DIB selected into a memory context, filled white: the caller's canvas.
struct 测试内存画布 {
    int 宽, 高;
    HDC dc = nullptr;
    HBITMAP 位图 = nullptr;
    HGDIOBJ 旧 = nullptr;
    uint32_t* 像素 = nullptr;
    测试内存画布(int w, int h) : 宽(w), 高(h) {
        BITMAPINFO 信息{};
        信息.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC 屏 = GetDC(nullptr);
        dc = CreateCompatibleDC(屏);
        void* 位 = nullptr;
        位图 = CreateDIBSection(屏, &信息, DIB_RGB_COLORS, &位, nullptr, 0);
        ReleaseDC(nullptr, 屏);
        像素 = static_cast<uint32_t*>(位);
        旧 = SelectObject(dc, 位图);
        填(0xFFFFFF);
    }
    ~测试内存画布() {
        SelectObject(dc, 旧);
        DeleteObject(位图);
        DeleteDC(dc);
    }
    void 填(uint32_t bgr) {
        GdiFlush();
        for (int i = 0; i < 宽 * 高; ++i) 像素[i] = bgr;
    }
    // The pixel as 0xRRGGBB (alpha dropped).
    uint32_t 取(int x, int y) {
        GdiFlush();
        return 像素[y * 宽 + x] & 0xFFFFFF;
    }
    int 通道(int x, int y, int 移) { return static_cast<int>((取(x, y) >> 移) & 0xFF); }
};

// A visible top-level window with the given client size; destroyed at the end of the scope.
// A visible top-level window with the given client size; destroyed at the end of the scope.
struct 测试窗口 {
    HWND 窗口 = nullptr;
    测试窗口(int w, int h) {
        static const wchar_t* 类名 = [] {
            WNDCLASSW 类{};
            类.lpfnWndProc = DefWindowProcW;
            类.hInstance = GetModuleHandleW(nullptr);
            类.lpszClassName = L"渲染测试窗口";
            RegisterClassW(&类);
            return L"渲染测试窗口";
        }();
        RECT r{0, 0, w, h};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        窗口 = CreateWindowExW(0, 类名, L"渲染测试", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        泵();
    }
    ~测试窗口() {
        if (窗口) DestroyWindow(窗口);
        泵();
    }
    static void 泵() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
};
}  // namespace
