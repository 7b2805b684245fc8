// The real render manager, bound to a bare size, draws a red box through the scene path: red where
// the projection puts the box, black around it, the same pixels on a second frame.
#include <cmath>
#include "render/渲染管理器.h"
#include "场景测试辅助.h"

namespace {
struct 像素 { int r, g, b; };
像素 取(const 渲染管理器& m, double 窗x, double 窗y) {
    const int x = static_cast<int>(窗x * m.光栅缩放), y = static_cast<int>(窗y * m.光栅缩放);
    const uint32_t p = m.光栅像素[static_cast<size_t>(y) * m.光栅宽 + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}
}  // namespace

TEST_F(场景测试, 红盒子画在投影的位置) {
    设置三D渲染出口(nullptr);
    渲染管理器& m = 渲染管理器::获取实例();
    ASSERT_TRUE(m.绑定尺寸(200, 150));
    设置三D画布查询([](int32_t& w, int32_t& h) {
        w = 200;
        h = 150;
        return true;
    });
    调(内置_设置渲染质量, {1});
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 40, 40, 40, 0x0000FF});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(调(内置_渲染3D场景, {1}).取布尔());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(m.光栅像素, nullptr);
    const std::vector<uint32_t> 第一帧(m.光栅像素, m.光栅像素 + static_cast<size_t>(m.光栅宽) * m.光栅高);

    // The front face at depth 480 spans 20 × 800 / 480 = 33.3 pixels each side of (100, 75).
    const double 半 = 20 * 800 / 480.0;
    for (auto [x, y] : {std::pair{100.0, 75.0}, {100 - 半 + 3, 75.0}, {100 + 半 - 3, 75.0}, {100.0, 75 - 半 + 3}}) {
        像素 p = 取(m, x, y);
        EXPECT_GT(p.r, 60) << x << "," << y;
        EXPECT_GT(p.r, 2 * p.g) << x << "," << y;
        EXPECT_GT(p.r, 2 * p.b) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{2.0, 2.0}, {100 - 半 - 6, 75.0}, {100 + 半 + 6, 75.0}, {190.0, 140.0}}) {
        像素 p = 取(m, x, y);
        EXPECT_LT(p.r + p.g + p.b, 12) << x << "," << y;
    }
    ASSERT_TRUE(调(内置_渲染3D场景, {1}).取布尔());
    EXPECT_TRUE(std::equal(第一帧.begin(), 第一帧.end(), m.光栅像素));
}
