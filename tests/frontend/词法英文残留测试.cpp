/*
 * Checks the lexer's English residue records (code WX040): which runs of Latin letters are
 * recorded, at which level, line and column, how long words are cut, and that the letters of
 * string literals are recorded last. 记录 builds the exact text of one record, so each case can list
 * the records it expects.
 */
#include <gtest/gtest.h>
#include "词法测试辅助.h"

namespace {
std::string 记录(int 级, int 行, int 列, const std::string& 词) {
    return "WX040 英文残留[级" + std::to_string(级) + "][行" + std::to_string(行) + ":列" +
           std::to_string(列) + "]: 检测到英文残留 \"" + 词 + "\"";
}
}  // namespace

TEST(词法英文残留, 源码中的英文字母串) {
    struct 用例 { const char* 源; std::vector<std::string> 记录; };
    // In these cases if, var and print are recorded at level 2 while If, my, abc, data and x are
    // level 1; an underscore or digit ends a run (my_var1 gives my at column 4 and var at column
    // 7), and text inside comments is scanned too.
    const std::vector<用例> 表 = {
        {"变量 甲 = 1 // 注释", {}},
        {"if 甲", {记录(2, 1, 1, "if")}},
        {"If 甲", {记录(1, 1, 1, "If")}},
        {"// my_var1", {记录(1, 1, 4, "my"), 记录(2, 1, 7, "var")}},
        {"甲\n  abc", {记录(1, 2, 3, "abc")}},
        {"@金·data(x)", {记录(1, 1, 4, "data"), 记录(1, 1, 9, "x")}},
        {"/* print */", {记录(2, 1, 4, "print")}},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.源);
        auto r = 词法分析(例.源);
        EXPECT_EQ(r.残留, 例.记录);
        // Residue is only recorded; none of these sources produces an error.
        EXPECT_TRUE(r.错误.empty());
    }
}

TEST(词法英文残留, 长词截到四十字节) {
    // 45 letters are cut to the first 40 with "..." appended, while exactly 40 letters stay whole.
    const std::string 长(45, 'q');
    auto r = 词法分析("甲 " + 长);
    ASSERT_EQ(r.残留.size(), 1u);
    EXPECT_EQ(r.残留[0], 记录(1, 1, 3, std::string(40, 'q') + "..."));
    auto 正好 = 词法分析(std::string(40, 'q'));
    EXPECT_EQ(正好.残留, std::vector<std::string>{记录(1, 1, 1, std::string(40, 'q'))});
}

// Level 3 reads the literal after escape processing, one record per run of letters, at the
// token's position (after the closing quote); it comes after all source-text records.
TEST(词法英文残留, 字符串字面量的字母在最后按令牌记录) {
    // Traced: in "ab 12 cd" the source letters start at columns 5 and 11; in "a\nb" the backslash
    // splits the source text into a at column 5 and nb at column 7, but after escape processing
    // the literal holds a, a line feed and b, so level 3 has a and b at 2:10; the Chinese literal
    // adds nothing.
    auto r = 词法分析("输出(\"ab 12 cd\")\n输出(\"a\\nb\")\n输出(\"中文\")");
    EXPECT_EQ(r.残留, (std::vector<std::string>{
                          记录(1, 1, 5, "ab"), 记录(1, 1, 11, "cd"),
                          记录(1, 2, 5, "a"), 记录(1, 2, 7, "nb"),
                          记录(3, 1, 14, "ab"), 记录(3, 1, 14, "cd"),
                          记录(3, 2, 10, "a"), 记录(3, 2, 10, "b"),
                      }));
}
