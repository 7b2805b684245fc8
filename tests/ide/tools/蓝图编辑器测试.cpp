// The blueprint editor's model: hit tests, the press, move, release, wheel and command handlers
// with what they ask of the window, the panel, status and menu texts, the primitive list of a
// paint, and the boxes of executing and generating.
#include <gtest/gtest.h>
#include <cmath>
#include "core/文本转换.h"
#include "ide/tools/蓝图编辑器.h"
#include "scene/蓝图转源码器.h"
#include "tests/ide/support/脚本交互服务.h"

namespace {

using 类 = 蓝图节点类型;

// A node kind at graph position (200, 200) (default size 160 × 80) through the menu command.
int32_t 新节点(蓝图编辑器& 编辑器, 类 种) {
    编辑器.执行命令(蓝图命令_首个节点 + int32_t(种));
    return 编辑器.画布.下一节点编号 - 1;
}

编辑器反应 反应(bool 重绘, bool 面板, bool 状态栏, bool 捕获, bool 释放) {
    编辑器反应 r;
    r.重绘 = 重绘;
    r.刷新面板 = 面板;
    r.刷新状态栏 = 状态栏;
    r.捕获鼠标 = 捕获;
    r.释放鼠标 = 释放;
    return r;
}

std::vector<图元> 图元_种类为(const 图元列表& 列表, 图元种类 种类) {
    std::vector<图元> r;
    for (const 图元& p : 列表.项)
        if (p.种类 == 种类) r.push_back(p);
    return r;
}

TEST(蓝图编辑器, 命中端口与节点) {
    struct 例 {
        double 缩放, vx, vy;
        int32_t x, y;
        端口命中 端口;
        int32_t 节点;
    };
    // Node 1 数据输出 (one input), node 2 算术运算 (two inputs, one output) at (600, 200).
    const 例 表[] = {
        {1.0, 0, 0, 200, 230, {0, true, 1}, 1},
        {1.0, 0, 0, 208, 238, {0, true, 1}, 1},
        {1.0, 0, 0, 192, 222, {0, true, 1}, -1},   // left of the node: a port, not the node
        {1.0, 0, 0, 209, 230, {}, 1},
        {1.0, 0, 0, 200, 239, {}, 1},
        {1.0, 0, 0, 200, 248, {}, 1},              // a data output has one input row only
        {1.0, 0, 0, 600, 248, {1, true, 2}, 2},    // second input row
        {1.0, 0, 0, 760, 230, {0, false, 2}, 2},   // output on the right edge
        {1.0, 0, 0, 760, 280, {}, 2},              // bottom-right corner: edges belong to the node
        {1.0, 0, 0, 761, 281, {}, -1},
        {1.0, 0, 0, 360, 230, {}, 1},              // a data output has no output port
        // Port rows keep their 30 and 18 pixels at any zoom; rectangles scale.
        {2.0, 0, 0, 400, 430, {0, true, 1}, 1},
        {2.0, 0, 0, 400, 460, {}, 1},
        {2.0, 0, 0, 1200, 448, {1, true, 2}, 2},
        {2.0, 0, 0, 1200, 496, {}, 2},
        {0.5, 10, -20, 110, 110, {0, true, 1}, 1},
        {0.5, 10, -20, 390, 110, {0, false, 2}, 2},
    };
    for (const 例& c : 表) {
        脚本交互服务 交互;
        蓝图编辑器 编辑器(&交互);
        新节点(编辑器, 类::数据输出);
        编辑器.画布.创建节点(类::算术运算, 600, 200, {});
        编辑器.画布.缩放 = c.缩放;
        编辑器.画布.视图偏移x = c.vx;
        编辑器.画布.视图偏移y = c.vy;
        EXPECT_EQ(编辑器.命中端口(c.x, c.y), c.端口) << c.缩放 << " " << c.x << "," << c.y;
        EXPECT_EQ(编辑器.命中节点(c.x, c.y), c.节点) << c.缩放 << " " << c.x << "," << c.y;
    }
}

TEST(蓝图编辑器, 滚轮缩放的界限) {
    struct 例 {
        int32_t 增量, 步数;
        double 缩放;
    };
    const 例 表[] = {
        {-120, 12, 1.0 / std::pow(1.1, 12)}, {-120, 13, 0.3}, {0, 13, 0.3}, {-120, 40, 0.3},
        {120, 7, std::pow(1.1, 7)},          {120, 8, 2.0},   {1, 30, 2.0},
    };
    for (const 例& c : 表) {
        蓝图编辑器 编辑器;
        for (int i = 0; i < c.步数; ++i) EXPECT_EQ(编辑器.滚轮(c.增量), 反应(true, false, false, false, false));
        EXPECT_NEAR(编辑器.画布.缩放, c.缩放, 1e-12) << c.增量 << " × " << c.步数;
        EXPECT_EQ(编辑器.画布.视图偏移x, 0);
    }
    蓝图编辑器 编辑器;
    for (int i = 0; i < 13; ++i) 编辑器.滚轮(-120);
    EXPECT_EQ(编辑器.状态栏文本()[1], "缩放:30%");
    for (int i = 0; i < 20; ++i) 编辑器.滚轮(120);
    EXPECT_EQ(编辑器.状态栏文本()[1], "缩放:200%");
}

TEST(蓝图编辑器, 拖动节点与平移视图) {
    脚本交互服务 交互;
    蓝图编辑器 编辑器(&交互);
    const int32_t 号 = 新节点(编辑器, 类::数据输入);
    编辑器.画布.缩放 = 2.0;
    编辑器.画布.视图偏移x = 10;
    编辑器.画布.视图偏移y = -20;
    // The node covers (410, 380) to (730, 540) on screen.
    EXPECT_EQ(编辑器.左键按下(450, 400), 反应(true, true, false, true, false));
    EXPECT_EQ(编辑器.选中节点, 号);
    EXPECT_EQ(编辑器.拖动节点, 号);
    EXPECT_DOUBLE_EQ(编辑器.拖动偏移x, 20);  // (450 - 10) / 2 - 200
    EXPECT_DOUBLE_EQ(编辑器.拖动偏移y, 10);  // (400 + 20) / 2 - 200
    EXPECT_EQ(编辑器.鼠标移动(551, 300), 反应(true, false, true, false, false));
    EXPECT_DOUBLE_EQ(编辑器.画布.查找节点(号)->x, 250.5);
    EXPECT_DOUBLE_EQ(编辑器.画布.查找节点(号)->y, 150);
    EXPECT_EQ(编辑器.左键松开(551, 300), 反应(false, false, false, false, true));
    EXPECT_EQ(编辑器.拖动节点, -1);
    EXPECT_EQ(编辑器.选中节点, 号);

    // A press on empty canvas clears the selection and pans from the offset at that moment.
    EXPECT_EQ(编辑器.左键按下(100, 100), 反应(true, true, false, true, false));
    EXPECT_EQ(编辑器.选中节点, -1);
    EXPECT_TRUE(编辑器.平移中);
    编辑器.鼠标移动(130, 60);
    编辑器.鼠标移动(70, 150);
    EXPECT_DOUBLE_EQ(编辑器.画布.视图偏移x, -20);
    EXPECT_DOUBLE_EQ(编辑器.画布.视图偏移y, 30);
    EXPECT_DOUBLE_EQ(编辑器.画布.查找节点(号)->x, 250.5);
    EXPECT_EQ(编辑器.左键松开(70, 150), 反应(false, false, false, false, true));
    EXPECT_FALSE(编辑器.平移中);
    编辑器.鼠标移动(500, 500);
    EXPECT_DOUBLE_EQ(编辑器.画布.视图偏移x, -20);

    // Without a gesture a move only tracks the hovered node; an unchanged one asks for no paint.
    // The node now covers (481, 330) to (801, 490).
    EXPECT_EQ(编辑器.鼠标移动(600, 400), 反应(true, false, true, false, false));
    EXPECT_EQ(编辑器.悬停节点, 号);
    EXPECT_EQ(编辑器.鼠标移动(601, 400), 反应(false, false, true, false, false));
    EXPECT_EQ(编辑器.鼠标移动(10, 10), 反应(true, false, true, false, false));
    EXPECT_EQ(编辑器.悬停节点, -1);
}

TEST(蓝图编辑器, 拖出连线) {
    // Node 1 数据输入 moved to (0, 340): its output at (160, 370). Node 2 算术运算 and node 3
    // 数据输出 at (200, 200) and (600, 200); node 2's inputs at (200, 230) and (200, 248), its
    // output at (360, 230); node 3's input at (600, 230).
    struct 例 {
        const char* 情形;
        int32_t 按x, 按y, 放x, 放y;
        int32_t 连线数;
        int32_t 选中;     // after the press
        bool 平移;
    };
    const 例 表[] = {
        {"output to an input", 160, 370, 200, 248, 1, -1, false},
        {"output to the other node's output", 160, 370, 360, 230, 0, -1, false},
        {"output onto empty canvas", 160, 370, 500, 600, 0, -1, false},
        {"output to an input of the same node", 360, 230, 200, 230, 0, -1, false},
        {"output of node 2 to node 3", 360, 230, 600, 230, 1, -1, false},
        // A press on an input port starts nothing: it lands on the node, or on the canvas.
        {"from an input inside its node", 204, 230, 600, 230, 0, 2, false},
        {"from an input left of its node", 195, 230, 600, 230, 0, -1, true},
    };
    for (const 例& c : 表) {
        脚本交互服务 交互;
        蓝图编辑器 编辑器(&交互);
        const int32_t 源 = 新节点(编辑器, 类::数据输入);
        编辑器.画布.节点表.at(源).x = 0;
        编辑器.画布.节点表.at(源).y = 340;
        新节点(编辑器, 类::算术运算);
        编辑器.画布.创建节点(类::数据输出, 600, 200, {});
        const 编辑器反应 按 = 编辑器.左键按下(c.按x, c.按y);
        EXPECT_EQ(编辑器.连接中, 编辑器.选中节点 < 0 && !编辑器.平移中) << c.情形;
        if (编辑器.连接中) {
            EXPECT_EQ(按, 反应(false, false, false, true, false)) << c.情形;
            EXPECT_EQ(编辑器.鼠标移动(c.放x, c.放y), 反应(true, false, true, false, false)) << c.情形;
            EXPECT_EQ(编辑器.橡皮筋x, c.放x);
        }
        EXPECT_EQ(编辑器.选中节点, c.选中) << c.情形;
        EXPECT_EQ(编辑器.平移中, c.平移) << c.情形;
        const 编辑器反应 放 = 编辑器.左键松开(c.放x, c.放y);
        EXPECT_TRUE(放.释放鼠标) << c.情形;
        EXPECT_FALSE(编辑器.连接中 || 编辑器.平移中 || 编辑器.拖动节点 >= 0) << c.情形;
        EXPECT_EQ(编辑器.连接源节点, -1);
        ASSERT_EQ(int32_t(编辑器.画布.连线表.size()), c.连线数) << c.情形;
        if (c.连线数) {
            const 蓝图连线& 线 = 编辑器.画布.连线表.begin()->second;
            const 蓝图节点& 起 = *编辑器.画布.查找节点(线.源节点);
            const 蓝图节点& 止 = *编辑器.画布.查找节点(线.目标节点);
            EXPECT_TRUE(起.输出[线.源端口].已连接 && 止.输入[线.目标端口].已连接) << c.情形;
            EXPECT_EQ(线.数据类型, 起.输出[线.源端口].数据类型);
        }
    }

    // A source index past the node's outputs links nothing.
    蓝图编辑器 编辑器;
    const int32_t 甲 = 新节点(编辑器, 类::数据输入);
    编辑器.画布.创建节点(类::数据输出, 600, 200, {});
    编辑器.连接中 = true;
    编辑器.连接源节点 = 甲;
    编辑器.连接源端口 = 1;
    编辑器.左键松开(600, 230);
    EXPECT_TRUE(编辑器.画布.连线表.empty());
    EXPECT_EQ(编辑器.画布.下一连线编号, 1);

    // The window going away mid-gesture ends it: a later release links nothing, a later move pans
    // nothing.
    编辑器.左键按下(360, 230);
    ASSERT_TRUE(编辑器.连接中);
    编辑器.中止拖动();
    EXPECT_EQ(编辑器.左键松开(600, 230), 编辑器反应{});
    EXPECT_TRUE(编辑器.画布.连线表.empty());
    编辑器.左键按下(100, 100);
    ASSERT_TRUE(编辑器.平移中);
    编辑器.中止拖动();
    编辑器.鼠标移动(150, 150);
    EXPECT_EQ(编辑器.画布.视图偏移x, 0);
    EXPECT_FALSE(编辑器.连接中 || 编辑器.平移中 || 编辑器.拖动节点 >= 0 || 编辑器.连接源节点 >= 0);
}

TEST(蓝图编辑器, 命令) {
    脚本交互服务 交互;
    蓝图编辑器 编辑器(&交互);
    for (int32_t 命令 = 3001; 命令 <= 3010; ++命令)
        EXPECT_EQ(编辑器.执行命令(命令), 反应(true, false, false, false, false));
    ASSERT_EQ(编辑器.画布.节点表.size(), 10u);
    for (const auto& [号, 节点] : 编辑器.画布.节点表) {
        EXPECT_EQ(节点.类型, 蓝图节点类型(号 - 1));
        EXPECT_EQ(节点.名称, 蓝图节点默认名(节点.类型));
        EXPECT_EQ(节点.x, 200);
        EXPECT_EQ(节点.y, 200);
    }
    编辑器.画布.创建连线(1, 0, 3, 0);
    // Commands without an action, the toolbar's included, change nothing and repaint.
    const std::string 面板 = 编辑器.属性面板文本();
    for (int32_t 命令 : {3000, 3011, 3012, 3015, 3016, 4001, 4002, 4003, 4004})
        EXPECT_EQ(编辑器.执行命令(命令), 反应(true, false, false, false, false)) << 命令;
    EXPECT_EQ(编辑器.画布.节点表.size(), 10u);
    EXPECT_EQ(编辑器.属性面板文本(), 面板);
    EXPECT_TRUE(交互.框.empty());

    编辑器.左键按下(300, 260);  // the first node in order
    ASSERT_EQ(编辑器.选中节点, 1);
    编辑器.左键松开(300, 260);
    EXPECT_EQ(编辑器.执行命令(3011), 反应(true, true, false, false, false));
    EXPECT_EQ(编辑器.选中节点, -1);
    EXPECT_EQ(编辑器.画布.查找节点(1), nullptr);
    EXPECT_TRUE(编辑器.画布.连线表.empty());
    EXPECT_FALSE(编辑器.画布.查找节点(3)->输入[0].已连接);
    // The status bar shows the new counts only at its next refresh.
    EXPECT_EQ(编辑器.状态栏文本()[0], "节点:9 连线:0");
}

TEST(蓝图编辑器, 属性面板与状态栏) {
    脚本交互服务 交互;
    蓝图编辑器 编辑器(&交互);
    EXPECT_EQ(编辑器.属性面板文本(),
              "=== 节点属性 ===\r\n\r\n未选中节点\r\n右键画布创建节点\r\n拖拽端口创建连线\r\n\r\n"
              "=== 画布信息 ===\r\n节点数: 0\r\n连线数: 0\r\n缩放: 100%");
    EXPECT_EQ(编辑器.状态栏文本(), (std::array<std::string, 2>{"节点:0 连线:0", "缩放:100%"}));
    新节点(编辑器, 类::数据输入);
    const int32_t 算 = 新节点(编辑器, 类::算术运算);
    编辑器.画布.节点表.at(算).x = -20.7;
    编辑器.画布.节点表.at(算).y = 399.9;
    编辑器.画布.节点表.at(算).名称 = U"加法";
    编辑器.画布.创建连线(1, 0, 算, 1);
    for (int i = 0; i < 13; ++i) 编辑器.滚轮(-1);
    编辑器.选中节点 = 算;
    EXPECT_EQ(编辑器.属性面板文本(),
              "=== 节点属性 ===\r\n\r\n节点ID: 2\r\n名称: 加法\r\n位置: (-20, 399)\r\n输入端口数: 2\r\n输出端口数: 1\r\n\r\n"
              "=== 画布信息 ===\r\n节点数: 2\r\n连线数: 1\r\n缩放: 30%");
    EXPECT_EQ(编辑器.状态栏文本(), (std::array<std::string, 2>{"节点:2 连线:1", "缩放:30%"}));
    编辑器.选中节点 = 99;  // no longer in the graph: no node lines
    for (int i = 0; i < 20; ++i) 编辑器.滚轮(1);
    EXPECT_EQ(编辑器.属性面板文本(),
              "=== 节点属性 ===\r\n\r\n\r\n=== 画布信息 ===\r\n节点数: 2\r\n连线数: 1\r\n缩放: 200%");
}

TEST(蓝图编辑器, 右键菜单项) {
    // Each item as its command and text, submenus in brackets, separators as "-".
    auto 写出 = [](const std::vector<蓝图菜单项>& 项列) {
        std::string r;
        auto 一层 = [&r](const std::vector<蓝图菜单项>& 层, auto& 自身) -> void {
            for (const 蓝图菜单项& 项 : 层) {
                if (!项.子项.empty()) {
                    r += 项.文本 + "[";
                    自身(项.子项, 自身);
                    r += "] ";
                } else {
                    r += 项.命令 ? std::to_string(项.命令) + 项.文本 + " " : "- ";
                }
            }
        };
        一层(项列, 一层);
        return r;
    };
    const std::string 创建 =
        "创建节点[3001数据输入 3002数据输出 3003算术运算 3004逻辑运算 3005流程控制 3006时序控制 3007仿真调用 "
        "3008物体操作 3009画布绘制 3010函数调用 ] ";
    蓝图编辑器 编辑器;
    EXPECT_EQ(写出(编辑器.右键菜单项()), 创建 + "- 3013执行蓝图 3014生成ZQ源码 - 3015保存画布 3016加载画布 ");
    新节点(编辑器, 类::数据输入);
    编辑器.左键按下(210, 210);
    EXPECT_EQ(写出(编辑器.右键菜单项()),
              创建 + "- 3011删除选中节点 - 3013执行蓝图 3014生成ZQ源码 - 3015保存画布 3016加载画布 ");
}

TEST(蓝图编辑器, 绘制网格) {
    // Vertical lines from the offset's whole part mod 40, horizontal ones from that plus 40, at
    // every zoom; client 1000 × 700 gives the canvas 0..740 by 40..652.
    struct 例 {
        double 缩放, vx, vy;
        int32_t 首竖线, 首横线;
    };
    const 例 表[] = {{1.0, 0, 0, 0, 40}, {0.3, 95.9, 13, 15, 53}, {2.0, -50.5, -81, -10, 39}, {1.5, 40, 80, 0, 40}};
    for (const 例& c : 表) {
        蓝图编辑器 编辑器;
        编辑器.画布.缩放 = c.缩放;
        编辑器.画布.视图偏移x = c.vx;
        编辑器.画布.视图偏移y = c.vy;
        const 图元列表 列表 = 编辑器.绘制(1000, 700);
        ASSERT_GE(列表.项.size(), 3u);
        EXPECT_EQ(列表.项[0].种类, 图元种类::填充);
        EXPECT_EQ(列表.项[0].矩形, (图元矩形{0, 0, 1000, 700}));
        EXPECT_EQ(列表.项[0].颜色, (图元颜色{45, 45, 48}));
        EXPECT_EQ(列表.项[1].种类, 图元种类::裁剪);
        EXPECT_EQ(列表.项[1].矩形, (图元矩形{0, 40, 740, 676}));
        EXPECT_EQ(列表.项.back().种类, 图元种类::取消裁剪);
        std::vector<int32_t> 竖, 横;
        for (const 图元& p : 图元_种类为(列表, 图元种类::直线)) {
            EXPECT_EQ(p.颜色, (图元颜色{60, 60, 65}));
            EXPECT_EQ(p.线宽, 1);
            if (p.点[0].x == p.点[1].x) {
                EXPECT_EQ(p.点[0].y, 40);
                EXPECT_EQ(p.点[1].y, 652);
                竖.push_back(p.点[0].x);
            } else {
                EXPECT_EQ(p.点[0].x, 0);
                EXPECT_EQ(p.点[1].x, 740);
                横.push_back(p.点[0].y);
            }
        }
        ASSERT_FALSE(竖.empty() || 横.empty());
        EXPECT_EQ(竖.front(), c.首竖线) << c.缩放;
        EXPECT_EQ(横.front(), c.首横线) << c.缩放;
        EXPECT_LT(竖.back(), 740);
        EXPECT_GE(竖.back(), 700);
        EXPECT_LT(横.back(), 652);
        EXPECT_GE(横.back(), 612);
        for (size_t i = 1; i < 竖.size(); ++i) EXPECT_EQ(竖[i] - 竖[i - 1], 40);
        for (size_t i = 1; i < 横.size(); ++i) EXPECT_EQ(横[i] - 横[i - 1], 40);
    }
    EXPECT_TRUE(蓝图编辑器().绘制(0, 700).项.empty());
}

TEST(蓝图编辑器, 绘制连线节点与端口) {
    脚本交互服务 交互;
    蓝图编辑器 编辑器(&交互);
    const int32_t 甲 = 新节点(编辑器, 类::数据输入);
    const int32_t 算 = 新节点(编辑器, 类::算术运算);
    编辑器.画布.节点表.at(甲).x = 0;
    编辑器.画布.节点表.at(甲).y = 100;
    编辑器.画布.节点表.at(算).x = 400;
    编辑器.画布.创建连线(甲, 0, 算, 1);
    编辑器.画布.连线表[7] = {7, 甲, 0, 99, 0, 0, false};  // a link to a missing node is not drawn
    编辑器.画布.缩放 = 1.5;
    编辑器.画布.视图偏移x = 10.9;
    编辑器.画布.视图偏移y = -5;
    编辑器.选中节点 = 算;
    编辑器.悬停节点 = 甲;

    const 图元列表 列表 = 编辑器.绘制(1280, 800);
    // The link runs between the scaled port rows: ((0 + 160) · 1.5 + 10.9, (0 + 100 + 30) · 1.5 - 5)
    // to (400 · 1.5 + 10.9, (18 + 200 + 30) · 1.5 - 5), its control points half the width inward.
    const auto 曲线 = 图元_种类为(列表, 图元种类::贝塞尔);
    ASSERT_EQ(曲线.size(), 1u);
    const 图元点 期望[4] = {{250, 190}, {430, 190}, {430, 367}, {610, 367}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(曲线[0].点[i], 期望[i]) << i;
    EXPECT_EQ(曲线[0].颜色, (图元颜色{200, 200, 200}));
    EXPECT_EQ(曲线[0].线宽, 2);

    // Bodies: 甲 hovered, 算 selected, in node order after the link.
    std::vector<图元> 体;
    for (const 图元& p : 图元_种类为(列表, 图元种类::填充))
        if (p.矩形.左 != 0 || p.矩形.上 != 0 || p.矩形.右 != 1280) 体.push_back(p);
    ASSERT_EQ(体.size(), 2u);
    EXPECT_EQ(体[0].矩形, (图元矩形{10, 145, 250, 265}));
    EXPECT_EQ(体[0].颜色, (图元颜色{100, 180, 220}));
    EXPECT_EQ(体[1].矩形, (图元矩形{610, 295, 850, 415}));
    EXPECT_EQ(体[1].颜色, (图元颜色{255, 165, 0}));
    编辑器.选中节点 = 编辑器.悬停节点 = -1;
    EXPECT_EQ(图元_种类为(编辑器.绘制(1280, 800), 图元种类::填充)[1].颜色, (图元颜色{70, 130, 180}));

    // Port circles use unscaled rows below the scaled top: 算's inputs at (610, 325) and
    // (610, 343), its output at (850, 325); the link ends there only at zoom 1.0.
    const auto 圆 = 图元_种类为(列表, 图元种类::椭圆);
    ASSERT_EQ(圆.size(), 4u);
    const 图元矩形 圆框[4] = {{244, 169, 256, 181}, {604, 319, 616, 331}, {604, 337, 616, 349}, {844, 319, 856, 331}};
    const bool 已连[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(圆[i].矩形, 圆框[i]) << i;
        EXPECT_EQ(圆[i].填充色, 已连[i] ? (图元颜色{255, 215, 0}) : (图元颜色{150, 150, 150})) << i;
        EXPECT_EQ(圆[i].颜色, (图元颜色{240, 240, 240}));
        EXPECT_EQ(圆[i].线宽, 1);
    }
    // Texts: name boxes inside the top, port names beside the circles.
    const auto 字 = 图元_种类为(列表, 图元种类::文本);
    ASSERT_EQ(字.size(), 6u);
    EXPECT_EQ(字[0].文本, "数据输入");
    EXPECT_EQ(字[0].矩形, (图元矩形{14, 149, 246, 169}));
    EXPECT_EQ(字[0].对齐, uint32_t(文本水平居中 | 文本垂直居中));
    EXPECT_EQ(字[1].文本, "值");
    EXPECT_EQ(字[1].矩形, (图元矩形{170, 167, 240, 183}));
    EXPECT_EQ(字[1].对齐, uint32_t(文本靠右 | 文本垂直居中));
    EXPECT_EQ(字[4].文本, "操作数2");
    EXPECT_EQ(字[4].矩形, (图元矩形{620, 335, 690, 351}));
    EXPECT_EQ(字[4].对齐, uint32_t(文本垂直居中));
    // Outlines: 2-pixel, unfilled, square.
    const auto 框 = 图元_种类为(列表, 图元种类::圆角矩形);
    ASSERT_EQ(框.size(), 2u);
    EXPECT_FALSE(框[1].有填充);
    EXPECT_EQ(框[1].线宽, 2);
    EXPECT_EQ(框[1].圆角宽, 0);

    // At zoom 1.0 link ends meet the circle centres.
    编辑器.画布.缩放 = 1.0;
    编辑器.画布.视图偏移x = 编辑器.画布.视图偏移y = 0;
    const auto 一比一 = 编辑器.绘制(1280, 800);
    EXPECT_EQ(图元_种类为(一比一, 图元种类::贝塞尔)[0].点[3], (图元点{400, 248}));
    EXPECT_EQ(图元_种类为(一比一, 图元种类::椭圆)[2].矩形, (图元矩形{394, 242, 406, 254}));
}

TEST(蓝图编辑器, 拖动中的连线) {
    脚本交互服务 交互;
    蓝图编辑器 编辑器(&交互);
    新节点(编辑器, 类::数据输入);
    编辑器.画布.缩放 = 2.0;
    // The output at zoom 2 sits at (720, 430); the rubber band starts on the scaled row (720, 460).
    编辑器.左键按下(720, 430);
    ASSERT_TRUE(编辑器.连接中);
    编辑器.鼠标移动(900, 100);
    const auto 线 = 图元_种类为(编辑器.绘制(1280, 800), 图元种类::直线);
    ASSERT_FALSE(线.empty());
    const 图元& 带 = 线.back();
    EXPECT_EQ(带.点[0], (图元点{720, 460}));
    EXPECT_EQ(带.点[1], (图元点{900, 100}));
    EXPECT_EQ(带.颜色, (图元颜色{255, 255, 0}));
    EXPECT_TRUE(带.虚线);
    EXPECT_EQ(带.线宽, 1);
    编辑器.左键松开(900, 100);
    EXPECT_EQ(图元_种类为(编辑器.绘制(1280, 800), 图元种类::直线).size(), 线.size() - 1);
}

TEST(蓝图编辑器, 执行与生成源码的框) {
    struct 例 {
        const char* 情形;
        int32_t 节点数;     // a chain of 数据输入 → 算术运算 → 数据输出, cut short
        bool 成环;
        std::string 文本, 标题;
        框图标枚举 图标;
    };
    const 例 表[] = {
        {"empty", 0, false, "画布为空,请先创建节点", "提示", 框图标枚举::信息},
        {"chain", 3, false, "蓝图执行成功,共执行3个节点", "执行结果", 框图标枚举::信息},
        {"cycle", 2, true, "检测到环依赖:已排序0个节点,总节点数2", "执行错误", 框图标枚举::错误},
    };
    for (const 例& c : 表) {
        脚本交互服务 交互;
        蓝图编辑器 编辑器(&交互);
        const 类 种[3] = {类::数据输入, 类::算术运算, 类::数据输出};
        for (int i = 0; i < c.节点数; ++i) 新节点(编辑器, c.成环 ? 类::算术运算 : 种[i]);
        for (int i = 1; i < c.节点数; ++i) 编辑器.画布.创建连线(i, 0, i + 1, 0);
        if (c.成环) 编辑器.画布.创建连线(2, 0, 1, 0);
        EXPECT_EQ(编辑器.执行命令(蓝图命令_执行), 反应(true, false, false, false, false));
        ASSERT_EQ(交互.框.size(), 1u) << c.情形;
        EXPECT_EQ(交互.框[0].文本, c.文本);
        EXPECT_EQ(交互.框[0].标题, c.标题);
        EXPECT_EQ(交互.框[0].图标, c.图标);
        编辑器.执行命令(蓝图命令_生成源码);
        ASSERT_EQ(交互.框.size(), 2u) << c.情形;
        if (c.节点数 == 0) {
            EXPECT_EQ(交互.框[1].文本, c.文本);
            EXPECT_EQ(交互.框[1].标题, "提示");
        } else {
            蓝图转源码器 生成器(&编辑器.画布);
            EXPECT_EQ(交互.框[1].文本, utf32转utf8(生成器.生成源码())) << c.情形;
            EXPECT_EQ(交互.框[1].标题, "生成的ZQ源码");
            EXPECT_EQ(交互.框[1].图标, 框图标枚举::信息);
        }
        EXPECT_EQ(编辑器.画布.节点表.size(), size_t(c.节点数)) << "nothing runs, nothing changes";
    }
}

}  // namespace
