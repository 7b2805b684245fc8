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
// A run its host has let go of (stuck in a builtin that does not return) keeps its request raised
// but takes it off that word, so every other thread's checks get their fast path back: its threads
// find it at the second word, which only builtin returns and script calls look at. A thread stuck
// in a builtin can only come back through a builtin's return.
//
// The signal is not a std::exception, so a script's try statement does not catch it: its finally
// list starts and ends at its own first check.
#pragma once
#include <atomic>
#include <cstdint>

struct 停止请求信号 {};

// Bit 0: the plain request; every raised 定向停止请求 adds 2. Zero when nothing is asked.
inline std::atomic<uint32_t> g停止请求挂起{0};
// The number of raised requests whose run was let go.
inline std::atomic<uint32_t> g放手请求挂起{0};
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

// The check of a let-go run's threads: after a builtin returns and at a script call.
[[gnu::always_inline]] inline void 检查放手请求() {
    if (g放手请求挂起.load(std::memory_order_relaxed)) [[unlikely]] 停止请求慢路();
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

// A request of its own for the threads marked with its flag. Raising, letting go and withdrawing
// are idempotent and may race (each step is one exchange of 阶段_); the destructor withdraws.
class 定向停止请求 {
public:
    定向停止请求() = default;
    ~定向停止请求() { 撤回(); }
    定向停止请求(const 定向停止请求&) = delete;
    定向停止请求& operator=(const 定向停止请求&) = delete;

    void 发出() {
        uint8_t 原 = 未发出;
        if (!阶段_.compare_exchange_strong(原, 已发出_, std::memory_order_acq_rel)) return;
        开_.store(true, std::memory_order_release);  // before the word: whoever sees the word sees the flag
        g停止请求挂起.fetch_add(2u, std::memory_order_release);
    }
    // A raised request whose threads are let go: still raised for them, but found only by
    // 检查放手请求 (counted there first, so no moment finds it nowhere).
    void 放手() {
        uint8_t 原 = 已发出_;
        if (!阶段_.compare_exchange_strong(原, 已放手, std::memory_order_acq_rel)) return;
        g放手请求挂起.fetch_add(1u, std::memory_order_release);
        g停止请求挂起.fetch_sub(2u, std::memory_order_release);
    }
    void 撤回() {
        const uint8_t 原 = 阶段_.exchange(未发出, std::memory_order_acq_rel);
        if (原 == 未发出) return;
        开_.store(false, std::memory_order_release);
        if (原 == 已放手) g放手请求挂起.fetch_sub(1u, std::memory_order_release);
        else g停止请求挂起.fetch_sub(2u, std::memory_order_release);
    }
    bool 已发出() const { return 开_.load(std::memory_order_acquire); }
    const std::atomic<bool>* 标志() const { return &开_; }

private:
    static constexpr uint8_t 未发出 = 0, 已发出_ = 1, 已放手 = 2;
    std::atomic<uint8_t> 阶段_{未发出};
    std::atomic<bool> 开_{false};  // what the marked threads read: raised, let go or not
};
