// Syntax errors: every message form, the position the exception carries, and the limits that
// keep hostile input from crashing the parser.
#include <gtest/gtest.h>
#include "语法测试工具.h"

namespace {
struct 错误例 {
    const char* 源码;
    const char* 消息;
};

TEST(语法错误, 期望与表达式的消息) {
    const 错误例 表[] = {
        // Expected text quoted; found token with its content.
        {"变量 x 1", "语法错误[行1:列7]: 期望 运算符 \"=\",实际得到 数字 \"1\""},
        // Expected kind without text.
        {"变量 = 1", "语法错误[行1:列5]: 期望 标识符,实际得到 运算符 \"=\""},
        // Found the end token, which has no content.
        {"如果 (a) {", "语法错误[行1:列9]: 期望 界限符 \"}\",实际得到 结束"},
        // A line feed as found token: the message spans two lines.
        {"变量 x\n= 1", "语法错误[行1:列5]: 期望 运算符 \"=\",实际得到 换行 \"\n\""},
        {"函数 f(a = 1) { }", "语法错误[行1:列9]: 期望 界限符 \")\",实际得到 运算符 \"=\""},
        {"遍历 (x 在 列表) { }", "语法错误[行1:列8]: 期望 关键字 \"属于\",实际得到 关键字 \"在\""},
        {"从 1 到 10 循环 i 步长 2 { }", "语法错误[行1:列17]: 期望 界限符 \"{\",实际得到 关键字 \"步长\""},
        {"等待 x", "语法错误[行1:列5]: 期望 界限符 \"(\",实际得到 标识符 \"x\""},
        {"a.向量", "语法错误[行1:列5]: 期望 标识符,实际得到 AI关键字 \"向量\""},
        {"{\"a\" 1}", "语法错误[行1:列7]: 期望 界限符 \":\",实际得到 数字 \"1\""},
        {"向量(1, 2)", "语法错误[行1:列6]: 期望 界限符 \")\",实际得到 界限符 \",\""},
        {"模型载入(路径)", "语法错误[行1:列8]: 期望 文本,实际得到 标识符 \"路径\""},
        {"张量(形状: [2])", "语法错误[行1:列9]: 期望 文本,实际得到 界限符 \"[\""},
        {"阳层 输出 1", "语法错误[行1:列6]: 期望 界限符 \"{\",实际得到 关键字 \"输出\""},
        {"循环", "语法错误[行1:列3]: 无法解析的表达式,遇到意外的 关键字 \"循环\""},
        {"否则 { }", "语法错误[行1:列3]: 无法解析的表达式,遇到意外的 关键字 \"否则\""},
        {"变量 x = ", "语法错误[行1:列8]: 无法解析的表达式,遇到意外的 结束"},
        {"x = )", "语法错误[行1:列6]: 无法解析的表达式,遇到意外的 界限符 \")\""},
        {"张量(大小: \"2\")", "语法错误[行1:列6]: 张量创建期望 \"形状\" 键,实际得到 \"大小\""},
    };
    for (const auto& 例 : 表) EXPECT_EQ(语法错误文本(例.源码), 例.消息) << 例.源码;
}

TEST(语法错误, 异常带出错令牌的行列) {
    try {
        解析源码("变量 a = 1\n\n  变量 b 2\n");
        FAIL() << "no error";
    } catch (const 语法错误异常& 错) {
        EXPECT_EQ(错.行, 3);
        EXPECT_EQ(错.列, 9);
        EXPECT_EQ(std::string(错.what()).rfind("语法错误[行3:列9]: ", 0), 0u);
        const std::runtime_error& 标准 = 错;  // callers may catch it as a standard error
        EXPECT_STREQ(标准.what(), 错.what());
    }
}

令牌 造令牌(令牌类型枚举 类型, const char32_t* 内容, int 行 = 1, int 列 = 1) {
    令牌 牌;
    牌.类型 = 类型;
    牌.内容 = 内容;
    牌.行 = 行;
    牌.列 = 列;
    return 牌;
}

TEST(语法错误, AI语句的三种消息) {
    {
        语法分析器 分析器(std::vector<令牌>{造令牌(令牌类型枚举::标识符, U"x", 2, 3)});
        try {
            分析器.解析AI语句();
            FAIL();
        } catch (const 语法错误异常& 错) {
            EXPECT_STREQ(错.what(), "语法错误[行2:列3]: AI语句解析失败,期望 AI关键字,实际得到 标识符 \"x\"");
        }
    }
    {
        // The lexer never makes such a token; the message guards the two word lists agreeing.
        语法分析器 分析器(std::vector<令牌>{造令牌(令牌类型枚举::AI关键字, U"卷积", 4, 7)});
        try {
            分析器.解析语句();
            FAIL();
        } catch (const 语法错误异常& 错) {
            EXPECT_STREQ(错.what(), "语法错误[行4:列7]: 未知AI关键字 \"卷积\",支持的AI关键字: "
                                    "向量/张量/张量重塑/模型载入/模型微调/前向推理/批量预测/向量加/向量乘/点积");
            EXPECT_EQ(错.行, 4);
            EXPECT_EQ(错.列, 7);
        }
    }
    {
        语法分析器 分析器(std::vector<令牌>{造令牌(令牌类型枚举::结束, U"", 9, 1)});
        EXPECT_THROW(分析器.解析AI语句(), 语法错误异常);
    }
}

// Arguments after something that is not a name used to be read and thrown away.
TEST(语法错误, 非名称之后的参数列表) {
    const 错误例 表[] = {
        {"f(1)(2)", "语法错误[行1:列6]: 只有名称可以调用,这个表达式后面不能跟参数列表"},
        {"表[0](x)", "语法错误[行1:列6]: 只有名称可以调用,这个表达式后面不能跟参数列表"},
        {"(1 + 2)(3)", "语法错误[行1:列9]: 只有名称可以调用,这个表达式后面不能跟参数列表"},
        {"a.b(1)(2)", "语法错误[行1:列8]: 只有名称可以调用,这个表达式后面不能跟参数列表"},
        {"a.b(2)", ""},
        {"(f)(1)", ""},
    };
    for (const auto& 例 : 表) EXPECT_EQ(语法错误文本(例.源码), 例.消息) << 例.源码;
}

TEST(语法错误, 超出范围的数字是语法错误) {
    const std::string 大数 = "1" + std::string(400, '0');
    const std::string 微数 = "0." + std::string(400, '0') + "1";
    for (const std::string& 数 : {大数, 微数}) {
        try {
            解析源码("变量 x = " + 数);
            FAIL() << 数;
        } catch (const 语法错误异常& 错) {
            EXPECT_EQ(错.行, 1);
            EXPECT_EQ(std::string(错.what()), "语法错误[行1:列" + std::to_string(错.列) + "]: 数字超出可表示的范围 \"" + 数 + "\"");
        }
    }
    // The largest double still parses.
    EXPECT_EQ(紧凑树("17976931348623157" + std::string(292, '0')), "1.7976931348623157e+308");
    // A number token that holds no number (only a list made by hand can carry one).
    语法分析器 分析器(std::vector<令牌>{造令牌(令牌类型枚举::数字, U".", 1, 2)});
    try {
        分析器.解析();
        FAIL();
    } catch (const 语法错误异常& 错) {
        EXPECT_STREQ(错.what(), "语法错误[行1:列2]: 无法解析的数字 \".\"");
    }
}

std::string 重复(const std::string& 段, int 次) {
    std::string r;
    for (int i = 0; i < 次; ++i) r += 段;
    return r;
}

// Input nested beyond the limit is a syntax error, not a stack overflow; input just within the
// limit still parses.
TEST(语法错误, 嵌套深度有上限) {
    const int 深 = 语法分析器::最大嵌套深度;
    struct 形状 {
        const char* 名;
        std::string (*造)(int);
    };
    const 形状 表[] = {
        {"括号", [](int n) { return 重复("(", n) + "1" + 重复(")", n); }},
        {"一元", [](int n) { return 重复("- ", n) + "1"; }},
        {"非", [](int n) { return 重复("非 ", n) + "真"; }},
        {"列表", [](int n) { return 重复("[", n) + 重复("]", n); }},
        {"字典", [](int n) { return 重复("{1: ", n) + "1" + 重复("}", n); }},
        {"参数", [](int n) { return 重复("f(", n) + 重复(")", n); }},
        {"索引", [](int n) { return "a" + 重复("[a", n) + 重复("]", n); }},
        {"赋值", [](int n) { return 重复("a = ", n) + "1"; }},
        {"语句块", [](int n) { return 重复("如果 (1) {\n", n) + 重复("}\n", n); }},
        {"函数体", [](int n) { return 重复("函数 f() { ", n) + 重复("} ", n); }},
        {"板块", [](int n) { return 重复("金板块 { 阳层 { ", n / 2) + 重复("} } ", n / 2); }},
        {"否则如果", [](int n) { return "如果 (1) { }" + 重复(" 否则 如果 (1) { }", n); }},
    };
    for (const auto& 例 : 表) {
        EXPECT_EQ(语法错误文本(例.造(深 - 10)), "") << 例.名;
        const std::string 消息 = 语法错误文本(例.造(深 * 3));
        EXPECT_NE(消息.find("]: 嵌套过深,超过 1000 层"), std::string::npos) << 例.名 << ": " << 消息;
        EXPECT_EQ(消息.rfind("语法错误[行", 0), 0u) << 例.名;
    }
}

// A long flat chain is not nesting in the source: it parses, and the left-deep tree it makes is
// freed without recursion.
TEST(语法错误, 长的左深链可以解析和释放) {
    const int 项数 = 200000;
    std::string 源 = "x = 1";
    源.reserve(项数 * 4);
    for (int i = 0; i < 项数; ++i) 源 += " + 1";
    auto 程序 = 解析源码(源);
    auto 赋值 = std::dynamic_pointer_cast<赋值节点>(程序->语句列表.at(0));
    ASSERT_TRUE(赋值);
    int 链长 = 0;
    for (节点 n = 赋值->值表达式; auto 加 = dynamic_cast<二元运算节点*>(n.get()); ++链长) {
        节点 左 = 加->左操作数;
        n = std::move(左);
    }
    EXPECT_EQ(链长, 项数);
    程序.reset();
}
}  // namespace
