// The regular-expression builtins, called by name: display texts as input, byte-wise matching,
// replacement references, the walk over empty matches, and the fallback results.
#include <gtest/gtest.h>
#include <string>
#include "library/正则.h"
#include "tests/interpreter/库测试辅助.h"

using namespace 库测试;

namespace {


// 正则匹配 searches anywhere in the text, so a substring is enough. Matching is by UTF-8 byte, so "中"
// needs three dots. Non-text arguments are matched by their display text: 12345 contains "3". A
// bad pattern or a missing argument gives 假 or the empty text, not an exception.
TEST(正则内置, 匹配与查找) {
    核对表格({
        {"search, not whole text", U"正则匹配", {文("abc123"), 文("[0-9]+")}, "真"},
        {"anchored start", U"正则匹配", {文("abc"), 文("^b")}, "假"},
        {"anchored both ends", U"正则匹配", {文("abc"), 文("^abc$")}, "真"},
        {"case-sensitive", U"正则匹配", {文("ABC"), 文("abc")}, "假"},
        {"numbers as display texts", U"正则匹配", {数(12345), 数(3)}, "真"},
        {"bool as display text", U"正则匹配", {真假(true), 文("^真$")}, "真"},
        {"dot is one byte", U"正则匹配", {文("中"), 文("^.$")}, "假"},
        {"three bytes", U"正则匹配", {文("中"), 文("^...$")}, "真"},
        {"bad pattern", U"正则匹配", {文("abc"), 文("(")}, "假"},
        {"one argument", U"正则匹配", {文("abc")}, "假"},
        {"first match", U"正则查找", {文("价格: 42 元"), 文("[0-9]+")}, "«42»"},
        {"literal Chinese run", U"正则查找", {文("说中文吧"), 文("中.+吧")}, "«中文吧»"},
        {"empty match first", U"正则查找", {文("abc"), 文("x*")}, "«»"},
        {"no match", U"正则查找", {文("abc"), 文("\\d")}, "«»"},
        {"bad pattern", U"正则查找", {文("abc"), 文("(")}, "«»"},
        {"one argument", U"正则查找", {文("abc")}, "«»"},
        {"extra arguments ignored", U"正则查找", {文("a1"), 文("\\d"), 文("x")}, "«1»"},
    });
}

// $& is the whole match, $$ a dollar, $` and $' the text before and after the match. A dollar
// followed by anything else, or at the end, stays literal. Two digits are read whenever present,
// so "$10" with one group gives nothing and "abc" becomes "ac". With "b*" on "abc", the empty
// match at 0, "b" at 1, the empty match at 2 and the empty match at the end give "-a--c-".
TEST(正则内置, 替换) {
    核对表格({
        {"every match", U"正则替换", {文("a1b22c"), 文("[0-9]+"), 文("#")}, "«a#b#c»"},
        {"groups", U"正则替换", {文("2024-03-07"), 文("(\\d+)-(\\d+)-(\\d+)"), 文("$3/$2/$1")}, "«07/03/2024»"},
        {"whole match and dollar", U"正则替换", {文("ab"), 文("b"), 文("[$&$$]")}, "«a[b$]»"},
        {"dollar before other", U"正则替换", {文("ab"), 文("b"), 文("$x")}, "«a$x»"},
        {"dollar at end", U"正则替换", {文("ab"), 文("b"), 文("x$")}, "«ax$»"},
        {"two digits always", U"正则替换", {文("abc"), 文("b"), 文("$10")}, "«ac»"},
        {"two-digit group", U"正则替换", {文("abcdefghijk"), 文("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)"), 文("$11$10$1")}, "«kja»"},
        {"leading zero", U"正则替换", {文("ab"), 文("(b)"), 文("<$01>")}, "«a<b>»"},
        {"group zero", U"正则替换", {文("ab"), 文("b"), 文("$0$00")}, "«abb»"},
        {"group beyond count", U"正则替换", {文("ab"), 文("(b)"), 文("[$2]")}, "«a[]»"},
        {"group that took no part", U"正则替换", {文("b"), 文("(a)?b"), 文("[$1]")}, "«[]»"},
        {"prefix from previous match", U"正则替换", {文("xayaz"), 文("a"), 文("[$`]")}, "«x[x]y[y]z»"},
        {"suffix", U"正则替换", {文("xay"), 文("a"), 文("[$']")}, "«x[y]y»"},
        {"replacement not searched again", U"正则替换", {文("aa"), 文("a"), 文("aa")}, "«aaaa»"},
        {"empty pattern", U"正则替换", {文("abc"), 文(""), 文("-")}, "«-a-b-c-»"},
        {"empty then non-empty at same place", U"正则替换", {文("abc"), 文("b*"), 文("-")}, "«-a--c-»"},
        {"empty matches between bytes", U"正则替换", {文("中"), 文("x*"), 文("")}, "«中»"},
        {"no match gives the text", U"正则替换", {文("abc"), 文("\\d"), 文("-")}, "«abc»"},
        {"numbers as display texts", U"正则替换", {数(1.5), 文("\\."), 数(0)}, "«105»"},
        {"bad pattern keeps the text", U"正则替换", {数(12), 文("("), 文("x")}, "«12»"},
        {"two arguments", U"正则替换", {文("abc"), 文("b")}, "«»"},
    });
}

// Texts of a megabyte go through all three builtins without exhausting the stack.
TEST(正则内置, 长文本) {
    // 2^20 'a' bytes and a final 'b', long enough that a matcher recursing once per character
    // would overflow the stack.
    const std::string 长 = std::string(1 << 20, 'a') + "b";
    核对表格({
        {"whole-text match", U"正则匹配", {文(长), 文("^(?:a|b)+$")}, "真"},
        {"find after a long run", U"正则查找", {文(长), 文("a?b$")}, "«ab»"},
        {"replace a long run", U"正则替换", {文(长), 文("^a*"), 文("<$&>")}, "«<" + std::string(1 << 20, 'a') + ">b»"},
    });
    // Called directly, deleting every 'a' means a million separate matches in one replacement,
    // leaving only "b".
    解释器 解;
    值列表 参数{文(长), 文("a"), 文("")};
    EXPECT_EQ(描述(解.调用函数值(解.查找函数(U"正则替换"), 参数)), "«b»");
}

// A pattern that backtracks exponentially ends in the fallback results instead of hanging.
TEST(正则内置, 失控的模式给出后备结果) {
    // 64 'a' bytes and no 'b': nested quantifiers try exponentially many splits before failing.
    // The rows expect 假 and the text unchanged, the same results as a pattern that does not match.
    const std::string 文本(64, 'a');
    核对表格({
        {"match", U"正则匹配", {文(文本), 文("^(a+)+b")}, "假"},
        {"replace keeps the text", U"正则替换", {文(文本), 文("(a|a)+b"), 文("-")}, "«" + 文本 + "»"},
    });
}

}  // namespace
