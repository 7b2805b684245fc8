// Helpers shared by the interpreter's evaluation, call and statement files.
#pragma once
#include <cmath>
#include <cstdint>
#include "core/线程对象.h"
#include "interpreter/解释器.h"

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
