// Blueprint graphs: node kinds with their ports, link refusal, and Kahn's order with its cycle
// message.
#include <gtest/gtest.h>
#include "scene/蓝图画布.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;
using 类 = 蓝图节点类型;

// Kind numbers are cut toward zero (2.9 becomes the arithmetic kind 2), while 12, -1 and NaN still
// create nodes, only as unknown ones with no ports or parameters; a call with three arguments
// returns -1.
TEST(蓝图画布, 节点的种类) {
    模拟运行器 器;
    器.调用(U"蓝图_创建画布");
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {数(1), 数(2.9), 数(10), 数(20)}).取数字(), 1);
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {数(1), 数(12), 数(0), 数(0)}).取数字(), 2);
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {数(1), 数(-1), 数(0), 数(0)}).取数字(), 3);
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {数(1), 数(非数), 数(0), 数(0)}).取数字(), 4);
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {数(1), 数(2), 数(0)}).取数字(), -1);
    // The builtins and this test share the global canvas, so it is read only while holding its
    // lock.
    std::lock_guard 守(全局画布().锁);
    const 蓝图画布& 画布 = 全局画布().画布;
    const 蓝图节点& 算 = *画布.查找节点(1);
    EXPECT_EQ(算.类型, 类::算术运算);
    EXPECT_EQ(算.名称, U"算术运算");
    EXPECT_EQ(算.标题, U"算术运算");
    EXPECT_EQ(算.输入.size(), 2u);
    // The second input carries 索引 2, so a port's index differs from its position in the list.
    EXPECT_EQ(算.输入[1].索引, 2);
    EXPECT_EQ(算.输入[1].名称, U"操作数2");
    EXPECT_EQ(算.x, 10);
    // A new arithmetic node gets width 160 and the parameter 运算符 set to "+".
    EXPECT_EQ(算.宽, 160);
    EXPECT_EQ(文本(算.参数.at(U"运算符")), "+");
    for (int32_t 号 : {2, 3, 4}) {
        const 蓝图节点& 未知 = *画布.查找节点(号);
        EXPECT_EQ(未知.名称, U"未知节点");
        EXPECT_TRUE(未知.输入.empty() && 未知.输出.empty() && 未知.参数.empty());
    }
}

// For each kind: how many inputs and outputs a new node has, its default function name, and one
// parameter key it starts with; every input's default value is null.
TEST(蓝图画布, 各种类的端口与函数名) {
    struct 例 {
        类 种;
        std::size_t 入, 出;
        const char32_t* 函数名;
        const char32_t* 参数名;
    };
    const 例 表[] = {
        {类::数据输入, 0, 1, U"", U"值"},          {类::数据输出, 1, 0, U"", nullptr},
        {类::逻辑运算, 2, 1, U"", U"运算符"},      {类::流程控制, 1, 0, U"", U"类型"},
        {类::时序控制, 1, 1, U"", U"总时长"},      {类::仿真调用, 0, 1, U"绘制电极", U"函数名"},
        {类::物体操作, 1, 0, U"物体_移动", U"操作"}, {类::画布绘制, 0, 0, U"画布_画文本", U"函数名"},
        {类::函数调用, 0, 1, U"输出", U"函数名"},
    };
    蓝图画布 画布;
    for (const 例& c : 表) {
        const 蓝图节点& 节点 = *画布.查找节点(画布.创建节点(c.种, 0, 0, {}));
        EXPECT_EQ(节点.输入.size(), c.入) << utf32转utf8(节点.名称);
        EXPECT_EQ(节点.输出.size(), c.出) << utf32转utf8(节点.名称);
        EXPECT_EQ(节点.函数名, c.函数名) << utf32转utf8(节点.名称);
        // A null 参数名 means the kind has no parameter to check, as for the data output.
        if (c.参数名) EXPECT_EQ(节点.参数.count(c.参数名), 1u) << utf32转utf8(节点.名称);
        for (const auto& 口 : 节点.输入) EXPECT_EQ(口.默认值.类型, 值类型枚举::空值);
    }
    // Nine nodes were created before, so this one gets id 10, and a non-empty fourth argument
    // becomes its title.
    EXPECT_EQ(画布.创建节点(类::数据输入, 0, 0, U"自取"), 10);
    EXPECT_EQ(画布.查找节点(10)->标题, U"自取");
}

