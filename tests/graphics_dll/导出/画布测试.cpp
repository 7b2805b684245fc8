// Canvases as the screen shows them after 刷新画布显示: clearing, blending, each shape's geometry
// (pixels at least 2 px from anti-aliased edges), truncation, text presence, pacing, and the
// canvases that outlive GDI+ or share a window.
#include "图形引擎接口.h"
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A window at a fixed place with a canvas bound to it.
class 画布夹具 : public testing::Test {
protected:
    const 图形引擎& e = 引擎();
    窗口句柄 窗口 = nullptr;
    画布句柄 画布 = nullptr;
    HWND 原生 = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(打开窗口("画布测试", 420, 320, 窗口, 原生));
        e.设置窗口位置(窗口, 20, 20);
        处理消息();
        画布 = e.绑定画布到窗口(窗口);
        ASSERT_NE(画布, nullptr);
    }
    void TearDown() override {
        if (窗口) e.销毁原生窗口(窗口);
    }
    截图 显示后抓取() {
        EXPECT_EQ(e.刷新画布显示(画布), 0);
        return 抓取(原生);
    }
    void 清白() { ASSERT_EQ(e.清空画布区域(画布, 255, 255, 255, 255), 0); }
};

struct 点色 {
    int x, y;
    bool 着色;  // the shape's colour, else still white
};

}  // namespace

TEST_F(画布夹具, 清空混合与帧开始) {
    ASSERT_EQ(e.清空画布区域(画布, 511, 0, 0, 255), 0);  // only the low 8 bits count
    截图 图 = 显示后抓取();
    ASSERT_GT(图.宽, 100);
    EXPECT_TRUE(颜色接近(图.取(图.宽 / 2, 图.高 / 2), 255, 0, 0)) << 颜色文本(图.取(图.宽 / 2, 图.高 / 2));
    EXPECT_TRUE(颜色接近(图.取(0, 0), 255, 0, 0));
    EXPECT_TRUE(颜色接近(图.取(图.宽 - 1, 图.高 - 1), 255, 0, 0));

    ASSERT_EQ(e.清空画布区域(画布, 0, 0, 255, 128), 0);  // composited over the red
    图 = 显示后抓取();
    EXPECT_TRUE(颜色接近(图.取(50, 50), 127, 0, 128)) << 颜色文本(图.取(50, 50));

    EXPECT_EQ(e.开始绘制帧(画布), 0);  // wipes to opaque black
    图 = 显示后抓取();
    EXPECT_TRUE(颜色接近(图.取(50, 50), 0, 0, 0)) << 颜色文本(图.取(50, 50));
    EXPECT_EQ(e.结束绘制帧(画布), 0);
    EXPECT_EQ(e.结束绘制帧(画布), 0);
}

TEST_F(画布夹具, 各形状的几何) {
    struct 例 {
        const char* 名;
        std::function<int()> 画;
        std::vector<点色> 点;
    };
    const int R = 0, G = 0, B = 200;  // every shape in this blue
    const std::vector<例> 表 = {
        {"实心矩形取宽高", [&] { return e.绘制实心矩形(画布, 10, 10, 50, 50, R, G, B, 255); },
         {{12, 12, true}, {57, 57, true}, {7, 30, false}, {30, 7, false}, {62, 30, false}, {30, 62, false}}},
        {"矩形边框取右下", [&] { return e.绘制矩形边框(画布, 10, 10, 50, 50, R, G, B, 5); },
         {{10, 30, true}, {50, 30, true}, {30, 10, true}, {30, 50, true}, {30, 30, false}, {55, 30, false},
          {60, 30, false}}},
        {"实心圆形", [&] { return e.绘制实心圆形(画布, 100, 100, 30, R, G, B, 255); },
         {{100, 100, true}, {100, 73, true}, {127, 100, true}, {100, 66, false}, {74, 74, false}}},
        {"圆形边框", [&] { return e.绘制圆形边框(画布, 100, 100, 30, R, G, B, 5); },
         {{100, 70, true}, {130, 100, true}, {100, 100, false}, {100, 64, false}}},
        {"实心椭圆取右下", [&] { return e.绘制实心椭圆(画布, 20, 20, 120, 60, R, G, B, 255); },
         {{70, 40, true}, {70, 24, true}, {115, 40, true}, {23, 23, false}, {125, 40, false}, {70, 64, false}}},
        {"椭圆边框取右下", [&] { return e.绘制椭圆边框(画布, 20, 20, 120, 60, R, G, B, 5); },
         {{20, 40, true}, {120, 40, true}, {70, 20, true}, {70, 40, false}, {126, 40, false}}},
        {"线段带笔色", [&] { return e.绘制线段(画布, 10, 100, 200, 100, R, G, B, 5); },
         {{100, 100, true}, {100, 99, true}, {100, 104, false}, {205, 100, false}}},
        // (10.7, 20.2): the 3 x 3 square from (9, 19) to (11, 21).
        {"点向零截断", [&] { return e.绘制单个点(画布, 10.7, 20.2, R, G, B); },
         {{9, 19, true}, {11, 21, true}, {8, 20, false}, {12, 20, false}, {10, 18, false}, {10, 22, false}}},
        // int(-0.5) is 0, not -1: the square covers x from -1 to 1.
        {"负坐标向零截断", [&] { return e.绘制单个点(画布, -0.5, 30.5, R, G, B); },
         {{0, 30, true}, {1, 30, true}, {2, 30, false}}},
    };
    for (const 例& 项 : 表) {
        清白();
        ASSERT_EQ(项.画(), 0) << 项.名;
        截图 图 = 显示后抓取();
        for (const 点色& p : 项.点) {
            uint32_t v = 图.取(p.x, p.y);
            bool 对 = p.着色 ? 颜色接近(v, R, G, B, 8) : 颜色接近(v, 255, 255, 255, 8);
            EXPECT_TRUE(对) << 项.名 << " at (" << p.x << ", " << p.y << ") " << 颜色文本(v);
        }
    }
}

