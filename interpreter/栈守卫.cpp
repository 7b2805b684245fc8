#include "interpreter/栈守卫.h"
#include "frontend/节点基类.h"
#include "interpreter/解释器.h"
#include "core/平台.h"
#include "core/消毒器.h"


static_assert(调用层守卫::最大调用深度值 == 最大调用深度);


const char* const 调用过深消息 = "调用层数超过上限(10000层), 疑似无限递归";
const char* const 栈空间不足消息 = "栈空间不足: 调用或表达式嵌套过深, 疑似无限递归";

void 初始化栈界() {
    t栈界.已知 = true;
    t栈界.警戒址 = 0;
    t栈界.调用警戒址 = 0;
    std::uintptr_t 低 = 0, 高 = 0;
    if (!平台_当前线程栈范围(低, 高)) return;
    // The reserve leaves room for one builtin's work, the unwinder and an error report after the
    // last check; sanitized frames are several times larger.
#ifdef ZQ_地址检查
    std::uintptr_t 预留 = 2u << 20;
#else
    std::uintptr_t 预留 = 256u << 10;
#endif
    const std::uintptr_t 大小 = 高 - 低;
    if (预留 > 大小 / 2) 预留 = 大小 / 2;
    t栈界.警戒址 = 低 + 预留;
#ifdef ZQ_地址检查
    // The sanitizer stops cleaning the stack for an exception thrown more than 64 MiB below the
    // stack's top and then reports false overflows; the script gets no deeper than that.
    constexpr std::uintptr_t 可用上限 = 48u << 20;
    if (大小 > 可用上限 && 高 - 可用上限 > t栈界.警戒址) t栈界.警戒址 = 高 - 可用上限;
#endif
    // A quarter of the reserve is more than one level of recursion takes from a call to the next.
    t栈界.调用警戒址 = t栈界.警戒址 + 预留 / 4;
}

namespace {

// Whether 此处 lies below the guard 界 of the thread's stack, measured first if it never was (the
// guards start at all ones, so an unmeasured stack sends every first check here).
bool 低于栈界(std::uintptr_t 此处, std::uintptr_t 栈界记录::*界) {
    if (此处 >= t栈界.*界) return false;
    if (t栈界.已知) return true;
    初始化栈界();
    return 此处 < t栈界.*界;
}

}  // namespace

void 栈界慢路(std::uintptr_t 此处) {
    if (低于栈界(此处, &栈界记录::警戒址)) 报告栈空间不足();
}

void 调用守卫慢路(const 节点基类* 调用) {
    const int32_t 行 = 调用 ? 调用->行号 : 0;
    if (t调用深度 >= 最大调用深度) 报告调用过深(行);
    const auto 此处 = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (低于栈界(此处, &栈界记录::调用警戒址)) throw 调用守卫错误(栈空间不足消息, 行);
}

void 报告栈空间不足() { throw 运行时错误(栈空间不足消息, 0); }
void 报告调用过深(int32_t 行) { throw 调用守卫错误(调用过深消息, 行); }
