// zq_dump tokens FILE: the lexer's token list and its messages as one JSON object:
// {"令牌":[{"种类":"关键字","文本":"如果","行":1,"列":3},...],"错误":[...],"警告":[...],"英文残留":[...]}
#include <cstdio>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "core/轻量JSON生成器.h"
#include "frontend/词法分析器.h"
#include "tools/zq_dump/命令表.h"

namespace {
// Appends the escaped text between double quotes.
void 写JSON文本(std::string& 出, const std::string& 文) {
    出 += '"';
    轻量JSON生成器::生成字符串转义(文, 出);
    出 += '"';
}

void 写文本数组(std::string& 出, const char* 键, const std::vector<std::string>& 列表) {
    // Starts with a comma because each of these arrays always follows the token array; an empty
    // list prints as its key and "[]".
    出 += ",\n";
    写JSON文本(出, 键);
    出 += ":[";
    for (std::size_t i = 0; i < 列表.size(); ++i) {
        if (i) 出 += ",";
        出 += "\n  ";
        写JSON文本(出, 列表[i]);
    }
    出 += "]";
}

int 命令_令牌(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump tokens FILE\n");
        return 2;
    }
    词法分析器 分析器(转储_读取输入(参数[0]));
    const std::vector<令牌> 令牌表 = 分析器.分析();
    std::string 出 = "{\"令牌\":[";
    for (std::size_t i = 0; i < 令牌表.size(); ++i) {
        const 令牌& 牌 = 令牌表[i];
        // Only tokens after the first get a leading comma.
        出 += i ? ",\n  {\"种类\":" : "\n  {\"种类\":";
        写JSON文本(出, 令牌类型转中文名(牌.类型));
        出 += ",\"文本\":";
        写JSON文本(出, utf32转utf8(牌.内容));
        出 += ",\"行\":" + std::to_string(牌.行) + ",\"列\":" + std::to_string(牌.列) + "}";
    }
    出 += "]";
    // The three lists print in this fixed order after the tokens.
    写文本数组(出, "错误", 分析器.错误列表);
    写文本数组(出, "警告", 分析器.警告列表);
    写文本数组(出, "英文残留", 分析器.英文残留列表);
    出 += "}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 0;
}

转储命令登记 登记令牌("tokens", 命令_令牌, "tokens FILE   (token list, lexer errors, warnings, English residue as JSON)");
}  // namespace