// Across a horizontal line: how many pixels of column 100 took its colour, counting partly covered
// ones. A width of 1 touches at most 2 rows, a width of 3 at least 3.
TEST_F(画布夹具, 线宽不大于零按一) {
    auto 行数 = [&](int 线宽) {
        清白();
        EXPECT_EQ(e.绘制线段(画布, 10, 100, 200, 100, 0, 0, 200, 线宽), 0);
        截图 图 = 显示后抓取();
        int n = 0;
        for (int y = 90; y < 110; ++y) n += !颜色接近(图.取(100, y), 255, 255, 255, 8);
        return n;
    };
    for (int 线宽 : {0, -3, 1}) {
        int n = 行数(线宽);
        EXPECT_GE(n, 1) << 线宽;
        EXPECT_LE(n, 2) << 线宽;
    }
    EXPECT_GE(行数(3), 3);
    EXPECT_LE(行数(3), 4);
}

TEST_F(画布夹具, 非有限与越界坐标不出错) {
    const double 非数 = std::numeric_limits<double>::quiet_NaN();
    const double 无穷 = std::numeric_limits<double>::infinity();
    清白();
    EXPECT_EQ(e.绘制实心矩形(画布, 非数, 0, 无穷, 10, 1, 2, 3, 255), 0);
    EXPECT_EQ(e.绘制单个点(画布, 1e300, -1e300, 1, 2, 3), 0);
    EXPECT_EQ(e.绘制单个点(画布, -无穷, 非数, 1, 2, 3), 0);
    EXPECT_EQ(e.绘制线段(画布, 1e300, 非数, -无穷, 5, 1, 2, 3, 2), 0);
    EXPECT_EQ(e.绘制实心圆形(画布, 5, 5, 无穷, 1, 2, 3, 255), 0);
    // No ellipse outlines here: the GDI+ under test never finishes one that reaches some 10^5
    // pixels from the origin, and every non-finite value lands there.
    EXPECT_EQ(e.绘制矩形边框(画布, -无穷, 非数, 无穷, 1e300, 1, 2, 3, 1), 0);
    EXPECT_EQ(e.绘制文本字符串(画布, 非数, 1e300, "文字", "WenQuanYi Micro Hei", 无穷), 0);
    EXPECT_EQ(e.设置字体属性(画布, nullptr, 非数, 0), 0);
    // The canvas still draws normally afterwards.
    清白();
    ASSERT_EQ(e.绘制实心矩形(画布, 10, 10, 20, 20, 0, 200, 0, 255), 0);
    截图 图 = 显示后抓取();
    EXPECT_TRUE(颜色接近(图.取(20, 20), 0, 200, 0)) << 颜色文本(图.取(20, 20));
}

