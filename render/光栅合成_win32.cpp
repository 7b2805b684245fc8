// The raster on Windows: its pixels in a 32-bit top-down DIB section with a device context of its
// own, composed over the frame (GDI AlphaBlend or a Direct2D bitmap); the render thread's present;
// the capture of the window's client area.
#include <windows.h>
#include <d2d1.h>
#include <cstdio>
#include "core/平台.h"
#include "render/渲染管理器.h"

namespace {
// Appends the prefix and the HRESULT in lowercase hex to the diagnostic log, and does nothing when
// no log path is set. Widening through long long sign-extends, so a code with the high bit set
// prints as sixteen digits starting ffffffff.
void 记HRESULT(const char* 前缀, HRESULT hr) {
    if (诊断日志路径.empty()) return;
    char 十六[32];
    std::snprintf(十六, sizeof 十六, "%llx", static_cast<unsigned long long>(static_cast<long long>(hr)));
    平台_追加写入(诊断日志路径, std::string(前缀) + 十六 + "\n");
}

// Premultiplied BGRA at 96 DPI, so one bitmap pixel covers one device-independent pixel and the
// DIB's 32-bit pixels go in unchanged; Direct2D reads the colour channels as already multiplied by
// alpha.
D2D1_BITMAP_PROPERTIES 光栅位图属性() {
    return D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.0f,
                                  96.0f);
}
}  // namespace

// Makes a w×h 32-bit DIB section and a memory DC with it selected. On success the four raster
// fields are set together; on failure none change and whatever was made is freed. Rows are exactly
// 4 × w bytes, so pixel (x, y) is 光栅像素[y × w + x].
bool 渲染管理器::分配光栅像素(int32_t w, int32_t h) {
    // Without a window the screen's context makes the section.
    HWND 窗口 = static_cast<HWND>(窗口句柄);
    HDC 参考 = GetDC(窗口);
    if (!参考) return false;
    BITMAPINFO 信息{};
    信息.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    信息.bmiHeader.biWidth = w;
    信息.bmiHeader.biHeight = -h;  // top-down
    信息.bmiHeader.biPlanes = 1;
    信息.bmiHeader.biBitCount = 32;
    信息.bmiHeader.biCompression = BI_RGB;
    void* 位 = nullptr;
    HBITMAP dib = CreateDIBSection(参考, &信息, DIB_RGB_COLORS, &位, nullptr, 0);
    HDC dc = CreateCompatibleDC(参考);
    ReleaseDC(窗口, 参考);
    if (!dib || !dc || !位) {
        if (dib) DeleteObject(dib);
        if (dc) DeleteDC(dc);
        return false;
    }
    光栅DIB = dib;
    光栅DC = dc;
    // The displaced bitmap is kept so 释放光栅像素 can select it back before the DC goes.
    光栅旧位图 = SelectObject(dc, dib);
    光栅像素 = static_cast<uint32_t*>(位);
    return true;
}

// Frees the cached Direct2D bitmap and zeroes its size, so the render thread makes a new one. Then
// the DC with its original bitmap restored, then the DIB. Each handle is tested, so this may run
// on a raster never made or already freed.
void 渲染管理器::释放光栅像素() {
    if (合成位图) {
        合成位图->Release();
        合成位图 = nullptr;
    }
    合成位图宽 = 合成位图高 = 0;
    if (光栅DC) {
        SelectObject(static_cast<HDC>(光栅DC), static_cast<HGDIOBJ>(光栅旧位图));
        DeleteDC(static_cast<HDC>(光栅DC));
    }
    if (光栅DIB) DeleteObject(static_cast<HGDIOBJ>(光栅DIB));
    光栅DC = 光栅DIB = 光栅旧位图 = nullptr;
    光栅像素 = nullptr;
}