// Links are refused for a missing output, an out-of-range or NaN port, an unknown node or too few
// arguments, but duplicate pairs and self-links are accepted.
TEST(蓝图画布, 连线的拒绝与接受) {
    模拟运行器 器;
    器.调用(U"蓝图_创建画布");
    auto 节点 = [&](类 种) { return 器.调用(U"蓝图_创建节点", {数(1), 数(double(种)), 数(0), 数(0)}); };
    auto 连线 = [&](double a, double ap, double b, double bp) {
        return 器.调用(U"蓝图_创建连线", {数(1), 数(a), 数(ap), 数(b), 数(bp)}).取数字();
    };
    节点(类::数据输出);  // 1
    节点(类::算术运算);  // 2
    节点(类::数据输入);  // 3
    EXPECT_EQ(连线(1, 0, 2, 0), -1) << "an output node has no outputs";
    // The arithmetic node has two inputs, so index 2 is one past the end.
    EXPECT_EQ(连线(3, 0, 2, 2), -1) << "target index equal to the number of inputs";
    EXPECT_EQ(连线(3, 0, 2, -1), -1);
    EXPECT_EQ(连线(3, 0, 9, 0), -1);
    EXPECT_EQ(连线(3, 非数, 2, 0), -1);
    // Only four arguments, with the target port missing.
    EXPECT_EQ(器.调用(U"蓝图_创建连线", {数(1), 数(3), 数(0), 数(2)}).取数字(), -1);
    EXPECT_EQ(连线(3, 0, 2, 1), 1);
    EXPECT_EQ(连线(3, 0, 2, 1), 2) << "the same pair twice";
    EXPECT_EQ(连线(2, 0, 2, 0), 3) << "a self-link";
    std::lock_guard 守(全局画布().锁);
    const 蓝图画布& 画布 = 全局画布().画布;
    EXPECT_EQ(画布.连线表.size(), 3u);
    EXPECT_TRUE(画布.查找节点(3)->输出[0].已连接);
    EXPECT_TRUE(画布.查找节点(2)->输入[1].已连接);
    EXPECT_EQ(画布.连线表.at(1).数据类型, 蓝图类型_任意);
    std::u32string 错误;
    // Nodes 1 and 3 have no incoming links and are sorted; node 2 still counts its self-link after
    // 3 is removed, so Kahn's order stops at 2 of 3 nodes.
    EXPECT_TRUE(拓扑排序(画布, 错误).empty());
    EXPECT_EQ(错误, U"检测到环依赖:已排序2个节点,总节点数3");
}

// An empty canvas gives an empty order and clears an earlier error text.
TEST(蓝图画布, 拓扑顺序) {
    蓝图画布 画布;
    std::u32string 错误 = U"旧";
    EXPECT_TRUE(拓扑排序(画布, 错误).empty());
    EXPECT_EQ(错误, U"");

    // Ready nodes in ascending id; successors in the order of their links.
    const int32_t 出 = 画布.创建节点(类::数据输出, 0, 0, {});   // 1
    const int32_t 算 = 画布.创建节点(类::算术运算, 0, 0, {});   // 2
    const int32_t 乙 = 画布.创建节点(类::数据输入, 0, 0, {});   // 3
    const int32_t 甲 = 画布.创建节点(类::数据输入, 0, 0, {});   // 4
    const int32_t 函 = 画布.创建节点(类::函数调用, 0, 0, {});   // 5
    画布.创建连线(算, 0, 出, 0);
    画布.创建连线(甲, 0, 算, 0);
    画布.创建连线(乙, 0, 算, 1);
    // Nodes 3, 4 and 5 start ready in ascending id; removing 4 and then 3 frees 算 (2), and 算 frees
    // 出 (1).
    EXPECT_EQ(拓扑排序(画布, 错误), (std::vector<int32_t>{乙, 甲, 函, 算, 出}));
    EXPECT_EQ(错误, U"");

    蓝图画布 自环;
    const int32_t 独 = 自环.创建节点(类::算术运算, 0, 0, {});
    EXPECT_EQ(自环.创建连线(独, 0, 独, 0), 1);
    EXPECT_TRUE(拓扑排序(自环, 错误).empty());
    // The only node waits on itself, so nothing is ever ready and 0 nodes are sorted.
    EXPECT_EQ(错误, U"检测到环依赖:已排序0个节点,总节点数1");
}

