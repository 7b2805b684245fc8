// Start-up and shut-down of GDI+ for the whole library, and its version text.
#pragma once
#include <cstdint>

class GraphicsEngineCore {
public:
    static bool engineInitialized;   // GDI+ started and not yet shut down
    static uintptr_t gdiplusToken;   // what GDI+ returned at start; 0 when not started

    // 0, or -5 when GDI+ did not start. Idempotent.
    static int initEngine();
    // Shuts GDI+ down when it runs; canvases must have released their GDI+ objects before.
    static void cleanupEngine();
    static const char* getVersionString();
};
