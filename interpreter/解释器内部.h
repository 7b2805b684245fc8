// Helpers shared by the interpreter's evaluation, call and statement files.
#pragma once
#include <cmath>
#include <cstdint>
#include "core/线程对象.h"
#include "interpreter/解释器.h"

// Whether a name cache entry still holds for a look-up starting at 起点 (see 查找起点): the same
// scope, with the identity and version it had when the entry was made.
[[gnu::always_inline]] inline bool 缓存命中(const 变量解析缓存& 缓存, const 作用域& 起点) noexcept {
    return 缓存.缓存值地址 && 缓存.缓存作用域 == &起点 && 缓存.缓存作用域ID == 起点.标识 &&
           缓存.缓存定义计数 == 起点.版本;
}

// Where a name resolves from 起点, for both engines: the cached entry while it still holds; a
// cached global that no scope on the way now shadows; else a walk of the scope chain. 写入
// publishes a new entry whenever the resolution was redone (an empty one when no scope holds the
// name). 全局 marks a slot of the global scope, which is read and written through that scope (a
// yin task takes its table lock, and the A3 rule applies).
struct 名称槽 {
    值* 槽 = nullptr;
    bool 全局 = false;
};
template <class 写入器>
[[gnu::always_inline]] inline 名称槽 解析名称(作用域& 全局域, const std::u32string& 名, 作用域& 起点, bool 有缓存,
                                             const 变量解析缓存& 缓存, 写入器&& 写入) {
    if (有缓存 && 缓存命中(缓存, 起点)) return {缓存.缓存值地址, 缓存.缓存写保护};
    if (有缓存 && 缓存.缓存值地址 && 缓存.缓存写保护 && 全局未被遮蔽(起点, 全局域, 名)) {
        写入(变量解析缓存{&起点, 起点.标识, 起点.版本, 缓存.缓存值地址, true});
        return {缓存.缓存值地址, true};
    }
    作用域* 所在 = nullptr;
    if (值* 槽 = 起点.查找(名, &所在)) {
        写入(变量解析缓存{&起点, 起点.标识, 起点.版本, 槽, 所在->是全局});
        return {槽, 所在->是全局};
    }
    if (有缓存 && 缓存.缓存值地址) 写入(变量解析缓存{});
    return {};
}

// A copy of the variable 位 names.
[[gnu::always_inline]] inline 值 读取名称槽(作用域& 全局域, const 名称槽& 位) {
    return 位.全局 ? 全局域.读取槽(*位.槽) : *位.槽;
}

// Stores into the variable 位 names, after the A3 check for a global.
[[gnu::always_inline]] inline void 写入名称槽(作用域& 全局域, const 名称槽& 位, 值&& 新值) {
    if (位.全局) {
        全局域.检查阴层写保护();
        全局域.写入槽(*位.槽, std::move(新值));
    } else {
        *位.槽 = std::move(新值);
    }
}

// The value of the last return statement run on this thread, taken by the caller.
struct 返回值槽 { 值 v; };
inline 值& 返回值缓存() { return 本线程对象<返回值槽>().v; }

// The number a value carries: 0 for every kind other than number.
inline double 数值(const 值& v) noexcept { return v.类型 == 值类型枚举::数字 ? v.取数字() : 0.0; }

// Truncation toward zero to 32 bits; NaN and numbers outside the range give INT32_MIN.
inline int32_t 截断为整数(double 数) noexcept {
    if (!(数 >= -2147483648.0 && 数 < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(数);
}

inline bool 有列表(const 值& v) noexcept { return v.类型 == 值类型枚举::列表 && v.取列表(); }
inline bool 有字典(const 值& v) noexcept { return v.类型 == 值类型枚举::字典 && v.取字典(); }
