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
    // The same for a call, a little higher: runaway recursion meets it at a call, before the
    // nesting checks between two calls meet 警戒址, so that the error names the call's line.
    std::uintptr_t 调用警戒址 = ~std::uintptr_t{0};
    bool 已知 = false;
};
inline thread_local 栈界记录 t栈界;
inline thread_local int32_t t调用深度 = 0;

// The error of a call's guards: the depth limit, or the stack reserve met at a call. It names the
// call's line. A guard with no call site at hand (a function a builtin or the host calls) throws
// it with line 0, and the nearest enclosing call whose line is known fills that in as the error
// passes (补行): only the error path pays for the line. Nesting met without a call is a plain
// 运行时错误 at line 0.
class 调用守卫错误 : public 运行时错误 {
public:
    using 运行时错误::运行时错误;
};
inline void 补行(调用守卫错误& 错误, int32_t 行) noexcept {
    if (错误.行号 == 0) 错误.行号 = 行;
}

class 节点基类;

void 初始化栈界();
// A frame at 此处 lies below a guard address: the stack is measured first if it never was, and
// the reserve is reported reached unless the measured guard lets the frame pass.
[[gnu::noinline]] void 栈界慢路(std::uintptr_t 此处);
// 调用层守卫's: the depth limit or the call's reserve, whichever the call met (the reserve measured
// at this function's own frame, just below the guard's). It reads the line of the call's node
// (none when null), so that the guard itself reads nothing more.
[[gnu::noinline]] void 调用守卫慢路(const 节点基类* 调用);
[[noreturn]] void 报告栈空间不足();
[[noreturn]] void 报告调用过深(int32_t 行);

// Nesting of expressions and statements.
inline void 检查栈余量() {
    const auto 此处 = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (此处 < t栈界.警戒址) [[unlikely]] 栈界慢路(此处);
}

// One level of script call, held for the call's duration; 调用 is the call's node (null where no
// call site is at hand).
class 调用层守卫 {
public:
    explicit 调用层守卫(const 节点基类* 调用 = nullptr) {
        检查停止请求();
        检查放手请求();
        const auto 此处 = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (t调用深度 >= 最大调用深度值 || 此处 < t栈界.调用警戒址) [[unlikely]] 调用守卫慢路(调用);
        ++t调用深度;
    }
    ~调用层守卫() { --t调用深度; }
    调用层守卫(const 调用层守卫&) = delete;
    调用层守卫& operator=(const 调用层守卫&) = delete;
    static constexpr int32_t 最大调用深度值 = 10000;
};
