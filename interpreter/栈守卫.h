// Guards against runaway recursion and nesting in scripts: a call-depth count per thread, and a
// stack reserve per thread below which evaluation stops with a 运行时错误 instead of overflowing
// the native stack (frames are much bigger under the address sanitizer, and host threads have
// stacks of every size, so a count alone cannot be safe).
#pragma once
#include <cstdint>
#include "interpreter/停止请求.h"
#include "interpreter/运行时错误.h"

struct 栈界记录 {
    // Below this address the reserve is reached; 0: a stack of unknown extent. All ones until the
    // thread's stack is measured, so that the first check goes to 栈界慢路, which measures it: the
    // check itself is one comparison.
    std::uintptr_t 警戒址 = ~std::uintptr_t{0};
    bool 已知 = false;
};
inline thread_local 栈界记录 t栈界;
inline thread_local int32_t t调用深度 = 0;
void 初始化栈界();
// A frame at 此处 lies below the guard address: the stack is measured first if it never was, and
// the reserve is reported reached unless the measured guard lets the frame pass.
[[gnu::noinline]] void 栈界慢路(std::uintptr_t 此处);
[[noreturn]] void 报告栈空间不足();
[[noreturn]] void 报告调用过深();

inline void 检查栈余量() {
    const auto 此处 = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (此处 < t栈界.警戒址) [[unlikely]] 栈界慢路(此处);
}

// One level of script call, held for the call's duration.
class 调用层守卫 {
public:
    调用层守卫() {
        检查停止请求();
        检查放手请求();
        if (t调用深度 >= 最大调用深度值) 报告调用过深();
        检查栈余量();
        ++t调用深度;
    }
    ~调用层守卫() { --t调用深度; }
    调用层守卫(const 调用层守卫&) = delete;
    调用层守卫& operator=(const 调用层守卫&) = delete;
    static constexpr int32_t 最大调用深度值 = 10000;
};
