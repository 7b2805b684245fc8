// The simulation object registry through its builtins: numbering, neutral results, what a
// destroyed object ignores, and that a requested motion moves nothing.
#include <gtest/gtest.h>
#include <thread>
#include "scene/物体管理器.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;

TEST(物体, 编号只增不复用) {
    模拟运行器 器;
    const double 一 = 器.调用(U"创建物体", {文(U"试管"), 文(U"甲")}).取数字();
    const double 二 = 器.调用(U"创建物体", {文(U"试管"), 文(U"乙")}).取数字();
    EXPECT_EQ(二, 一 + 1);
    器.调用(U"物体_销毁", {数(一)});
    EXPECT_EQ(器.调用(U"创建物体", {文(U"试管"), 文(U"丙")}).取数字(), 二 + 1);
    // One argument creates nothing and uses no number; numbers become display texts.
    EXPECT_EQ(文本(器.调用(U"创建物体", {文(U"试管")})), "0");
    const int32_t 四 = static_cast<int32_t>(器.调用(U"创建物体", {数(5), 数(6)}).取数字());
    EXPECT_EQ(四, 二 + 2);
    const auto 记录 = 物体管理器实例().查询物体(四);
    ASSERT_TRUE(记录);
    EXPECT_EQ(记录->类型, U"5");
    EXPECT_EQ(记录->名称, U"6");
    EXPECT_EQ(记录->缩放, 1.0);
    EXPECT_TRUE(记录->可见);
}

TEST(物体, 内置的效果) {
    模拟运行器 器;
    const 值 物 = 器.调用(U"创建物体", {文(U"气泡"), 文(U"氢气")});
    const int32_t 号 = static_cast<int32_t>(物.取数字());
    器.调用(U"物体_移动", {物, 数(3), 数(4)});
    器.调用(U"物体_移动", {物, 数(3), 数(4)});
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {物})), "[6, 8]");
    器.调用(U"物体_旋转", {物, 数(30)});
    器.调用(U"物体_旋转", {物, 数(30)});
    器.调用(U"物体_缩放", {物, 数(2.5)});
    器.调用(U"物体_设置颜色", {物, 数(255.9)});
    器.调用(U"物体_运动到", {物, 数(100), 数(50), 数(2)});
    auto 记录 = 物体管理器实例().查询物体(号);
    EXPECT_EQ(记录->旋转, 30);
    EXPECT_EQ(记录->缩放, 2.5);
    EXPECT_EQ(记录->颜色, 255);
    EXPECT_TRUE(记录->运动中);
    EXPECT_EQ(记录->起点x, 6);
    EXPECT_EQ(记录->目标x, 100);
    EXPECT_EQ(记录->时长, 2);
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {物})), "[6, 8]") << "a motion moves nothing";

    // 2.9 addresses the object 2 below it; a NaN colour stores the helper's value, never UB.
    器.调用(U"物体_设置位置", {数(号 + 0.9), 数(-1), 数(-2)});
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {物})), "[-1, -2]");
    器.调用(U"物体_设置颜色", {物, 数(非数)});
    EXPECT_EQ(物体管理器实例().查询物体(号)->颜色, INT32_MIN);

    // Visibility is the truth value: an empty text is false, any other text ("否") true.
    器.调用(U"物体_设置可见", {物, 文(U"")});
    EXPECT_FALSE(物体管理器实例().查询物体(号)->可见);
    器.调用(U"物体_设置可见", {物, 文(U"否")});
    EXPECT_TRUE(物体管理器实例().查询物体(号)->可见);
}

TEST(物体, 销毁后与不存在的编号) {
    模拟运行器 器;
    const 值 物 = 器.调用(U"创建物体", {文(U"电极"), 文(U"阳极")});
    器.调用(U"物体_设置位置", {物, 数(5), 数(5)});
    器.调用(U"物体_销毁", {物});
    for (const char32_t* 名 : {U"物体_设置位置", U"物体_移动"}) 器.调用(名, {物, 数(1), 数(1)});
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {物})), "[0, 0]");
    EXPECT_FALSE(物体管理器实例().查询物体(static_cast<int32_t>(物.取数字())));
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {数(-0.5)})), "[0, 0]");
    EXPECT_EQ(文本(器.调用(U"物体_获取位置", {数(非数)})), "[0, 0]");
    EXPECT_EQ(器.调用(U"物体_获取位置").类型, 值类型枚举::空值);
    // Too few arguments: null, nothing changed.
    const 值 乙 = 器.调用(U"创建物体", {文(U"电极"), 文(U"阴极")});
    EXPECT_EQ(器.调用(U"物体_移动", {乙, 数(1)}).类型, 值类型枚举::空值);
    器.调用(U"物体_运动到", {乙, 数(1), 数(1)});
    EXPECT_FALSE(物体管理器实例().查询物体(static_cast<int32_t>(乙.取数字()))->运动中);
}

TEST(物体, 多线程创建与修改) {
    std::vector<std::thread> 线程;
    物体管理器& 表 = 物体管理器实例();
    const int32_t 起 = 表.创建物体(U"a", U"b");
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                const int32_t 号 = 表.创建物体(U"气泡", U"氢气");
                表.修改(号, [](物体属性& 物) { 物.x += 1; });
                表.修改(起, [](物体属性& 物) { 物.y += 1; });
                表.获取位置(起);
            }
        });
    for (auto& 线 : 线程) 线.join();
    EXPECT_EQ(表.获取位置(起).second, 2000);
    EXPECT_EQ(表.创建物体(U"a", U"b"), 起 + 2001);
}

}  // namespace
