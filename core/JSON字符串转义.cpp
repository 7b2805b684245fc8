/*
 * Escapes text byte by byte for a JSON string literal, without checking that it is valid UTF-8.
 */
#include "core/JSON字符串转义.h"
#include <cstdio>

std::string 转义JSON字符串(std::string_view 文本) {
    std::string 出;
    出.reserve(文本.size() + 16);
    for (char c : 文本) {
        const auto 字节 = static_cast<unsigned char>(c);
        switch (c) {
            case '\t': 出 += "\\t"; break;
            case '\n': 出 += "\\n"; break;
            case '\r': 出 += "\\r"; break;
            case '"': 出 += "\\\""; break;
            case '\\': 出 += "\\\\"; break;
            default:
                if (字节 < 32) {
                    char 码[8];
                    std::snprintf(码, sizeof 码, "\\u%04x", 字节);
                    出 += 码;
                } else {
                    出 += c;
                }
        }
    }
    return 出;
}
