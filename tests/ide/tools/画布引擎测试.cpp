// The canvas engine: ids, binding, hit tests, pan and zoom arithmetic, the primitive list of a
// paint and the snapshot bytes.
#include <gtest/gtest.h>
#include "ide/tools/工具文件.h"
#include "ide/tools/画布引擎.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

画布节点 节点(float x, float y, float 宽, float 高, int32_t 种类 = 0, bool 圆形 = false) {
    画布节点 n;
    n.名称 = "节点";
    n.种类 = 种类;
    n.中心X = x;
    n.中心Y = y;
    n.宽 = 宽;
    n.高 = 高;
    n.圆形 = 圆形;
    return n;
}

画布连线 连线(int32_t 起, int32_t 止, float 权重 = 2.0f, bool 违规 = false, int32_t 种类 = 6) {
    画布连线 e;
    e.起点 = 起;
    e.终点 = 止;
    e.权重 = 权重;
    e.违规 = 违规;
    e.种类 = 种类;
    return e;
}

std::vector<图元> 种类为(const 图元列表& 列表, 图元种类 种类) {
    std::vector<图元> r;
    for (const 图元& p : 列表.项)
        if (p.种类 == 种类) r.push_back(p);
    return r;
}

// The x of the vertical grid lines (those that run from y = 0 to the bottom at one x).
std::vector<int32_t> 竖线(const 图元列表& 列表) {
    std::vector<int32_t> r;
    for (const 图元& p : 种类为(列表, 图元种类::直线))
        if (p.点[0].x == p.点[1].x && p.点[0].y == 0) r.push_back(p.点[0].x);
    return r;
}

TEST(画布引擎, 绑定与编号) {
    画布引擎 画布;
    EXPECT_FALSE(画布.是否已绑定());
    画布.滚轮缩放(120, 0, 0);
    画布.绑定窗口();
    ASSERT_TRUE(画布.是否已绑定());
    EXPECT_EQ(画布.视图().缩放, 1.0f);                     // binding resets the view
    画布.滚轮缩放(120, 0, 0);
    画布.绑定窗口();
    EXPECT_GT(画布.视图().缩放, 1.0f);                     // bound again: the view stays
    EXPECT_EQ(画布.添加节点(节点(0, 0, 1, 1)), 1);
    EXPECT_EQ(画布.添加节点(节点(0, 0, 1, 1)), 2);
    EXPECT_EQ(画布.添加连线(连线(1, 99)), 1);              // a missing node is accepted
    画布节点 找到;
    ASSERT_TRUE(画布.查找节点(2, 找到));
    EXPECT_EQ(找到.编号, 2);
    EXPECT_FALSE(画布.查找节点(3, 找到));
    画布.清空();
    EXPECT_TRUE(画布.是否已绑定());
    EXPECT_EQ(画布.添加节点(节点(0, 0, 1, 1)), 1);         // numbering restarts
    画布.解绑窗口();
    EXPECT_FALSE(画布.是否已绑定());
    EXPECT_EQ(画布.节点数(), 0);
}

TEST(画布引擎, 命中测试) {
    画布引擎 画布;
    画布.添加节点(节点(200, 200, 100, 100));
    画布.添加节点(节点(240, 200, 100, 100));               // overlaps the first: the first is found
    画布.添加节点(节点(600, 600, 100, 60, 0, true));      // a circle is tested by its box
    EXPECT_EQ(画布.命中测试(150, 150), 1);
    EXPECT_EQ(画布.命中测试(250, 250), 1);
    EXPECT_EQ(画布.命中测试(251, 200), 2);
    EXPECT_EQ(画布.命中测试(291, 200), -1);
    EXPECT_EQ(画布.命中测试(550, 570), 3);
    EXPECT_EQ(画布.命中测试(600, 569), -1);
    // Through the view: client (x, y) is canvas ((x - offset) / zoom).
    画布.按下(0, 0);
    画布.拖动(100, 50);
    EXPECT_EQ(画布.屏幕命中测试(250, 250), 1);            // canvas (150, 200)
    EXPECT_EQ(画布.屏幕命中测试(100, 50), -1);            // the origin
}

TEST(画布引擎, 拖动平移) {
    画布引擎 画布;
    画布.添加节点(节点(200, 200, 100, 100));
    画布.拖动(50, 50);                                   // not dragging: nothing
    EXPECT_EQ(画布.视图().偏移X, 0);
    画布.按下(200, 200);
    EXPECT_EQ(画布.视图().选中节点, 1);
    画布.拖动(230, 190);
    画布.拖动(260, 200);
    const 画布视图 v = 画布.视图();
    EXPECT_EQ(std::tie(v.偏移X, v.偏移Y, v.上次X, v.上次Y, v.拖动中), std::make_tuple(60.0f, 0.0f, 260, 200, true));
    画布.松开();
    EXPECT_EQ(std::tie(画布.视图().拖动中, 画布.视图().选中节点), std::make_tuple(false, -1));
}

