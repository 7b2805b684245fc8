// Defined conversions of script numbers (doubles) to whole numbers. A plain cast of NaN, an
// infinity or a value outside the target range is undefined behaviour; these give the lower
// bound for NaN and clamp everything else into [下限, 上限], truncating toward zero inside it.
#pragma once
#include <cstdint>
#include <limits>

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
