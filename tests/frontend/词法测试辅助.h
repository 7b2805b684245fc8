// Shared by the lexer tests: a token list written as one line that a table of cases can hold.
#pragma once
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "frontend/词法分析器.h"

// "关键字 变量 1:3 | 标识符 甲 1:5 | 结束 1:5"; a line feed inside a text is written \n.
inline std::string 描述令牌(const std::vector<令牌>& 令牌表) {
    std::string 出;
    for (const 令牌& 牌 : 令牌表) {
        if (!出.empty()) 出 += " | ";
        出 += 令牌类型转中文名(牌.类型);
        std::string 文 = utf32转utf8(牌.内容);
        if (!文.empty()) {
            出 += ' ';
            for (char c : 文) {
                if (c == '\n') 出 += "\\n";
                else 出 += c;
            }
        }
        出 += ' ' + std::to_string(牌.行) + ':' + std::to_string(牌.列);
    }
    return 出;
}

struct 词法结果 {
    std::vector<令牌> 令牌表;
    std::vector<std::string> 错误, 警告, 残留;
};

inline 词法结果 词法分析(const std::string& 源) {
    词法分析器 分析器(源);
    词法结果 r;
    r.令牌表 = 分析器.分析();
    r.错误 = 分析器.错误列表;
    r.警告 = 分析器.警告列表;
    r.残留 = 分析器.英文残留列表;
    return r;
}
