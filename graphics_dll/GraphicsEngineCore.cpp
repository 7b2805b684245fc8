/*
 * Holds the process-wide GDI+ session in two static fields: initEngine starts GDI+ once and stores
 * its token, and cleanupEngine shuts it down with that token. While engineInitialized is false,
 * CanvasRenderer::makeSurface refuses to build a surface.
 */
#include "graphics_dll/GraphicsEngineCore.h"
#include "graphics_dll/GraphicsFaults.h"
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

bool GraphicsEngineCore::engineInitialized = false;
uintptr_t GraphicsEngineCore::gdiplusToken = 0;

#if defined(__clang__)
// Builds the compiler name and version text into the version string at compile time, giving for
// example "Ostrel-Graphics-1.0.0-GCC-" followed by the compiler's own version.
#define OSTREL_TOOLCHAIN "Clang-" __clang_version__
#elif defined(__MINGW64__)
#define OSTREL_TOOLCHAIN "MinGW-w64-GCC-" __VERSION__
#else
#define OSTREL_TOOLCHAIN "GCC-" __VERSION__
#endif

int GraphicsEngineCore::initEngine() {
    if (engineInitialized) return 0;
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, background thread, codecs
    ULONG_PTR token = 0;
    Gdiplus::Status status = faultInjected(FaultPoint::GdiplusStart)
                                 ? Gdiplus::GenericError
                                 : Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // A failed start leaves both fields cleared, so a later initEngine tries again.
    if (status != Gdiplus::Ok) {
        engineInitialized = false;
        gdiplusToken = 0;
        return -5;
    }
    gdiplusToken = token;
    engineInitialized = true;
    return 0;
}

void GraphicsEngineCore::cleanupEngine() {
    if (!engineInitialized) return;
    // GDI+ must be shut down with the token its start returned.
    Gdiplus::GdiplusShutdown(gdiplusToken);
    engineInitialized = false;
    gdiplusToken = 0;
}

const char* GraphicsEngineCore::getVersionString() {
    static const char version[] = "Ostrel-Graphics-1.0.0-" OSTREL_TOOLCHAIN;
    return version;
}
