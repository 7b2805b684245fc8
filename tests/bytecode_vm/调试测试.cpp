// The step debugger against a line map: pauses before instructions, breakpoints by source line,
// the step modes, the reset, and what a host reads while paused.
#include <gtest/gtest.h>
#include "compiler/行号映射读写器.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"
#include "tests/support/临时目录夹具.h"

namespace {

using namespace 虚拟机测试;

// Eight instructions on lines 1, 1, 2, 2, 3, 3, 3, 4: x = 1; y = 2; print x + y; end.
std::vector<运行指令> 小程序() {
    return {指(操::压入数字, 1), 指(操::存储变量, 0, U"x"), 指(操::压入数字, 2), 指(操::存储变量, 0, U"y"),
            指(操::加载变量, 0, U"x"), 指(操::加载变量, 0, U"y"), 指(操::加法), 指(操::弹出丢弃)};
}
const std::vector<int32_t> 小程序行号 = {1, 1, 2, 2, 3, 3, 3, 4};

class 调试 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        机.指令列表 = 小程序();
        行号映射读写器 写者;
        ASSERT_TRUE(写者.写入文件(在("p.zqmap"), 小程序行号, "p.zq"));
    }
    虚拟机V2 机;
};

TEST_F(调试, 单步在指令执行前暂停) {
    EXPECT_TRUE(机.调试单步(单步进入));
    EXPECT_EQ(机.调试状态, 2);
    EXPECT_EQ(机.程序计数器, 0u);
    EXPECT_TRUE(机.操作数栈.empty());
    EXPECT_EQ(机.当前单步模式, 0);  // the mode falls back after every pause
    EXPECT_TRUE(机.调试单步(单步进入));
    EXPECT_EQ(机.程序计数器, 1u);
    EXPECT_EQ(机.操作数栈.size(), 1u);
    // Step over behaves as a single step: no instruction pushes a call frame.
    EXPECT_TRUE(机.调试单步(单步跳过));
    EXPECT_EQ(机.程序计数器, 2u);
    EXPECT_EQ(机.查询本地变量(U"x")->取数字(), 1.0);
    // Step out, and a run to a breakpoint with none set, go to the end.
    EXPECT_TRUE(机.调试执行(单步跳出));
    EXPECT_EQ(机.调试状态, 3);
    EXPECT_EQ(机.程序计数器, 8u);
}

TEST_F(调试, 断点按源行暂停且同一行再停) {
    ASSERT_TRUE(机.加载行号映射(在("p.zqmap")));
    EXPECT_EQ(机.映射源文件, "p.zq");
    EXPECT_EQ(机.获取当前行号(), 1);
    机.设置断点(3);
    EXPECT_TRUE(机.调试执行(运行到断点));
    EXPECT_EQ(机.调试状态, 2);
    EXPECT_EQ(机.程序计数器, 4u);
    EXPECT_EQ(机.获取当前行号(), 3);
    EXPECT_TRUE(机.调试执行(运行到断点));
    EXPECT_EQ(机.程序计数器, 5u);
    机.清除断点(3);
    EXPECT_TRUE(机.调试执行(运行到断点));
    EXPECT_EQ(机.调试状态, 3);
    EXPECT_EQ(机.获取当前行号(), 0);  // the counter is past the table
}

TEST_F(调试, 重置保留变量与映射) {
    ASSERT_TRUE(机.加载行号映射(在("p.zqmap")));
    机.设置断点(2);
    机.调试执行(运行到断点);
    机.进入板块(U"金板块");
    机.重置调试();
    EXPECT_EQ(机.程序计数器, 0u);
    EXPECT_EQ(机.调试状态, 0);
    EXPECT_TRUE(机.操作数栈.empty());
    EXPECT_EQ(机.行号表.size(), 8u);
    EXPECT_EQ(机.当前板块, U"金板块");
    EXPECT_NE(机.查询本地变量(U"x"), nullptr);
    EXPECT_EQ(机.查询本地变量(U"没有"), nullptr);
    bool 有x = false, 有圆周率 = false;
    for (const auto& [名, v] : 机.获取变量快照()) {
        有x |= 名 == U"x";
        有圆周率 |= 名 == U"圆周率";
    }
    EXPECT_TRUE(有x);
    EXPECT_TRUE(有圆周率);
}

TEST_F(调试, 失败的映射保留原表) {
    ASSERT_TRUE(机.加载行号映射(在("p.zqmap")));
    写(在("坏.zqmap"), {'Z', 'Q', 'M', 'X'});
    EXPECT_FALSE(机.加载行号映射(在("坏.zqmap")));
    EXPECT_EQ(机.最后错误.rfind("加载行号映射失败:", 0), 0u) << 机.最后错误;
    EXPECT_EQ(机.行号表, 小程序行号);
    EXPECT_FALSE(机.加载行号映射(在("无此文件.zqmap")));
    EXPECT_EQ(机.行号表, 小程序行号);
}

TEST(调试边界, 空程序未知操作码与异常) {
    虚拟机V2 机;
    EXPECT_FALSE(机.调试执行(单步进入));
    EXPECT_EQ(机.最后错误, "指令列表为空,无法调试执行");
    EXPECT_EQ(机.获取当前行号(), 0);

    机.指令列表 = {指(操::压入空值), 原码(200), 指(操::压入空值)};
    EXPECT_FALSE(机.调试执行(运行到断点));
    EXPECT_EQ(机.最后错误, "未知操作码:0xC8");
    EXPECT_EQ(机.调试状态, 3);

    // An exception leaves the debug loop to the host, with the state running and the counter past
    // the failing instruction.
    机.重置调试();
    机.指令列表 = {指(操::弹出丢弃), 指(操::压入空值)};
    EXPECT_THROW(机.调试执行(运行到断点), 虚拟机异常);
    EXPECT_EQ(机.调试状态, 1);
    EXPECT_EQ(机.程序计数器, 1u);

    // The end instruction finishes and steps past itself.
    机.重置调试();
    机.指令列表 = {指(操::结束), 指(操::压入空值)};
    EXPECT_TRUE(机.调试执行(运行到断点));
    EXPECT_EQ(机.调试状态, 3);
    EXPECT_EQ(机.程序计数器, 1u);
}

}  // namespace
