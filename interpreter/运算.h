// The operators' semantics, shared by the tree walker and the slot bytecode runner so that the
// two engines cannot drift apart. Operator texts are turned into codes once per node or
// instruction; evaluation dispatches on the code.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#include "core/值类型.h"

enum 二元运算码枚举 : int32_t {
    运算_加 = 0, 运算_减, 运算_乘, 运算_除, 运算_余, 运算_等, 运算_不等, 运算_大于, 运算_小于, 运算_大等,
    运算_小等, 运算_且, 运算_或, 运算_其他,
};
// 0 negation, 1 logical not, 2 anything else.
int32_t 二元运算码(const std::u32string& 符号);
int32_t 一元运算码(const std::u32string& 符号);

// Both operands already evaluated: + joins texts when either side is a text, arithmetic and order
// use the numbers (0 for other kinds), == and != use 值::等于, 且 and 或 use truth.
值 算二元(int32_t 码, const 值& 左, const 值& 右);
// 左 + 右 where either is a text that nothing but the caller holds (a temporary, such as a call's
// result or an earlier sum): the sum is built in that text's own characters instead of in a new
// text, and left in 左. False, with nothing changed, when neither qualifies.
[[gnu::noinline]] bool 文本就地加(值& 左, 值& 右);
// 算二元 for operands nothing else needs afterwards: a text sum may be built in one of them.
值 算二元取用(int32_t 码, 值& 左, 值& 右);
// Element of a list (by truncated number), entry of a dictionary (by display text of the index),
// or character of a text; null when there is none.
值 取索引值(const 值& 对象, const 值& 索引);
// Stores into a list element that exists or a dictionary entry; anything else is ignored.
void 存索引值(const 值& 对象, const 值& 索引, 值&& 新值);
// The same, for an index that nothing but the caller holds (an operand stack's temporary): a text
// index held by no other value gives its characters to a new dictionary entry instead of a copy.
void 存索引值取键(const 值& 对象, 值& 索引, 值&& 新值);