// Text pixels differ between font versions: only whether anything was drawn is checked.
TEST_F(画布夹具, 文本只看有无) {
    auto 着色数 = [&](const 截图& 图) {
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 300; ++x) n += !颜色接近(图.取(x, y), 255, 255, 255, 20);
        return n;
    };
    struct 例 {
        const char* 名;
        const char* 文字;
        const char* 字体;
        bool 有字;
    };
    const std::vector<例> 表 = {
        {"已装字体", "图形引擎 Text", "WenQuanYi Micro Hei", true},
        {"未知字体不画", "图形引擎 Text", "没有这种字体 Nowhere", false},
        {"空文字不画", nullptr, "WenQuanYi Micro Hei", false},
    };
    for (const 例& 项 : 表) {
        清白();
        EXPECT_EQ(e.绘制文本字符串(画布, 10, 10, 项.文字, 项.字体, 24), 0) << 项.名;
        截图 图 = 显示后抓取();
        if (项.有字)
            EXPECT_GT(着色数(图), 50) << 项.名;
        else
            EXPECT_EQ(着色数(图), 0) << 项.名;
    }
    EXPECT_EQ(e.绘制文本字符串(画布, 10, 10, "x", nullptr, 0), 0);  // default family and size
    EXPECT_EQ(e.设置字体属性(画布, "WenQuanYi Micro Hei", 30, 1), 0);
}

TEST_F(画布夹具, 帧率限制是下限) {
    using 钟 = std::chrono::steady_clock;
    struct 例 {
        int 帧率;
        double 至少毫秒;
    };
    // Two frame starts lie at least one frame time apart, less up to 1 ms (the sleep is whole
    // milliseconds). Seen from outside: from the call of the first (which has nothing to wait
    // for after the pause) to the return of the second.
    for (例 项 : {例{30, 32.0}, 例{60, 15.0}, 例{0, 15.0}}) {
        ASSERT_EQ(e.设置帧率限制(画布, 项.帧率), 0);
        Sleep(50);
        auto 起 = 钟::now();
        ASSERT_EQ(e.开始绘制帧(画布), 0);
        ASSERT_EQ(e.开始绘制帧(画布), 0);
        double 毫秒 = std::chrono::duration<double, std::milli>(钟::now() - 起).count();
        EXPECT_GE(毫秒, 项.至少毫秒) << 项.帧率 << " fps";
        EXPECT_LT(毫秒, 1000.0) << 项.帧率 << " fps";
    }
}

TEST_F(画布夹具, 同一窗口的两个画布都活到窗口销毁) {
    画布句柄 新 = e.绑定画布到窗口(窗口);
    ASSERT_NE(新, nullptr);
    EXPECT_NE(新, 画布);
    EXPECT_EQ(e.清空画布区域(画布, 255, 0, 0, 255), 0);
    EXPECT_EQ(e.清空画布区域(新, 0, 255, 0, 255), 0);
    截图 图 = 显示后抓取();
    EXPECT_TRUE(颜色接近(图.取(30, 30), 255, 0, 0)) << 颜色文本(图.取(30, 30));
    EXPECT_EQ(e.刷新画布显示(新), 0);
    图 = 抓取(原生);
    EXPECT_TRUE(颜色接近(图.取(30, 30), 0, 255, 0)) << 颜色文本(图.取(30, 30));
    EXPECT_EQ(e.销毁原生窗口(窗口), 0);
    窗口 = nullptr;
    EXPECT_EQ(e.清空画布区域(画布, 0, 0, 0, 255), -1);
    EXPECT_EQ(e.清空画布区域(新, 0, 0, 0, 255), -1);
}

TEST_F(画布夹具, 引擎停止后画布答负九) {
    e.清理图形引擎();
    EXPECT_EQ(e.清空画布区域(画布, 1, 2, 3, 255), -9);
    EXPECT_EQ(e.开始绘制帧(画布), -9);
    EXPECT_EQ(e.刷新画布显示(画布), -9);
    EXPECT_EQ(e.绘制实心矩形(画布, 1, 1, 5, 5, 1, 2, 3, 255), -9);
    EXPECT_EQ(e.绘制线段(画布, 1, 1, 5, 5, 1, 2, 3, 1), -9);
    EXPECT_EQ(e.绘制单个点(画布, 1, 1, 1, 2, 3), -9);
    EXPECT_EQ(e.绘制文本字符串(画布, 1, 1, "a", "WenQuanYi Micro Hei", 9), -9);
    EXPECT_EQ(e.结束绘制帧(画布), 0);
    // Binding starts GDI+ again by itself; the old canvas stays out of use.
    画布句柄 新 = e.绑定画布到窗口(窗口);
    ASSERT_NE(新, nullptr);
    EXPECT_EQ(e.清空画布区域(新, 0, 0, 255, 255), 0);
    截图 图 = [&] {
        EXPECT_EQ(e.刷新画布显示(新), 0);
        return 抓取(原生);
    }();
    EXPECT_TRUE(颜色接近(图.取(30, 30), 0, 0, 255)) << 颜色文本(图.取(30, 30));
    EXPECT_EQ(e.清空画布区域(画布, 1, 2, 3, 255), -9);
    EXPECT_EQ(e.初始化图形引擎(), 0);
    EXPECT_EQ(e.销毁原生窗口(窗口), 0);
    窗口 = nullptr;
}
