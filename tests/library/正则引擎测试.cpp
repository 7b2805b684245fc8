// The byte-wise regular-expression engine: ECMAScript choice order and captures, the syntax it
// refuses, agreement with the standard library's ECMAScript engine on ordinary patterns, and the
// limits that keep long texts and runaway patterns from crashing or hanging the program.
#include <gtest/gtest.h>
// The standard library's regex templates trip this warning inside its own headers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <string>
#include <vector>
#include "library/正则引擎.h"

namespace {

// The first match and its groups as "whole|g1|g2", "-" for a group that took no part, "无" for no
// match and "错" for a pattern that does not compile.
std::string 首个匹配(const std::string& 模式, const std::string& 文本) {
    try {
        正则匹配器 器(模式);
        std::vector<int64_t> 组位;
        if (!器.查找(文本, 0, 组位)) return "无";
        std::string 出;
        for (size_t g = 0; g < 组位.size(); g += 2) {
            if (g) 出 += '|';
            出 += 组位[g] < 0 ? "-" : 文本.substr(static_cast<size_t>(组位[g]), static_cast<size_t>(组位[g + 1] - 组位[g]));
        }
        return 出;
    } catch (const 正则错误&) {
        return "错";
    }
}

struct 案例 {
    const char* 模式;
    std::string 文本;
    std::string 期望;
};

TEST(正则引擎, 选择顺序与捕获) {
    const 案例 表[] = {
        // Alternatives in order, not the longest.
        {"a|ab", "abc", "a"},
        {"(a|ab)(c|bcd)(d*)", "abcd", "abcd|a|bcd|"},
        {"a[a-z]{2,4}", "abcdefghi", "abcde"},
        {"a[a-z]{2,4}?", "abcdefghi", "abc"},
        {"(aa|aabaac|ba|b|c)*", "aabaac", "aaba|ba"},
        {"a+?", "aaa", "a"},
        {"a{2,}?", "aaaa", "aa"},
        {"(?:a|b)*?c", "abc", "abc"},
        {"(?:ab){2,}", "abababx", "ababab"},
        {"a{3}", "aaaa", "aaa"},
        // Every iteration forgets the groups inside it; an optional iteration may not match empty.
        {"(z)((a+)?(b+)?(c))*", "zaacbbbcac", "zaacbbbcac|z|ac|a|-|c"},
        {"(a*)*", "b", "|-"},
        {"(a*)+", "b", "|"},
        {"(a|)+b", "aab", "aab|a"},
        {"(?:(a)|b)+", "ab", "ab|-"},
        // Back-references: to a group that took no part, or that comes later, match empty.
        {"(a*)b\\1+", "baaaac", "b|"},
        {"(a)\\1", "aa", "aa|a"},
        {"\\1(a)", "aa", "a|a"},
        {"(?:(a)|b)\\1c", "bc", "bc|-"},
        {"(\\w+) \\1", "say hey hey", "hey hey|hey"},
        // Lookahead keeps its captures, gives up its choices, and a negative one keeps nothing.
        {"(?=(a+))", "baaabac", "|aaa"},
        {"(?=(a+))a*b\\1", "baaabac", "aba|a"},
        {"(.*?)a(?!(a+)b\\2c)\\2(.*)", "baaabaac", "baaabaac|ba|-|abaac"},
        {"(?!a)\\w", "ab", "b"},
        {"(?=a)*b", "b", "b"},
        // Anchors and word boundaries; ^ and $ are not line anchors.
        {"^abc$", "abc", "abc"},
        {"^b", "abc", "无"},
        {"^b", "a\nb", "无"},
        {"a$", "a\nb", "无"},
        {"\\bfoo\\b", "a foo b", "foo"},
        {"\\bfoo\\b", "afoo", "无"},
        {"\\Boo", "foo", "oo"},
        {"x*", "abc", ""},
        // Classes, escapes and the dot.
        {"[^a-c]+", "abcdef", "def"},
        {"[\\d-]+", "a12-3b", "12-3"},
        {"[-a]+", "x-a-", "-a-"},
        {"[]a]", "]a]", "无"},
        {"[^]", "\n", "\n"},
        {"\\d+\\.\\d*", "v 3.14", "3.14"},
        {"a.c", "a\nc", "无"},
        {"a.c", "a\rc", "无"},
        {"a[^x]c", "a\nc", "a\nc"},
        {"a\\sb", "a\tb", "a\tb"},
        {"\\S+", " xy ", "xy"},
        {"\\W", "ab_c!", "!"},
        {"[\\b]", "a\bb", "\b"},
        {"\\x41\\u0042\\cJ", "AB\n", "AB\n"},
        {"a\\/b\\]\\}", "a/b]}", "a/b]}"},
        {"a}]", "a}]", "a}]"},
        {"\\0", std::string("a\0b", 3), std::string("\0", 1)},
        {"\\u4e2d+", "中中", "中中"},
        // Bytes, not characters: a literal run matches, but the dot and classes see single bytes.
        {"中文", "说中文", "中文"},
        {"^.$", "中", "无"},
        {"^...$", "中", "中"},
        {"^中{2}$", "中\xAD", "中\xAD"},
        {"[^\\x00-\\x7f]+", "a中b", "中"},
        {"\\w+", "中ab", "ab"},
        {"\\bab", "中ab", "ab"},
    };
    for (const 案例& c : 表) EXPECT_EQ(首个匹配(c.模式, c.文本), c.期望) << c.模式 << " / " << c.文本;
}

TEST(正则引擎, 拒绝的语法) {
    const char* 表[] = {
        "(", ")", "a)", "(?", "(?<n>a)", "(?x)", "*a", "a|*", "a**", "a+*", "a{2}{3}", "a{", "a{x}",
        "a{,2}", "a{2,1}", "a{1", "^*", "$+", "\\b*", "[b-a]", "[a", "[\\d-z]", "[a-\\w]", "\\",
        "[\\", "\\2(a)", "(a)\\2", "\\c1", "\\xZ1", "\\x4", "\\u12", "\\01", "[\\1]", "[\\u4e2d-\\u4e2e]",
    };
    for (const char* 模式 : 表) EXPECT_EQ(首个匹配(模式, "abc"), "错") << 模式;
}

// On ordinary patterns the engine agrees with the standard library's ECMAScript engine (on short
// texts, where that engine's recursion is harmless): same match, same groups.
TEST(正则引擎, 与标准库一致) {
    const char* 模式表[] = {
        "[0-9]+", "(\\d+)-(\\d+)-(\\d+)", "\\w+@\\w+\\.com", "(a|b)+c", "a(b|c)*d", "(\\w+)\\s*=\\s*(\\w*)",
        "^\\s*(\\S+)\\s*$", "(?:x|y)?z", "a.*b", "a.*?b", "[A-Z][a-z]+", "(\\d{1,3}\\.){3}\\d{1,3}",
        "(a)?b", "\\b\\w", "(?=\\d)\\w+", "(?!ab)\\w\\w", "(['\"]).*?\\1", "x{2,3}", "(ab|a)(bc|c)?",
    };
    const char* 文本表[] = {
        "", "abc123def45", "2024-03-07", "mail: bob@site.com now", "aabbc", "abcbcd", " key = value ",
        "xz yz z", "a-b-b", "Hello World", "ip 192.168.1.10 x", "b", "12ab", "abac", "say 'hi' \"x\"",
        "xxxx", "abc",
    };
    for (const char* 模式 : 模式表) {
        std::regex 标准(模式, std::regex::ECMAScript);
        for (const char* 文本 : 文本表) {
            std::string 期望 = "无";
            std::cmatch 结果;
            if (std::regex_search(文本, 结果, 标准)) {
                期望.clear();
                for (size_t g = 0; g < 结果.size(); ++g) 期望 += (g ? "|" : "") + (结果[g].matched ? 结果[g].str() : "-");
            }
            EXPECT_EQ(首个匹配(模式, 文本), 期望) << 模式 << " / " << 文本;
        }
    }
}

TEST(正则引擎, 从中途查找与非空匹配) {
    正则匹配器 器("\\bx*");
    std::vector<int64_t> 组位;
    std::string 文本 = "ab xx";
    // The word boundary sees the byte before the starting point.
    ASSERT_TRUE(器.查找(文本, 1, 组位));
    EXPECT_EQ(组位[0], 2);
    EXPECT_EQ(组位[1], 2);
    ASSERT_TRUE(器.非空匹配于(文本, 3, 组位));
    EXPECT_EQ(组位[1], 5);
    EXPECT_FALSE(器.非空匹配于(文本, 2, 组位));
    EXPECT_FALSE(器.查找(文本, 6, 组位));  // beyond the end
    正则匹配器 锚("^a");
    EXPECT_FALSE(锚.查找("aa", 1, 组位));
}

// A megabyte of text would overflow the stack of a recursive matcher; here it either matches or
// ends in 正则错误, never in a crash.
TEST(正则引擎, 长文本不会耗尽栈) {
    const std::string 长(1 << 20, 'a');
    std::vector<int64_t> 组位;
    struct 长案例 {
        const char* 模式;
        std::string 文本;
        int64_t 期望终点;
    };
    const 长案例 表[] = {
        {".*", 长, 1 << 20},
        {"(?:a|b)*c", 长 + "c", (1 << 20) + 1},
        {"^(?:a|b)*$", 长, 1 << 20},
        {"(?:aa)+?$", 长, 1 << 20},
        {"\\w+\\b", 长, 1 << 20},
        {"(a|b)*", 长.substr(0, 200000), 200000},
        {"(?:(?=a)a)*", 长, 1 << 20},
    };
    for (const 长案例& c : 表) {
        正则匹配器 器(c.模式);
        ASSERT_TRUE(器.查找(c.文本, 0, 组位)) << c.模式;
        EXPECT_EQ(组位[1], c.期望终点) << c.模式;
    }
    // A cap on the backtracking stack ends a match attempt that would need more, with an error.
    正则匹配器 窄("(?:a|b)*c", 正则匹配器::默认步数上限, 1000);
    EXPECT_THROW(窄.查找(长, 0, 组位), 正则错误);
}

TEST(正则引擎, 步数预算终止失控的模式) {
    std::vector<int64_t> 组位;
    正则匹配器 失控("(a+)+b", 1'000'000);
    EXPECT_THROW(失控.查找(std::string(40, 'a'), 0, 组位), 正则错误);
    // The budget covers the matcher's whole life, not one search.
    正则匹配器 累计("a", 100);
    std::string 文本(200, 'a');
    EXPECT_THROW(for (size_t i = 0; i < 文本.size(); ++i) 累计.查找(文本, i, 组位), 正则错误);
    // Many groups make every attempt and every iteration cost more; that cost is counted too.
    std::string 多组;
    for (int i = 0; i < 20000; ++i) 多组 += "(a)";
    const std::string 长(1 << 20, 'b');
    正则匹配器 逐位("x|" + 多组, 10'000'000);
    EXPECT_THROW(逐位.查找(长, 0, 组位), 正则错误);
    正则匹配器 逐轮("(?:b|" + 多组 + ")*x", 10'000'000);
    EXPECT_THROW(逐轮.查找(长, 0, 组位), 正则错误);
}

TEST(正则引擎, 过深或过大的模式被拒绝而不崩溃) {
    auto 嵌套 = [](int 层) { return std::string(static_cast<size_t>(层), '(') + "a" + std::string(static_cast<size_t>(层), ')'); };
    std::string 各组;
    for (int i = 0; i < 150; ++i) 各组 += "|a";
    EXPECT_EQ(首个匹配(嵌套(150), "a"), "a" + 各组);
    EXPECT_EQ(首个匹配(嵌套(100000), "a"), "错");
    EXPECT_EQ(首个匹配("(?:ab){2000000}", "ab"), "错");
    EXPECT_EQ(首个匹配("((?:ab){1000}){1000}", "ab"), "错");
    EXPECT_EQ(首个匹配("(?:){2000000000}x", "x"), "错");
    // A single-byte atom repeats by count, without unrolling.
    EXPECT_EQ(首个匹配("a{0,2000000000}b", "aab"), "aab");
    EXPECT_EQ(首个匹配("x{2000000000}", "xx"), "无");
}

}  // namespace