// Truncation toward zero to 64 bits; NaN and numbers outside the range give INT64_MIN, which no
// list index reaches. The processor's conversion does exactly that in one instruction.
[[gnu::always_inline]] inline int64_t 截断为长整数(double 数) noexcept {
#if defined(__SSE2__) || defined(_M_X64)
    return _mm_cvttsd_si64(_mm_set_sd(数));
#else
    if (!(数 >= -9223372036854775808.0 && 数 < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(数);
#endif
}

// The element a list index reaches when the index is a number inside the list (no text, no
// negative index, no NaN): the common case, answered inline; null sends the caller to 取索引值 /
// 存索引值, which give the same element for these indexes (both truncate toward zero).
[[gnu::always_inline]] inline 值* 列表元素直达(const 值& 对象, const 值& 索引) noexcept {
    if (对象.类型 != 值类型枚举::列表 || 索引.类型 != 值类型枚举::数字) return nullptr;
    值列表* 表 = 对象.列表本体();
    if (!表) return nullptr;
    const int64_t 位 = 截断为长整数(索引.取数字());
    // One unsigned comparison: a negative index wraps past any length.
    if (static_cast<uint64_t>(位) >= static_cast<uint64_t>(表->size())) return nullptr;
    return 表->data() + 位;
}

// The remainder of truncating division, as fmod gives it (the sign, a zero's too, follows the
// left operand), or NaN for a zero divisor. Whole numbers a double holds exactly take the integer
// remainder, which is the same number: fmod is a slow loop.
[[gnu::always_inline]] inline double 余数(double 甲, double 乙) noexcept {
    if (乙 == 0.0) return std::nan("");
    // Whole numbers of at most 2^53 either way: truncated and converted back they are unchanged
    // (NaN and numbers past int64 truncate to INT64_MIN, which is not), and the range test is
    // on the integers, in unsigned arithmetic.
    constexpr uint64_t 界 = uint64_t{1} << 53;
    const int64_t 整甲 = 截断为长整数(甲), 整乙 = 截断为长整数(乙);
    if (static_cast<double>(整甲) == 甲 && static_cast<double>(整乙) == 乙 &&
        static_cast<uint64_t>(整甲) + 界 <= 2 * 界 && static_cast<uint64_t>(整乙) + 界 <= 2 * 界) {
        const int64_t 余 = 整甲 % 整乙;
        return 余 == 0 ? std::copysign(0.0, 甲) : static_cast<double>(余);
    }
    return std::fmod(甲, 乙);
}

// 余数 by a divisor known to be a whole number, not 0, of at most 2^53 either way (a constant the
// compiler checked): the same result with only the dividend tested.
[[gnu::always_inline]] inline double 余数整除(double 甲, int64_t 整乙) noexcept {
    constexpr uint64_t 界 = uint64_t{1} << 53;
    const int64_t 整甲 = 截断为长整数(甲);
    if (static_cast<double>(整甲) == 甲 && static_cast<uint64_t>(整甲) + 界 <= 2 * 界) {
        const int64_t 余 = 整甲 % 整乙;
        return 余 == 0 ? std::copysign(0.0, 甲) : static_cast<double>(余);
    }
    return std::fmod(甲, static_cast<double>(整乙));
}
// Whether 余数整除 may take 乙 as its divisor.
inline bool 是整除数(double 乙) noexcept {
    constexpr uint64_t 界 = uint64_t{1} << 53;
    const int64_t 整乙 = 截断为长整数(乙);
    return 整乙 != 0 && static_cast<double>(整乙) == 乙 && static_cast<uint64_t>(整乙) + 界 <= 2 * 界;
}

// The numeric cases of a two-operand operator, with the same results as 算二元: the result goes
// to 出 (a number or a boolean). False, and 出 untouched, for the operators that are not numeric
// (且, 或 and unknown codes), which take the general path.
[[gnu::always_inline]] inline bool 数字运算(int32_t 码, 值& 出, double 甲, double 乙) noexcept {
    double 数;
    bool 真假;
    switch (码) {
        case 运算_加: 数 = 甲 + 乙; break;
        case 运算_减: 数 = 甲 - 乙; break;
        case 运算_乘: 数 = 甲 * 乙; break;
        case 运算_除: 数 = 乙 == 0.0 ? 0.0 : 甲 / 乙; break;
        case 运算_余: 数 = 余数(甲, 乙); break;
        case 运算_小于: 真假 = 甲 < 乙; goto 布尔;
        case 运算_大于: 真假 = 甲 > 乙; goto 布尔;
        case 运算_小等: 真假 = 甲 <= 乙; goto 布尔;
        case 运算_大等: 真假 = 甲 >= 乙; goto 布尔;
        case 运算_等: 真假 = 甲 == 乙; goto 布尔;
        case 运算_不等: 真假 = !(甲 == 乙); goto 布尔;
        default: return false;
    }
    出.置数字(数);
    return true;
布尔:
    出.置布尔(真假);
    return true;
}

// A comparison operator (运算_等 to 运算_小等) applied to two numbers.
[[gnu::always_inline]] inline bool 数字比较(int32_t 码, double 甲, double 乙) noexcept {
    switch (码) {
        case 运算_小于: return 甲 < 乙;
        case 运算_大于: return 甲 > 乙;
        case 运算_小等: return 甲 <= 乙;
        case 运算_大等: return 甲 >= 乙;
        case 运算_等: return 甲 == 乙;
        default: return !(甲 == 乙);
    }
}

// Whether the operator is a comparison (运算_等 to 运算_小等), which 数字比较 answers for numbers.
constexpr bool 是比较运算(int32_t 码) { return 码 >= 运算_等 && 码 <= 运算_小等; }
// Whether 数字运算 handles the operator (every code from 运算_加 to 运算_小等).
constexpr bool 是数字运算(int32_t 码) { return 码 >= 运算_加 && 码 <= 运算_小等; }

// 数字运算 as a fresh value, for a numeric operator (是数字运算).
[[gnu::always_inline]] inline 值 数字运算值(int32_t 码, double 甲, double 乙) noexcept {
    值 出;
    数字运算(码, 出, 甲, 乙);
    return 出;
}
