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

// The value of the last return statement run on this thread, taken by the caller.
struct 返回值槽 { 值 v; };
inline 值& 返回值缓存() { return 本线程对象<返回值槽>().v; }

// The number a value carries: 0 for every kind other than number.
inline double 数值(const 值& v) noexcept { return v.类型 == 值类型枚举::数字 ? v.数字 : 0.0; }

// Truncation toward zero to 32 bits; NaN and numbers outside the range give INT32_MIN.
inline int32_t 截断为整数(double 数) noexcept {
    if (!(数 >= -2147483648.0 && 数 < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(数);
}

inline bool 有列表(const 值& v) noexcept { return v.类型 == 值类型枚举::列表 && v.列表; }
inline bool 有字典(const 值& v) noexcept { return v.类型 == 值类型枚举::字典 && v.字典; }
