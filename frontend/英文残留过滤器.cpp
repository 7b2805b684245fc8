// The English-residue pass of the lexer: notes every run of ASCII letters left in a source, and
// the letters inside string literals, as WX040 records. It changes neither source nor tokens.
#include <unordered_set>
#include "core/文本转换.h"
#include "frontend/词法分析器.h"

namespace {
bool 是英文字母(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

constexpr std::size_t 记录词最大字节 = 40;
}  // namespace

bool 词法分析器::是英文关键字(const std::u32string& 词) const {
    static const std::unordered_set<std::u32string> 英文关键字集合 = {
        U"if", U"else", U"while", U"for", U"function", U"def", U"var", U"const", U"let",
        U"return", U"print", U"import", U"class", U"void", U"int", U"float", U"bool", U"string",
        U"true", U"false", U"null", U"switch", U"case", U"break", U"continue", U"new", U"public",
        U"private", U"static", U"this", U"try", U"catch", U"throw", U"input", U"output",
    };
    return 英文关键字集合.count(词) != 0;
}

void 词法分析器::记录英文残留(int 级别, const std::u32string& 词, int 行号, int 列号) {
    std::string 文字 = utf32转utf8(词);
    if (文字.size() > 记录词最大字节) {
        文字.resize(记录词最大字节);
        文字 += "...";
    }
    英文残留列表.push_back("WX040 英文残留[级" + std::to_string(级别) + "][行" + std::to_string(行号) +
                          ":列" + std::to_string(列号) + "]: 检测到英文残留 \"" + 文字 + "\"");
}

void 词法分析器::执行三级英文过滤() {
    // Levels 1 and 2: the whole source text, comments and literals included, with a line and
    // column count of its own.
    int 行号 = 1, 列号 = 1;
    std::u32string 词;
    for (std::size_t i = 0; i < 源码.size();) {
        char32_t c = 源码[i];
        if (c == U'\n') {
            ++行号;
            列号 = 1;
            ++i;
        } else if (是英文字母(c)) {
            std::size_t 止 = i;
            while (止 < 源码.size() && 是英文字母(源码[止])) ++止;
            词.assign(源码, i, 止 - i);
            记录英文残留(是英文关键字(词) ? 2 : 1, 词, 行号, 列号);
            列号 += static_cast<int>(止 - i);
            i = 止;
        } else {
            ++列号;
            ++i;
        }
    }
    // Level 3: one record per run of letters inside each string literal, at the token's position.
    for (const 令牌& 牌 : 令牌列表) {
        if (牌.类型 != 令牌类型枚举::文本) continue;
        const std::u32string& 文 = 牌.内容;
        for (std::size_t i = 0; i < 文.size();) {
            if (!是英文字母(文[i])) {
                ++i;
                continue;
            }
            std::size_t 止 = i;
            while (止 < 文.size() && 是英文字母(文[止])) ++止;
            词.assign(文, i, 止 - i);
            记录英文残留(3, 词, 牌.行, 牌.列);
            i = 止;
        }
    }
}
