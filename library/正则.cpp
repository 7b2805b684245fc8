// Every call compiles its pattern anew and keeps nothing. Any exception from compiling or matching
// (bad syntax, exhausted budget, no memory) ends in the builtin's fallback result.
#include "library/正则.h"
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "library/正则引擎.h"

namespace {

std::string 字节文本(const 值& v) { return utf32转utf8(v.转文本()); }

// A runaway pattern on a short text stops within a fraction of a second; long texts get a budget
// in proportion, enough for searching them byte by byte many times over.
uint64_t 步数预算(const std::string& 文本) { return 50'000'000 + 64 * static_cast<uint64_t>(文本.size()); }

// Expands $-references of the replacement for one match. 前段起 is where the text before this match
// begins (the end of the previous match); 组位 holds the byte offsets of the match and its groups.
void 展开替换(std::string& 出, std::string_view 替换, std::string_view 文本, size_t 前段起,
              const std::vector<int64_t>& 组位, int 组数) {
    auto 加组 = [&](int 组) {
        if (组 > 组数) return;
        int64_t 始 = 组位[2 * static_cast<size_t>(组)], 终 = 组位[2 * static_cast<size_t>(组) + 1];
        if (始 >= 0 && 终 >= 始) 出.append(文本.substr(static_cast<size_t>(始), static_cast<size_t>(终 - 始)));
    };
    auto 是数字 = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < 替换.size(); ++i) {
        char c = 替换[i];
        if (c != '$' || i + 1 >= 替换.size()) {
            出 += c;
            continue;
        }
        char d = 替换[i + 1];
        if (d == '$') {
            出 += '$';
        } else if (d == '&') {
            加组(0);
        } else if (d == '`') {
            出.append(文本.substr(前段起, static_cast<size_t>(组位[0]) - 前段起));
        } else if (d == '\'') {
            出.append(文本.substr(static_cast<size_t>(组位[1])));
        } else if (是数字(d)) {
            int 组 = d - '0';
            if (i + 2 < 替换.size() && 是数字(替换[i + 2])) {
                组 = 组 * 10 + (替换[i + 2] - '0');
                ++i;
            }
            加组(组);
        } else {
            出 += '$';  // the next character is read normally
            continue;
        }
        ++i;
    }
}

}  // namespace

值 内置_正则匹配(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    try {
        std::string 文本 = 字节文本(参数[0]);
        正则匹配器 匹配器(字节文本(参数[1]), 步数预算(文本));
        std::vector<int64_t> 组位;
        return 值::从布尔(匹配器.查找(文本, 0, 组位));
    } catch (...) {
        return 值::从布尔(false);
    }
}

值 内置_正则查找(解释器&, 值列表& 参数) { return 扩展_正则查找(参数); }
值 内置_正则替换(解释器&, 值列表& 参数) { return 扩展_正则替换(参数); }

值 扩展_正则查找(const 值列表& 参数) {
    if (参数.size() < 2) return 值(U"");
    try {
        std::string 文本 = 字节文本(参数[0]);
        正则匹配器 匹配器(字节文本(参数[1]), 步数预算(文本));
        std::vector<int64_t> 组位;
        if (!匹配器.查找(文本, 0, 组位)) return 值(U"");
        return 值(utf8转utf32(文本.substr(static_cast<size_t>(组位[0]), static_cast<size_t>(组位[1] - 组位[0]))));
    } catch (...) {
        return 值(U"");
    }
}

值 扩展_正则替换(const 值列表& 参数) {
    if (参数.size() < 3) return 值(U"");
    try {
        const std::string 文本 = 字节文本(参数[0]);
        正则匹配器 匹配器(字节文本(参数[1]), 步数预算(文本));
        const std::string 替换 = 字节文本(参数[2]);
        std::string 出;
        std::vector<int64_t> 组位;
        size_t 已抄 = 0;  // end of the previous match: the text before it is already copied
        size_t 位 = 0;
        bool 上次为空 = false;
        for (;;) {
            bool 找到;
            if (上次为空) {
                // After an empty match, a non-empty one at the same place comes first; failing
                // that, the search moves on by one byte.
                找到 = 匹配器.非空匹配于(文本, 位, 组位);
                if (!找到 && ++位 <= 文本.size()) 找到 = 匹配器.查找(文本, 位, 组位);
            } else {
                找到 = 匹配器.查找(文本, 位, 组位);
            }
            if (!找到) break;
            const size_t 始 = static_cast<size_t>(组位[0]), 终 = static_cast<size_t>(组位[1]);
            出.append(文本, 已抄, 始 - 已抄);
            展开替换(出, 替换, 文本, 已抄, 组位, 匹配器.组数());
            已抄 = 终;
            位 = 终;
            上次为空 = 始 == 终;
        }
        出.append(文本, 已抄, std::string::npos);
        return 值(utf8转utf32(出));
    } catch (...) {
        return 值(参数[0].转文本());
    }
}
