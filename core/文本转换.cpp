// UTF-8 <-> UTF-32, written by hand: lenient decoding, no validation when encoding.
#include "core/文本转换.h"

std::u32string utf8转utf32(const std::string& utf8) {
    std::u32string 结果;
    结果.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    // A byte past the end contributes no bits.
    auto 取 = [&](size_t k) -> char32_t { return k < n ? (s[k] & 0x3F) : 0; };
    while (i < n) {
        unsigned char c = s[i];
        // A UTF-8 byte order mark is dropped wherever it appears, not only at the start of the
        // text.
        if (c == 0xEF && i + 2 < n && s[i + 1] == 0xBB && s[i + 2] == 0xBF) { i += 3; continue; }
        // Continuation bytes are masked to six bits without checking their top bits, so overlong
        // forms and surrogates pass through; a stray continuation byte or a lead byte F8-FF is
        // skipped. Bytes missing at the end count as zero bits. For example E4 B8 AD gives (0x4 <<
        // 12) | (0x38 << 6) | 0x2D = 0x4E2D.
        if (c < 0x80) { 结果.push_back(c); i += 1; }
        else if ((c & 0xE0) == 0xC0) { 结果.push_back(((c & 0x1Fu) << 6) | 取(i + 1)); i += 2; }
        else if ((c & 0xF0) == 0xE0) { 结果.push_back(((c & 0x0Fu) << 12) | (取(i + 1) << 6) | 取(i + 2)); i += 3; }
        else if ((c & 0xF8) == 0xF0) { 结果.push_back(((c & 0x07u) << 18) | (取(i + 1) << 12) | (取(i + 2) << 6) | 取(i + 3)); i += 4; }
        else { i += 1; }
    }
    return 结果;
}

std::string utf32转utf8(std::u32string_view utf32) {
    std::string 结果;
    结果.reserve(utf32.size() * 3);
    // Each unit is encoded by its range alone: a surrogate value gets a three-byte form like any
    // other value up to 0xFFFF.
    for (char32_t 单元 : utf32) {
        uint32_t c = static_cast<uint32_t>(单元);
        if (c <= 0x7F) {
            结果.push_back(static_cast<char>(c));
        } else if (c <= 0x7FF) {
            结果.push_back(static_cast<char>(0xC0 | (c >> 6)));
            结果.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c <= 0xFFFF) {
            结果.push_back(static_cast<char>(0xE0 | (c >> 12)));
            结果.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            结果.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            结果.push_back(static_cast<char>((0xF0 | (c >> 18)) & 0xFF));
            结果.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            结果.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            结果.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return 结果;
}
