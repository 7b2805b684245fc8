// UTF-8 <-> UTF-16 by hand, giving the units the Win32 conversion gives (malformed input
// becomes U+FFFD as the system does with flags 0).
#include "core/文本转换.h"

宽字符串 utf8转宽字符串(const std::string& utf8) {
    宽字符串 结果;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp; size_t len; uint32_t 最小;
        if (c < 0x80) { 结果.push_back(c); ++i; continue; }
        else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; len = 2; 最小 = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0F; len = 3; 最小 = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; len = 4; 最小 = 0x10000; }
        else { 结果.push_back(0xFFFD); ++i; continue; }
        size_t k = 1;
        for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (k < len || cp < 最小 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            结果.push_back(0xFFFD);
            i += 1;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            结果.push_back(static_cast<宽字符>(0xD800 + (cp >> 10)));
            结果.push_back(static_cast<宽字符>(0xDC00 + (cp & 0x3FF)));
        } else {
            结果.push_back(static_cast<宽字符>(cp));
        }
        i += len;
    }
    return 结果;
}

std::string 宽字符串转utf8(const 宽字符串& 宽) {
    std::u32string 码点;
    for (size_t i = 0; i < 宽.size(); ++i) {
        uint32_t u = 宽[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < 宽.size() && 宽[i + 1] >= 0xDC00 && 宽[i + 1] <= 0xDFFF) {
            码点.push_back(0x10000 + ((u - 0xD800) << 10) + (宽[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            码点.push_back(0xFFFD);
        } else {
            码点.push_back(u);
        }
    }
    return utf32转utf8(码点);
}
