// A request to unwind the script code running on a thread that asked to be stoppable: the script
// window's logic thread, when a callback does not return after its loop was told to stop; the
// IDE's runs of scripts on their worker threads. Running code checks at calls, loop back-edges and
// between statements; the fast path is one relaxed load of a word that is almost always zero.
//
// Two kinds of request share that word. The plain one (设置停止请求) reaches every marked thread
// that has no request of its own. A 定向停止请求 reaches only the threads marked with it, so two
// hosts that run scripts side by side (an automation script and the IDE's run of the editor text)
// never stop each other's threads.
//
// The signal is not a std::exception, so a script's try statement does not catch it: its finally
// list starts and ends at its own first check.
#pragma once
#include <atomic>
#include <cstdint>

struct 停止请求信号 {};

// Bit 0: the plain request; every raised 定向停止请求 adds 2. Zero when nothing is asked.
inline std::atomic<uint32_t> g停止请求挂起{0};
inline thread_local bool t可停止线程 = false;
// The request a marked thread answers instead of the plain one (null: the plain one).
inline thread_local const std::atomic<bool>* t本线程停止请求 = nullptr;

// Whether a request the calling thread answers is raised (whether or not the thread is marked).
inline bool 本线程停止请求已发出() {
    if (t本线程停止请求) return t本线程停止请求->load(std::memory_order_acquire);
    return (g停止请求挂起.load(std::memory_order_acquire) & 1u) != 0;
}

// Throws 停止请求信号 on a thread marked stoppable whose request is raised; returns otherwise.
[[gnu::noinline, gnu::cold]] inline void 停止请求慢路() {
    if (t可停止线程 && 本线程停止请求已发出()) throw 停止请求信号{};
}

[[gnu::always_inline]] inline void 检查停止请求() {
    if (g停止请求挂起.load(std::memory_order_relaxed)) [[unlikely]] 停止请求慢路();
}

// Marks the calling thread as one that a raised request unwinds, for the rest of its life: the
// plain request, or with 请求 the flag of a 定向停止请求 (which must outlive the thread's scripts).
inline void 登记可停止线程(const std::atomic<bool>* 请求 = nullptr) {
    t可停止线程 = true;
    t本线程停止请求 = 请求;
}
// Raises (true) or withdraws (false) the plain request.
inline void 设置停止请求(bool 开) {
    if (开) g停止请求挂起.fetch_or(1u, std::memory_order_release);
    else g停止请求挂起.fetch_and(~1u, std::memory_order_release);
}

// A request of its own for the threads marked with its flag. Raising and withdrawing are
// idempotent; the destructor withdraws.
class 定向停止请求 {
public:
    定向停止请求() = default;
    ~定向停止请求() { 撤回(); }
    定向停止请求(const 定向停止请求&) = delete;
    定向停止请求& operator=(const 定向停止请求&) = delete;

    void 发出() {
        if (!开_.exchange(true, std::memory_order_acq_rel)) g停止请求挂起.fetch_add(2u, std::memory_order_release);
    }
    void 撤回() {
        if (开_.exchange(false, std::memory_order_acq_rel)) g停止请求挂起.fetch_sub(2u, std::memory_order_release);
    }
    bool 已发出() const { return 开_.load(std::memory_order_acquire); }
    const std::atomic<bool>* 标志() const { return &开_; }

private:
    std::atomic<bool> 开_{false};
};
