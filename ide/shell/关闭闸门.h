// Keeps a close of the IDE out of its boxes, dialogs and nested message loops. A close carried
// out inside one (WM_CLOSE dispatched by a box's or the automation wait's loop) destroys the window
// and the state that the box's caller, and the system's dialog code under it, return into; so a
// close that arrives while any of them is up is held, and posted again once the outermost has
// returned, to run at the top of the message loop. UI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include "ide/base/模态计数.h"

class 关闭闸门 final : public 模态计数 {
public:
    // 重发关闭 posts the close again (the main window's WM_CLOSE).
    explicit 关闭闸门(std::function<void()> 重发关闭) : 重发关闭_(std::move(重发关闭)) {}
    关闭闸门(const 关闭闸门&) = delete;
    关闭闸门& operator=(const 关闭闸门&) = delete;

    // One box, dialog or nested loop, up for the life of the object.
    class 模态区 : public 模态计数::区间 {
    public:
        explicit 模态区(关闭闸门& 闸门) : 区间(&闸门) {}
    };
    void 进入模态() override { ++深度_; }
    void 离开模态() override;

    // A close request: true when nothing is up, so it is carried out now; false when it is held.
    bool 放行关闭();
    // Drops a held close: one that came while the close being carried out was asking its question
    // is that same close, answered already.
    void 撤销挂起() { 挂起_ = false; }
    int32_t 深度() const { return 深度_; }
    bool 有挂起() const { return 挂起_; }

private:
    std::function<void()> 重发关闭_;
    int32_t 深度_ = 0;
    bool 挂起_ = false;
};