// Every node's port marks as "id:inputs/outputs", 1 for a marked port, 0 for a free one.
std::string 端口标记(const 蓝图画布& 画布) {
    // Nodes are written in the table's iteration order, which the expected texts take to be
    // ascending id.
    std::string r;
    for (const auto& [号, 节点] : 画布.节点表) {
        r += (r.empty() ? "" : " ") + std::to_string(号) + ":";
        for (const auto& 口 : 节点.输入) r += 口.已连接 ? "1" : "0";
        r += "/";
        for (const auto& 口 : 节点.输出) r += 口.已连接 ? "1" : "0";
    }
    return r;
}

TEST(蓝图画布, 删除节点与其连线) {
    // 甲 feeds 算 and 出2, 乙 feeds 算's second input, 算 feeds 出.
    struct 例 {
        int32_t 删除;
        bool 结果;
        std::vector<int32_t> 剩余连线;
        const char* 标记;
    };
    const 例 表[] = {
        {3, true, {3}, "1:/1 2:/0 4:0/ 5:1/"},               // links at both ends of the middle node
        {5, true, {1, 2, 4}, "1:/1 2:/1 3:11/1 4:1/"},         // 甲 still feeds 算
        {1, true, {2, 4}, "2:/1 3:01/1 4:1/ 5:0/"},            // a source: its targets are freed
        {4, true, {1, 2, 3}, "1:/1 2:/1 3:11/0 5:1/"},         // a target: its source is freed
        {99, false, {1, 2, 3, 4}, "1:/1 2:/1 3:11/1 4:1/ 5:1/"},
    };
    // Each case builds a fresh canvas, so links are numbered 1 to 4 in the order created below.
    for (const 例& c : 表) {
        蓝图画布 画布;
        const int32_t 甲 = 画布.创建节点(类::数据输入, 0, 0, {});   // 1
        const int32_t 乙 = 画布.创建节点(类::数据输入, 0, 0, {});   // 2
        const int32_t 算 = 画布.创建节点(类::算术运算, 0, 0, {});   // 3
        const int32_t 出 = 画布.创建节点(类::数据输出, 0, 0, {});   // 4
        const int32_t 出2 = 画布.创建节点(类::数据输出, 0, 0, {});  // 5
        画布.创建连线(甲, 0, 算, 0);
        画布.创建连线(乙, 0, 算, 1);
        画布.创建连线(甲, 0, 出2, 0);
        画布.创建连线(算, 0, 出, 0);
        // An output port stays marked while any remaining link still uses it: deleting 出2 (5)
        // leaves 甲's output marked through link 1.
        EXPECT_EQ(画布.删除节点(c.删除), c.结果) << c.删除;
        std::vector<int32_t> 剩余;
        for (const auto& [号, 线] : 画布.连线表) 剩余.push_back(号);
        EXPECT_EQ(剩余, c.剩余连线) << c.删除;
        EXPECT_EQ(端口标记(画布), c.标记) << c.删除;
        // A successful deletion leaves 4 of the 5 nodes.
        EXPECT_EQ(画布.节点表.size(), c.结果 ? 4u : 5u);
    }

    // A self-link goes with its node; ids are never reused.
    蓝图画布 画布;
    const int32_t 独 = 画布.创建节点(类::算术运算, 0, 0, {});
    画布.创建连线(独, 0, 独, 1);
    EXPECT_TRUE(画布.删除节点(独));
    EXPECT_TRUE(画布.连线表.empty());
    EXPECT_FALSE(画布.删除节点(独));
    // The deleted node's id 1 is not given out again.
    EXPECT_EQ(画布.创建节点(类::数据输入, 0, 0, {}), 2);
}

// A new canvas restarts ids at 1, and a null canvas argument still reaches the global canvas.
TEST(蓝图画布, 新画布重新编号) {
    模拟运行器 器;
    器.调用(U"蓝图_创建画布");
    器.调用(U"蓝图_创建节点", {数(1), 数(0), 数(0), 数(0)});
    EXPECT_EQ(器.调用(U"蓝图_创建画布").取数字(), 1);
    EXPECT_EQ(器.调用(U"蓝图_创建节点", {值(), 数(0), 数(0), 数(0)}).取数字(), 1);
    std::lock_guard 守(全局画布().锁);
    EXPECT_EQ(全局画布().画布.名称, U"未命名蓝图");
    EXPECT_EQ(全局画布().画布.节点表.size(), 1u);
}

}  // namespace
