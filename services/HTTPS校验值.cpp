// Picks the "x-verify" header value out of a raw header block.
#include "services/HTTPS客户端.h"

// Only ASCII letters are lowered, so the lowered copy keeps the original's length and the offset
// found there also slices 头块. 9 is the length of "x-verify:". Each UTF-16 unit keeps only its low
// byte.
std::string HTTPS_取校验值(std::u16string_view 头块) {
    std::u16string 小写(头块);
    for (char16_t& c : 小写)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    const size_t 处 = 小写.find(u"x-verify:");
    if (处 == std::u16string::npos) return {};
    std::u16string_view 值 = 头块.substr(处 + 9);
    值 = 值.substr(0, 值.find(u"\r\n"));
    while (!值.empty() && (值.front() == u' ' || 值.front() == u'\t')) 值.remove_prefix(1);
    while (!值.empty() && (值.back() == u' ' || 值.back() == u'\t')) 值.remove_suffix(1);
    std::string 出;
    出.reserve(值.size());
    for (char16_t c : 值) 出.push_back(static_cast<char>(c & 0xFF));
    return 出;
}
