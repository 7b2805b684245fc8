/*
 * Turns the tab records into the tab bar's segments and text, and maps an x coordinate to a
 * segment by widths the caller measured for those same segments.
 */
#include "ide/shell/标签页记录.h"

std::vector<std::string> 标签栏段(const std::vector<标签页记录>& 标签, int32_t 当前, bool 当前已修改) {
    std::vector<std::string> 段;
    段.reserve(标签.size());
    for (size_t i = 0; i < 标签.size(); ++i) {
        const bool 是当前 = int32_t(i) == 当前;
        const std::string 标题 = 标签[i].标题 + ((是当前 ? 当前已修改 : 标签[i].已修改) ? "*" : "");
        // For tabs A and B with B current and 当前已修改 true, the segments are " A  | " and "[B*]".
        std::string 文本 = 是当前 ? "[" + 标题 + "]" : " " + 标题 + " ";
        if (i + 1 < 标签.size()) 文本 += " | ";
        段.push_back(std::move(文本));
    }
    return 段;
}

std::string 标签栏文本(const std::vector<标签页记录>& 标签, int32_t 当前, bool 当前已修改) {
    std::string 文本;
    for (const std::string& 段 : 标签栏段(标签, 当前, 当前已修改)) 文本 += 段;
    return 文本;
}

int32_t 标签栏命中(const std::vector<int32_t>& 段宽, int32_t x) {
    int64_t 累计 = 0;
    for (size_t i = 0; i < 段宽.size(); ++i) {
        if (累计 <= x && x < 累计 + 段宽[i]) return int32_t(i);
        累计 += 段宽[i];
    }
    return -1;
}
