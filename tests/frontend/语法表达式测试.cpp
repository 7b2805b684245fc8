// Expression grammar: precedence, associativity, postfix forms and primary forms.
#include <gtest/gtest.h>
#include "语法测试工具.h"

namespace {
// Each source is parsed and printed in compact prefix form. Subtraction groups to the left and
// assignment to the right.
TEST(语法表达式, 优先级与结合性) {
    const 语法用例 表[] = {
        {"1 - 2 - 3", "(- (- 1 2) 3)"},
        {"a = b = c", "(= a (= b c))"},
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"1 * 2 + 3 % 4 / 5", "(+ (* 1 2) (/ (% 3 4) 5))"},
        {"非 a 且 b", "(且 (非 a) b)"},
        {"- - x", "(- (- x))"},
        {"!a || b && c", "(|| (! a) (&& b c))"},
        {"a 且 b && c", "(&& (且 a b) c)"},
        {"a 或 b || c", "(|| (或 a b) c)"},
        {"a == b != c", "(!= (== a b) c)"},
        {"a < b + 1 >= c", "(>= (< a (+ b 1)) c)"},
        {"a <= b > c", "(> (<= a b) c)"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"x = 1 + 2 == 3 或 y", "(= x (或 (== (+ 1 2) 3) y))"},
        {"1 = 2", "(= 1 2)"},
        {"a +\n b", "(+ a b)"},
        {"a 且\n\n b", "(且 a b)"},
        {"- f(1)[2]", "(- (索引 (调用 f 1) 2))"},
    };
    // The source is streamed with any failure so the failing row can be identified.
    for (const auto& 例 : 表) EXPECT_EQ(紧凑树(例.源码), 例.树) << 例.源码;
}

TEST(语法表达式, 后缀与基本形式) {
    const 语法用例 表[] = {
        {"f()", "(调用 f)"},
        {"f(1, 2,)", "(调用 f 1 2)"},
        {"f(\n 1,\n 2\n)", "(调用 f 1 2)"},
        {"(f)(1)", "(调用 f 1)"},
        {"a.b", "(属性 a b)"},
        {"a.b(1).c", "(属性 (方法 a b 1) c)"},
        {"a.如果", "(属性 a 如果)"},
        {"a.返回(x)", "(方法 a 返回 x)"},
        {"a[0][1]", "(索引 (索引 a 0) 1)"},
        {"表[i].长度()", "(方法 (索引 表 i) 长度)"},
        {"[]", "(列表)"},
        {"[1, [2],\n 3,\n]", "(列表 1 (列表 2) 3)"},
        {"{}", "(字典)"},
        {"{\"a\": 1,\n \"b\": [2],\n}", "(字典 (\"a\" 1) (\"b\" (列表 2)))"},
        {"真", "真"},
        {"假", "假"},
        {"空值", "空值"},
        {"空", "空值"},
        {"本", "本"},
        {"本.名", "(属性 本 名)"},
        {"新 点(1, 2)", "(调用 点 1 2)"},
        {"新 盒子<列表<数字>, 文本>(3)", "(调用 盒子 3)"},
        {"新 点", "点"},
        {"等待(取数())", "(等待 (调用 取数))"},
        {"异步 下载(a,\n b,)", "(异步 下载 a b)"},
        {"异步 任务()", "(异步 任务)"},
        {"\"文本\"", "\"文本\""},
        {"3.25", "3.25"},
        {"007", "7"},
    };
    for (const auto& 例 : 表) EXPECT_EQ(紧凑树(例.源码), 例.树) << 例.源码;
}

// A line that begins with an operator is a new statement; "++" and the comparison words belong
// to no level, so an expression ends in front of them.
TEST(语法表达式, 表达式在不属于文法的符号前结束) {
    // The newline before "-" ends the first statement, so "- b" becomes a unary second statement.
    EXPECT_EQ(紧凑树("a\n- b"), "a; (- b)");
    EXPECT_EQ(紧凑树("向量"), "向量");
    // The bracketed part after 向量 does not attach as a call; it becomes a second statement, 5.
    EXPECT_EQ(紧凑树("向量(5)"), "向量; 5");
    EXPECT_EQ(语法错误文本("a\n+ b"), "语法错误[行2:列2]: 无法解析的表达式,遇到意外的 运算符 \"+\"");
    EXPECT_NE(语法错误文本("a ++ b"), "");
    EXPECT_NE(语法错误文本("a 等于 b"), "");
}

// Each node takes its line from a set token, not from where its expression ends.
TEST(语法表达式, 行号取自规定的令牌) {
    auto 程序 = 解析源码("x = 1 +\n\n2\n[\n1]\nf(\n1)\n");
    ASSERT_EQ(程序->语句列表.size(), 3u);
    auto 赋值 = std::dynamic_pointer_cast<赋值节点>(程序->语句列表[0]);
    ASSERT_TRUE(赋值);
    EXPECT_EQ(赋值->行号, 1);  // the "=" token
    auto 加 = std::dynamic_pointer_cast<二元运算节点>(赋值->值表达式);
    ASSERT_TRUE(加);
    EXPECT_EQ(加->行号, 1);  // the left operand's line
    EXPECT_EQ(加->右操作数->行号, 3);
    EXPECT_EQ(程序->语句列表[1]->行号, 4);  // the "[" token
    EXPECT_EQ(程序->语句列表[2]->行号, 6);  // the called name
}

// A newly parsed tree has no cache filled: the assignment reports a miss, both operator caches
// read -1 and the call cache is null.
TEST(语法表达式, 新建的运算节点缓存未解析) {
    auto 程序 = 解析源码("a = -b + c(1)");
    auto 赋值 = std::dynamic_pointer_cast<赋值节点>(程序->语句列表[0]);
    ASSERT_TRUE(赋值);
    EXPECT_EQ(赋值->运算符, U"=");
    变量解析缓存 记录;
    EXPECT_FALSE(赋值->解析缓存.读取(记录));
    auto 加 = std::dynamic_pointer_cast<二元运算节点>(赋值->值表达式);
    EXPECT_EQ(加->运算符缓存.load(), -1);
    EXPECT_EQ(std::dynamic_pointer_cast<一元运算节点>(加->左操作数)->运算符缓存.load(), -1);
    auto 调用 = std::dynamic_pointer_cast<函数调用节点>(加->右操作数);
    EXPECT_EQ(调用->调用缓存.load(), nullptr);
}
}  // namespace
