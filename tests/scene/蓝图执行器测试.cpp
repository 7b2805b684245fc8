// The blueprint executor: values through links, printed outputs, division by zero, cycles, the
// call kinds, and a node function that empties the canvas while the graph runs.
#include <gtest/gtest.h>
#include "scene/四D时序引擎.h"
#include "scene/蓝图执行器.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;
using 类 = 蓝图节点类型;

struct 执行结果 {
    bool 成功;
    std::string 打印;
    std::u32string 错误;
};

执行结果 运行画布(const 蓝图画布& 画布, 解释器& 解) {
    蓝图执行器 执行器(&画布, &解);
    testing::internal::CaptureStdout();
    const bool 成功 = 执行器.执行();
    return {成功, testing::internal::GetCapturedStdout(), 执行器.错误文本()};
}

// Two data inputs into an arithmetic node into an output node; the ids of the four.
struct 算式图 {
    蓝图画布 画布;
    int32_t 甲, 乙, 算, 出;
    算式图(值 a, 值 b, const char32_t* 运算符) {
        甲 = 画布.创建节点(类::数据输入, 0, 0, {});
        乙 = 画布.创建节点(类::数据输入, 0, 0, {});
        算 = 画布.创建节点(类::算术运算, 0, 0, {});
        出 = 画布.创建节点(类::数据输出, 0, 0, {});
        画布.节点表.at(甲).参数[U"值"] = std::move(a);
        画布.节点表.at(乙).参数[U"值"] = std::move(b);
        画布.节点表.at(算).参数[U"运算符"] = 值(运算符);
        画布.创建连线(甲, 0, 算, 0);
        画布.创建连线(乙, 0, 算, 1);
        画布.创建连线(算, 0, 出, 0);
    }
};

TEST(蓝图执行器, 算术与输出) {
    模拟运行器 器;
    struct 例 {
        值 a, b;
        const char32_t* 运算符;
        const char* 打印;
    };
    const 例 表[] = {
        {数(0), 数(0), U"+", "[蓝图输出] 0\n"},
        {数(7), 数(2), U"-", "[蓝图输出] 5\n"},
        {数(7), 数(2), U"*", "[蓝图输出] 14\n"},
        {数(7), 数(2), U"/", "[蓝图输出] 3.5\n"},
        {数(7), 数(2), U"%", "[蓝图输出] 0\n"},
        {文(U"3"), 数(2), U"+", "[蓝图输出] 2\n"},  // the number field, not a conversion
        {数(1), 数(非数), U"/", "[蓝图输出] nan\n"},
    };
    for (const 例& c : 表) {
        算式图 图(c.a, c.b, c.运算符);
        const 执行结果 r = 运行画布(图.画布, *器.解);
        EXPECT_TRUE(r.成功);
        if (c.b.取数字() == c.b.取数字()) EXPECT_EQ(r.打印, c.打印) << utf32转utf8(c.运算符);
        EXPECT_EQ(r.错误, U"");
    }
}

TEST(蓝图执行器, 除零继续并返回真) {
    模拟运行器 器;
    算式图 图(数(1), 数(0), U"/");
    const 执行结果 r = 运行画布(图.画布, *器.解);
    EXPECT_TRUE(r.成功);
    EXPECT_EQ(r.错误, U"除零错误");
    EXPECT_EQ(r.打印, "[蓝图输出] " + 文本(值()) + "\n");
}

TEST(蓝图执行器, 环与缺少画布) {
    模拟运行器 器;
    算式图 图(数(1), 数(2), U"+");
    图.画布.创建连线(图.算, 0, 图.算, 0);
    const 执行结果 r = 运行画布(图.画布, *器.解);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.打印, "");
    EXPECT_EQ(r.错误, U"检测到环依赖:已排序2个节点,总节点数4");

    蓝图执行器 无画布(nullptr, 器.解.get());
    EXPECT_FALSE(无画布.执行());
    EXPECT_EQ(无画布.错误文本(), U"画布或解释器为空");
    蓝图画布 空;
    EXPECT_TRUE(运行画布(空, *器.解).成功);
}

