// A request to unwind the script code running on a thread that asked to be stoppable: the script
// window's logic thread, when a callback does not return after its loop was told to stop. Running
// code checks at calls, loop back-edges and between statements; the fast path is one relaxed load
// of a flag that is almost always clear.
//
// The signal is not a std::exception, so a script's try statement does not catch it: its finally
// list starts and ends at its own first check.
#pragma once
#include <atomic>

struct 停止请求信号 {};

inline std::atomic<bool> g停止请求挂起{false};
inline thread_local bool t可停止线程 = false;

// Throws 停止请求信号 on a thread marked stoppable; returns on every other thread.
[[gnu::noinline, gnu::cold]] inline void 停止请求慢路() {
    if (t可停止线程 && g停止请求挂起.load(std::memory_order_acquire)) throw 停止请求信号{};
}

[[gnu::always_inline]] inline void 检查停止请求() {
    if (g停止请求挂起.load(std::memory_order_relaxed)) [[unlikely]] 停止请求慢路();
}

// Marks the calling thread as one that a raised request unwinds, for the rest of its life.
inline void 登记可停止线程() { t可停止线程 = true; }
// Raises (true) or withdraws (false) the request for every marked thread.
inline void 设置停止请求(bool 开) { g停止请求挂起.store(开, std::memory_order_release); }
