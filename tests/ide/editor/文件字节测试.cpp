#include <gtest/gtest.h>
#include <random>
#include "ide/editor/文件字节.h"
#include "文件字节测试辅助.h"

namespace {

// Saving the text an opened file shows, unchanged.
std::string 原样保存(std::string_view 字节) {
    const 文件解读 解 = 解读文件字节(字节);
    return 还原文件字节(解.文本, 解.文本, 解.原貌);
}

}  // namespace

TEST(文件字节, 未改动的文本按原字节写回) {
    struct 例 {
        std::string 字节, 文本;
    };
    const 例 表[] = {
        {"", ""},
        {"无换行", "无换行"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\r\nb\nc\r\n", "a\nb\nc\n"},        // mixed, the minority LF in the middle
        {"a\nb\r\n", "a\nb\n"},                // one of each
        {"a\rb\r", "a\nb\n"},                  // lone CRs
        {"x\r\ny\nz\rw", "x\ny\nz\nw"},        // all three, no final line end
        {"\r\r\n\n\r", "\n\n\n\n"},            // empty lines: CR, CR LF, LF, CR
        {"\xEF\xBB\xBF" "a\r\nb", "a\nb"},      // the byte-order mark is kept aside
        {"\xEF\xBB\xBF", ""},
        {"a\xEF\xBB\xBF" "b\n", "a\xEF\xBB\xBF" "b\n"},  // a mark inside the text is text
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n", "\xEF\xBB\xBF" "a\n"},  // after the mark, U+FEFF is text
        {"输出 \"你好\"\r\n\xF0\x9F\x98\x80\n", "输出 \"你好\"\n\xF0\x9F\x98\x80\n"},
    };
    for (const 例& e : 表) {
        const 文件解读 解 = 解读文件字节(e.字节);
        EXPECT_EQ(解.文本, e.文本) << 可见(e.字节);
        EXPECT_EQ(解.只读原因, "") << 可见(e.字节);
        EXPECT_EQ(可见(原样保存(e.字节)), 可见(e.字节));
    }
    // A file whose lines all end alike needs no per-line memory; the most common end is the one
    // new lines take.
    EXPECT_TRUE(解读文件字节("a\r\nb\r\n").原貌.各行尾.empty());
    EXPECT_EQ(解读文件字节("a\r\nb\r\n").原貌.主行尾, 行尾枚举::CRLF);
    EXPECT_EQ(解读文件字节("a\r\nb\n").原貌.主行尾, 行尾枚举::CRLF);  // a tie: the first met
    EXPECT_EQ(解读文件字节("a\nb\r\n").原貌.主行尾, 行尾枚举::LF);
    EXPECT_EQ(解读文件字节("无换行").原貌.主行尾, 行尾枚举::LF);
}

TEST(文件字节, 编辑器不能原样容纳的文件只读) {
    struct 例 {
        std::string 字节, 原因, 文本;
    };
    const std::string 替 = "\xEF\xBF\xBD";
    const 例 表[] = {
        {std::string("输出 1\n\x00\x01二进制\n", 21), "文件在偏移 9 处含有空字节(NUL)", "输出 1\n" + 替 + "\x01二进制\n"},
        {"ab\xFF\xFE\xC3", "文件在偏移 2 处含有无效的UTF-8字节", "ab" + 替 + 替 + 替},
        {"\xC0\xAF", "文件在偏移 0 处含有无效的UTF-8字节", 替 + 替},            // overlong "/"
        {"x\xED\xA0\x80", "文件在偏移 1 处含有无效的UTF-8字节", "x" + 替 + 替 + 替},  // a surrogate
        {"\xF4\x90\x80\x80", "文件在偏移 0 处含有无效的UTF-8字节", 替 + 替 + 替 + 替},  // above U+10FFFF
        {"a\xE4\xB8", "文件在偏移 1 处含有无效的UTF-8字节", "a" + 替 + 替},    // cut short at the end
        {"a\xE4\xB8\n", "文件在偏移 1 处含有无效的UTF-8字节", "a" + 替 + 替 + "\n"},
        {std::string("\xEF\xBB\xBF\x00", 4), "文件在偏移 3 处含有空字节(NUL)", 替},  // offsets count the mark
        {std::string("\xFF\x00", 2), "文件在偏移 0 处含有无效的UTF-8字节", 替 + 替},  // the first problem
    };
    for (const 例& e : 表) {
        const 文件解读 解 = 解读文件字节(e.字节);
        EXPECT_EQ(解.只读原因, e.原因) << 可见(e.字节);
        EXPECT_EQ(可见(解.文本), 可见(e.文本)) << 可见(e.字节);
    }
    // The edges of the valid forms are text.
    for (const char* 有效 : {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80",
                             "\xF4\x8F\xBF\xBF", "\x7F\x01\t"})
        EXPECT_EQ(解读文件字节(有效).只读原因, "") << 可见(有效);
}

TEST(文件字节, 编辑后未动的行保留各自的行尾) {
    struct 例 {
        std::string 字节, 新文本, 期望;
    };
    const 例 表[] = {
        // Mixed CR LF (the most) and LF.
        {"a\r\nb\nc\r\n", "a\nB\nc\n", "a\r\nB\nc\r\n"},                 // a changed line keeps its end
        {"a\r\nb\nc\r\n", "a\n新\nb\nc\n", "a\r\n新\r\nb\nc\r\n"},        // a new line takes the most common
        {"a\r\nb\nc\r\n", "a\nc\n", "a\r\nc\r\n"},                       // a line removed
        {"a\r\nb\nc\r\n", "a\nb\nc\nd", "a\r\nb\nc\r\nd"},               // a last line without an end
        {"a\r\nb\nc\r\n", "a\nb\nc", "a\r\nb\nc"},                       // the final end removed
        {"a\r\nb\nc\r\n", "", ""},
        // Edits at both ends leave the minority line between them alone.
        {"1\r\n2\r\n3\n4\r\n5\r\n", "0\n1\n2\n3\n4\n5\n6\n", "0\r\n1\r\n2\r\n3\n4\r\n5\r\n6\r\n"},
        // Lines moved: the moved line is new where it lands.
        {"1\r\n2\n3\r\n4\r\n", "3\n1\n2\n4\n", "3\r\n1\r\n2\n4\r\n"},
        // Lone CR beside LF (the most).
        {"a\rb\nc\n", "a\nb\nc\nd\n", "a\rb\nc\nd\n"},
        {"a\rb\nc\n", "a\nx\nb\nc\n", "a\rx\nb\nc\n"},
        // A tie: the first met wins.
        {"a\nb\r\n", "a\nb\nc\n", "a\nb\r\nc\n"},
        // One ending everywhere: every line takes it; the byte-order mark stays.
        {"a\r\nb\r\n", "a\n新\nb\n", "a\r\n新\r\nb\r\n"},
        {"\xEF\xBB\xBF" "a\r\n", "b\nc", "\xEF\xBB\xBF" "b\r\nc"},
        {"无换行", "一\n二\n", "一\n二\n"},
        // The last line (without an end) gains one and keeps the file's most common.
        {"x\r\ny\nz\rw", "x\ny\nz\nw\n", "x\r\ny\nz\rw\r\n"},
        // An emptied line after a CR end would end in LF, read back as one CR LF with it: it takes
        // the most common end instead, CR when that is LF.
        {"A\rB\n", "A\n\n", "A\r\r"},
        {"\rx\n", "\n\n", "\r\r"},
        {"a\rb\nc\n", "a\n\nc\n", "a\r\rc\n"},
        {"1\r\n2\rb\n3\r\n", "1\n2\n\n3\n", "1\r\n2\r\r\n3\r\n"},
        {"a\rb\nc\nd\n", "a\n\n\nd\n", "a\r\r\rd\n"},      // a run of them
        {"a\rb\n\nc\n", "a\n\nc\n", "a\r\rc\n"},           // an unchanged empty line brought next to it
        {"a\rb\nc\n", "a\n\n", "a\r\r"},
        {"a\rb\nc\n", "a\nb\n\nc\n", "a\rb\n\nc\n"},       // after an LF end nothing changes
        // U+FEFF at the start of the text is written after a mark, else it would be read as one.
        {"a\n", "\xEF\xBB\xBF" "a\n", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n"},
        {"a\r\nb\n", "\xEF\xBB\xBF" "a\nb\n", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\nb\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a\n", "a\n", "\xEF\xBB\xBF" "a\n"},  // a file's mark stays
        {"a\n", "b\xEF\xBB\xBF\n", "b\xEF\xBB\xBF\n"},
    };
    for (const 例& e : 表) {
        const 文件解读 解 = 解读文件字节(e.字节);
        EXPECT_EQ(可见(还原文件字节(e.新文本, 解.文本, 解.原貌)), 可见(e.期望)) << 可见(e.字节) << " → " << 可见(e.新文本);
    }
}

TEST(文件字节, 多次保存之间的记忆) {
    // Saved, reopened as the bytes written, edited again: what each save kept stays kept.
    std::string 字节 = "甲\r\n乙\n丙\r\n丁\n";
    文件解读 解 = 解读文件字节(字节);
    字节 = 还原文件字节("甲\n乙\n新\n丙\n丁\n", 解.文本, 解.原貌);
    EXPECT_EQ(可见(字节), 可见("甲\r\n乙\n新\r\n丙\r\n丁\n"));
    解 = 解读文件字节(字节);
    字节 = 还原文件字节("乙\n新\n丙\n丁\n末", 解.文本, 解.原貌);
    EXPECT_EQ(可见(字节), 可见("乙\n新\r\n丙\r\n丁\n末"));
    // What a save wrote is what the next one keeps: the empty line's new end, the new mark.
    for (const auto& [原, 新] : {std::pair<std::string, std::string>{"A\rB\n", "A\n\n"},
                                {"x\n", "\xEF\xBB\xBF" "x\n"}, {"a\rb\nc\n", "a\n\nc\n"}}) {
        解 = 解读文件字节(原);
        字节 = 还原文件字节(新, 解.文本, 解.原貌);
        解 = 解读文件字节(字节);
        EXPECT_EQ(可见(解.文本), 可见(新));
        EXPECT_EQ(可见(还原文件字节(新, 解.文本, 解.原貌)), 可见(字节));
        EXPECT_EQ(可见(还原文件字节(新 + "末", 解.文本, 解.原貌)), 可见(字节 + "末"));
    }
    // A memory that does not belong to the baseline keeps nothing: the most common ending only.
    EXPECT_EQ(可见(还原文件字节("a\nb\n", "a\n", 解读文件字节("1\r\n2\n3\r\n").原貌)), 可见("a\r\nb\r\n"));
}

TEST(文件字节, 超出编辑上限时按位置取行尾) {
    // Every line between a CR LF head and tail replaced: more insertions and deletions than the
    // search takes, so the new lines take the ends of the old ones at their places (CR, LF, ...),
    // and the empty ones after a CR end the most common end, CR LF, as any other empty line would.
    std::string 原, 新, 期望;
    for (int i = 0; i < 300; ++i) {
        原 += "头" + std::to_string(i) + "\r\n";
        新 += "头" + std::to_string(i) + "\n";
    }
    期望 = 原;
    for (size_t i = 0; 2 * i < 行尾对齐编辑上限 + 2; ++i) {
        原 += "旧" + std::to_string(i) + (i % 2 ? "\n" : "\r");
        新 += (i % 2 ? std::string() : "新" + std::to_string(i)) + "\n";
        期望 += i % 2 ? std::string("\r\n") : "新" + std::to_string(i) + "\r";
    }
    原 += "尾\r\n";
    新 += "尾\n";
    期望 += "尾\r\n";
    const 文件解读 解 = 解读文件字节(原);
    ASSERT_EQ(解.原貌.主行尾, 行尾枚举::CRLF);
    const std::string 字节 = 还原文件字节(新, 解.文本, 解.原貌);
    EXPECT_EQ(字节, 期望);
    EXPECT_EQ(解读文件字节(字节).文本, 新);
}

TEST(文件字节, 容纳差异指出行) {
    EXPECT_EQ(容纳差异原因("a\nb\nc\x7f\n", "a\nb\nc\n"), "编辑器无法原样容纳文件第 3 行的内容");
    EXPECT_EQ(容纳差异原因("a\x7f", "a"), "编辑器无法原样容纳文件第 1 行的内容");
    EXPECT_EQ(容纳差异原因("a\nb", "a\n"), "编辑器无法原样容纳文件第 2 行的内容");
}

TEST(文件字节, 行公共子序列与动态规划一致) {
    // Small random line lists over a few values: the pairs are equal lines in increasing order and
    // as many as the textbook table finds.
    std::mt19937 随机(7);
    const std::string_view 值[] = {"a", "b", "c", ""};
    for (int 轮 = 0; 轮 < 500; ++轮) {
        std::vector<std::string_view> a(随机() % 12), b(随机() % 12);
        for (auto& s : a) s = 值[随机() % 4];
        for (auto& s : b) s = 值[随机() % 4];
        std::vector<std::pair<size_t, size_t>> 对;
        ASSERT_TRUE(行公共子序列(a, b, 1000, 对));
        std::vector<std::vector<size_t>> 表(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
        for (size_t i = a.size(); i-- > 0;)
            for (size_t j = b.size(); j-- > 0;)
                表[i][j] = a[i] == b[j] ? 表[i + 1][j + 1] + 1 : std::max(表[i + 1][j], 表[i][j + 1]);
        ASSERT_EQ(对.size(), 表[0][0]) << 轮;
        for (size_t k = 0; k < 对.size(); ++k) {
            EXPECT_EQ(a[对[k].first], b[对[k].second]);
            if (k) EXPECT_TRUE(对[k].first > 对[k - 1].first && 对[k].second > 对[k - 1].second);
        }
    }
    // More edits than allowed: no answer.
    std::vector<std::pair<size_t, size_t>> 对;
    EXPECT_FALSE(行公共子序列({"a", "b", "c"}, {"x", "y", "z"}, 5, 对));
    EXPECT_TRUE(对.empty());
    EXPECT_TRUE(行公共子序列({"a", "b", "c"}, {"x", "y", "z"}, 6, 对));
    EXPECT_TRUE(行公共子序列({}, {}, 0, 对));
}
