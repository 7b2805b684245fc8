/*
 * Checks the builtin call table. Aliases share one handler, and a later registration replaces an
 * earlier one, between builtins and user functions in either direction. A builtin may change the
 * caller's argument list. Two environment variables, read when an interpreter is built, turn
 * bytecode and slotting off.
 */
#include <cstdlib>
#include "解释器测试辅助.h"

namespace {

值 返回一(解释器&, 值列表&) { return 值(1); }
值 返回二(解释器&, 值列表&) { return 值(2); }

TEST(内置登记, 别名共用处理而后登记者替换先登记者) {
    解释器 解;
    for (const char32_t* 名 : {U"文本", U"转文本"}) {
        ASSERT_NE(解.查找函数(名), nullptr);
        // Aliases are compared by handler pointer, not by calling them.
        EXPECT_EQ(解.查找函数(名)->指针, 解.查找函数(U"到文本")->指针);
    }
    const std::pair<const char32_t*, const char32_t*> 别名[] = {
        {U"转数字", U"到数字"}, {U"长度", U"文本长度"}, {U"列表添加", U"列表追加"},
    };
    for (const auto& [名, 本名] : 别名) {
        ASSERT_NE(解.查找函数(名), nullptr) << utf32转utf8(名);
        EXPECT_EQ(解.查找函数(名)->指针, 解.查找函数(本名)->指针) << utf32转utf8(名);
    }
    EXPECT_TRUE(解.查找函数(U"输出")->是内置);

    解.注册内置函数(U"甲", 返回一);
    解.注册内置函数(U"乙", 返回一);
    EXPECT_EQ(解.查找函数(U"甲")->指针, 解.查找函数(U"乙")->指针);
    // Re-registering 甲 replaces only that name's entry, so 乙 still returns 1.
    解.注册内置函数(U"甲", 返回二);
    EXPECT_EQ(解.调用函数(U"甲", {}).取数字(), 2);
    EXPECT_EQ(解.调用函数(U"乙", {}).取数字(), 1);
}

TEST(内置登记, 用户函数替换同名内置) {
    测试运行器 器;
    器.解->注册内置函数(U"问候", [](解释器&, 值列表&) { return 值(U"内置"); });
    // The user function comes after the call yet wins, so definitions are collected before the
    // program runs.
    EXPECT_EQ(器.运行("输出 问候()\n函数 问候() { 返回 \"用户\" }"), "用户");
    EXPECT_FALSE(器.解->查找函数(U"问候")->是内置);
    // Registering after collection replaces the user function in turn.
    器.解->注册内置函数(U"问候", [](解释器&, 值列表&) { return 值(U"再登记"); });
    EXPECT_EQ(器.解->调用函数(U"问候", {}).转文本(), U"再登记");
}

TEST(内置登记, 内置可改参数列表) {
    测试运行器 器;
    器.解->注册内置函数(U"清空首个", [](解释器&, 值列表& 参数) {
        if (!参数.empty()) 参数[0] = 值();
        return 值(static_cast<int>(参数.size()));
    });
    值列表 参数{值(5), 值(6)};
    // 调用函数值 passes 参数 by reference, so the builtin's write to 参数[0] reaches the caller.
    EXPECT_EQ(器.解->调用函数值(器.解->查找函数(U"清空首个"), 参数).取数字(), 2);
    EXPECT_EQ(参数[0].类型, 值类型枚举::空值);
}

// Sets or removes an environment variable for the test's duration.
class 环境变量 {
public:
    环境变量(const char* utf8名, bool 设置) : 名_(utf8名) { 置(设置); }
    // Removes the variable on exit, so interpreters built later in the process read it as unset.
    ~环境变量() { 置(false); }
private:
    void 置(bool 设置) {
#ifdef _WIN32
        const 宽字符串 名 = utf8转宽字符串(名_);
        // On Windows an empty value removes the variable.
        _wputenv_s(名.c_str(), 设置 ? L"1" : L"");
#else
        if (设置) setenv(名_.c_str(), "1", 1);
        else unsetenv(名_.c_str());
#endif
    }
    std::string 名_;
};

TEST(解释开关, 环境变量在构造时读取一次) {
    {
        环境变量 禁用("ZQ_禁用字节码", true);
        环境变量 禁槽("ZQ_禁用槽化", true);
        解释器 解;
        EXPECT_FALSE(解.字节码开关);
        EXPECT_FALSE(解.槽化开关);
    }
    // The guards have gone out of scope, so both switches take their default, on.
    解释器 解;
    EXPECT_TRUE(解.字节码开关);
    EXPECT_TRUE(解.槽化开关);
}

TEST(解释开关, 顶层中断按各模式的规则) {
    const char* 源码 = "输出 1\n中断\n输出 2\n继续\n输出 3";
    // With bytecode the top-level 中断 ends the program; tree walking prints all three lines.
    EXPECT_EQ(运行源码(源码), "1");
    环境变量 禁用("ZQ_禁用字节码", true);
    EXPECT_EQ(运行源码(源码), "1|2|3");
}

}  // namespace
