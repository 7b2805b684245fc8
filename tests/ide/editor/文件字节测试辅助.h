// Bytes shown for the tests of a file's bytes and the editor's text.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

// Control characters and bytes above 0x7F escaped, so a case that fails shows what differs.
inline std::string 可见(std::string_view 字节) {
    std::string 出;
    for (unsigned char c : 字节) {
        if (c == '\r') 出 += "\\r";
        else if (c == '\n') 出 += "\\n";
        else if (c < 0x20 || c >= 0x7F) {
            char 号[8];
            std::snprintf(号, sizeof 号, "\\x%02X", c);
            出 += 号;
        } else 出.push_back(char(c));
    }
    return 出;
}
