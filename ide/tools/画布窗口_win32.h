// A canvas engine shown in a window (Win32 files only): the window the engine was attached to and
// the paint of that window's client size. The engine decides everything else.
#pragma once
#include <windows.h>
#include "ide/tools/画布引擎.h"

class 画布窗口 {
public:
    explicit 画布窗口(画布引擎& 引擎) : 引擎_(&引擎) {}

    bool 属于(const 画布引擎& 引擎) const { return 引擎_ == &引擎; }
    // Attaches the engine to the window. Already attached: true, the first window stays. No
    // window: false.
    bool 绑定(HWND 窗口);
    // The window the engine is attached to; null while it is detached.
    HWND 窗口() const { return 引擎_->是否已绑定() ? 窗口_ : nullptr; }
    // The paint handler: plays the engine's list of the attached window's client size into 设备
    // through an off-screen bitmap. Nothing while detached or without a device context.
    void 绘制(HDC 设备) const;

private:
    画布引擎* 引擎_;
    HWND 窗口_ = nullptr;
};