TEST(画布引擎, 滚轮缩放) {
    画布引擎 画布;
    float 期望 = 1.0f;
    for (int i = 1; i <= 16; ++i) {
        画布.滚轮缩放(120, 0, 0);
        期望 *= 1.1f;
        EXPECT_FLOAT_EQ(画布.视图().缩放, 期望) << i;
    }
    画布.滚轮缩放(1, 0, 0);                               // the 17th passes 5.0
    EXPECT_EQ(画布.视图().缩放, 5.0f);
    画布.清空();
    期望 = 1.0f;
    for (int i = 0; i < 13; ++i) {
        画布.滚轮缩放(-120, 0, 0);
        期望 *= 0.9f;
    }
    画布.滚轮缩放(0, 0, 0);                                   // a zero delta zooms out too
    EXPECT_FLOAT_EQ(画布.视图().缩放, 期望 * 0.9f);
    画布.滚轮缩放(-1, 0, 0);
    EXPECT_FLOAT_EQ(画布.视图().缩放, 期望 * 0.9f * 0.9f);   // 0.206
    画布.滚轮缩放(-1, 0, 0);
    EXPECT_EQ(画布.视图().缩放, 0.2f);
    画布.滚轮缩放(-1, 0, 0);
    EXPECT_EQ(画布.视图().缩放, 0.2f);
    // The canvas point under the pointer stays in place.
    画布.清空();
    画布.按下(0, 0);
    画布.拖动(40, 30);
    画布.滚轮缩放(120, 40, 30);                              // at the origin on screen: offsets unchanged
    EXPECT_EQ(std::tie(画布.视图().偏移X, 画布.视图().偏移Y), std::make_tuple(40.0f, 30.0f));
    画布.滚轮缩放(120, 140, 30);
    const float 缩放 = 画布.视图().缩放;
    EXPECT_FLOAT_EQ((140 - 画布.视图().偏移X) / 缩放, 100 / 1.1f);
}

TEST(画布引擎, 网格) {
    const struct {
        float 缩放, 偏移X;
        std::vector<int32_t> 线;
    } 表[] = {
        {0.2f, 0, {0, 10, 20, 30, 40}},
        {0.25f, 0, {0, 12, 24, 36}},
        {5.0f, 0, {0}},
        {1.0f, 30, {30}},
        {1.0f, -30, {-30, 20}},        // the remainder keeps the offset's sign
        {1.0f, -130, {-30, 20}},
        {1.0f, 125.9f, {25}},           // the offset truncates first
    };
    for (const auto& t : 表) {
        画布视图 v;
        v.缩放 = t.缩放;
        v.偏移X = t.偏移X;
        const 图元列表 列表 = 画布引擎::绘制图元({}, {}, v, 45, 40);
        EXPECT_EQ(竖线(列表), t.线) << t.缩放 << " " << t.偏移X;
        for (const 图元& p : 种类为(列表, 图元种类::直线)) {
            EXPECT_EQ(p.颜色, (图元颜色{240, 240, 240}));
            EXPECT_EQ(std::tie(p.线宽, p.虚线), std::make_tuple(1, false));
        }
    }
    画布视图 v;
    EXPECT_TRUE(画布引擎::绘制图元({}, {}, v, 0, 100).项.empty());   // a zero-sized client paints nothing
    EXPECT_TRUE(画布引擎::绘制图元({}, {}, v, 100, 0).项.empty());
    const 图元列表 空图 = 画布引擎::绘制图元({}, {}, v, 100, 30);
    ASSERT_FALSE(空图.项.empty());
    EXPECT_EQ(空图.项[0].种类, 图元种类::填充);
    EXPECT_EQ(空图.项[0].矩形, (图元矩形{0, 0, 100, 30}));
    EXPECT_EQ(空图.项[0].颜色, (图元颜色{255, 255, 255}));
    EXPECT_EQ(空图.项.size(), 1u + 2 + 1);                          // fill, two columns, one row
}

