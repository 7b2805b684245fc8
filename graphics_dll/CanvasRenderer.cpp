/*
 * Draws frames into an off-screen surface and copies them to a window. init takes the window's DC,
 * creates a compatible memory DC and builds the surface through makeSurface. Each frame runs
 * beginFrame (or frameDelayMs and then startFrame), which waits out the frame interval and clears
 * to opaque black; drawing then goes through graphics, and present blits the memory DC to the
 * window. releaseSurface undoes makeSurface and cleanup undoes init, freeing objects in the
 * reverse order of creation. GDI+ must already be started through GraphicsEngineCore, or no
 * surface can be made.
 */
#include "graphics_dll/CanvasRenderer.h"
#include "graphics_dll/GraphicsEngineCore.h"
#include "graphics_dll/GraphicsFaults.h"
#include "graphics_dll/GraphicsTypes.h"
#include <objidl.h>
#include <gdiplus.h>

namespace {
// Microseconds per frame, for example 1000000 / 60 = 16666. Both callers pass only a positive fps.
int64_t frameTimeFor(int fps) { return 1000000 / fps; }
}  // namespace

CanvasRenderer::~CanvasRenderer() { cleanup(); }

int CanvasRenderer::init(HWND newWindow) {
    // A second init succeeds without doing anything; moving to another window needs cleanup first.
    if (initialized) return 0;
    if (!newWindow || !IsWindow(newWindow)) return -1;
    window = newWindow;
    windowDC = faultInjected(FaultPoint::WindowDC) ? nullptr : GetDC(window);
    if (!windowDC) return -4;
    memoryDC = faultInjected(FaultPoint::MemoryDC) ? nullptr : CreateCompatibleDC(windowDC);
    if (!memoryDC) return -9;
    RECT client{};
    GetClientRect(window, &client);
    // An empty client area, such as that of a minimised window, falls back to an 800 by 600
    // surface.
    width = client.right - client.left > 0 ? client.right - client.left : 800;
    height = client.bottom - client.top > 0 ? client.bottom - client.top : 600;
    // On failure the two DCs taken above stay held until cleanup or the destructor releases them.
    if (!makeSurface()) return -9;
    frameTime = frameTimeFor(targetFps);
    lastFrameTime = std::chrono::steady_clock::now();
    initialized = true;
    return 0;
}

// The DIB section, selected into the memory DC, and a GDI+ bitmap and graphics over its pixels.
// Any failure leaves no part of the surface behind.
bool CanvasRenderer::makeSurface() {
    if (!memoryDC || !GraphicsEngineCore::engineInitialized) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    dibSection = faultInjected(FaultPoint::DIBSection)
                     ? nullptr
                     : CreateDIBSection(memoryDC, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!dibSection || !pixels) {
        releaseSurface();
        return false;
    }
    // The old bitmap is kept so that releaseSurface can select it back before deleting the DIB,
    // which GDI cannot delete while it is selected into a DC.
    previousBitmap = SelectObject(memoryDC, dibSection);

    // The alpha byte of the pixels is ignored: what the window shows is opaque.
    if (!faultInjected(FaultPoint::GdiplusBitmap))
        bitmap = new Gdiplus::Bitmap(width, height, width * 4, PixelFormat32bppRGB, static_cast<BYTE*>(pixels));
    // The GDI+ bitmap wraps the DIB's own pixels with a stride of width * 4 bytes (3200 for a
    // width of 800), so whatever GDI+ draws is already in the memory DC that present copies.
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) {
        releaseSurface();
        return false;
    }
    if (!faultInjected(FaultPoint::GdiplusGraphics)) graphics = new Gdiplus::Graphics(bitmap);
    if (!graphics || graphics->GetLastStatus() != Gdiplus::Ok) {
        releaseSurface();
        return false;
    }
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    return true;
}

void CanvasRenderer::releaseSurface() {
    // graphics is deleted before bitmap, because it draws into that bitmap.
    delete graphics;
    graphics = nullptr;
    delete bitmap;
    bitmap = nullptr;
    if (dibSection) {
        if (memoryDC && previousBitmap) SelectObject(memoryDC, previousBitmap);
        DeleteObject(dibSection);
        dibSection = nullptr;
    }
    previousBitmap = nullptr;
}

// The DIB section and both DCs are left for cleanup. With initialized false, both ready() and
// present refuse to work.
void CanvasRenderer::releaseGdiplusObjects() {
    delete graphics;
    graphics = nullptr;
    delete bitmap;
    bitmap = nullptr;
    initialized = false;
}

int CanvasRenderer::cleanup() {
    releaseSurface();
    if (memoryDC) {
        DeleteDC(memoryDC);
        memoryDC = nullptr;
    }
    if (windowDC) {
        ReleaseDC(window, windowDC);
        windowDC = nullptr;
    }
    initialized = false;
    return 0;
}

bool CanvasRenderer::ensureBufferSize(int newWidth, int newHeight) {
    // At the same size nothing is remade, and the result only reports whether a surface exists.
    // Otherwise the old surface is freed first, so a failed remake leaves none.
    if (newWidth == width && newHeight == height) return graphics != nullptr;
    releaseSurface();
    width = newWidth > 0 ? newWidth : 800;
    height = newHeight > 0 ? newHeight : 600;
    return makeSurface();
}

int CanvasRenderer::clear(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (!ready()) return -9;
    Gdiplus::SolidBrush brush(Gdiplus::Color(ColorValue{red, green, blue, alpha}.argb()));
    graphics->FillRectangle(&brush, 0, 0, width, height);
    return 0;
}

int64_t CanvasRenderer::frameDelayMs() const {
    if (!ready()) return -9;
    auto now = std::chrono::steady_clock::now();
    // The elapsed time is in microseconds, and the remainder is cut down to whole milliseconds:
    // with frameTime 16666 and 5000 elapsed, 11666 remain, giving 11.
    int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastFrameTime).count() / 1000;
    return elapsed < frameTime ? (frameTime - elapsed) / 1000 : 0;
}

int CanvasRenderer::startFrame() {
    if (!ready()) return -9;
    inFrame = true;
    // The frame start is stamped before the clear, so pacing measures from one frame start to the
    // next.
    lastFrameTime = std::chrono::steady_clock::now();
    if (!ensureBufferSize(width, height)) return -9;
    return clear(0, 0, 0, 255);
}

int CanvasRenderer::beginFrame() {
    int64_t delay = frameDelayMs();
    if (delay < 0) return -9;
    // Only -9 is negative, so this means the canvas is not ready.
    if (delay > 0) Sleep(static_cast<DWORD>(delay));
    return startFrame();
}

int CanvasRenderer::endFrame() {
    inFrame = false;
    return 0;
}

int CanvasRenderer::present() {
    if (!initialized || !windowDC || !dibSection) return -9;
    RECT client{};
    GetClientRect(window, &client);
    int w = client.right - client.left;
    int h = client.bottom - client.top;
    // Copies the client-sized area from the buffer's origin; an empty client area skips the copy
    // and still returns 0.
    if (w > 0 && h > 0) BitBlt(windowDC, 0, 0, w, h, memoryDC, 0, 0, SRCCOPY);
    return 0;
}

int CanvasRenderer::setTargetFPS(int fps) {
    // A zero or negative rate resets the canvas to 60 frames per second.
    if (fps <= 0) {
        targetFps = 60;
        frameTime = 16666;
    } else {
        targetFps = fps;
        frameTime = frameTimeFor(fps);
    }
    return 0;
}
