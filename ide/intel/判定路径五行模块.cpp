/*
 * Maps a source path to a module 0-5 by the first of five folder segments it holds, and maps a
 * module back to its label character.
 */
#include "ide/intel/判定路径五行模块.h"
#include <string>

int32_t 判定路径五行模块(std::string_view 路径) {
    std::string 副本(路径);
    for (char& c : 副本)
        if (c == '\\') c = '/';
    static constexpr std::string_view 段[5] = {"/金/", "/木/", "/水/", "/火/", "/土/"};
    for (int32_t i = 0; i < 5; ++i)
        if (副本.find(段[i]) != std::string::npos) return i;
    return 5;
}

std::string_view 五行模块字符(int32_t 模块) {
    static constexpr std::string_view 字符[6] = {"金", "木", "水", "火", "土", "根"};
    // Any value outside 0-5 shows as 根.
    return 模块 >= 0 && 模块 < 6 ? 字符[模块] : 字符[5];
}
