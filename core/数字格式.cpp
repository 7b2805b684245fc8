#include "core/数字格式.h"
#include <charconv>
#include <cmath>

void 追加通用格式数字(std::string& 输出, double 数) {
    if (std::isnan(数)) { 输出 += "nan"; return; }
    if (std::isinf(数)) { 输出 += 数 < 0 ? "-inf" : "inf"; return; }
    // to_chars follows printf's %.6g exactly and ignores the locale and the C library.
    char 缓冲[32];
    auto r = std::to_chars(缓冲, 缓冲 + sizeof 缓冲, 数, std::chars_format::general, 6);
    输出.append(缓冲, r.ptr);
}

void 追加整数(std::string& 输出, long long 数) {
    char 缓冲[24];
    auto r = std::to_chars(缓冲, 缓冲 + sizeof 缓冲, 数);
    输出.append(缓冲, r.ptr);
}
