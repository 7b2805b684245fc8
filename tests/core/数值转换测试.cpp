/*
 * Checks the saturating double-to-integer conversions on edge values: fractions truncate toward
 * zero, NaN gives the lowest value, and values past a type's range clamp to its bound.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "core/数值转换.h"

TEST(数值转换, 饱和取整的边界) {
    const double 无穷 = std::numeric_limits<double>::infinity();
    struct 例 { double 入; int32_t 出32; int64_t 出64; };
    // 2147483648.0 is one past INT32_MAX, so it clamps at 32 bits yet fits 64 bits exactly.
    const 例 表[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {std::nan(""), INT32_MIN, INT64_MIN},
        {无穷, INT32_MAX, INT64_MAX},
        {-无穷, INT32_MIN, INT64_MIN},
        {1e300, INT32_MAX, INT64_MAX},
        {-1e300, INT32_MIN, INT64_MIN},
        {2147483647.0, INT32_MAX, 2147483647LL},
        {2147483647.9, INT32_MAX, 2147483647LL},
        {2147483648.0, INT32_MAX, 2147483648LL},
        {-2147483648.0, INT32_MIN, -2147483648LL},
        {-2147483649.0, INT32_MIN, -2147483649LL},
        {9223372036854775807.0, INT32_MAX, INT64_MAX},  // rounds to 2^63
    };
    for (const auto& e : 表) {
        EXPECT_EQ(饱和i32(e.入), e.出32) << e.入;
        EXPECT_EQ(饱和i64(e.入), e.出64) << e.入;
    }
    EXPECT_EQ(饱和取整<int>(300.5, 0, 255), 255);
    EXPECT_EQ(饱和取整<int>(-1.0, 0, 255), 0);
    // With explicit bounds, NaN gives the lower bound, 0.
    EXPECT_EQ(饱和取整<int>(std::nan(""), 0, 255), 0);
    EXPECT_EQ(饱和取整<uint8_t>(128.7), 128);
}
