/*
 * Decodes the source to UTF-32 once in the constructor, then 分析 walks it one character at a time
 * and hands each token start to a scanner (number, text, identifier, annotation, symbol) that
 * advances 位置, 行 and 列 and appends a token. 添加令牌 stamps a token with 行 and 列 as they are when it
 * is called, and most scanners call it after stepping over their text, so those tokens carry the
 * position just past it. Errors and warnings go to separate lists, and 消息次序_ records how they
 * interleave so that 全部消息 can rebuild the order they were found in.
 */
#include "frontend/词法分析器.h"
#include "core/文本转换.h"
#include "frontend/关键字表.h"

namespace {
bool 是标识符首字符(char32_t c) {
    // Letters, underscore, the CJK Unified Ideographs block 0x4E00–0x9FFF and the
    // halfwidth/fullwidth forms 0xFF00–0xFFEF can start a name; digits may follow but cannot lead,
    // so "9a" scans as the number 9 and then the name a.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_' ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
bool 是数字字符(char32_t c) { return c >= U'0' && c <= U'9'; }
bool 是标识符字符(char32_t c) { return 是标识符首字符(c) || 是数字字符(c); }

constexpr char32_t 间隔号 = 0x00B7;  // the middle dot between an annotation's element and name

// Operators and delimiters by their sign. Two-character operators are tried first.
struct 符号项 { char32_t 首; char32_t 次; 词码枚举 码; };
// Scanned in order before the single-character signs, so "->" becomes one 箭头 token rather than 减号
// followed by 大于号.
constexpr 符号项 双字符运算符[] = {
    {U'=', U'=', 词码枚举::双等号},   {U'!', U'=', 词码枚举::不等号},   {U'<', U'=', 词码枚举::小于等于号},
    {U'>', U'=', 词码枚举::大于等于号}, {U'+', U'+', 词码枚举::双加号}, {U'-', U'-', 词码枚举::双减号},
    {U'&', U'&', 词码枚举::双与号},   {U'|', U'|', 词码枚举::双竖线},   {U'-', U'>', 词码枚举::箭头},
};

词码枚举 单字符运算符码(char32_t c) {
    switch (c) {
        case U'!': return 词码枚举::叹号;
        case U'%': return 词码枚举::百分号;
        case U'&': return 词码枚举::与号;
        case U'*': return 词码枚举::星号;
        case U'+': return 词码枚举::加号;
        case U'-': return 词码枚举::减号;
        case U'/': return 词码枚举::斜杠;
        case U'<': return 词码枚举::小于号;
        case U'=': return 词码枚举::等号;
        case U'>': return 词码枚举::大于号;
        case U'|': return 词码枚举::竖线;
        default: return 词码枚举::无;
    }
}

词码枚举 界限符码(char32_t c) {
    switch (c) {
        case U'(': return 词码枚举::左圆括号;
        case U')': return 词码枚举::右圆括号;
        case U',': return 词码枚举::逗号;
        case U'.': return 词码枚举::点号;
        case U':': return 词码枚举::冒号;
        case U'[': return 词码枚举::左方括号;
        case U']': return 词码枚举::右方括号;
        case U'{': return 词码枚举::左花括号;
        case U'}': return 词码枚举::右花括号;
        default: return 词码枚举::无;
    }
}
}  // namespace

// 源码长度 is initialised from 源码, which works because 源码 is declared before it in the class.
词法分析器::词法分析器(const std::string& utf8源码)
    : 源码(utf8转utf32(utf8源码)), 源码长度(源码.size()) {}

词法分析器::~词法分析器() = default;

// Past the end this does nothing; a line feed starts the next line at column 1. Any scanner that
// may cross a line feed must step with this, not 前进同行.
void 词法分析器::前进() {
    if (!未结束()) return;
    if (源码[位置] == U'\n') {
        ++行;
        列 = 1;
    } else {
        ++列;
    }
    ++位置;
}

std::vector<令牌> 词法分析器::分析() {
    // A repeated call scans nothing and records no message.
    if (已分析) return {令牌{令牌类型枚举::结束, U"", 行, 列, 词码枚举::无}};
    已分析 = true;
    // Dense code holds about one token per two characters; saves most regrowth copies.
    令牌列表.reserve(源码长度 / 2 + 16);
    while (未结束()) {
        char32_t c = 当前字符();
        // Blanks make no token, but a line feed does, since it can end a statement.
        if (c == U'\t' || c == U'\r' || c == U' ') {
            前进();
        } else if (c == U'\n') {
            添加令牌(令牌类型枚举::换行, U"\n");
            前进();
        } else if (c < U' ') {
            解析符号();
        } else if (c == U'/') {
            char32_t n = 下一个字符();
            if (n == U'/') 跳过行注释();
            else if (n == U'*') 跳过多行注释();
            else 解析符号();
        } else if (c == U'#') {
            跳过行注释();
        } else if (c == U'"') {
            解析字符串();
        } else if (c == U'@') {
            解析注解();
        } else if (是标识符首字符(c)) {
            解析标识符();
        } else if (是数字字符(c)) {
            解析数字();
        } else {
            解析符号();
        }
    }
    添加令牌(令牌类型枚举::结束, U"");
    // The English-residue pass runs over the finished list, end token included, before the list is
    // moved out.
    执行三级英文过滤();
    return std::move(令牌列表);
}

void 词法分析器::添加令牌(令牌类型枚举 类型, std::u32string 内容, 词码枚举 码) {
    令牌列表.push_back(令牌{类型, std::move(内容), 行, 列, 码});
}

void 词法分析器::添加警告(const char* 代码, std::int32_t 行号, std::int32_t 列号, const std::string& 说明) {
    警告列表.push_back(std::string(代码) + " 词法警告[行" + std::to_string(行号) + "列" +
                       std::to_string(列号) + "]: " + 说明);
    消息次序_.push_back(false);
}

void 词法分析器::添加错误(std::string 文本) {
    错误列表.push_back(std::move(文本));
    消息次序_.push_back(true);
}

std::vector<std::string> 词法分析器::全部消息() const {
    std::vector<std::string> 全部;
    全部.reserve(消息次序_.size());
    size_t 错 = 0, 警 = 0;
    for (const bool 是错误 : 消息次序_) {
        // The bounds checks skip any entry whose message is no longer in the public list it came
        // from.
        if (是错误 && 错 < 错误列表.size()) 全部.push_back(错误列表[错++]);
        else if (!是错误 && 警 < 警告列表.size()) 全部.push_back(警告列表[警++]);
    }
    return 全部;
}

// Stops on the line feed without consuming it, so the main loop still emits the 换行 token.
void 词法分析器::跳过行注释() {
    while (未结束() && 当前字符() != U'\n') 前进();
}

void 词法分析器::跳过多行注释() {
    const std::int32_t 起行 = 行, 起列 = 列;
    前进();
    前进();
    while (未结束()) {
        if (当前字符() == U'*' && 下一个字符() == U'/') {
            前进();
            前进();
            return;
        }
        前进();
    }
    // Still swallowed to the end, but no longer silently: the user sees why the rest vanished.
    添加警告("WX032", 起行, 起列, "多行注释未闭合,其后的源码均被忽略");
}

void 词法分析器::解析数字() {
    const std::uint64_t 起 = 位置;
    bool 有点 = false;
    while (未结束()) {
        char32_t c = 当前字符();
        if (是数字字符(c)) {
            前进同行(1);
        } else if (c == U'.' && !有点 && 下一个字符() != U'.') {
            有点 = true;
            前进同行(1);
        } else {
            break;
        }
    }
    添加令牌(令牌类型枚举::数字, 源码.substr(起, 位置 - 起));
}

void 词法分析器::解析字符串() {
    const std::int32_t 起行 = 行, 起列 = 列;
    前进();
    std::u32string 内容;
    bool 闭合 = false;
    while (未结束()) {
        char32_t c = 当前字符();
        if (c == U'"') {
            前进();
            闭合 = true;
            break;
        }
        if (c == U'\\') {
            前进();
            // A backslash as the last character is dropped, and the text counts as unclosed.
            if (!未结束()) break;
            char32_t x = 当前字符();
            前进();
            if (x == U'n') 内容.push_back(U'\n');
            else if (x == U't') 内容.push_back(U'\t');
            else 内容.push_back(x);  // \\ and \" give themselves, as does any other character
            continue;
        }
        内容.push_back(c);
        前进();
    }
    // The token is still added with whatever was read, so the parser sees a text rather than a
    // gap.
    if (!闭合) {
        添加错误("WX031 词法错误[行" + std::to_string(起行) + ":列" + std::to_string(起列) +
                 "]: 字符串未闭合,缺少结束引号");
    }
    添加令牌(令牌类型枚举::文本, std::move(内容));
}

void 词法分析器::解析符号() {
    const char32_t c = 当前字符();
    const char32_t n = 下一个字符();
    for (const auto& 项 : 双字符运算符) {
        if (项.首 == c && 项.次 == n) {
            // The two characters are on one line because a line feed is never a sign, so stepping
            // without line tracking is exact; at the end of the source 下一个字符 gives 0, which no
            // pair uses.
            前进同行(2);
            添加令牌(令牌类型枚举::运算符, std::u32string{c, n}, 项.码);
            return;
        }
    }
    if (词码枚举 码 = 单字符运算符码(c); 码 != 词码枚举::无) {
        前进同行(1);
        添加令牌(令牌类型枚举::运算符, std::u32string(1, c), 码);
        return;
    }
    if (词码枚举 码 = 界限符码(c); 码 != 词码枚举::无) {
        前进同行(1);
        添加令牌(令牌类型枚举::界限符, std::u32string(1, c), 码);
        return;
    }
    // The illegal character's position is 行 and 列 before the skip.
    添加警告("WX030", 行, 列,
             "遇到非法Unicode字符(码点" + std::to_string(static_cast<std::uint32_t>(c)) + "),已跳过");
    前进();
}

void 词法分析器::解析标识符() {
    const std::uint64_t 起 = 位置;
    std::uint64_t 止 = 位置;
    while (止 < 源码长度 && 是标识符字符(源码[止])) ++止;
    前进同行(止 - 起);
    const std::u32string_view 词(源码.data() + 起, 止 - 起);

    const 字典树节点* 节点 = ZQ字典树()->查找(词);
    if (!节点) {
        添加令牌(令牌类型枚举::标识符, std::u32string(词));
        return;
    }
    switch (节点->类型) {
        case 令牌类型枚举::关键字:
            // Both halves carry the same position, the one just past the combined word.
            if (节点->词码 == 词码枚举::否则如果) {
                // Written as one word, read as the two keywords the parser knows.
                添加令牌(令牌类型枚举::关键字, U"否则", 词码枚举::否则);
                添加令牌(令牌类型枚举::关键字, U"如果", 词码枚举::如果);
                return;
            }
            break;
        case 令牌类型枚举::AI关键字: {
            // An AI keyword may not be declared as a variable or constant name.
            for (auto 前 = 令牌列表.rbegin(); 前 != 令牌列表.rend(); ++前) {
                if (前->类型 == 令牌类型枚举::换行) continue;
                if (前->是关键字(词码枚举::变量) || 前->是关键字(词码枚举::常量)) {
                    添加错误("WX021 词法错误[行" + std::to_string(行) + "]: AI关键字\"" +
                             utf32转utf8(std::u32string(词)) + "\"不可用作自定义变量名或常量名");
                }
                break;
            }
            break;
        }
        default:
            break;
    }
    添加令牌(节点->类型, std::u32string(词), 节点->词码);
}

void 词法分析器::解析注解() {
    const std::int32_t 起行 = 行, 起列 = 列;
    const std::uint64_t 起 = 位置;
    前进同行(1);  // the at sign

    auto 取标识符串 = [this] {
        while (未结束() && 是标识符字符(当前字符())) 前进同行(1);
    };

    const std::uint64_t 首串起 = 位置;
    取标识符串();
    const std::uint64_t 首串长 = 位置 - 首串起;
    bool 是五行 = false;
    // A single five-element character after "@" is an annotation even without a middle dot; for
    // example "@金(x)" is kept as one token, but "@ab" with no dot is consumed and makes nothing.
    if (首串长 == 1) {
        char32_t e = 源码[首串起];
        是五行 = e == U'金' || e == U'木' || e == U'水' || e == U'火' || e == U'土';
    }
    if (当前字符() == 间隔号) {
        前进同行(1);
    } else if (!是五行) {
        return;  // not an annotation: nothing is made, and what was read stays consumed
    }
    取标识符串();

    // The argument parentheses may span lines and nest, so this loop steps with 前进 and counts
    // depth; an unclosed one swallows the rest of the source.
    if (当前字符() == U'(') {
        const std::int32_t 括行 = 行, 括列 = 列;
        前进();
        int 深度 = 1;
        while (未结束() && 深度 > 0) {
            char32_t c = 当前字符();
            if (c == U'(') ++深度;
            else if (c == U')') --深度;
            前进();
        }
        if (深度 > 0) 添加警告("WX033", 括行, 括列, "注解括号未闭合,其后的源码均被并入注解");
    }
    // Pushed directly rather than through 添加令牌, so the token keeps its start position and the raw
    // source text from "@" through the closing parenthesis.
    令牌列表.push_back(令牌{令牌类型枚举::注解, 源码.substr(起, 位置 - 起), 起行, 起列, 词码枚举::无});
}