TEST(画布引擎, 连线) {
    const std::vector<画布节点> 节点表 = {[] { auto n = 节点(100, 100, 50, 50); n.编号 = 1; return n; }(),
                                         [] { auto n = 节点(300, 200, 50, 50); n.编号 = 2; return n; }()};
    const struct {
        float 缩放, 权重;
        int32_t 线宽;
    } 表[] = {{0.3f, 2.0f, 1}, {2.0f, 2.0f, 4}, {1.0f, -3.0f, 1}, {1.0f, 3.0f, 3}};
    for (const auto& t : 表) {
        画布视图 v;
        v.缩放 = t.缩放;
        const auto 曲线 = 种类为(画布引擎::绘制图元(节点表, {连线(1, 2, t.权重)}, v, 800, 600), 图元种类::贝塞尔);
        ASSERT_EQ(曲线.size(), 1u);
        EXPECT_EQ(曲线[0].线宽, t.线宽) << t.缩放;
    }
    画布视图 v;
    v.偏移X = 10;
    const 图元列表 列表 = 画布引擎::绘制图元(节点表, {连线(1, 2, 3, true, 7), 连线(1, 5), 连线(9, 2)}, v, 800, 600);
    const auto 曲线 = 种类为(列表, 图元种类::贝塞尔);
    ASSERT_EQ(曲线.size(), 1u);                                      // an edge to a missing node is not drawn
    // From (110, 100) to (310, 200): m = 210, d = 50.
    EXPECT_EQ(曲线[0].点[0], (图元点{110, 100}));
    EXPECT_EQ(曲线[0].点[1], (图元点{210, 50}));
    EXPECT_EQ(曲线[0].点[2], (图元点{210, 250}));
    EXPECT_EQ(曲线[0].点[3], (图元点{310, 200}));
    EXPECT_EQ(曲线[0].颜色, (图元颜色{255, 0, 0}));
    EXPECT_TRUE(曲线[0].虚线);
    // The violation marker: a red dot of radius 4 at the end, outlined with the edge's pen, drawn
    // right after its curve and before the nodes.
    const auto 位 = std::find(列表.项.begin(), 列表.项.end(), 曲线[0]);
    ASSERT_NE(位 + 1, 列表.项.end());
    const 图元& 点 = *(位 + 1);
    EXPECT_EQ(点.种类, 图元种类::椭圆);
    EXPECT_EQ(点.矩形, (图元矩形{306, 196, 314, 204}));
    EXPECT_TRUE(点.有填充);
    EXPECT_EQ(点.填充色, (图元颜色{255, 0, 0}));
    EXPECT_EQ(std::tie(点.线宽, 点.虚线), std::make_tuple(3, true));
    EXPECT_EQ((位 + 2)->种类, 图元种类::圆角矩形);
}

TEST(画布引擎, 节点) {
    画布视图 v;
    v.缩放 = 2.0f;
    v.偏移X = 5;
    v.偏移Y = -5;
    std::vector<画布节点> 节点表 = {节点(100, 100, 100, 60, 3, true), 节点(300, 100, 51, 31, 12, false)};
    节点表[0].编号 = 1;
    节点表[0].名称 = "火模块";
    节点表[0].符号数 = 12;
    节点表[1].编号 = 2;
    节点表[1].名称 = "方块";
    节点表[1].符号数 = 4;
    const 图元列表 列表 = 画布引擎::绘制图元(节点表, {}, v, 800, 600);
    const auto 圆 = 种类为(列表, 图元种类::椭圆);
    ASSERT_EQ(圆.size(), 1u);
    // Centre (205, 195); the diameter follows the width alone: half = 100.
    EXPECT_EQ(圆[0].矩形, (图元矩形{105, 95, 305, 295}));
    EXPECT_EQ(圆[0].填充色, (图元颜色{220, 20, 60}));
    EXPECT_EQ(std::tie(圆[0].颜色, 圆[0].线宽), std::make_tuple(图元颜色{0, 0, 0}, 2));
    const auto 方 = 种类为(列表, 图元种类::圆角矩形);
    ASSERT_EQ(方.size(), 1u);
    // Centre (605, 195); half = 102 / 2 = 51, h = 62.
    EXPECT_EQ(方[0].矩形, (图元矩形{554, 164, 656, 226}));
    EXPECT_EQ(方[0].填充色, (图元颜色{0, 0, 0}));                    // outside the palette: black
    EXPECT_EQ(std::tie(方[0].圆角宽, 方[0].圆角高), std::make_tuple(8, 8));
    const auto 文 = 种类为(列表, 图元种类::文本);
    ASSERT_EQ(文.size(), 2u);
    EXPECT_EQ(文[0].文本, "火模块 (12)");
    EXPECT_EQ(文[0].矩形, (图元矩形{105, 135, 305, 255}));          // the text box uses the height
    EXPECT_EQ(文[1].文本, "方块");                                     // no count on rectangles
    EXPECT_EQ(文[1].对齐, uint32_t(文本水平居中 | 文本垂直居中));
    EXPECT_EQ(列表.项.back().种类, 图元种类::文本);                   // later nodes cover earlier ones
}

class 画布快照 : public 工具夹具 {
protected:
    固定时钟 时钟;
    画布引擎 画布;
    void SetUp() override {
        工具夹具::SetUp();
        画布.设置时钟(&时钟);
    }
};