// Modes other than 1 blend over 内存DC with GDI, stretched from raster size to client size. Mode 1
// makes a Direct2D bitmap for this call only, draws it stretched with linear filtering and adds
// the time to 累合成毫秒.
void 渲染管理器::合成光栅帧() {
    if (模式 != 1) {
        if (!内存DC || !光栅DC) return;
        BLENDFUNCTION 混合{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(static_cast<HDC>(内存DC), 0, 0, 客户区宽, 客户区高, static_cast<HDC>(光栅DC), 0, 0, 光栅宽, 光栅高,
                   混合);
        return;
    }
    if (!确保D2D就绪()) return;
    const int64_t 起 = 平台_性能计数器();
    ID2D1Bitmap* 位图 = nullptr;
    const HRESULT hr = 渲染目标->CreateBitmap(D2D1::SizeU(static_cast<UINT32>(光栅宽), static_cast<UINT32>(光栅高)),
                                              光栅像素, static_cast<UINT32>(光栅宽) * 4, 光栅位图属性(), &位图);
    if (FAILED(hr) || !位图) {
        记HRESULT("CreateBitmap失败 HRESULT:0x", hr);
        return;
    }
    渲染目标->DrawBitmap(位图, D2D1::RectF(0, 0, static_cast<float>(客户区宽), static_cast<float>(客户区高)), 1.0f,
                         D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
    位图->Release();
    const int64_t 频率 = 平台_性能计数器频率();
    累合成毫秒 += double(平台_性能计数器() - 起) * 1000.0 / double(频率 > 0 ? 频率 : 1);
}

// Keeps 合成位图 between frames: at the same size the pixels are copied into it, at a new size it is
// released and made again.
void 渲染管理器::合成光栅帧到渲染目标() {
    if (模式 != 1 || !渲染目标 || !光栅像素) return;
    const UINT32 pitch = static_cast<UINT32>(光栅宽) * 4;
    if (合成位图 && 合成位图宽 == 光栅宽 && 合成位图高 == 光栅高) {
        const HRESULT hr = 合成位图->CopyFromMemory(nullptr, 光栅像素, pitch);
        if (FAILED(hr)) {
            记HRESULT("渲染线程CopyFromMemory失败 HRESULT:0x", hr);
            return;
        }
    } else {
        // The size is zeroed before creating, so a failed create leaves no bitmap, no stale size,
        // and the next frame tries again.
        if (合成位图) 合成位图->Release();
        合成位图 = nullptr;
        合成位图宽 = 合成位图高 = 0;
        const HRESULT hr = 渲染目标->CreateBitmap(
            D2D1::SizeU(static_cast<UINT32>(光栅宽), static_cast<UINT32>(光栅高)), 光栅像素, pitch, 光栅位图属性(), &合成位图);
        if (FAILED(hr) || !合成位图) {
            合成位图 = nullptr;
            记HRESULT("渲染线程CreateBitmap失败 HRESULT:0x", hr);
            return;
        }
        合成位图宽 = 光栅宽;
        合成位图高 = 光栅高;
    }
    渲染目标->DrawBitmap(合成位图, D2D1::RectF(0, 0, static_cast<float>(客户区宽), static_cast<float>(客户区高)), 1.0f,
                         D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
}

// The raster goes down first and the interface commands replay over it, inside one
// BeginDraw/EndDraw; a failed EndDraw is passed on as its raw code.
void 渲染管理器::渲染线程上屏(帧包& 包) {
    // The render thread presents only into a target that exists; it never makes one.
    if (!渲染目标 || !确保D2D就绪()) return;
    渲染目标->BeginDraw();
    D2D清除裁剪();
    合成光栅帧到渲染目标();
    回放界面命令(包.命令);
    D2D清除裁剪();  // Direct2D fails a frame that ends with clips still pushed
    const HRESULT hr = 渲染目标->EndDraw();
    if (FAILED(hr)) 记录结束失败(static_cast<uint32_t>(hr));
}

bool 渲染管理器::保存窗口合成画面(const std::string& utf8路径) { return 保存窗口画面(窗口句柄, utf8路径); }

// Copies the client area into a compatible bitmap, reads it back as 24-bit top-down rows and
// writes them out row by row. False for no window, an empty client area, or a failed read or
// allocation.
bool 渲染管理器::保存窗口画面(void* 窗口句柄, const std::string& utf8路径) {
    HWND 窗口 = static_cast<HWND>(窗口句柄);
    RECT r{};
    if (!窗口 || !GetClientRect(窗口, &r)) return false;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w < 1 || h < 1) return false;
    HDC 窗口DC = GetDC(窗口);
    if (!窗口DC) return false;
    // 24-bit rows pad to a multiple of 4 bytes: width 5 is 15 bytes, stored as 16.
    const size_t 行宽 = (3 * static_cast<size_t>(w) + 3) & ~size_t{3};
    std::vector<char> 像素;
    bool 读到 = false;
    HDC dc = CreateCompatibleDC(窗口DC);
    HBITMAP 位图 = dc ? CreateCompatibleBitmap(窗口DC, w, h) : nullptr;
    if (dc && 位图) {
        HGDIOBJ 旧 = SelectObject(dc, 位图);
        BitBlt(dc, 0, 0, w, h, 窗口DC, 0, 0, SRCCOPY);
        // GetDIBits wants the bitmap out of every device context.
        SelectObject(dc, 旧);
        BITMAPINFO 信息{};
        信息.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        信息.bmiHeader.biWidth = w;
        信息.bmiHeader.biHeight = -h;
        信息.bmiHeader.biPlanes = 1;
        信息.bmiHeader.biBitCount = 24;
        信息.bmiHeader.biCompression = BI_RGB;
        try {
            像素.assign(行宽 * static_cast<size_t>(h), 0);
            读到 = GetDIBits(dc, 位图, 0, static_cast<UINT>(h), 像素.data(), &信息, DIB_RGB_COLORS) != 0;
        } catch (const std::bad_alloc&) {
        }
    }
    if (位图) DeleteObject(位图);
    if (dc) DeleteDC(dc);
    ReleaseDC(窗口, 窗口DC);
    if (!读到) return false;
    // Only the 3 × w colour bytes of each row are handed on; row 行 counts from the top, since the
    // height above was negative.
    return 写24位位图(utf8路径, static_cast<uint32_t>(w), static_cast<uint32_t>(h), [&](uint32_t 行, char* 目) {
        std::copy_n(像素.data() + 行 * 行宽, 3 * static_cast<size_t>(w), 目);
    });
}
