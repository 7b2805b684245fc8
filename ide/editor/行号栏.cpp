/*
 * Decides the gutter's mark, the line a click hits and the gutter's width.
 */
#include "ide/editor/行号栏.h"
#include <algorithm>

const char* 行号栏标记(bool 光标行, bool 有启用断点) {
    if (光标行) return "▶";
    return 有启用断点 ? "●" : "";
}

int32_t 行号栏点击行(const std::vector<int32_t>& 行顶, int32_t 首行号, int32_t y) {
    int32_t 行 = 0;
    for (size_t i = 0; i < 行顶.size(); ++i) {
        if (行顶[i] > y) break;
        行 = 首行号 + int32_t(i);
    }
    return 行;
}

int32_t 十进制位数(int64_t 数) {
    // Negates in unsigned arithmetic so the smallest int64 still counts.
    uint64_t 值 = 数 < 0 ? uint64_t(0) - uint64_t(数) : uint64_t(数);
    int32_t 位 = 1;
    while (值 >= 10) {
        值 /= 10;
        ++位;
    }
    return 位;
}

int32_t 行号栏宽度(int32_t 行数, int32_t 数字宽, int32_t 标记宽) {
    // Example: 1000 lines, digits 8 wide, mark 12: 2+12+2+32+3+4 = 55, so the default 56 stays.
    const int32_t 需 = 2 + std::max(标记宽, 0) + 2 + 十进制位数(std::max(行数, 1)) * std::max(数字宽, 0) + 3 + 4;
    return std::max(行号栏默认宽, 需);
}
