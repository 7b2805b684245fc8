// The VM's timeline, simulation-object, chemistry and bitmap families: their names in the table,
// shared state with the interpreter's builtins, and the bubble operations only the VM has.
#include <gtest/gtest.h>
#include "bytecode_vm/虚拟机内置.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "scene/物体内置.h"
#include "scene/物体管理器.h"
#include "scene/化学内置.h"
#include "render/材质系统.h"
#include "scene/三D引擎类.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"

namespace {

using namespace 虚拟机测试;

// Argument builders for 调用函数: a number value and a text value.
值 模数(double d) { return 值::从数字(d); }
值 模文(const char32_t* t) { return 值(t); }

// The families are bound for the tests of this file only: other tests count the table without them.
class 模拟族 : public testing::Test {
protected:
    // Registers the families before each test body, so every 虚拟机V2 built inside a test finds their
    // names in its table.
    void SetUp() override { 登记虚拟机外部内置族(); }
    void TearDown() override {
        // Clears every family slot from 0 to 个数 - 1, not only the slots SetUp filled.
        for (int 族 = 0; 族 < int(虚拟机内置族::个数); ++族) 登记虚拟机内置族(虚拟机内置族(族), nullptr);
    }
};

TEST_F(模拟族, 表中的名字) {
    虚拟机V2 机;
    for (const char32_t* 名 : {U"创建时间轴", U"时间轴_绑定事件", U"时间轴_获取当前阶段", U"创建物体", U"物体_运动到",
                               U"创建气泡", U"气泡_上浮", U"气泡_合并", U"气泡_破裂", U"获取气体收集量",
                               U"读取位图信息", U"读取像素灰度", U"读取位图灰度"})
        EXPECT_EQ(机.内置表().count(名), 1u) << utf32转utf8(名);
    // Names with the same prefixes as bound ones that must still stay out of the table.
    EXPECT_EQ(机.内置表().count(U"时间轴_更新"), 0u);
    EXPECT_EQ(机.内置表().count(U"蓝图_执行"), 0u);
}

TEST_F(模拟族, 虚拟机造的物体由解释器移动) {
    虚拟机V2 机;
    解释器 解;
    注册物体函数到解释器(解);
    const 值 号 = 机.调用函数(U"创建物体", {模文(U"试管"), 模文(U"甲")});
    // Position (1, 2) set through the VM, then moved by (10, 20) through the interpreter: both
    // sides read [11, 22], so they share one object.
    机.调用函数(U"物体_设置位置", {号, 模数(1), 模数(2)});
    解.调用函数(U"物体_移动", {号, 模数(10), 模数(20)});
    EXPECT_EQ(utf32转utf8(机.调用函数(U"物体_获取位置", {号}).转文本()), "[11, 22]");
    EXPECT_EQ(utf32转utf8(解.调用函数(U"物体_获取位置", {号}).转文本()), "[11, 22]");
}

TEST_F(模拟族, 气泡操作) {
    虚拟机V2 机;
    // The collected amount is shared state that earlier tests may already have raised, so the
    // check below compares against this reading plus one.
    const double 氢 = 机.调用函数(U"获取气体收集量", {模文(U"氢气")}).取数字();
    const 值 甲 = 机.调用函数(U"创建气泡", {模数(0), 模数(40), 模数(5), 模数(9), 模文(U"氢气")});
    const 值 乙 = 机.调用函数(U"创建气泡", {模数(10), 模数(0), 模数(5), 模数(9), 模文(U"氧气")});
    EXPECT_EQ(机.调用函数(U"气泡_上浮", {甲, 模数(15)}).类型, 值类型枚举::空值);
    const 值 合 = 机.调用函数(U"气泡_合并", {甲, 乙});
    // [5, 20] is the midpoint of the two creation points: (0 + 10) / 2 and (40 + 0) / 2.
    EXPECT_EQ(utf32转utf8(机.调用函数(U"物体_获取位置", {合}).转文本()), "[5, 20]");
    机.调用函数(U"气泡_破裂", {合});
    EXPECT_EQ(机.调用函数(U"获取气体收集量", {模文(U"氢气")}).取数字(), 氢 + 1);
    // Missing arguments give 0 or a null value rather than an error.
    EXPECT_EQ(机.调用函数(U"气泡_合并", {甲}).取数字(), 0);
    EXPECT_EQ(机.调用函数(U"气泡_破裂", {}).类型, 值类型枚举::空值);
}

TEST_F(模拟族, 位图读取是库的实现) {
    虚拟机V2 机;
    EXPECT_EQ(utf32转utf8(机.调用函数(U"读取位图信息", {}).转文本()), utf32转utf8(值::从字典(std::make_shared<值字典>(值字典{{U"成功", 值::从布尔(false)}})).转文本()));
    EXPECT_EQ(机.调用函数(U"读取像素灰度", {模文(U"没有这个.bmp"), 模数(0), 模数(0)}).取数字(), -1);
    const 值 灰度 = 机.调用函数(U"读取位图灰度", {模文(U"没有这个.bmp")});
    ASSERT_EQ(灰度.类型, 值类型枚举::列表);
    EXPECT_TRUE(灰度.取列表()->empty());
}

TEST_F(模拟族, 设置3D补光不动反射系数) {
    虚拟机V2 机;
    // The coefficients are globals that outlive the test; the last two lines put the fill and spot
    // values back to 1.0.
    const double 反射 = 夜景反射系数;
    EXPECT_TRUE(机.调用函数(U"设置3D补光", {}).取布尔());
    EXPECT_EQ(夜景补光系数(), 1.0);
    EXPECT_TRUE(机.调用函数(U"设置3D补光", {模数(0)}).取布尔());
    EXPECT_EQ(夜景补光系数(), 0.0);
    EXPECT_EQ(夜景聚光系数(), 1.0);
    // A third argument, here 7, leaves the reflection coefficient as it was.
    EXPECT_TRUE(机.调用函数(U"设置3D补光", {模数(0.5), 模数(0.25), 模数(7)}).取布尔());
    EXPECT_EQ(夜景补光系数(), 0.5);
    EXPECT_EQ(夜景聚光系数(), 0.25);
    EXPECT_EQ(夜景反射系数, 反射);
    夜景补光系数() = 1.0;
    夜景聚光系数() = 1.0;
}

TEST_F(模拟族, 编译的程序用时间轴与物体) {
    std::vector<uint8_t> 指令段, 元数据段;
    编译(R"(
变量 轴 = 创建时间轴(2, 30)
输出(时间轴_启动(轴))
输出(时间轴_跳转(轴, 0.5))
输出(时间轴_获取进度(轴))
输出(时间轴_获取当前阶段(轴))
输出(时间轴_是否结束(轴))
变量 物 = 创建物体("气泡", "氢气")
物体_移动(物, 3, 4)
输出(物体_获取位置(物))
)",
         指令段, 元数据段);
    虚拟机V2 机;
    机.运行模式 = 0;
    ASSERT_TRUE(机.反序列化指令段(指令段));
    testing::internal::CaptureStdout();
    const bool 成功 = 机.执行();
    const std::string 打印 = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(成功) << 机.最后错误;
    // 0.25 is the jump of 0.5 divided by the timeline's first argument 2; the object reads [3, 4]
    // after one move by (3, 4).
    EXPECT_EQ(打印, "真\n真\n0.25\n准备中\n假\n[3, 4]\n");
}

}  // namespace
