// Small helpers over UTF-16 editor text (core's 宽字符: wchar_t on Windows, char16_t elsewhere).
// Fixed words are written as u"" literals and compared unit by unit, so both platforms share them.
#pragma once
#include <cstdint>
#include <string_view>
#include "core/文本转换.h"

using 宽视图 = std::basic_string_view<宽字符>;

// A paragraph end: the control stores CR, a file read into the editor has LF; one unit each.
inline bool 是行尾(宽字符 c) { return c == u'\n' || c == u'\r'; }
inline bool 是空白(宽字符 c) { return c == u' ' || c == u'\t'; }
inline bool 是汉字(宽字符 c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Whether 文本 holds 词 at 位置.
inline bool 宽处等于(宽视图 文本, size_t 位置, std::u16string_view 词) {
    if (位置 > 文本.size() || 文本.size() - 位置 < 词.size()) return false;
    for (size_t i = 0; i < 词.size(); ++i)
        if (char16_t(文本[位置 + i]) != 词[i]) return false;
    return true;
}

// The first line end at or after 起, or the text's size.
inline size_t 找行尾(宽视图 文本, size_t 起) {
    for (size_t i = 起; i < 文本.size(); ++i)
        if (是行尾(文本[i])) return i;
    return 文本.size();
}

// A fixed u"" word as editor text.
inline 宽字符串 宽词(std::u16string_view 词) { return 宽字符串(词.begin(), 词.end()); }
