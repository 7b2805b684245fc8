/*
 * Answers key, mouse-button and cursor queries for the window passed to init by asking Windows at
 * the moment of the call rather than reading queued messages. Before init succeeds and after
 * cleanup, every query reports nothing pressed and the cursor at (0, 0).
 */
#include "graphics_dll/EventHandler.h"
#include "graphics_dll/WindowManager.h"

// The high bit 0x8000 of GetAsyncKeyState is set while the key is down.
bool EventHandler::keyDownNow(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

PointCoord EventHandler::cursorInClient(void* nativeWindow) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(static_cast<HWND>(nativeWindow), &p);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

int EventHandler::init(WindowManager* w) {
    if (!w || !w->isValid()) return -1;
    window = w;
    initialized = true;
    return 0;
}

int EventHandler::cleanup() {
    window = nullptr;
    initialized = false;
    return 0;
}

bool EventHandler::isKeyDown(int virtualKey) const { return initialized && keyDownNow(virtualKey); }

bool EventHandler::isMouseDown(int button) const {
    if (!initialized || !window) return false;
    switch (button) {
    // Mouse buttons are read as virtual keys through the same call.
    case 0: return keyDownNow(VK_LBUTTON);
    case 1: return keyDownNow(VK_RBUTTON);
    case 2: return keyDownNow(VK_MBUTTON);
    default: return false;
    }
}

PointCoord EventHandler::getMousePos() const {
    if (!initialized || !window) return {};
    return cursorInClient(window->hwnd);
}
