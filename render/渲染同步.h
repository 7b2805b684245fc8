// The render thread's synchronisation objects: a lock, an event and a thread handle whose wait is
// bounded. Windows uses critical sections, events and CreateThread; natively the standard library.
#pragma once
#include <cstdint>
#include <memory>

class 渲染锁 {
public:
    渲染锁();
    ~渲染锁();
    渲染锁(const 渲染锁&) = delete;
    渲染锁& operator=(const 渲染锁&) = delete;
    void 加锁();
    void 解锁();
    bool 有效() const { return 实现 != nullptr; }
private:
    struct 内部;
    内部* 实现;
};

class 渲染锁守卫 {
public:
    explicit 渲染锁守卫(渲染锁& 锁) : 锁(锁) { 锁.加锁(); }
    ~渲染锁守卫() { 锁.解锁(); }
    渲染锁守卫(const 渲染锁守卫&) = delete;
    渲染锁守卫& operator=(const 渲染锁守卫&) = delete;
private:
    渲染锁& 锁;
};

// An event, auto-reset (one waiter is released and the event clears) or manual-reset.
class 渲染事件 {
public:
    explicit 渲染事件(bool 手动复位);
    ~渲染事件();
    渲染事件(const 渲染事件&) = delete;
    渲染事件& operator=(const 渲染事件&) = delete;
    void 设置();
    void 重置();
    // True when signalled within the time.
    bool 等待(uint32_t 毫秒);
    bool 有效() const { return 实现 != nullptr; }
private:
    struct 内部;
    内部* 实现;
};

// A running thread (above-normal priority where the platform has one).
class 渲染线程句柄 {
public:
    // Starts 入口(参数); null when the thread cannot be made.
    static std::unique_ptr<渲染线程句柄> 启动(void (*入口)(void*), void* 参数);
    ~渲染线程句柄();  // closes the handle; a thread still running goes on, detached
    渲染线程句柄(const 渲染线程句柄&) = delete;
    渲染线程句柄& operator=(const 渲染线程句柄&) = delete;
    // True when the thread has ended within the time.
    bool 等待结束(uint32_t 毫秒);
    struct 内部;
    explicit 渲染线程句柄(内部* p) : 实现(p) {}
private:
    内部* 实现;
};
