// UTF-8 <-> UTF-16 by hand, unit for unit what the Win32 conversion (UTF-8 code page, flags 0)
// gives, so that paths and texts come out the same on both platforms, malformed input included.
#include "core/文本转换.h"
#include <climits>
#include <cstdint>

namespace {

constexpr char32_t 替换字符 = 0xFFFD;

// One character from the lead byte s[i] (at least 0x80); moves i past what it used. Invalid
// sequences give U+FFFD: the lead byte and the continuation bytes that still fitted a valid
// character are used up together, the first byte that did not fit starts the next character. A
// sequence that the text is too short to hold uses up the rest of the text.
char32_t 解码一个(const unsigned char* s, size_t n, size_t& i) {
    const unsigned char 首 = s[i++];
    int 后续;
    if (首 >= 0xC2 && 首 <= 0xDF) 后续 = 1;
    else if (首 >= 0xE0 && 首 <= 0xEF) 后续 = 2;
    else if (首 >= 0xF0 && 首 <= 0xF4) 后续 = 3;
    else return 替换字符;  // continuation bytes, C0, C1 and F5-FF never begin a character
    static const unsigned char 掩码[4] = {0x7F, 0x1F, 0x0F, 0x07};
    uint32_t 值 = 首 & 掩码[后续];
    if (i + 后续 > n) { i = n; return 替换字符; }
    // Each step takes one more continuation byte and stops where the value so far can no longer
    // become a valid character: overlong forms, surrogates, and values above U+10FFFF.
    unsigned char c;
    switch (后续) {
        case 3:
            if ((c = s[i] ^ 0x80) >= 0x40) break;
            值 = (值 << 6) | c;
            ++i;
            if (值 < 0x10) break;
            [[fallthrough]];
        case 2:
            if ((c = s[i] ^ 0x80) >= 0x40) break;
            值 = (值 << 6) | c;
            if (值 >= (0x110000 >> 6)) break;
            ++i;
            if (值 < 0x20) break;
            if (值 >= (0xD800 >> 6) && 值 <= (0xDFFF >> 6)) break;
            [[fallthrough]];
        case 1:
            if ((c = s[i] ^ 0x80) >= 0x40) break;
            值 = (值 << 6) | c;
            ++i;
            if (值 < 0x80) break;
            return 值;
    }
    return 替换字符;
}

}  // namespace

宽字符串 utf8转宽字符串(const std::string& utf8) {
    // The system call takes the length as an int; a longer text converts to nothing there too.
    if (utf8.empty() || utf8.size() > static_cast<size_t>(INT_MAX)) return {};
    宽字符串 结果;
    结果.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        if (s[i] < 0x80) { 结果.push_back(s[i++]); continue; }
        char32_t cp = 解码一个(s, n, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            结果.push_back(static_cast<宽字符>(0xD800 + (cp >> 10)));
            结果.push_back(static_cast<宽字符>(0xDC00 + (cp & 0x3FF)));
        } else {
            结果.push_back(static_cast<宽字符>(cp));
        }
    }
    return 结果;
}

std::string 宽字符串转utf8(const 宽字符串& 宽) {
    if (宽.empty() || 宽.size() > static_cast<size_t>(INT_MAX)) return {};
    // Surrogates without their partner become U+FFFD.
    std::u32string 码点;
    码点.reserve(宽.size());
    for (size_t i = 0; i < 宽.size(); ++i) {
        uint32_t u = 宽[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < 宽.size() && 宽[i + 1] >= 0xDC00 && 宽[i + 1] <= 0xDFFF) {
            码点.push_back(0x10000 + ((u - 0xD800) << 10) + (宽[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            码点.push_back(替换字符);
        } else {
            码点.push_back(u);
        }
    }
    return utf32转utf8(码点);
}
