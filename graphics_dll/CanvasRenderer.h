// A canvas: an off-screen 32-bit top-down DIB section the size of a window's client area, drawn
// through a GDI+ graphics that shares its pixels, copied to the window on request, with frame pacing.
#pragma once
#include <chrono>
#include <cstdint>
#include <windows.h>

namespace Gdiplus {
class Graphics;
class Bitmap;
}

class CanvasRenderer {
public:
    HWND window = nullptr;
    HDC windowDC = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP dibSection = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    Gdiplus::Graphics* graphics = nullptr;
    Gdiplus::Bitmap* bitmap = nullptr;
    int width = 0;
    int height = 0;
    int targetFps = 60;
    int64_t frameTime = 16666;  // microseconds between frame starts
    std::chrono::steady_clock::time_point lastFrameTime{};
    bool initialized = false;
    bool inFrame = false;

    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // 0; -1 for a null or dead window; -4 without a window DC; -9 when a surface could not be made.
    int init(HWND window);
    int cleanup();
    // Remakes the surface at a new size; false (and no surface) when that failed.
    bool ensureBufferSize(int width, int height);
    int clear(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    int beginFrame();
    int endFrame();
    int present();
    int setTargetFPS(int fps);

    // The two halves of beginFrame, so a caller can sleep without holding its own locks.
    // frameDelayMs: -9 when not ready, else the whole milliseconds still to wait.
    int64_t frameDelayMs() const;
    int startFrame();

    // Releases every GDI+ object before GDI+ itself stops; the canvas is no longer ready.
    void releaseGdiplusObjects();

    bool ready() const { return initialized && graphics; }

private:
    bool makeSurface();
    void releaseSurface();
};
