// The VM's bindings of the graphics names: where they differ from the interpreter's builtins, the
// constants, and callbacks of a window the VM owns going through the VM.
#include <gtest/gtest.h>
#include "bytecode_vm/虚拟机内置.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "core/文本转换.h"
#include "scene/物体管理器.h"
#include "window/图形状态.h"
#include "window/逻辑线程.h"

namespace {

值 图数(double d) { return 值::从数字(d); }

TEST(图形绑定, 余弦无参数为零) {
    虚拟机V2 机;
    EXPECT_EQ(机.调用函数(U"余弦", {}).取数字(), 0.0);
    EXPECT_EQ(机.调用函数(U"余弦", {图数(0)}).取数字(), 1.0);
    EXPECT_EQ(机.调用函数(U"正弦", {}).取数字(), 0.0);
}

class 图形族 : public testing::Test {
protected:
    void SetUp() override { 登记虚拟机外部内置族(); }
    void TearDown() override {
        for (int 族 = 0; 族 < int(虚拟机内置族::个数); ++族) 登记虚拟机内置族(虚拟机内置族(族), nullptr);
    }
};

TEST_F(图形族, 常量与不同之处) {
    虚拟机V2 机;
    ASSERT_TRUE(机.查询本地变量(U"红色"));
    EXPECT_EQ(机.查询本地变量(U"红色")->取数字(), 255);
    ASSERT_TRUE(机.查询本地变量(U"键_A"));
    EXPECT_EQ(机.查询本地变量(U"键_A")->取数字(), 65);
    // 缓动_二次出 is c × (2 − c) with c = min(t, 1): no lower clamp.
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(0.5)}).取数字(), 0.75);
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(3)}).取数字(), 1.0);
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(-1)}).取数字(), -3.0);
    EXPECT_EQ(机.调用函数(U"注册图形运行时", {}).类型, 值类型枚举::空值);
    // The names the VM does not bind.
    for (const char32_t* 名 : {U"画布_画填充圆", U"设置字符输入函数", U"添加按钮", U"绘制UI组件", U"时间轴_更新"})
        EXPECT_EQ(机.内置表().count(名), 0u) << utf32转utf8(名);
    EXPECT_EQ(机.内置表().count(U"组合颜色"), 1u);
    EXPECT_EQ(机.内置表().count(U"鼠标左键按下"), 1u);
}

TEST_F(图形族, 定时器只动虚拟机的间隔) {
    虚拟机V2 机;
    图形状态记录& 状态 = 图形状态();
    const int32_t 原间隔 = 状态.定时间隔.load();
    机.调用函数(U"设置定时器", {图数(3), 值()});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 10);
    机.调用函数(U"设置定时器", {图数(40), 值()});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 40);
    EXPECT_EQ(状态.定时间隔.load(), 原间隔);
    机.调用函数(U"销毁定时器", {});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 0);
    EXPECT_EQ(状态.定时间隔.load(), 原间隔);
}

TEST_F(图形族, 虚拟机所属时回调经虚拟机调用) {
    // What the VM's 创建窗口 records (it needs a window, so the fields are set here directly).
    虚拟机V2 机;
    图形状态记录& 状态 = 图形状态();
    解释器* 原解释器 = 状态.所属解释器.exchange(nullptr);
    状态.虚拟机调用 = [](void* 机, const std::u32string& 名, 值列表 参数) {
        return static_cast<虚拟机V2*>(机)->调用函数(名, std::move(参数));
    };
    状态.所属虚拟机 = &机;
    调用回调(U"创建物体", {值(U"回调"), 值(U"经虚拟机")});
    虚拟机放弃窗口所属(机);
    EXPECT_EQ(状态.所属虚拟机.load(), nullptr);
    状态.所属解释器 = 原解释器;
    const int32_t 号 = 物体管理器实例().创建物体(U"x", U"y") - 1;
    ASSERT_TRUE(物体管理器实例().查询物体(号));
    EXPECT_EQ(物体管理器实例().查询物体(号)->名称, U"经虚拟机");
}

}  // namespace
