#include "ide/editor/查找替换.h"
#include "ide/editor/编辑规则.h"
#include "ide/editor/编辑推断.h"
#include "ide/editor/行号栏.h"
#include "编辑器测试辅助.h"

TEST(编辑规则, 逗号在字符串内) {
    struct 例 {
        std::string 文本;
        int64_t 光标;
        bool 内;
    };
    const std::string 长前缀 = "\"" + std::string(2046, 'a');  // the quote and 2046 letters: 2047
    const 例 表[] = {
        {"输出 \"甲", 4, true},            // after an opening quote
        {"输出 \"甲\"", 6, false},         // after the closing quote
        {"输出 \"a\\\"b", 8, true},        // a quote after a backslash does not count
        {"\"甲\"\n输出 \"", 8, true},      // only the caret's own line counts
        {"\"甲\"\r\"", 5, true},           // a CR paragraph end too
        {"", 0, false},
        // Two quotes before the caret, but the second lies past the first 2047 characters.
        {长前缀 + "\"x", int64_t(长前缀.size()) + 2, true},
    };
    for (const 例& e : 表) EXPECT_EQ(逗号在字符串内(宽(e.文本), e.光标), e.内) << e.文本.substr(0, 20);
}

TEST(编辑规则, 改变文本的输入) {
    // Typed characters: control characters other than backspace, tab and return (Ctrl+C's 0x03,
    // Ctrl+A's 0x01, a line feed) change nothing.
    const std::pair<uint32_t, bool> 字符[] = {{u'a', true}, {u'乙', true}, {u' ', true}, {0x08, true}, {0x09, true},
                                             {0x0D, true}, {0x7F, true}, {0x03, false}, {0x01, false}, {0x0A, false}};
    for (const auto& [码, 改] : 字符) EXPECT_EQ(字符改变文本(码), 改) << 码;
    struct 键例 {
        uint32_t 虚键;
        bool 控制, 上档, 改;
    };
    const 键例 键[] = {{0x2E, false, false, true}, {0x2E, false, true, true}, {'X', true, false, true}, {'V', true, false, true},
                       {0x2D, false, true, true},  {0x2D, true, false, false}, {'C', true, false, false}, {'A', true, false, false},
                       {0x25, false, true, false}, {0x24, false, false, false}, {'X', false, false, false}, {0x70, false, false, false}};
    for (const 键例& 例 : 键) EXPECT_EQ(按键改变文本(例.虚键, 例.控制, 例.上档), 例.改) << 例.虚键 << 例.控制 << 例.上档;
}

TEST(编辑规则, 自动缩进) {
    struct 例 {
        const char* 文本;
        int64_t 光标;
        const char* 缩进;
    };
    const 例 表[] = {
        {"    甲 {\n", 8, "        "},  // four blanks, a word and "{": eight
        {"\t甲\n", 3, "\t"},           // the blanks copied as they are
        {"\n", 1, ""},                 // after an empty line: nothing
        {"    甲", 2, ""},             // on the first line: nothing
        {"甲 { \n", 5, ""},            // "{" not last
        {"  甲\r", 4, "  "},
    };
    for (const 例& e : 表) EXPECT_EQ(宽字符串转utf8(自动缩进文本(宽(e.文本), e.光标)), e.缩进) << e.文本;
}

TEST(编辑规则, 括号匹配) {
    // Caret after the outer ")" of two nested pairs: the outer "(".
    EXPECT_EQ(匹配括号位置(宽("f((a)b)"), 7), 1);
    EXPECT_EQ(匹配括号位置(宽("f((a)b)"), 2), 6);
    EXPECT_EQ(匹配括号位置(宽("{[}]"), 1), 2);   // other kinds are not counted
    EXPECT_EQ(匹配括号位置(宽("\")\" )"), 5), -1);  // quotes are not considered: the ")" in the string pairs with nothing
    EXPECT_EQ(匹配括号位置(宽("(a"), 1), -1);
    EXPECT_EQ(匹配括号位置(宽("a)"), 1), -1);  // not a bracket before the caret
    EXPECT_EQ(匹配括号位置(宽(")"), 0), -1);
}

TEST(编辑规则, 行与行范围) {
    int64_t 起 = -1, 止 = -1;
    const 宽字符串 文本 = 宽("甲乙\n\n丙\n");
    ASSERT_TRUE(行范围(文本, 1, 起, 止));
    EXPECT_EQ((std::pair{起, 止}), (std::pair<int64_t, int64_t>{0, 2}));
    ASSERT_TRUE(行范围(文本, 3, 起, 止));
    EXPECT_EQ((std::pair{起, 止}), (std::pair<int64_t, int64_t>{4, 5}));
    ASSERT_TRUE(行范围(文本, 4, 起, 止));  // after the last line feed: an empty line
    EXPECT_EQ((std::pair{起, 止}), (std::pair<int64_t, int64_t>{6, 6}));
    EXPECT_FALSE(行范围(文本, 5, 起, 止));
    EXPECT_FALSE(行范围(文本, 0, 起, 止));
    EXPECT_EQ(所在行(文本, 0), 0);
    EXPECT_EQ(所在行(文本, 4), 2);
    EXPECT_EQ(所在行(文本, 99), 3);
    EXPECT_EQ(行首位置(文本, 2), 4);
    EXPECT_EQ(行首位置(文本, 4), -1);
}

