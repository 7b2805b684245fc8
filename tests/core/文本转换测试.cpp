#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "core/文本转换.h"

namespace {

std::string 字节(std::initializer_list<int> 表) {
    std::string r;
    for (int b : 表) r.push_back(static_cast<char>(b));
    return r;
}

宽字符串 宽(std::initializer_list<int> 表) {
    宽字符串 r;
    for (int u : 表) r.push_back(static_cast<宽字符>(u));
    return r;
}

}  // namespace

TEST(文本转换, UTF8转UTF32宽松解码) {
    struct 例 { std::string 输入; std::u32string 期望; };
    const 例 表[] = {
        {"", U""},
        {字节({0xEF, 0xBB, 0xBF, 'A', 0xEF, 0xBB, 0xBF, 'B'}), U"AB"},  // marks anywhere are dropped
        {字节({0xEF, 0xBB, 0xBF}), U""},
        {字节({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF}), U""},
        {字节({'a', 0x80, 'b', 0xFF, 'c'}), U"abc"},                    // stray bytes disappear
        {字节({0xC0, 0x80}), std::u32string(1, U'\0')},                  // overlong decodes to its bits
        {字节({0xE4, 0xB8}), U"\u4E00"},                                 // cut off by the end
        {字节({0xF0, 0x9F, 0x98, 0x80}), U"\U0001F600"},                 // no surrogate pair
        {字节({0xED, 0xA0, 0x80}), std::u32string(1, char32_t(0xD800))},
        {字节({0xE4, 0x41, 0x80}), U"\u4040"},                           // continuation form not checked
        {字节({0xF7, 0xBF, 0xBF, 0xBF}), std::u32string(1, char32_t(0x1FFFFF))},
        // A mark whose bytes were taken as continuation bytes is not a mark: E4 EF BB is one
        // character and BF a stray byte.
        {字节({0xE4, 0xEF, 0xBB, 0xBF}), U"\u4BFB"},
    };
    for (size_t i = 0; i < std::size(表); ++i)
        EXPECT_EQ(utf8转utf32(表[i].输入), 表[i].期望) << "case " << i;
}

TEST(文本转换, UTF32转UTF8不做校验) {
    struct 例 { std::u32string 输入; std::string 期望; };
    const 例 表[] = {
        {U"A", "A"},
        {U"\u00E9", 字节({0xC3, 0xA9})},
        {U"\u4E00", 字节({0xE4, 0xB8, 0x80})},
        {U"\U0001F600", 字节({0xF0, 0x9F, 0x98, 0x80})},
        {std::u32string(1, char32_t(0xD800)), 字节({0xED, 0xA0, 0x80})},
        {std::u32string(1, char32_t(0x110000)), 字节({0xF4, 0x90, 0x80, 0x80})},
        // Beyond 21 bits the lead byte keeps only its low 8 bits.
        {std::u32string(1, char32_t(0x7FFFFFFF)), 字节({0xFF, 0xBF, 0xBF, 0xBF})},
    };
    for (const auto& e : 表) EXPECT_EQ(utf32转utf8(e.输入), e.期望);
}

TEST(文本转换, 合法UTF8往返不变) {
    const std::string 原文 = "Lumo 语言 \xF0\x9F\x98\x80 é \x7F";
    EXPECT_EQ(utf32转utf8(utf8转utf32(原文)), 原文);
    EXPECT_EQ(宽字符串转utf8(utf8转宽字符串(原文)), 原文);
}

// The same table runs natively and under Windows: the hand-written POSIX side must give the
// units the system conversion gives, malformed input included.
TEST(文本转换, UTF8转宽字符串与系统转换一致) {
    struct 例 { std::string 输入; 宽字符串 期望; };
    const 例 表[] = {
        {"", 宽({})},
        {"A", 宽({'A'})},
        {字节({0xEF, 0xBB, 0xBF, 'A'}), 宽({0xFEFF, 'A'})},              // the mark is a character here
        {字节({0xF0, 0x9F, 0x98, 0x80}), 宽({0xD83D, 0xDE00})},
        {字节({0xF0, 0x90, 0x80, 0x80}), 宽({0xD800, 0xDC00})},
        {字节({0xF4, 0x8F, 0xBF, 0xBF}), 宽({0xDBFF, 0xDFFF})},
        {字节({0xE0, 0xA0, 0x80}), 宽({0x0800})},
        {字节({0xED, 0x9F, 0xBF}), 宽({0xD7FF})},
        {字节({0xE4, 0xB8, 'A'}), 宽({0xFFFD, 'A'})},
        {字节({0xE4, 0xB8}), 宽({0xFFFD})},
        {字节({'A', 0xE4, 0xB8}), 宽({'A', 0xFFFD})},
        {字节({0xED, 0xA0, 0x80}), 宽({0xFFFD, 0xFFFD})},                  // encoded surrogate
        {字节({0xE0, 0x80, 0x80}), 宽({0xFFFD, 0xFFFD})},                  // overlong
        {字节({0xE0, 0x9F, 0xBF}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xF0, 0x8F, 0xBF, 0xBF}), 宽({0xFFFD, 0xFFFD, 0xFFFD})},
        {字节({0xF4, 0x90, 0x80, 0x80}), 宽({0xFFFD, 0xFFFD, 0xFFFD})},    // above U+10FFFF
        {字节({0xC0, 0x80}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xC1, 0xBF}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xC2}), 宽({0xFFFD})},
        {字节({0xC2, 0xC2, 'A'}), 宽({0xFFFD, 0xFFFD, 'A'})},
        {字节({0x80, 0x80}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xFF, 'A'}), 宽({0xFFFD, 'A'})},
        {字节({0xF5, 0x80}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xF8, 0x88, 0x80, 0x80, 0x80}), 宽({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        {字节({0xF0, 0x9F, 0x98, 'A'}), 宽({0xFFFD, 'A'})},
        {字节({0xE1, 0x80, 0xE1, 0x80}), 宽({0xFFFD, 0xFFFD})},
        {字节({0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2}), 宽({0xFFFD, 0xFFFD, 0xFFFD})},
        {字节({0xE4, 0xE4, 0xB8, 0x80}), 宽({0xFFFD, 0x4E00})},
        // A sequence the text is too short to hold swallows the rest of the text.
        {字节({0xE4, 'A'}), 宽({0xFFFD})},
        {字节({0xF0, 'A', 'A'}), 宽({0xFFFD})},
        {字节({0xED, 0xA0}), 宽({0xFFFD})},
        {std::string(1, '\0'), 宽({0})},
    };
    for (size_t i = 0; i < std::size(表); ++i)
        EXPECT_EQ(utf8转宽字符串(表[i].输入), 表[i].期望) << "case " << i;
}

TEST(文本转换, 宽字符串转UTF8替换孤立代理) {
    struct 例 { 宽字符串 输入; std::string 期望; };
    const 例 表[] = {
        {宽({}), ""},
        {宽({0xD800}), 字节({0xEF, 0xBF, 0xBD})},
        {宽({0xDC00, 'A'}), 字节({0xEF, 0xBF, 0xBD, 'A'})},
        {宽({0xD83D, 0xDE00}), 字节({0xF0, 0x9F, 0x98, 0x80})},
        {宽({0xD83D, 'A'}), 字节({0xEF, 0xBF, 0xBD, 'A'})},
        {宽({0xDE00, 0xD83D}), 字节({0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD})},
        {宽({0x4E00, 0}), 字节({0xE4, 0xB8, 0x80, 0})},
    };
    for (const auto& e : 表) EXPECT_EQ(宽字符串转utf8(e.输入), e.期望);
}
