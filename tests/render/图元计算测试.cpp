// The pure computations behind the 2D primitives and the render thread's order.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "render/渲染管理器.h"

using namespace 图元计算;

namespace {
constexpr double 非数 = std::numeric_limits<double>::quiet_NaN();
}

TEST(图元计算, 渐变三角形起止顶点) {
    struct 例 { uint32_t c1, c2, c3; int 起, 止; };
    const 例 表[] = {
        {0x000000, 0xFFFFFF, 0x808080, 0, 1},  // black, white, grey
        {0x808080, 0x808080, 0x808080, 0, 1},  // all equal
        {0xFFFFFF, 0x000000, 0x000000, 1, 0},  // two equally dark: the lower-numbered starts
        {0x000000, 0xFFFFFF, 0xFFFFFF, 0, 1},  // two equally bright: the lower-numbered ends
        {0x0000FF, 0x00FF00, 0xFF0000, 0, 1},  // pure channels are equally bright
        {0x102030, 0x000001, 0x0000FF, 1, 2},  // brightness is the mean of the channels
    };
    for (const 例& e : 表) {
        const 渐变端点 端 = 选择渐变端点(e.c1, e.c2, e.c3);
        EXPECT_EQ(端.起, e.起) << std::hex << e.c1 << " " << e.c2 << " " << e.c3;
        EXPECT_EQ(端.止, e.止) << std::hex << e.c1 << " " << e.c2 << " " << e.c3;
    }
}

TEST(图元计算, 透明矩形颜色与三色均值) {
    // Red 64, green 128, blue 255 (0x00BBGGRR) at 0.5: 32, 64, 127.
    EXPECT_EQ(透明矩形颜色(0xFF8040, 0.5), 0x7F4020u);
    EXPECT_EQ(透明矩形颜色(0xFF8040, 1.0), 0xFF8040u);
    EXPECT_EQ(透明矩形颜色(0xFF8040, 0.0), 0u);
    // Values outside the byte keep their low eight bits; NaN and huge values are defined.
    EXPECT_EQ(透明矩形颜色(0x000002, 200.0), 0x000090u);  // 400 & 0xFF
    EXPECT_EQ(透明矩形颜色(0x000040, -0.5), 0x0000E0u);  // −32 & 0xFF
    EXPECT_EQ(透明矩形颜色(0xFFFFFF, 非数), 0u);
    EXPECT_EQ(透明矩形颜色(0x010101, 1e300), 0xFFFFFFu);
    EXPECT_EQ(三色均值(0x0000FF, 0x00FF00, 0xFF0000), 0x555555u);
    EXPECT_EQ(三色均值(0x000001, 0x000001, 0x000000), 0u);  // truncated
}

TEST(图元计算, GDI坐标有定义) {
    EXPECT_EQ(GDI坐标(12.9), 12);
    EXPECT_EQ(GDI坐标(-12.9), -12);
    EXPECT_EQ(GDI坐标(1e300), (1 << 20) - 1);
    EXPECT_EQ(GDI坐标(-1e300), -((1 << 20) - 1));
    EXPECT_EQ(GDI坐标(非数), -((1 << 20) - 1));
}

TEST(图元计算, 半透明三角形框剪到画布) {
    struct 例 { double xs[3], ys[3]; bool 有; 整数框 框; };
    const 例 表[] = {
        {{10.7, 20.2, 15}, {5, 5, 30.9}, true, {10, 5, 11, 26}},           // truncated, inclusive
        {{-1e300, 1e300, 0}, {-1e300, -1e300, 1e300}, true, {0, 0, 100, 50}},  // huge: the canvas
        {{-50, -10, -20}, {0, 10, 20}, false, {}},                          // left of the canvas
        {{90, 200, 95}, {40, 45, 300}, true, {90, 40, 10, 10}},             // over the corner
        {{非数, 5, 6}, {1, 2, 3}, true, {0, 1, 7, 3}},                      // NaN counts as far left
        {{100, 101, 102}, {0, 1, 2}, false, {}},                            // at x = width: outside
    };
    for (const 例& e : 表) {
        整数框 框;
        ASSERT_EQ(半透明三角形框(e.xs, e.ys, 100, 50, 框), e.有) << e.xs[0];
        if (!e.有) continue;
        EXPECT_EQ(框.x, e.框.x) << e.xs[0];
        EXPECT_EQ(框.y, e.框.y) << e.xs[0];
        EXPECT_EQ(框.宽, e.框.宽) << e.xs[0];
        EXPECT_EQ(框.高, e.框.高) << e.xs[0];
    }
}

TEST(图元计算, 渲染线程排序稳定且不透明在前) {
    // Submission order: shadow, translucent near, opaque far, opaque near, shadow, opaque at 0.99,
    // translucent lit at 0.98, opaque with a NaN depth.
    auto 三角 = [](int 类别, double 透明, double 深) {
        挂起三角形 t;
        t.类别 = 类别;
        t.透明度 = 透明;
        t.顶点[0].视深 = 深 + 5;
        t.顶点[1].视深 = 深;
        t.顶点[2].视深 = 深 + 1;
        return t;
    };
    std::vector<挂起三角形> 列 = {三角(1, 0.42, 1), 三角(0, 0.5, 2),  三角(0, 1, 300), 三角(0, 1, 100),
                                 三角(1, 0.42, 0), 三角(0, 0.99, 200), 三角(0, 0.98, 5), 三角(0, 1, 非数)};
    for (size_t i = 0; i < 列.size(); ++i) 列[i].材质.颜色 = static_cast<uint32_t>(i);
    排序挂起列表(列);
    std::vector<uint32_t> 序;
    for (const auto& t : 列) 序.push_back(t.材质.颜色);
    EXPECT_EQ(序, (std::vector<uint32_t>{3, 5, 2, 7, 0, 1, 4, 6}));
}