TEST(编辑规则, 光标上下文) {
    struct 例 {
        const char* 文本;
        const char* 标记;  // the caret stands where this text begins
        const char* 板块;
        const char* 上下文;
    };
    const 例 表[] = {
        {"金板块 {\n阳层 {\n  输出 1\n}\n}", "输出", "金板块", "阳层"},
        // The nearest context line wins: a closed 阳层 above, the 阴层 that holds the caret.
        {"阳层 {\n}\n阴层 {\n  甲\n}", "甲", "无", "阴层"},
        {"阳层 {\n测试 {\n  甲\n}", "甲", "无", "测试"},
        {"阳层\n  甲", "甲", "无", "全局"},                     // no "{": no context line
        {"// 火板块\n甲", "甲", "火板块", "全局"},               // a comment line counts
        {"土板块 金板块\n甲", "甲", "金板块", "全局"},           // tested in the order 金 … 土
        {"水板块 {\n}\n\n甲", "甲", "水板块", "全局"},
        {"阳层 {\n甲\n", "", "无", "全局"},                      // caret after the last line feed
        {"", "", "无", "全局"},
    };
    for (const 例& e : 表) {
        const 宽字符串 文本 = 宽(e.文本);
        const std::string 全 = e.文本;
        const int64_t 光标 = *e.标记 ? int64_t(宽(全.substr(0, 全.find(e.标记))).size()) : int64_t(文本.size());
        const 光标上下文 结果 = 计算光标上下文(文本, 光标);
        EXPECT_EQ(结果.板块, e.板块) << e.文本;
        EXPECT_EQ(结果.上下文, e.上下文) << e.文本;
    }
}

TEST(查找替换, 查找不回绕且可不分大小写) {
    const 宽字符串 文本 = 宽("Abc abc ABC");
    EXPECT_EQ(查找文本(文本, 宽("abc"), 0, true), 4);
    EXPECT_EQ(查找文本(文本, 宽("abc"), 0, false), 0);
    EXPECT_EQ(查找文本(文本, 宽("abc"), 1, false), 4);  // two finds step on from the selection's end
    EXPECT_EQ(查找文本(文本, 宽("abc"), 7, false), 8);
    EXPECT_EQ(查找文本(文本, 宽("abc"), 9, false), -1);  // only before the start: not found
    EXPECT_EQ(查找文本(文本, 宽("abc"), 5, true), -1);
    EXPECT_EQ(查找文本(文本, 宽(""), 0, true), -1);
    EXPECT_EQ(查找文本(宽("ÀΣЖＱ"), 宽("àσжｑ"), 0, false), 0);
    EXPECT_EQ(查找文本(宽("变量"), 宽("变量"), 0, false), 0);
}

TEST(查找替换, 查找下一处到末尾后从头再找一次) {
    const 宽字符串 文本 = 宽("Abc abc ABC");
    struct 例 { const char* 目标; int64_t 起点; bool 区分; int64_t 位置; bool 回绕; };
    const 例 表[] = {
        {"abc", 0, true, 4, false},   {"abc", 5, true, 4, true},    // only before the start: found from the beginning
        {"abc", 9, false, 0, true},   {"abc", 8, false, 8, false},  // the last one from just before it: no wrap
        {"abc", 11, false, 0, true},  {"abc", 99, false, 0, true},  // from the end (or past it)
        {"xyz", 0, false, -1, false}, {"xyz", 6, false, -1, false}, // nowhere: not found, also after the wrap
        {"ABC", 11, true, 8, true},   {"", 3, true, -1, false},     {"abc", -4, true, 4, false},
    };
    for (const 例& e : 表)
        EXPECT_EQ(查找下一处(文本, 宽(e.目标), e.起点, e.区分), (查找结果{e.位置, e.回绕})) << e.目标 << " " << e.起点;
    EXPECT_EQ(查找下一处(宽(""), 宽("a"), 0, true), 查找结果{});
}

