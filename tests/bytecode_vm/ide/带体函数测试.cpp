// The IDE build: user functions with instructions of their own, the cross-block rule applied
// before one runs, the advice of a refused call, and the state put back after every call.
#include <gtest/gtest.h>
#include "tests/bytecode_vm/虚拟机测试辅助.h"

namespace {

using namespace 虚拟机测试;

static_assert(虚拟机IDE构建, "this suite is built with the IDE build of the VM");

用户函数记录 函数(const char32_t* 名, const char32_t* 板块, std::vector<std::u32string> 参数, std::vector<运行指令> 体) {
    return 用户函数记录{名, std::move(参数), 板块, std::move(体)};
}

TEST(带体函数, 相生与同板块放行而相克被拒) {
    struct 用例 {
        const char32_t* 调用方;
        const char32_t* 被调方;
        bool 放行;
    };
    const 用例 表[] = {
        {U"金板块", U"水板块", true},  {U"水板块", U"金板块", false}, {U"金板块", U"金板块", true},
        {U"金板块", U"木板块", false}, {U"金板块", U"火板块", false}, {U"金板块", U"土板块", false},
        {U"无", U"木板块", true},      {U"金板块", U"无", true},      {U"东板块", U"金板块", false},
        {U"土板块", U"金板块", true},
    };
    for (const 用例& c : 表) {
        虚拟机V2 机;
        机.带体函数表[U"f"] = 函数(U"f", c.被调方, {}, {指(操::压入数字, 1), 指(操::函数返回)});
        机.当前板块 = c.调用方;
        const 运行结果 r = 运行(机, {指(操::调用函数, 0, U"f"), 指(操::输出栈顶)});
        EXPECT_EQ(r.成功, c.放行) << r.错误;
        EXPECT_EQ(r.输出, c.放行 ? "1\n" : "");
        if (!c.放行) {
            EXPECT_EQ(r.错误.rfind("虚拟机执行异常:WX001 运行时五行跨域调用违规: 调用方[", 0), 0u) << r.错误;
        }
        EXPECT_EQ(机.当前板块, c.调用方);  // a refused call changes nothing, an allowed one puts it back
    }
}

TEST(带体函数, 建议文本) {
    EXPECT_EQ(生成跨域调用建议(U"金板块", U"木板块", U"取木"),
              "调用方[金板块]不可调用被调方[木板块]函数[取木](违反五行相生相克规则)。\n"
              "修复建议一(迁移): 将函数[取木]迁移到[金板块],同板块调用自动放行。\n"
              "修复建议二(相生中转): 将调用拆分为两步,由[金板块]调用[水板块]公共函数,再由[水板块]调用[取木](相生链:金→水→木)。\n");
    const std::string 土 = 生成跨域调用建议(U"金板块", U"土板块", U"f");
    EXPECT_NE(土.find("修复建议三(方向纠正): [土生金]方为相生流向,当前[金→土]为逆向,应改由[土板块]发起调用。\n"),
              std::string::npos)
        << 土;
    EXPECT_NE(生成跨域调用建议(U"金板块", U"火板块", U"f").find("(相生链:金→水→火)"), std::string::npos);
    const std::string 东 = 生成跨域调用建议(U"东板块", U"金板块", U"f");
    EXPECT_NE(东.find("修复建议一"), std::string::npos);
    EXPECT_EQ(东.find("修复建议二"), std::string::npos);
    EXPECT_EQ(东.find("修复建议三"), std::string::npos);
}

TEST(带体函数, 参数绑定与返回) {
    虚拟机V2 机;
    // f(a, b): prints a and b, returns a.
    机.带体函数表[U"f"] = 函数(U"f", U"无", {U"a", U"b"},
                              {指(操::加载变量, 0, U"a"), 指(操::输出栈顶), 指(操::加载变量, 0, U"b"), 指(操::输出栈顶),
                               指(操::加载变量, 0, U"a"), 指(操::函数返回), 指(操::压入文本, 0, U"不会"), 指(操::输出栈顶)});
    机.带体函数表[U"g"] = 函数(U"g", U"无", {}, {指(操::压入数字, 5), 指(操::存储变量, 0, U"局部")});
    const 运行结果 r = 运行(机, {指(操::压入数字, 1), 指(操::调用函数, 1, U"f"), 指(操::输出栈顶), 指(操::压入数字, 1),
                                 指(操::压入数字, 2), 指(操::压入数字, 3), 指(操::调用函数, 3, U"f"), 指(操::弹出丢弃),
                                 指(操::调用函数, 0, U"g"), 指(操::输出栈顶), 指(操::加载变量, 0, U"局部"), 指(操::输出栈顶)});
    EXPECT_TRUE(r.成功) << r.错误;
    // Missing parameters load as null, extra arguments are dropped, running off the end returns
    // null, and the callee's own variables end with the call.
    EXPECT_EQ(r.输出, "1\n空值\n1\n1\n2\n空值\n空值\n");
    // A builtin wins over a function of the same name.
    机.带体函数表[U"长度"] = 函数(U"长度", U"无", {}, {指(操::压入数字, 99), 指(操::函数返回)});
    EXPECT_EQ(机.调用函数(U"长度", {值(U"ab")}).取数字(), 2.0);
}

TEST(带体函数, 函数体抛出后现场复原) {
    虚拟机V2 机;
    机.带体函数表[U"坏"] = 函数(U"坏", U"水板块", {}, {指(操::压入数字, 1), 指(操::压入数字, 0), 指(操::除法)});
    机.当前板块 = U"金板块";
    机.程序计数器 = 7;
    机.返回标志 = false;
    EXPECT_THROW(机.调用函数(U"坏", {}), 虚拟机异常);
    EXPECT_EQ(机.当前板块, U"金板块");
    EXPECT_EQ(机.程序计数器, 7u);
    EXPECT_EQ(机.调用作用域, nullptr);
    EXPECT_FALSE(机.返回标志);
    // The caller's stores land in the global scope again.
    const 运行结果 r = 运行(机, {指(操::压入数字, 3), 指(操::存储变量, 0, U"外")});
    EXPECT_TRUE(r.成功);
    EXPECT_EQ(机.查询本地变量(U"外")->取数字(), 3.0);
}

TEST(带体函数, 未知操作码记下后继续) {
    虚拟机V2 机;
    机.带体函数表[U"f"] = 函数(U"f", U"无", {}, {原码(150), 指(操::压入数字, 4), 指(操::函数返回)});
    EXPECT_EQ(机.调用函数(U"f", {}).取数字(), 4.0);
    EXPECT_EQ(机.最后错误, "未知操作码:0x96");
}

}  // namespace
