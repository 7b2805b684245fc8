// The render thread's synchronisation objects on the standard library.
#include "render/渲染同步.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

struct 渲染锁::内部 { std::mutex 互斥; };
// The allocation is nothrow, so 实现 is null when memory runs out; 有效() reports this, and 加锁 and 解锁
// use 实现 without checking, so the caller tests 有效() first.
渲染锁::渲染锁() : 实现(new (std::nothrow) 内部) {}
渲染锁::~渲染锁() { delete 实现; }
void 渲染锁::加锁() { 实现->互斥.lock(); }
void 渲染锁::解锁() { 实现->互斥.unlock(); }

struct 渲染事件::内部 {
    std::mutex 互斥;
    std::condition_variable 条件;
    bool 已设置 = false;
    bool 手动;
};
渲染事件::渲染事件(bool 手动复位) : 实现(new (std::nothrow) 内部) {
    if (实现) 实现->手动 = 手动复位;
}
渲染事件::~渲染事件() { delete 实现; }
void 渲染事件::设置() {
    {
        // The flag is set under the lock, so a waiter's predicate cannot miss it; notifying after
        // the lock is released lets the woken thread take the lock at once.
        std::lock_guard<std::mutex> 守(实现->互斥);
        实现->已设置 = true;
    }
    // Manual reset releases every waiter; auto reset wakes one, which clears the flag itself in
    // 等待.
    if (实现->手动) 实现->条件.notify_all();
    else 实现->条件.notify_one();
}
void 渲染事件::重置() {
    std::lock_guard<std::mutex> 守(实现->互斥);
    实现->已设置 = false;
}
bool 渲染事件::等待(uint32_t 毫秒) {
    std::unique_lock<std::mutex> 守(实现->互斥);
    // The predicate is rechecked after each wake, so this returns false only when the time runs
    // out with the flag still clear.
    if (!实现->条件.wait_for(守, std::chrono::milliseconds(毫秒), [&] { return 实现->已设置; })) return false;
    if (!实现->手动) 实现->已设置 = false;
    return true;
}

// The thread's end is reported through state shared with the thread, so a handle closed before
// the thread ends can let it run on detached.
namespace {
struct 线程结束状态 {
    std::mutex 互斥;
    std::condition_variable 条件;
    bool 结束 = false;
};
}  // namespace

struct 渲染线程句柄::内部 {
    std::thread 线程;
    std::shared_ptr<线程结束状态> 状态;
};

std::unique_ptr<渲染线程句柄> 渲染线程句柄::启动(void (*入口)(void*), void* 参数) {
    try {
        auto 状态 = std::make_shared<线程结束状态>();
        // The lambda holds its own copy of the shared state, so the end flag stays alive for a
        // thread whose handle was destroyed while 入口 still ran.
        auto* 实现 = new 内部{std::thread([入口, 参数, 状态] {
                                  入口(参数);
                                  std::lock_guard<std::mutex> 守(状态->互斥);
                                  状态->结束 = true;
                                  状态->条件.notify_all();
                              }),
                              状态};
        return std::make_unique<渲染线程句柄>(实现);
    } catch (const std::exception&) {  // no thread could be made
        return nullptr;
    }
}

bool 渲染线程句柄::等待结束(uint32_t 毫秒) {
    std::unique_lock<std::mutex> 守(实现->状态->互斥);
    return 实现->状态->条件.wait_for(守, std::chrono::milliseconds(毫秒), [&] { return 实现->状态->结束; });
}

渲染线程句柄::~渲染线程句柄() {
    bool 结束;
    {
        std::lock_guard<std::mutex> 守(实现->状态->互斥);
        结束 = 实现->状态->结束;
    }
    // A thread that has set 结束 has finished 入口, so join waits at most for the lambda's last steps;
    // otherwise detach keeps the destructor from blocking.
    if (结束) 实现->线程.join();
    else 实现->线程.detach();
    delete 实现;
}
