// Defined conversions of script numbers (doubles) to whole numbers. A plain cast of NaN, an
// infinity or a value outside the target range is undefined behaviour; these give the lower
// bound for NaN and clamp everything else into [下限, 上限], truncating toward zero inside it.
#pragma once
#include <cstdint>
#include <limits>
#include <string_view>

template <class 整型>
constexpr 整型 饱和取整(double 数, 整型 下限 = std::numeric_limits<整型>::min(),
                      整型 上限 = std::numeric_limits<整型>::max()) noexcept {
    if (!(数 >= static_cast<double>(下限))) return 下限;  // NaN fails this test too
    // static_cast<double>(上限) may round up (2^63 for int64): anything at or above it clamps.
    if (数 >= static_cast<double>(上限)) return 上限;
    return static_cast<整型>(数);
}

constexpr int32_t 饱和i32(double 数) noexcept { return 饱和取整<int32_t>(数); }
constexpr int64_t 饱和i64(double 数) noexcept { return 饱和取整<int64_t>(数); }

// A whole number at the start of a text field, read leniently: leading white space, an optional
// sign, then digits up to the first other character; no digits give 0. The value saturates at the
// int32 bounds rather than wrapping.
constexpr int32_t 文本前缀整数(std::string_view 文) noexcept {
    size_t i = 0;
    while (i < 文.size() && (文[i] == ' ' || (文[i] >= '\t' && 文[i] <= '\r'))) ++i;
    bool 负 = false;
    if (i < 文.size() && (文[i] == '+' || 文[i] == '-')) 负 = 文[i++] == '-';
    int64_t 值 = 0;
    for (; i < 文.size() && 文[i] >= '0' && 文[i] <= '9'; ++i) {
        值 = 值 * 10 + (文[i] - '0');
        if (值 > int64_t(INT32_MAX) + 1) 值 = int64_t(INT32_MAX) + 1;
    }
    if (负) 值 = -值;
    return int32_t(值 < INT32_MIN ? INT32_MIN : 值 > INT32_MAX ? INT32_MAX : 值);
}