TEST(查找替换, 全部替换) {
    int64_t 次数 = -1;
    // A word by the same word doubled: each occurrence of the text before once.
    EXPECT_EQ(宽字符串转utf8(全部替换(宽("甲 甲甲"), 宽("甲"), 宽("甲甲"), 次数)), "甲甲 甲甲甲甲");
    EXPECT_EQ(次数, 3);
    EXPECT_EQ(宽字符串转utf8(全部替换(宽("aaa"), 宽("aa"), 宽("b"), 次数)), "ba");
    EXPECT_EQ(次数, 1);
    EXPECT_EQ(宽字符串转utf8(全部替换(宽("甲乙"), 宽("丙"), 宽("丁"), 次数)), "甲乙");
    EXPECT_EQ(次数, 0);
    EXPECT_EQ(宽字符串转utf8(全部替换(宽("甲乙"), 宽("乙"), 宽(""), 次数)), "甲");
    EXPECT_EQ(次数, 1);
}

TEST(行号栏, 标记与点击行) {
    EXPECT_STREQ(行号栏标记(false, false), "");
    EXPECT_STREQ(行号栏标记(false, true), "●");
    EXPECT_STREQ(行号栏标记(true, true), "▶");  // the caret mark hides the breakpoint's
    EXPECT_STREQ(行号栏标记(true, false), "▶");
    const std::vector<int32_t> 行顶 = {0, 20, 40};  // lines 5, 6, 7 visible
    EXPECT_EQ(行号栏点击行(行顶, 5, 0), 5);
    EXPECT_EQ(行号栏点击行(行顶, 5, 39), 6);
    EXPECT_EQ(行号栏点击行(行顶, 5, 500), 7);  // below the last line: the last line
    EXPECT_EQ(行号栏点击行({-20, 0}, 1, 5), 2);
    EXPECT_EQ(行号栏点击行({10, 30}, 1, 5), 0);  // above the first row's top: none
    EXPECT_EQ(行号栏点击行({}, 1, 5), 0);
}

// The gutter keeps its 56 pixels while the mark, the gaps and the digits fit; from then on every
// digit adds its width, up to the seven digits of line 9,999,999.
TEST(行号栏, 宽度随行号位数) {
    struct 例 {
        int32_t 行数, 数字宽, 标记宽, 宽;
    };
    const 例 表[] = {
        {1, 11, 14, 56},       {99, 11, 14, 56},      {999, 11, 14, 58},     {9999, 11, 14, 69},
        {10000, 11, 14, 80},   {101368, 11, 14, 91},  {9999999, 11, 14, 102}, {0, 11, 14, 56},
        {9999, 8, 12, 56},     {99999, 8, 12, 63},    {-5, 11, 14, 56},
    };
    for (const 例& e : 表) EXPECT_EQ(行号栏宽度(e.行数, e.数字宽, e.标记宽), e.宽) << e.行数 << " " << e.数字宽;
    for (const auto& [数, 位] : {std::pair<int64_t, int32_t>{0, 1}, {9, 1}, {10, 2}, {101368, 6}, {9999999, 7},
                                 {10000000, 8}, {-42, 2}})
        EXPECT_EQ(十进制位数(数), 位) << 数;
}

// An edit told from the selection and length around it: typing, typing over a selection,
// backspace, delete, a paste; figures no such edit gives are refused.
TEST(编辑推断, 由选区与长度推出改动) {
    struct 例 {
        推断选区 前;
        int64_t 前长;
        推断选区 后;
        int64_t 后长;
        std::optional<编辑跨度> 跨;
    };
    const 例 表[] = {
        {{5, 5}, 10, {6, 6}, 11, 编辑跨度{5, 5, 6}},    // a typed character
        {{2, 5}, 10, {3, 3}, 8, 编辑跨度{2, 5, 3}},     // typed over a selection of three
        {{5, 5}, 10, {4, 4}, 9, 编辑跨度{4, 5, 4}},     // backspace
        {{5, 5}, 10, {5, 5}, 9, 编辑跨度{5, 6, 5}},     // delete
        {{0, 10}, 10, {0, 0}, 0, 编辑跨度{0, 10, 0}},   // the whole text cut
        {{3, 3}, 10, {43, 43}, 50, 编辑跨度{3, 3, 43}}, // a paste of 40 units
        {{5, 5}, 10, {6, 6}, 10, 编辑跨度{5, 6, 6}},    // overwrite: one unit over the next
        {{2, 5}, 10, {2, 5}, 10, 编辑跨度{2, 5, 5}},    // nothing moved: the selection's units at most
        {{5, 5}, 10, {9, 9}, 8, std::nullopt},           // shorter, yet the caret far on
        {{2, 8}, 10, {3, 3}, 9, std::nullopt},           // the old selection not all replaced
        {{5, 5}, 10, {12, 12}, 11, std::nullopt},        // caret past the end
        {{6, 5}, 10, {6, 6}, 11, std::nullopt},          // a reversed selection is not the control's
    };
    for (const 例& e : 表) {
        const auto 得 = 推断编辑(e.前, e.前长, e.后, e.后长);
        EXPECT_EQ(得, e.跨) << e.前.起 << "," << e.前.止 << " -> " << e.后.起 << "," << e.后.止;
    }
}