TEST_F(画布快照, 空图) {
    const std::string 工程 = 路径("工程");
    图谱快照信息 信息;
    EXPECT_FALSE(画布.获取快照信息(信息));
    EXPECT_FALSE(画布.保存快照("", "指纹"));
    ASSERT_TRUE(画布.保存快照(工程, "指纹"));
    const std::string 字节 = 读文本(路径("工程/构建输出/五行图谱快照.zqgraph"));
    const std::string 时间 = "2026-03-05 01:07:02";
    EXPECT_EQ(字节.substr(0, 25), "Calvostra五行图谱快\xE7");
    EXPECT_EQ(字节.size(), 25 + 4 + 工程.size() + 4 + 6 + 4 + 时间.size() + 24);
    字节读者 r(字节.substr(25));
    EXPECT_EQ(r.文本(), 工程);
    EXPECT_EQ(r.文本(), "指纹");
    EXPECT_EQ(r.文本(), 时间);
    EXPECT_EQ((std::tuple{r.u32(), r.u32(), r.u32()}), std::make_tuple(0u, 0u, 0u));
    EXPECT_EQ((std::tuple{r.f32(), r.f32(), r.f32()}), std::make_tuple(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(画布.获取快照信息(信息));
    EXPECT_EQ(std::tie(信息.工程路径, 信息.指纹, 信息.时间), std::make_tuple(工程, std::string("指纹"), 时间));
}

TEST_F(画布快照, 节点与连线记录) {
    画布节点 n = 节点(1.5f, 2.5f, 100, 60, 4, true);
    n.名称 = "土模块";
    n.符号数 = 7;
    n.源码路径 = "土/a.zq";
    n.行号 = 9;
    n.附加值 = 2;
    画布.添加节点(n);
    画布连线 e = 连线(1, 1, 3.0f, true, 7);
    e.标签 = "违规";
    画布.添加连线(e);
    画布.添加连线(连线(1, 8));
    画布.按下(10, 20);
    画布.拖动(13, 24);
    ASSERT_TRUE(画布.保存快照(路径("工程"), ""));
    字节读者 r(读文本(路径("工程/构建输出/五行图谱快照.zqgraph")).substr(25));
    r.文本();
    r.文本();
    r.文本();
    EXPECT_EQ((std::tuple{r.u32(), r.u32(), r.u32()}), std::make_tuple(1u, 2u, 1u));
    EXPECT_EQ((std::tuple{r.f32(), r.f32(), r.f32()}), std::make_tuple(3.0f, 4.0f, 1.0f));
    字节读者 节(r.文本());
    EXPECT_EQ(节.i32(), 1);
    EXPECT_EQ(节.文本(), "土模块");
    EXPECT_EQ(节.i32(), 4);
    EXPECT_EQ((std::tuple{节.f32(), 节.f32(), 节.f32(), 节.f32()}), std::make_tuple(1.5f, 2.5f, 100.0f, 60.0f));
    EXPECT_EQ(节.i32(), 7);
    EXPECT_EQ(节.取(1), "\x01");
    EXPECT_EQ(节.文本(), "土/a.zq");
    EXPECT_EQ((std::tuple{节.i32(), 节.i32()}), std::make_tuple(9, 2));
    EXPECT_EQ(节.剩余(), 0u);
    字节读者 线(r.文本());
    EXPECT_EQ((std::tuple{线.i32(), 线.i32(), 线.i32(), 线.i32()}), std::make_tuple(1, 1, 1, 7));
    EXPECT_EQ(线.取(1), "\x01");
    EXPECT_EQ(线.f32(), 3.0f);
    EXPECT_EQ(线.文本(), "违规");
    EXPECT_EQ(线.剩余(), 0u);
    字节读者 线二(r.文本());
    EXPECT_EQ((std::tuple{线二.i32(), 线二.i32(), 线二.i32()}), std::make_tuple(2, 1, 8));
    EXPECT_EQ(r.剩余(), 0u);
    图谱快照信息 信息;
    ASSERT_TRUE(画布.获取快照信息(信息));
    EXPECT_EQ(std::tie(信息.节点数, 信息.连线数, 信息.违规数, 信息.拖动中, 信息.上次X, 信息.选中节点),
              std::make_tuple(1, 2, 1, true, 13, 1));
    // The info survives clearing and detaching; a failed save keeps it.
    画布.解绑窗口();
    写源("坏/构建输出/五行图谱快照.zqgraph/占位", "");
    EXPECT_FALSE(画布.保存快照(路径("坏"), "新"));
    ASSERT_TRUE(画布.获取快照信息(信息));
    EXPECT_EQ(信息.节点数, 1);
}

}  // namespace
