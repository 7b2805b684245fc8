/*
 * Holds the process-wide stop flag and throws the stop signal only on threads marked stoppable.
 */
#include "interpreter/停止请求.h"

std::atomic<bool> g停止请求挂起{false};

namespace {
thread_local bool t可停止 = false;
}

void 停止请求慢路() {
    if (t可停止 && g停止请求挂起.load(std::memory_order_acquire)) throw 停止请求信号{};
}

void 登记可停止线程() { t可停止 = true; }

void 设置停止请求(bool 开) { g停止请求挂起.store(开, std::memory_order_release); }
