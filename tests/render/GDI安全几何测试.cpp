// Shapes cut to the view for GDI: what shows on the canvas must be the shape itself, and what GDI
// gets must stay small whatever the coordinates.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "render/GDI安全几何.h"

using namespace 图元计算;

namespace {

const 视区 百格 = 画布视区(100, 100, 1);  // a 100 × 100 canvas; the view reaches 2.5 px past it

// Even-odd test of a pixel centre against a polygon given in doubles.
template <class 点类>
bool 在内(const std::vector<点类>& 多, double x, double y) {
    bool 内 = false;
    for (size_t i = 0, j = 多.size() - 1; i < 多.size(); j = i++) {
        const double xi = 多[i].x, yi = 多[i].y, xj = 多[j].x, yj = 多[j].y;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) 内 = !内;
    }
    return 内;
}

bool 在视区内(整点 p, const 视区& 区) {
    return p.x >= 区.左 - 1 && p.x <= 区.右 + 1 && p.y >= 区.上 - 1 && p.y <= 区.下 + 1;
}

}  // namespace

TEST(GDI安全几何, 裁剪线段) {
    struct 例 {
        平面点 a, b;
        bool 有;
        平面点 出a, 出b;
    };
    const double 大 = 2147483647.0;
    const 例 表[] = {
        {{10, 20}, {30, 40}, true, {10, 20}, {30, 40}},          // inside: unchanged, exactly
        {{-大, 50}, {大, 50}, true, {-2.5, 50}, {102.5, 50}},    // across: cut at the view's edges
        {{50, 50}, {50, -大}, true, {50, 50}, {50, -2.5}},      // one end inside stays
        {{-大, -大}, {-大, 大}, false, {}, {}},                   // left of the view
        {{200, -50}, {-50, 200}, true, {102.5, 47.5}, {47.5, 102.5}},  // clips the corner region
        {{300, 0}, {0, 300}, false, {}, {}},                     // passes the corner outside
    };
    for (const 例& c : 表) {
        平面点 a = c.a, b = c.b;
        ASSERT_EQ(裁剪线段(a, b, 百格), c.有) << c.a.x << "," << c.a.y;
        if (!c.有) continue;
        EXPECT_NEAR(a.x, c.出a.x, 1e-9);
        EXPECT_NEAR(a.y, c.出a.y, 1e-9);
        EXPECT_NEAR(b.x, c.出b.x, 1e-9);
        EXPECT_NEAR(b.y, c.出b.y, 1e-9);
    }
}

// Huge polygons, convex and self-crossing: the cut polygon stays in the view and covers exactly
// the same pixel centres of the canvas under the even-odd rule.
TEST(GDI安全几何, 裁剪多边形保留画布上的覆盖) {
    const double 大 = 2147483647.0;
    const std::vector<std::vector<平面点>> 表 = {
        {{0, 0}, {大, 5}, {3, 大}},
        {{0, 0}, {-大, 5}, {3, -大}},
        {{50, -大}, {大, 大}, {-大, 大}},
        {{-大, 30}, {大, 30}, {20, 大}, {60, -大}, {80, 大}},  // crosses itself
        {{10, 10}, {90, 12}, {40, 80}},                         // inside already
    };
    for (const auto& 多 : 表) {
        const std::vector<整点> 裁 = 裁剪多边形(多, 百格);
        ASSERT_GE(裁.size(), 3u);
        for (整点 p : 裁) EXPECT_TRUE(在视区内(p, 百格)) << p.x << "," << p.y;
        int 不同 = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) 不同 += 在内(多, x + 0.5, y + 0.5) != 在内(裁, x + 0.5, y + 0.5);
        // Rounding the new corners (outside the canvas) to whole pixels may tilt an edge by a
        // fraction of a pixel.
        EXPECT_LE(不同, 2) << 多[1].x;
    }
    EXPECT_TRUE(裁剪多边形({{200, 200}, {300, 200}, {250, 300}}, 百格).empty());
}

// A circle of radius 10^5 whose rightmost point is on the canvas: near the canvas the polygon
// follows it within a pixel, and only a few hundred points reach GDI.
TEST(GDI安全几何, 巨大椭圆只在画布附近细分) {
    const double cx = -99950, cy = 50, r = 100000;
    const std::vector<整点> 多 = 椭圆多边形(cx - r, cy - r, cx + r + 1, cy + r + 1, 百格);
    ASSERT_GE(多.size(), 3u);
    EXPECT_LT(多.size(), 1000u);
    for (整点 p : 多) EXPECT_TRUE(在视区内(p, 百格));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const double 距 = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r;
            if (std::abs(距) > 1.5) EXPECT_EQ(在内(多, x + 0.5, y + 0.5), 距 < 0) << x << "," << y;
        }
    // A box reaching −2^31 (a script's arc at an int's lowest value): bounded work, nothing shows.
    EXPECT_TRUE(椭圆多边形(0, 0, -2147483648.0, -2147483648.0, 百格).empty());
}

TEST(GDI安全几何, 巨大弧线的方向与范围) {
    const double cx = -99950, cy = 50, r = 100000;
    const double 左 = cx - r, 上 = cy - r, 右 = cx + r + 1, 下 = cy + r + 1;
    auto 近右端 = [&](const std::vector<std::vector<整点>>& 线) {
        bool 有 = false;
        for (const auto& 段 : 线) {
            EXPECT_GE(段.size(), 2u);
            for (整点 p : 段) {
                EXPECT_TRUE(在视区内(p, 百格));
                EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1.0);
                有 |= std::abs(p.y - cy) < 2;
            }
        }
        return 有;
    };
    const 平面点 右下{cx + 1000, cy + 1000}, 右上{cx + 1000, cy - 1000};
    // Counter-clockwise on the screen from below right to above right passes the rightmost point.
    EXPECT_TRUE(近右端(椭圆弧折线(左, 上, 右, 下, 右下, 右上, 百格)));
    // The other way round it goes by the left, far from the canvas.
    EXPECT_TRUE(椭圆弧折线(左, 上, 右, 下, 右上, 右下, 百格).empty());
    // Both rays alike: the whole ellipse.
    EXPECT_TRUE(近右端(椭圆弧折线(左, 上, 右, 下, 右上, 右上, 百格)));
    // A script's arc at an int's lowest value: a box of −2^31 with end points near the origin.
    EXPECT_TRUE(椭圆弧折线(0, 0, -2147483648.0, -2147483648.0, {0, 0}, {10, 10}, 百格).empty());
}
