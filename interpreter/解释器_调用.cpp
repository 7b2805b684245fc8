// Calling functions by name and by function object.
#include "interpreter/栈守卫.h"
#include "interpreter/解释器内部.h"

值 解释器::调用函数(const std::u32string& 名称, 值列表 参数) {
    auto 函数 = 查找函数(名称);
    if (!函数) return 值();
    return 调用函数值(函数, 参数);
}

值 解释器::调用函数值(const std::shared_ptr<函数对象>& 函数, 值列表& 参数) {
    if (!函数) return 值();
    if (函数->是内置) return 函数->调用内置(*this, 参数);
    return 运行用户函数(*函数, 参数);
}

值 解释器::运行用户函数(const 函数对象& 函数, 值列表& 参数, bool 可移动参数) {
    // Unless told otherwise the caller keeps its argument list (an event handler list passes one
    // list to each handler).
    if (字节码开关) return 运行编译函数(函数, *取编译块(函数), 参数.data(), 参数.size(), 可移动参数);
    调用层守卫 层;
    // A call sees its parameters, its own names and the globals, never the caller's variables.
    作用域租约 租约(&全局域_, 函数.名字各在一层);
    按名绑定参数(*租约, 函数, 参数.data(), 参数.size(), 可移动参数);
    if (执行块(函数.函数体, *租约) == 信号_返回) return std::move(返回值缓存());
    return 值();
}

void 解释器::按名绑定参数(作用域& 调用域, const 函数对象& 函数, 值* 实参, size_t 个数, bool 可移动参数) {
    const size_t 绑定数 = std::min(函数.参数表.size(), 个数);
    for (size_t i = 0; i < 绑定数; ++i) {
        if (可移动参数) 调用域.定义(函数.参数表[i], std::move(实参[i]));
        else 调用域.定义(函数.参数表[i], 实参[i]);
    }
}

namespace {
template <bool 有号>
[[gnu::always_inline]] inline 链上位置 沿链找(作用域& 起点, const std::u32string& 名, uint32_t 号) noexcept {
    uint32_t 层深 = 0;
    for (作用域* 域 = &起点; 域; 域 = 域->父, ++层深) {
        if (!域->是全局) {
            const int32_t 位置 = 有号 ? 域->小表位置(名, 号) : 域->小表位置(名);
            if (位置 >= 0) {
                链上位置 位{&域->小表项(static_cast<uint32_t>(位置)).v, false};
                if (层深 <= UINT8_MAX) {
                    位.局部层深 = static_cast<uint8_t>(层深);
                    位.局部序号 = static_cast<uint16_t>(位置 + 1);
                }
                return 位;
            }
            if (域->变量.empty()) continue;
        }
        if (值* 槽 = 域->查找本层(名)) return {槽, 域->是全局};
    }
    return {};
}

}  // namespace

链上位置 沿链查找(作用域& 起点, const std::u32string& 名) noexcept { return 沿链找<false>(起点, 名, 0); }

链上位置 沿链查找(作用域& 起点, const std::u32string& 名, uint32_t 号) noexcept {
    return 号 ? 沿链找<true>(起点, 名, 号) : 沿链找<false>(起点, 名, 0);
}

值* 按位置重找出(作用域& 起点, const std::u32string& 名, uint32_t 局部层深, uint32_t 局部序号) noexcept {
    return 按位置重找<false>(起点, 名, 0, 局部层深, 局部序号);
}

值* 按号位置重找出(作用域& 起点, const std::u32string& 名, uint32_t 号, uint32_t 局部层深, uint32_t 局部序号) noexcept {
    return 按位置重找(起点, 名, 号, 局部层深, 局部序号);
}
