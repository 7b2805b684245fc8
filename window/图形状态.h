// The process-wide state of the script window: the window and its canvas, the callback names, the
// input queue with the key and mouse state, the logic thread's flags and the timer interval.
//
// Locks. 队列锁 guards only the input queue, held for one append or one swap. 图形锁 guards the
// rest for the builtins of the family (they may be called from yin tasks while the logic thread
// draws) and the window's paint copy; it is never held while a script callback runs or while the
// calling thread waits for another thread (a cross-thread UpdateWindow, joining the logic thread).
// It is recursive because the window procedure may run inside a builtin on the same thread.
//
// Handles are untyped pointers so that only the Windows sources see windows.h.
#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "core/值类型.h"

class 解释器;

// The GDI canvas of the script window or of the off-screen canvas. Its handles are freed with its
// last reference (Windows; natively no canvas is ever made).
struct ZQ画布对象 {
    void* 窗口 = nullptr;
    void* 内存DC = nullptr;
    void* 位图 = nullptr;
    int32_t 宽 = 0;
    int32_t 高 = 0;
    void* 窗口DC = nullptr;
    void* 旧位图 = nullptr;  // what the memory device context held before 位图

    ZQ画布对象() = default;
    ~ZQ画布对象();
    ZQ画布对象(const ZQ画布对象&) = delete;
    ZQ画布对象& operator=(const ZQ画布对象&) = delete;
};

// One window input: kind (1 key down, 2 mouse move, 3 left press, 4 left release, 5 character,
// 6 key up), then the key code, character or x, then y.
struct 输入事件 {
    int32_t 种类 = 0;
    int32_t 第一 = 0;
    int32_t 第二 = 0;
};

struct 图形状态记录 {
    void* 窗口句柄 = nullptr;
    std::shared_ptr<ZQ画布对象> 画布对象;
    std::u32string 按键回调, 字符回调, 定时回调, 绘制回调, 鼠标移动回调, 鼠标按下回调, 鼠标释放回调;
    uint64_t 系统定时器 = 0;
    std::atomic<bool> 消息循环运行{false};
    bool 离屏模式 = false;
    std::atomic<解释器*> 所属解释器{nullptr};
    // The bytecode VM that owns the window (its 创建窗口 records it and clears 所属解释器), with the
    // function through which a callback name reaches it; consulted before 所属解释器.
    std::atomic<void*> 所属虚拟机{nullptr};
    std::atomic<值 (*)(void*, const std::u32string&, 值列表)> 虚拟机调用{nullptr};
    // The VM's timer: its interval in milliseconds while it runs, 0 when stopped. While the VM owns
    // the window the logic loop ticks 定时回调 at this interval instead of 定时间隔.
    std::atomic<int32_t> 虚拟机定时间隔{0};
    std::atomic<bool> 逻辑停止{false};
    std::atomic<int32_t> 定时间隔{16};
    std::mutex 队列锁;
    std::vector<输入事件> 输入队列;
    std::map<int32_t, bool> 按键状态;
    int32_t 鼠标横坐标 = 0, 鼠标纵坐标 = 0;
    bool 左键按下 = false;
    int32_t 点击次数 = 0;
    int32_t 点击横坐标 = 0, 点击纵坐标 = 0;

    // The canvas the render manager is bound to (a window's canvas in GDI mode, or the off-screen
    // one): it lives until the manager is bound anew, whatever replaced it in 画布对象.
    std::shared_ptr<ZQ画布对象> 渲染绑定画布;
    // A window that a thread other than its own asked to close: its own thread destroys it.
    std::atomic<void*> 待销毁窗口{nullptr};
    // The window's thread (Windows thread id), 0 without a window.
    uint32_t 窗口线程 = 0;
    // An exception that ended a callback on the logic thread; 启动消息循环 raises it again on the
    // thread that started the loop.
    std::exception_ptr 回调异常;
    // The scene 渲染三D场景V3 drew last (-1 before the first), for the snapshot line.
    std::atomic<int32_t> 最后绘制场景{-1};

    std::recursive_mutex 图形锁;
};

图形状态记录& 图形状态();

using 图形锁守卫 = std::lock_guard<std::recursive_mutex>;

// True when canvas drawing goes to the canvas's GDI bitmap: the off-screen flag is set, or the
// render manager does not run Direct2D.
bool 画布走GDI路径();