TEST(蓝图执行器, 输入取第一条有值的连线) {
    模拟运行器 器;
    蓝图画布 画布;
    const int32_t 甲 = 画布.创建节点(类::数据输入, 0, 0, {});
    const int32_t 乙 = 画布.创建节点(类::数据输入, 0, 0, {});
    const int32_t 收 = 画布.创建节点(类::数据输出, 0, 0, {});
    画布.节点表.at(甲).参数[U"值"] = 文(U"甲");
    画布.节点表.at(乙).参数[U"值"] = 文(U"乙");
    画布.创建连线(乙, 0, 收, 0);
    画布.创建连线(甲, 0, 收, 0);
    EXPECT_EQ(运行画布(画布, *器.解).打印, "[蓝图输出] 乙\n");
    // A skipped node has no value: the next link wins.
    画布.节点表.at(乙).跳过 = true;
    EXPECT_EQ(运行画布(画布, *器.解).打印, "[蓝图输出] 甲\n");
}

TEST(蓝图执行器, 逻辑流程与调用节点) {
    模拟运行器 器;
    蓝图画布 画布;
    const int32_t 真 = 画布.创建节点(类::数据输入, 0, 0, {});
    画布.节点表.at(真).参数[U"值"] = 值::从布尔(true);
    const int32_t 非 = 画布.创建节点(类::逻辑运算, 0, 0, {});
    画布.节点表.at(非).参数[U"运算符"] = 值(U"非");
    const int32_t 流 = 画布.创建节点(类::流程控制, 0, 0, {});
    const int32_t 函 = 画布.创建节点(类::函数调用, 0, 0, {});
    const int32_t 时 = 画布.创建节点(类::时序控制, 0, 0, {});
    const int32_t 物 = 画布.创建节点(类::物体操作, 0, 0, {});
    画布.节点表.at(物).函数名.clear();
    画布.创建连线(真, 0, 非, 0);
    画布.创建连线(非, 0, 流, 0);
    蓝图执行器 执行器(&画布, 器.解.get());
    EXPECT_TRUE(执行器.执行());
    EXPECT_EQ(文本(执行器.结果().at(非)), "假");
    EXPECT_EQ(执行器.结果().at(流).类型, 值类型枚举::布尔);
    EXPECT_EQ(文本(执行器.结果().at(流)), "假");
    // The function call node called 输出 with no arguments (the recorder writes an empty line).
    EXPECT_EQ(器.合并(), "");
    EXPECT_EQ(器.输出->size(), 1u);
    EXPECT_EQ(执行器.结果().at(函).类型, 值类型枚举::空值);
    // The timing node at its defaults made a timeline of 60 s at 30 frames per second.
    const int32_t 轴 = static_cast<int32_t>(执行器.结果().at(时).取数字());
    ASSERT_TRUE(时序引擎().查询(轴));
    EXPECT_EQ(时序引擎().查询(轴)->总时长, 60);
    EXPECT_EQ(时序引擎().查询(轴)->帧率, 30);
    EXPECT_EQ(执行器.结果().at(物).类型, 值类型枚举::空值);
}

TEST(蓝图执行器, 调用者清空画布时不读已释放的节点) {
    // A node's function empties the shared canvas and builds a new graph in it: the run goes on
    // with what it finds by id, never with the old nodes.
    模拟运行器 器;
    器.运行(R"(
函数 换画布() {
    蓝图_创建画布()
    蓝图_创建节点(1, 0, 0, 0)
    返回 7
}
蓝图_创建画布()
变量 甲 = 蓝图_创建节点(1, 9, 0, 0)
变量 出 = 蓝图_创建节点(1, 1, 0, 0)
蓝图_创建连线(1, 甲, 0, 出, 0)
变量 乙 = 蓝图_创建节点(1, 1, 0, 0)
)");
    {
        std::lock_guard 守(全局画布().锁);
        全局画布().画布.节点表.at(1).函数名 = U"换画布";
    }
    testing::internal::CaptureStdout();
    const 值 r = 器.调用(U"蓝图_执行");
    const std::string 打印 = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.取布尔());
    // Node 2 is now gone; node 3 does not exist; the new node 1 is a data input.
    EXPECT_EQ(打印, "");
    std::lock_guard 守(全局画布().锁);
    EXPECT_EQ(全局画布().画布.节点表.size(), 1u);
}

TEST(蓝图执行器, 自环时执行为假且不打印) {
    模拟运行器 器;
    器.运行(R"(
蓝图_创建画布()
变量 入 = 蓝图_创建节点(1, 0, 0, 0)
变量 算 = 蓝图_创建节点(1, 2, 0, 0)
变量 出 = 蓝图_创建节点(1, 1, 0, 0)
蓝图_创建连线(1, 入, 0, 出, 0)
输出(蓝图_创建连线(1, 算, 0, 算, 1))
输出(蓝图_创建连线(1, 出, 0, 算, 0))
)");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(器.调用(U"蓝图_执行").取布尔());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(器.合并(), "2|-1");
}

}  // namespace
