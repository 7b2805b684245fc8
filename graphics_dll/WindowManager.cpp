/*
 * Wraps one Win32 window. createWindow registers the shared class and makes the window. The
 * instance methods check that the handle still names a live window before acting, and the static
 * Native functions do the same on a bare handle, so callers can use them without the object. The
 * static message loop and window procedure serve every window of the thread; closing any of them
 * destroys it and posts a quit that ends the loop.
 */
#include "graphics_dll/WindowManager.h"
#include "graphics_dll/GraphicsFaults.h"
#include <vector>

std::atomic<bool> WindowManager::msgLoopRunning{false};
const wchar_t* const WindowManager::className = L"OstrelGraphicsWindowClass";

std::wstring utf8ToWide(const char* text) {
    if (!text) return {};
    // With length -1 the first call counts the units needed, terminator included, and the second
    // fills a buffer of exactly that size; a count of zero means the text could not be converted.
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(units));
    MultiByteToWideChar(CP_UTF8, 0, text, -1, buffer.data(), units);
    return std::wstring(buffer.data());
}

WindowManager::~WindowManager() {
    // IsWindow skips a window already destroyed by its close button, which leaves hwnd set.
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    hwnd = nullptr;
}

int WindowManager::createWindow(const char* newTitle, int newWidth, int newHeight, int) {
    // A null title and non-positive sizes get defaults: a width of 0 becomes 800, and a height of
    // -5 becomes 600.
    title = newTitle ? newTitle : "Ostrel Window";
    width = newWidth > 0 ? newWidth : 800;
    height = newHeight > 0 ? newHeight : 600;

    // Registered on every call: a repeated registration fails and changes nothing. The class
    // belongs to the process's main module, so every caller of the library shares it.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    // The procedure is static, so the class carries no pointer back to this object.
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);

    std::wstring wideTitle = utf8ToWide(title.c_str());
    // When the NativeWindow fault point is active, no window is made and the call answers -3, as a
    // real failure would.
    hwnd = faultInjected(FaultPoint::NativeWindow)
               ? nullptr
               : CreateWindowExW(0, className, wideTitle.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return hwnd ? 0 : -3;
}

bool WindowManager::isValid() const { return isValidNative(hwnd); }

int WindowManager::showNative(HWND window) {
    if (!isValidNative(window)) return -9;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return 0;
}

int WindowManager::hideNative(HWND window) {
    if (!isValidNative(window)) return -9;
    ShowWindow(window, SW_HIDE);
    return 0;
}

int WindowManager::resizeNative(HWND window, int newWidth, int newHeight) {
    if (!isValidNative(window)) return -9;
    SetWindowPos(window, nullptr, 0, 0, newWidth, newHeight, SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

int WindowManager::moveNative(HWND window, int x, int y) {
    if (!isValidNative(window)) return -9;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return 0;
}

int WindowManager::show() { return showNative(hwnd); }
int WindowManager::hide() { return hideNative(hwnd); }

int WindowManager::destroy() {
    if (hwnd) DestroyWindow(hwnd);
    // Clearing hwnd makes later calls on this object answer -9, -1 or 0, since isValid is then
    // false.
    hwnd = nullptr;
    return 0;
}

int WindowManager::setTitle(const char* newTitle) {
    // A null title or a dead window answers -1 and leaves the stored title unchanged.
    if (!newTitle || !isValid()) return -1;
    title = newTitle;
    SetWindowTextW(hwnd, utf8ToWide(newTitle).c_str());
    return 0;
}

int WindowManager::setSize(int newWidth, int newHeight) {
    if (!isValid()) return -9;
    // The stored size is the requested outer size, while getWidth and getHeight report the client
    // area, which is smaller by the frame.
    width = newWidth;
    height = newHeight;
    return resizeNative(hwnd, newWidth, newHeight);
}

int WindowManager::setPosition(int x, int y) { return moveNative(hwnd, x, y); }

int WindowManager::getWidth() const {
    RECT r{};
    // The client area of the live window; 0 when the window is gone or the query fails.
    if (!isValid() || !GetClientRect(hwnd, &r)) return 0;
    return r.right - r.left;
}

int WindowManager::getHeight() const {
    RECT r{};
    if (!isValid() || !GetClientRect(hwnd, &r)) return 0;
    return r.bottom - r.top;
}

int WindowManager::runMessageLoop() {
    msgLoopRunning = true;
    MSG msg{};
    // GetMessage gives 0 for the quit message and -1 on failure; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // The flag is checked after each dispatched message, so exitMessageLoop on another thread
        // ends this loop only when a message next arrives, since its quit message goes to the
        // calling thread's queue.
        if (!msgLoopRunning) break;
    }
    msgLoopRunning = false;
    // The last message's wParam, which is the quit code on a normal end, kept to its low 32 bits.
    return static_cast<int>(static_cast<uint32_t>(msg.wParam));
}

void WindowManager::exitMessageLoop() {
    msgLoopRunning = false;
    PostQuitMessage(0);
}

LRESULT CALLBACK WindowManager::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        // Closing destroys at once, and WM_DESTROY then posts a quit to this thread, ending the
        // message loop for every window it serves.
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
