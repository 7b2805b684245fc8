// Chemistry bookkeeping: what each piece registers, the gas table and the collected amounts
// (merged bubbles popped later, pops counted once, exact gas names). Natively nothing is drawn.
#include <gtest/gtest.h>
#include "scene/化学状态数据.h"
#include "scene/物体管理器.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;

double 收集量(模拟运行器& 器, const char32_t* 气体) { return 器.调用(U"获取气体收集量", {文(气体)}).取数字(); }

物体属性 记录(const 值& 号) { return *物体管理器实例().查询物体(static_cast<int32_t>(号.取数字())); }

TEST(化学, 绘制的部件登记为物体) {
    模拟运行器 器;
    const 值 电极 = 器.调用(U"绘制电极", {数(10), 数(20), 数(30), 数(40), 数(255), 文(U"阳极")});
    物体属性 物 = 记录(电极);
    EXPECT_EQ(物.类型, U"电极");
    EXPECT_EQ(物.名称, U"阳极");
    EXPECT_EQ(物.x, 10);
    EXPECT_EQ(物.y, 20);
    EXPECT_EQ(物.颜色, 255);

    物 = 记录(器.调用(U"绘制试管", {数(1), 数(2), 数(40), 数(100), 数(0xFF0000)}));
    EXPECT_EQ(物.类型, U"试管");
    EXPECT_EQ(物.名称, U"容器");
    EXPECT_EQ(物.颜色, 0xFF0000);
    物 = 记录(器.调用(U"绘制水分子", {数(100), 数(100), 数(1.5)}));
    EXPECT_EQ(物.名称, U"H2O");
    EXPECT_EQ(物.缩放, 1.5);
    物 = 记录(器.调用(U"创建气泡", {数(100), 数(90), 数(10), 数(7), 文(U"氧气")}));
    EXPECT_EQ(物.类型, U"气泡");
    EXPECT_EQ(物.名称, U"氧气");
    EXPECT_EQ(物.缩放, 10) << "the radius goes into the scale";
    EXPECT_EQ(物.颜色, 7);

    // Each call registers a new object; too few arguments give 0 and register nothing.
    EXPECT_NE(器.调用(U"绘制水分子", {数(1), 数(1), 数(1)}).取数字(),
              器.调用(U"绘制水分子", {数(1), 数(1), 数(1)}).取数字());
    const 值 下一 = 器.调用(U"创建物体", {文(U"x"), 文(U"y")});
    struct 例 {
        const char32_t* 名;
        std::size_t 个数;
    };
    for (const 例& c : {例{U"绘制电极", 5}, 例{U"绘制试管", 4}, 例{U"绘制水分子", 2}, 例{U"绘制气体分子", 2},
                        例{U"创建气泡", 4}, 例{U"获取气体收集量", 0}})
        EXPECT_EQ(文本(器.调用(c.名, 值列表(c.个数, 数(1)))), "0") << utf32转utf8(c.名);
    EXPECT_EQ(器.调用(U"创建物体", {文(U"x"), 文(U"y")}).取数字(), 下一.取数字() + 1);
}

TEST(化学, 合并后破裂仍计旧气泡的气体) {
    模拟运行器 器;
    const double 氢 = 收集量(器, U"氢气"), 氧 = 收集量(器, U"氧气");
    // The interpreter has no bubble operations: they are the VM's, called here directly.
    const 值 甲 = 器.调用(U"创建气泡", {数(0), 数(0), 数(5), 数(1), 文(U"氢气")});
    const 值 乙 = 器.调用(U"创建气泡", {数(10), 数(20), 数(5), 数(1), 文(U"氧气")});
    const 值 新 = 化学内置::气泡_合并({甲, 乙});
    物体属性 物 = 记录(新);
    EXPECT_EQ(物.名称, U"氢气");
    EXPECT_EQ(物.x, 5);
    EXPECT_EQ(物.y, 10);
    EXPECT_EQ(物.缩放, 1.0);
    EXPECT_EQ(物.颜色, 0);
    EXPECT_FALSE(物体管理器实例().查询物体(static_cast<int32_t>(甲.取数字())));
    EXPECT_FALSE(物体管理器实例().查询物体(static_cast<int32_t>(乙.取数字())));

    化学内置::气泡_破裂({乙});  // merged away, its entry still counts
    EXPECT_EQ(收集量(器, U"氧气"), 氧 + 1);
    化学内置::气泡_破裂({新});
    化学内置::气泡_破裂({新});  // counted once
    EXPECT_EQ(收集量(器, U"氢气"), 氢 + 1);

    // A gas molecule counts like a bubble; other gases and near names count for neither.
    化学内置::气泡_破裂({器.调用(U"绘制气体分子", {数(1), 数(1), 文(U"氢气")})});
    化学内置::气泡_破裂({器.调用(U"创建气泡", {数(1), 数(1), 数(1), 数(1), 文(U"氢气 ")})});
    化学内置::气泡_破裂({器.调用(U"创建气泡", {数(1), 数(1), 数(1), 数(1), 文(U"氮气")})});
    EXPECT_EQ(收集量(器, U"氢气"), 氢 + 2);
    EXPECT_EQ(收集量(器, U"氧气"), 氧 + 1);
    EXPECT_EQ(收集量(器, U"氢气 "), 0);
}

TEST(化学, 合并无气体的物体得氢气与上浮不移动) {
    模拟运行器 器;
    const 值 物 = 器.调用(U"创建物体", {文(U"x"), 文(U"y")});
    const 值 泡 = 器.调用(U"创建气泡", {数(4), 数(50), 数(3), 数(1), 文(U"氧气")});
    EXPECT_EQ(记录(化学内置::气泡_合并({物, 泡})).名称, U"氢气");
    EXPECT_EQ(化学内置::气泡_合并({物}).取数字(), 0);

    const 值 升 = 器.调用(U"创建气泡", {数(4), 数(50), 数(3), 数(1), 文(U"氧气")});
    化学内置::气泡_上浮({升, 数(30)});
    const 物体属性 物2 = 记录(升);
    EXPECT_TRUE(物2.运动中);
    EXPECT_EQ(物2.目标x, 4);
    EXPECT_EQ(物2.目标y, 20);
    EXPECT_EQ(物2.时长, 1.0);
    EXPECT_EQ(物2.y, 50);
}

TEST(化学, 通电不改变数量) {
    模拟运行器 器;
    const double 氢 = 收集量(器, U"氢气");
    器.调用(U"设置通电状态", {值::从布尔(true)});
    {
        std::lock_guard 守(化学状态().锁);
        EXPECT_TRUE(化学状态().通电);
    }
    器.调用(U"设置通电状态", {文(U"")});
    {
        std::lock_guard 守(化学状态().锁);
        EXPECT_FALSE(化学状态().通电);
    }
    EXPECT_EQ(收集量(器, U"氢气"), 氢);
}

}  // namespace
