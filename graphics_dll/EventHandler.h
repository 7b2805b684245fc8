// Polling of keys, mouse buttons and the cursor position for one window.
#pragma once
#include "graphics_dll/GraphicsTypes.h"

class WindowManager;

class EventHandler {
public:
    WindowManager* window = nullptr;  // not owned
    bool initialized = false;

    // 0, or -1 for a null window object or one without a living native window.
    int init(WindowManager* window);
    int cleanup();
    bool isKeyDown(int virtualKey) const;
    // 0 left, 1 right, 2 middle; any other button is never down.
    bool isMouseDown(int button) const;
    // The cursor in the window's client coordinates; (0, 0) when not initialized.
    PointCoord getMousePos() const;

    static bool keyDownNow(int virtualKey);
    static PointCoord cursorInClient(void* nativeWindow);
};
