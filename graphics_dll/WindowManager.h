// One native window of the library's window class, and the message loop that serves the
// calling thread's windows.
#pragma once
#include <atomic>
#include <string>
#include <windows.h>

class WindowManager {
public:
    HWND hwnd = nullptr;            // null until created; cleared when destroyed through this object
    int width = 800;                // requested outer size
    int height = 600;
    std::string title = "Ostrel Window";  // UTF-8, the last title set

    // Cleared by exitMessageLoop, which another thread may call while the loop runs.
    static std::atomic<bool> msgLoopRunning;

    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // 0, or -3 when no window was made. The fourth argument has no effect.
    int createWindow(const char* title, int width, int height, int unused);
    int show();
    int hide();
    int destroy();
    int setTitle(const char* title);
    int setSize(int width, int height);
    int setPosition(int x, int y);
    int getWidth() const;
    int getHeight() const;
    // The native window is set and still exists.
    bool isValid() const;

    // Serves every window of the calling thread; the object itself plays no part.
    static int runMessageLoop();
    static void exitMessageLoop();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static const wchar_t* const className;

    // The native calls behind show, hide, setSize and setPosition, on a handle copied out of its
    // object: they may wait on the thread that owns the window, so callers make them unlocked.
    static int showNative(HWND window);
    static int hideNative(HWND window);
    static int resizeNative(HWND window, int width, int height);
    static int moveNative(HWND window, int x, int y);
    static bool isValidNative(HWND window) { return window && IsWindow(window); }
};

// UTF-8 (may be null) to UTF-16 through code page 65001.
std::wstring utf8ToWide(const char* text);
