/*
 * Keeps the parser's token cursor, its error reporting and the program and block entry points. The
 * constructors ensure a final 结束 token that every cursor move stops on. 解析 reads statements until
 * that token, and 解析语句块 reads one braced list while an 嵌套守卫 counts one level of depth.
 */
#include "frontend/语法分析器.h"
#include "core/文本转换.h"

语法分析器::语法分析器(const std::vector<令牌>& 令牌) : 令牌列表(令牌) { 保证结束令牌(); }

语法分析器::语法分析器(std::vector<令牌>&& 令牌) : 令牌列表(std::move(令牌)) { 保证结束令牌(); }

语法分析器::~语法分析器() = default;

// The lexer always ends its list with a 结束 token; a list made elsewhere may not, and the cursor
// relies on one being there.
void 语法分析器::保证结束令牌() {
    if (!令牌列表.empty() && 令牌列表.back().类型 == 令牌类型枚举::结束) return;
    令牌 末;
    末.类型 = 令牌类型枚举::结束;
    // An empty list gets a 结束 token with default position; otherwise errors at the end of input
    // report the last token's line and column.
    if (!令牌列表.empty()) {
        末.行 = 令牌列表.back().行;
        末.列 = 令牌列表.back().列;
    }
    令牌列表.push_back(std::move(末));
}

语法分析器::嵌套守卫::嵌套守卫(语法分析器& 分析器) : 分析器_(分析器) {
    // The test comes before the increment, so depth 1000 is the deepest accepted. When this
    // throws, the guard's destructor never runs, which leaves the count unchanged.
    if (分析器_.嵌套深度_ >= 最大嵌套深度)
        报错(分析器_.当前(), "嵌套过深,超过 " + std::to_string(最大嵌套深度) + " 层");
    ++分析器_.嵌套深度_;
}

void 语法分析器::报错(const 令牌& 位置令牌, const std::string& 说明) {
    throw 语法错误异常("语法错误[行" + std::to_string(位置令牌.行) + ":列" + std::to_string(位置令牌.列) +
                           "]: " + 说明,
                       位置令牌.行, 位置令牌.列);
}

std::string 语法分析器::描述令牌(const 令牌& 记号) {
    std::string 文本 = 令牌类型转中文名(记号.类型);
    if (!记号.内容.empty()) 文本 += " \"" + utf32转utf8(记号.内容) + "\"";
    return 文本;
}

const 令牌& 语法分析器::查看(std::uint64_t 偏移) const noexcept {
    // 末位 cannot wrap because the list is never empty after construction. An offset past the end
    // gives the 结束 token: with 位置 3 of 5 tokens, 查看(2) returns token 4.
    const std::uint64_t 末位 = 令牌列表.size() - 1;
    if (偏移 >= 末位 - 位置) return 令牌列表[末位];
    return 令牌列表[位置 + 偏移];
}

bool 语法分析器::匹配(令牌类型枚举 类型) {
    if (!检查(类型)) return false;
    前进();
    return true;
}

bool 语法分析器::匹配(令牌类型枚举 类型, std::u32string_view 文本) {
    if (!检查(类型, 文本)) return false;
    前进();
    return true;
}

void 语法分析器::跳过换行() noexcept {
    while (检查(令牌类型枚举::换行) && 位置 + 1 < 令牌列表.size()) 前进();
}

void 语法分析器::跳过类型注解() noexcept {
    if (!检查(令牌类型枚举::运算符, U"->")) return;
    前进();
    if ((检查(令牌类型枚举::标识符) || 检查(令牌类型枚举::关键字)) && 位置 + 1 < 令牌列表.size()) 前进();
}

const 令牌& 语法分析器::期望(令牌类型枚举 类型, std::u32string_view 文本) {
    const 令牌& 现 = 当前();
    // Here an empty 文本 accepts any content, unlike 检查, where it matches only empty content.
    if (现.类型 != 类型 || (!文本.empty() && std::u32string_view(现.内容) != 文本)) 报期望失败(类型, 文本);
    前进();
    return 现;
}

void 语法分析器::报期望失败(令牌类型枚举 类型, std::u32string_view 文本) const {
    std::string 说明 = "期望 ";
    说明 += 令牌类型转中文名(类型);
    if (!文本.empty()) 说明 += " \"" + utf32转utf8(std::u32string(文本)) + "\"";
    说明 += ",实际得到 " + 描述令牌(当前());
    报错(当前(), 说明);
}

std::shared_ptr<程序节点> 语法分析器::解析() {
    auto 程序 = std::make_shared<程序节点>();
    跳过换行();
    while (!检查(令牌类型枚举::结束)) {
        程序->语句列表.push_back(解析语句());
        跳过换行();
    }
    return 程序;
}

节点列表 语法分析器::解析语句块() {
    嵌套守卫 守卫(*this);
    跳过换行();
    期望(令牌类型枚举::界限符, U"{");
    跳过换行();
    节点列表 语句;
    while (!检查(令牌类型枚举::界限符, U"}") && !检查(令牌类型枚举::结束)) {
        语句.push_back(解析语句());
        跳过换行();
    }
    期望(令牌类型枚举::界限符, U"}");
    return 语句;
}
