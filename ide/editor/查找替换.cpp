/*
 * Searches and replaces over UTF-16 units. 查找文本 does one forward search, and 查找下一处 wraps it around
 * once. 全部替换 matches exact units only, without case folding.
 */
#include "ide/editor/查找替换.h"
#include <algorithm>

宽字符 小写字符(宽字符 c) {
    const char16_t u = char16_t(c);
    if (u >= u'A' && u <= u'Z') return 宽字符(u + 32);
    if (u < 0xC0) return c;
    // These ranges are Latin-1 capitals except 0xD7, Greek capitals except 0x3A2, and 0x410-0x42F;
    // 0x400-0x40F instead move up by 80.
    if ((u >= 0xC0 && u <= 0xDE && u != 0xD7) || (u >= 0x391 && u <= 0x3AB && u != 0x3A2) ||
        (u >= 0x410 && u <= 0x42F))
        return 宽字符(u + 32);
    if (u >= 0x400 && u <= 0x40F) return 宽字符(u + 80);
    if (u >= 0xFF21 && u <= 0xFF3A) return 宽字符(u + 32);
    return c;
}

int64_t 查找文本(宽视图 文本, 宽视图 目标, int64_t 起点, bool 区分大小写) {
    // A start equal to the length is accepted and simply finds nothing.
    if (目标.empty() || 起点 < 0 || size_t(起点) > 文本.size()) return -1;
    if (区分大小写) {
        const size_t 位 = 文本.find(目标, size_t(起点));
        return 位 == 宽视图::npos ? -1 : int64_t(位);
    }
    const auto 同 = [](宽字符 a, 宽字符 b) { return 小写字符(a) == 小写字符(b); };
    const auto 位 = std::search(文本.begin() + 起点, 文本.end(), 目标.begin(), 目标.end(), 同);
    return 位 == 文本.end() ? -1 : int64_t(位 - 文本.begin());
}

查找结果 查找下一处(宽视图 文本, 宽视图 目标, int64_t 起点, bool 区分大小写) {
    起点 = std::clamp<int64_t>(起点, 0, int64_t(文本.size()));
    if (const int64_t 位 = 查找文本(文本, 目标, 起点, 区分大小写); 位 >= 0) return {位, false};
    // A search that already started at 0 has covered the whole text, so no second pass is made.
    if (起点 == 0) return {};
    const int64_t 位 = 查找文本(文本, 目标, 0, 区分大小写);
    return 位 >= 0 ? 查找结果{位, true} : 查找结果{};
}

宽字符串 全部替换(宽视图 文本, 宽视图 目标, 宽视图 替换, int64_t& 次数) {
    次数 = 0;
    if (目标.empty()) return 宽字符串(文本);
    宽字符串 结果;
    size_t 位 = 0;
    while (true) {
        const size_t 处 = 文本.find(目标, 位);
        if (处 == 宽视图::npos) break;
        结果.append(文本.substr(位, 处 - 位));
        结果.append(替换);
        // The search resumes after the match, so "aaa" with "aa" replaced counts one and keeps the
        // last "a".
        位 = 处 + 目标.size();
        ++次数;
    }
    结果.append(文本.substr(位));
    return 结果;
}
