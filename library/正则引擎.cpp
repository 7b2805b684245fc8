// The pattern is parsed into a small tree, the tree is flattened into instructions for the
// backtracking machine, and counted repetitions of anything bigger than one byte are unrolled.
// Repetition follows ECMAScript: each iteration first forgets the groups inside it, and an optional
// iteration that consumed nothing fails (so (a*)* ends). Lookahead is atomic: once its body has
// matched, the choices left inside it are dropped, but the captures it made can still be undone.
#include "library/正则引擎.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {

using 码 = 正则匹配器::操作码;

// Marks an unbounded maximum for *, + and {n,}. 读数 clamps written counts to this value, so
// {5,99999999999} ends up the same as {5,}.
constexpr int32_t 无上限 = INT32_MAX;
constexpr int 嵌套上限 = 200;  // group depth; the parser and the code generator recurse on it

// Node kinds of the parse tree that 生成 turns into instructions. 空 never comes from the parser; an
// empty sequence stands for the empty pattern instead.
enum class 节点种 : uint8_t { 空, 字节, 类, 序列, 选择, 组, 前瞻, 重复, 行首, 行尾, 词界, 非词界, 回引 };

// A node owns its children by value. The meaning of a, b and 真值 depends on 种, as the field
// comments say. 生成, 生成重复 and 可空 read the tree once and discard it.
struct 正则节点 {
    节点种 种 = 节点种::空;
    bool 真值 = false;        // 重复: greedy; 前瞻: negative
    int32_t a = 0, b = 0;     // 字节: byte; 类: class; 组, 回引: group; 重复: least, most
    int32_t 组起 = 0, 组止 = 0;  // 重复: the groups inside, [组起, 组止)
    std::vector<正则节点> 子;
};

// Entries of the backtracking stack.
enum 回溯种 : int32_t { 选择项, 复原组位, 复原寄存器, 重复回溯, 前瞻标记 };

// Only ASCII letters, digits and underscore count as word bytes. Every byte of 0x80 or above,
// which includes each byte of a multi-byte UTF-8 character, is a non-word byte for \w, \W, \b and
// \B.
bool 词字节(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The -1 result is what makes 字符转义 reject a non-hex digit.
int 十六进制值(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string 编码UTF8(uint32_t u) {
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

}  // namespace

// A one-shot parser and code generator that writes straight into a matcher's program, class table,
// group count and register count through friendship. The matcher's constructor is its only user.
class 正则编译器 {
public:
    正则编译器(正则匹配器& 目标, std::string_view 模式) : 目(目标), 模(模式) {}

    // The order matters. The back-reference check runs after the whole pattern is parsed, so a
    // reference to a group that opens later, as in \1(a), is accepted. 完成 is emitted last, so 程序_
    // is never empty when its first instruction is examined.
    void 编译() {
        正则节点 根 = 解析选择(0);
        // 解析选择 consumes every '|', and 解析序列 stops only at '|' or ')'. So anything left here is a
        // ')' with no matching '('.
        if (!尽()) 错("unmatched )");
        if (最大回引 > 目.组数_) 错("back-reference to a missing group");
        生成(根);
        发({码::完成});
        // If the first instruction is a byte test, every successful run starts with that byte,
        // which lets 查找 skip ahead with memchr. Example: "ab|c" starts with 分支 and gets no hint.
        const 正则匹配器::指令& 首 = 目.程序_[0];
        if (首.码 == 码::字节) 目.首字节_ = 首.a;
        // 行首 succeeds only at offset 0, so a pattern that starts with it can only match at the
        // start of the text.
        目.锚定开头_ = 首.码 == 码::行首;
    }

private:
    // A class atom: one byte value (or a code point from \u), or a whole set from \d, \w ...
    struct 类原子 {
        int32_t 值 = 0;
        bool 是集 = false;
        std::bitset<256> 集;
    };

    // The exception leaves the matcher's constructor, so a pattern that fails to compile yields no
    // matcher.
    [[noreturn]] static void 错(const char* 说明) { throw 正则错误(说明); }
    bool 尽() const { return 位 >= 模.size(); }
    // Precondition: !尽().
    unsigned char 看() const { return static_cast<unsigned char>(模[位]); }
    bool 下个是(char c) const { return !尽() && 模[位] == c; }

    // The expression c | 0x20 folds the letter to lower case: d gives digits, w gives word bytes,
    // and anything else gives whitespace. This is always \s, since only dDwWsS reach this
    // function. An upper-case letter complements the set over all 256 bytes, so \D also matches
    // every byte of 0x80 and above.
    static std::bitset<256> 转义集(char c) {
        std::bitset<256> 集;
        switch (c | 0x20) {
            case 'd': for (int i = '0'; i <= '9'; ++i) 集.set(i); break;
            case 'w': for (int i = 0; i < 256; ++i) if (词字节(static_cast<unsigned char>(i))) 集.set(i); break;
            default: for (char s : std::string_view(" \t\n\v\f\r")) 集.set(static_cast<unsigned char>(s)); break;
        }
        return (c >= 'A' && c <= 'Z') ? ~集 : 集;
    }
    static bool 是集转义(char c) { return std::string_view("dDwWsS").find(c) != std::string_view::npos; }

    // Sets are appended without any search for duplicates. The returned index is what 类 and 简单重复
    // instructions carry in a.
    int32_t 登记类(const std::bitset<256>& 集) {
        目.类表_.push_back(集);
        return static_cast<int32_t>(目.类表_.size() - 1);
    }
    正则节点 类节点(const std::bitset<256>& 集) {
        正则节点 n;
        n.种 = 节点种::类;
        n.a = 登记类(集);
        return n;
    }

    // The escape after a backslash that stands for one character: control letters, \cX, \xHH,
    // \uHHHH, and any other character for itself.
    int32_t 字符转义(char c) {
        switch (c) {
            case 't': return 9;
            case 'n': return 10;
            case 'v': return 11;
            case 'f': return 12;
            case 'r': return 13;
            case 'c':
                // 看() | 0x20 lower-cases a letter, so only A–Z and a–z are accepted after \c.
                if (尽() || !((看() | 0x20) >= 'a' && (看() | 0x20) <= 'z')) 错("bad \\c escape");
                return 模[位++] % 32;
            case 'x':
            case 'u': {
                int 位数 = c == 'x' ? 2 : 4;
                int32_t 值 = 0;
                for (int i = 0; i < 位数; ++i) {
                    int h = 尽() ? -1 : 十六进制值(模[位]);
                    if (h < 0) 错("bad hexadecimal escape");
                    值 = 值 * 16 + h;
                    ++位;
                }
                return 值;
            }
            default: return static_cast<unsigned char>(c);
        }
    }

    // At least one digit is required, so "a{,3}" is rejected. Clamping inside the loop keeps n
    // from overflowing on long digit runs.
    int32_t 读数() {
        if (尽() || 看() < '0' || 看() > '9') 错("bad repetition count");
        int64_t n = 0;
        while (!尽() && 看() >= '0' && 看() <= '9') n = std::min<int64_t>(n * 10 + (模[位++] - '0'), 无上限);
        return static_cast<int32_t>(n);
    }

    // Depth grows by one per group, lookahead or (?:...). So more than 200 levels of nesting throw
    // before the recursion here, or later in 生成 and 可空, gets deep. Empty alternatives are allowed:
    // "a|" has an empty second branch that matches the empty text.
    正则节点 解析选择(int 深) {
        if (深 > 嵌套上限) 错("pattern nested too deeply");
        正则节点 首 = 解析序列(深);
        if (!下个是('|')) return 首;
        正则节点 选;
        选.种 = 节点种::选择;
        选.子.push_back(std::move(首));
        while (下个是('|')) {
            ++位;
            选.子.push_back(解析序列(深));
        }
        return 选;
    }

    // A single item is returned unwrapped, so a quantifier or 可空 sees its real kind. An empty
    // sequence stays a 序列 with no children: it generates nothing and 可空 reports it nullable.
    正则节点 解析序列(int 深) {
        正则节点 序;
        序.种 = 节点种::序列;
        while (!尽() && 看() != '|' && 看() != ')') 解析项(序.子, 深);
        if (序.子.size() == 1) return std::move(序.子[0]);
        return 序;
    }

    // 组前 is the group count before the atom is read. The groups opened inside the atom are
    // therefore the ones numbered after it, and 生成重复 clears them at each iteration.
    void 解析项(std::vector<正则节点>& 出, int 深) {
        int 组前 = 目.组数_;
        bool 可重复 = true;
        正则节点 原;
        switch (看()) {
            // Anchors and \b or \B set 可重复 to false, so a quantifier after them is an error rather
            // than a loop.
            case '^': ++位; 原.种 = 节点种::行首; 可重复 = false; break;
            case '$': ++位; 原.种 = 节点种::行尾; 可重复 = false; break;
            case '(': 原 = 解析组(深); break;
            // The dot matches one byte, not one character, so a three-byte UTF-8 character takes
            // three dots. Only \n and \r are excluded.
            case '.': {
                ++位;
                std::bitset<256> 集;
                集.set();
                集.reset('\n');
                集.reset('\r');
                原 = 类节点(集);
                break;
            }
            case '[': 原 = 解析方括号(); break;
            case '\\':
                // Only \b and \B become assertions here. Inside brackets, 读类原子 reads \b as
                // backspace.
                if (位 + 1 < 模.size() && (模[位 + 1] == 'b' || 模[位 + 1] == 'B')) {
                    原.种 = 模[位 + 1] == 'b' ? 节点种::词界 : 节点种::非词界;
                    位 += 2;
                    可重复 = false;
                } else {
                    原 = 解析转义();
                }
                break;
            // A quantifier with nothing before it, as in "*a", "a|*" or "(*)", is an error.
            case '*': case '+': case '?': case '{': 错("nothing to repeat");
            default: 原.种 = 节点种::字节; 原.a = 看(); ++位; break;
        }
        if (尽() || std::string_view("*+?{").find(模[位]) == std::string_view::npos) {
            出.push_back(std::move(原));
            return;
        }
        if (!可重复) 错("an assertion cannot be repeated");
        正则节点 重;
        重.种 = 节点种::重复;
        重.真值 = true;
        // A '{' that is not a well-formed count is an error, not a literal. Example: "a{x}" throws
        // "bad repetition count", and "a{2" throws "bad repetition".
        switch (模[位++]) {
            case '*': 重.a = 0; 重.b = 无上限; break;
            case '+': 重.a = 1; 重.b = 无上限; break;
            case '?': 重.a = 0; 重.b = 1; break;
            default:
                重.a = 读数();
                重.b = 重.a;
                if (下个是(',')) {
                    ++位;
                    重.b = 下个是('}') ? 无上限 : 读数();
                }
                if (!下个是('}')) 错("bad repetition");
                ++位;
                if (重.b < 重.a) 错("repetition range out of order");
        }
        // A trailing '?' makes the repetition lazy.
        if (下个是('?')) {
            ++位;
            重.真值 = false;
        }
        // A second quantifier directly after the first, as in "a**" or "a+?+", is rejected.
        if (!尽() && std::string_view("*+?{").find(模[位]) != std::string_view::npos) 错("nothing to repeat");
        // Group numbers start at 1. Example: in "(a(b))*" with no earlier groups, 组前 is 0 and 组数_
        // becomes 2, giving the range [1, 3), which covers groups 1 and 2.
        重.组起 = 组前 + 1;
        重.组止 = 目.组数_ + 1;
        重.子.push_back(std::move(原));
        出.push_back(std::move(重));
    }

    // "(?:" returns the inner tree itself, and "(?=" and "(?!" wrap it in a lookahead. Any other
    // character after "(?" is an error. A capturing group takes its number at its '(' before its
    // body is parsed, so groups are numbered by the order of their opening parentheses.
    正则节点 解析组(int 深) {
        ++位;  // (
        正则节点 n;
        if (下个是('?')) {
            if (位 + 1 >= 模.size()) 错("bad group");
            char 种 = 模[位 + 1];
            位 += 2;
            if (种 == ':') {
                n = 解析选择(深 + 1);
            } else if (种 == '=' || 种 == '!') {
                n.种 = 节点种::前瞻;
                n.真值 = 种 == '!';
                n.子.push_back(解析选择(深 + 1));
            } else {
                错("bad group");
            }
        } else {
            n.种 = 节点种::组;
            n.a = ++目.组数_;
            n.子.push_back(解析选择(深 + 1));
        }
        if (!下个是(')')) 错("missing )");
        ++位;
        return n;
    }

    // The backslash is at 位 on entry. On return, 位 is past the whole escape.
    正则节点 解析转义() {
        ++位;  // backslash
        if (尽()) 错("pattern ends in a backslash");
        char c = 模[位++];
        if (是集转义(c)) return 类节点(转义集(c));
        // 读数 takes every following digit. So "(a)\12" is a reference to group 12, which 编译 then
        // rejects, and not \1 followed by the byte '2'.
        if (c >= '1' && c <= '9') {
            --位;
            正则节点 n;
            n.种 = 节点种::回引;
            n.a = 读数();
            最大回引 = std::max(最大回引, n.a);
            return n;
        }
        // \0 alone is the NUL byte. \0 followed by a digit is rejected.
        if (c == '0' && !尽() && 看() >= '0' && 看() <= '9') 错("bad \\0 escape");
        int32_t 值 = c == '0' ? 0 : 字符转义(c);
        if (值 < 0x100) {
            正则节点 n;
            n.种 = 节点种::字节;
            n.a = 值;
            return n;
        }
        // A \u escape beyond one byte stands for its UTF-8 bytes, taken as one atom.
        正则节点 序;
        序.种 = 节点种::序列;
        for (char b : 编码UTF8(static_cast<uint32_t>(值))) {
            正则节点 n;
            n.种 = 节点种::字节;
            n.a = static_cast<unsigned char>(b);
            序.子.push_back(n);
        }
        return 序;
    }

    // The caller guarantees that 位 is not at the end. A \0 leaves 值 at its default 0, and \b
    // inside a class is backspace.
    类原子 读类原子() {
        类原子 原;
        char c = 模[位++];
        if (c != '\\') {
            原.值 = static_cast<unsigned char>(c);
            return 原;
        }
        if (尽()) 错("pattern ends in a backslash");
        c = 模[位++];
        if (是集转义(c)) {
            原.是集 = true;
            原.集 = 转义集(c);
        } else if (c == 'b') {
            原.值 = 8;
        } else if (c == '0') {
            if (!尽() && 看() >= '0' && 看() <= '9') 错("bad \\0 escape");
        } else if (c >= '1' && c <= '9') {
            错("back-reference in a class");
        } else {
            原.值 = 字符转义(c);
        }
        return 原;
    }

    static void 加入(std::bitset<256>& 集, const 类原子& 原) {
        if (原.是集) {
            集 |= 原.集;
        } else if (原.值 < 0x100) {
            集.set(static_cast<size_t>(原.值));
        } else {
            for (char b : 编码UTF8(static_cast<uint32_t>(原.值))) 集.set(static_cast<unsigned char>(b));
        }
    }

    // The test for ']' comes before any atom is read. So "[]" is an empty class that matches
    // nothing, and "[^]" matches any byte. A '-' at either end is a literal: "[a-]" and "[-a]"
    // both hold 'a' and '-'.
    正则节点 解析方括号() {
        ++位;  // [
        bool 取反 = 下个是('^');
        if (取反) ++位;
        std::bitset<256> 集;
        for (;;) {
            if (尽()) 错("missing ]");
            if (看() == ']') break;
            类原子 左 = 读类原子();
            if (下个是('-') && 位 + 1 < 模.size() && 模[位 + 1] != ']') {
                ++位;
                类原子 右 = 读类原子();
                if (左.是集 || 右.是集) 错("a class escape cannot bound a range");
                if (左.值 > 右.值) 错("range out of order");
                // The order check comes first, and this bound keeps the loop below to at most 256
                // bits.
                if (右.值 > 0xFF) 错("range beyond one byte");
                for (int32_t i = 左.值; i <= 右.值; ++i) 集.set(static_cast<size_t>(i));
            } else {
                加入(集, 左);
            }
        }
        ++位;  // ]
        // Negation covers all 256 bytes, so [^a] also matches each byte of a multi-byte character.
        return 类节点(取反 ? ~集 : 集);
    }

    // Code generation.

    int32_t 发(正则匹配器::指令 令) {
        if (目.程序_.size() >= 正则匹配器::程序上限) 错("pattern too large");
        目.程序_.push_back(令);
        return static_cast<int32_t>(目.程序_.size() - 1);
    }
    int32_t 下址() const { return static_cast<int32_t>(目.程序_.size()); }

    // Reports whether a node can match the empty text. It treats assertions, lookaheads and
    // back-references as possibly empty, which is the cautious answer. 生成重复 uses it to decide
    // whether an optional iteration needs a progress check.
    static bool 可空(const 正则节点& n) {
        switch (n.种) {
            case 节点种::字节: case 节点种::类: return false;
            case 节点种::序列: return std::all_of(n.子.begin(), n.子.end(), 可空);
            case 节点种::选择: return std::any_of(n.子.begin(), n.子.end(), 可空);
            case 节点种::组: return 可空(n.子[0]);
            case 节点种::重复: return n.a == 0 || 可空(n.子[0]);
            default: return true;  // assertions, lookahead, empty, back-references
        }
    }

    void 生成(const 正则节点& n) {
        switch (n.种) {
            case 节点种::空: break;
            case 节点种::字节: 发({码::字节, false, n.a}); break;
            case 节点种::类: 发({码::类, false, n.a}); break;
            case 节点种::序列:
                for (const 正则节点& c : n.子) 生成(c);
                break;
            // Worked layout for "a|b|c": 0 分支(1,3), 1 字节a, 2 跳转, 3 分支(4,6), 4 字节b, 5 跳转, 6 字节c.
            // The jumps at 2 and 5 are then patched to 7. Each 分支 tries its own alternative first
            // and records the start of the next one.
            case 节点种::选择: {
                std::vector<int32_t> 跳转点;
                for (size_t i = 0; i + 1 < n.子.size(); ++i) {
                    int32_t 分 = 发({码::分支});
                    目.程序_[分].a = 分 + 1;
                    生成(n.子[i]);
                    跳转点.push_back(发({码::跳转}));
                    目.程序_[分].b = 下址();
                }
                生成(n.子.back());
                for (int32_t j : 跳转点) 目.程序_[j].a = 下址();
                break;
            }
            case 节点种::组:
                // Group n keeps its start in slot 2n and its end in slot 2n+1. Slots 0 and 1
                // belong to the whole match.
                发({码::存位, false, 2 * n.a});
                生成(n.子[0]);
                发({码::存位, false, 2 * n.a + 1});
                break;
            // The 前瞻 instruction's a is patched to the address after 前瞻完, where matching resumes
            // once the lookahead has been decided.
            case 节点种::前瞻: {
                int32_t 头 = 发({码::前瞻, n.真值});
                生成(n.子[0]);
                发({码::前瞻完});
                目.程序_[头].a = 下址();
                break;
            }
            case 节点种::行首: 发({码::行首}); break;
            case 节点种::行尾: 发({码::行尾}); break;
            case 节点种::词界: 发({码::词界}); break;
            case 节点种::非词界: 发({码::非词界}); break;
            case 节点种::回引: 发({码::回引, false, n.a}); break;
            case 节点种::重复: 生成重复(n); break;
        }
    }

    void 生成重复(const 正则节点& n) {
        const int32_t 最少 = n.a, 最多 = n.b;
        const 正则节点& 体 = n.子[0];
        // {0} emits nothing. Its groups are still counted by the parser, but they always report
        // -1.
        if (最多 == 0) return;
        // A single byte or class becomes one 简单重复 instruction with the class in a, the minimum in
        // b and the maximum in c. A lone byte gets a one-bit class of its own. Such a body holds
        // no groups, so no clearing is needed.
        if (体.种 == 节点种::字节 || 体.种 == 节点种::类) {
            int32_t 类 = 体.a;
            if (体.种 == 节点种::字节) {
                std::bitset<256> 集;
                集.set(static_cast<size_t>(体.a));
                类 = 登记类(集);
            }
            发({码::简单重复, n.真值, 类, 最少, 最多});
            return;
        }
        // Unrolling emits at least one instruction per copy, so the program cap bounds the loops;
        // an empty body would not, hence the explicit test.
        const int64_t 可选次 = 最多 == 无上限 ? 1 : int64_t{最多} - 最少;
        // Example: (ab){2000000} throws here, before anything is emitted, because 2000000 exceeds
        // the cap of 2^20 instructions.
        if (最少 >= static_cast<int64_t>(正则匹配器::程序上限) || 可选次 >= static_cast<int64_t>(正则匹配器::程序上限))
            错("pattern too large");
        // 清组 covers both slots of every inner group. For "(a(b))*" that is slots [2, 6).
        const bool 有组 = n.组止 > n.组起;
        auto 一遍 = [&] {
            if (有组) 发({码::清组, false, 2 * n.组起, 2 * n.组止});
            生成(体);
        };
        for (int32_t i = 0; i < 最少; ++i) 一遍();
        if (最多 == 最少) return;
        // Each nullable repetition body gets its own register index in 寄存器_. A non-nullable body
        // always consumes input, so it needs no register.
        const int32_t 寄存器 = 可空(体) ? 目.寄存器数_++ : -1;
        // The layout of an optional copy is 分支, then 记位 r, then the body, then 查进 r. 查进 fails when
        // the position has not moved since 记位, so an iteration that consumed nothing is abandoned.
        auto 可选一遍 = [&] {
            int32_t 分 = 发({码::分支});
            if (寄存器 >= 0) 发({码::记位, false, 寄存器});
            一遍();
            if (寄存器 >= 0) 发({码::查进, false, 寄存器});
            return 分;
        };
        std::vector<int32_t> 分支点;
        if (最多 == 无上限) {
            int32_t 分 = 可选一遍();
            发({码::跳转, false, 分});
            分支点.push_back(分);
        } else {
            // The bounded copies are chained. Declining one copy leaves the whole repetition, so
            // the copies after it are never tried.
            for (int64_t i = 0; i < 可选次; ++i) 分支点.push_back(可选一遍());
        }
        // Each optional copy either runs its body (the next instruction) or leaves the repetition.
        const int32_t 出口 = 下址();
        for (int32_t 分 : 分支点) {
            // A greedy repetition enters the body first and keeps the exit as its fallback. A lazy
            // one tries the exit first.
            目.程序_[分].a = n.真值 ? 分 + 1 : 出口;
            目.程序_[分].b = n.真值 ? 出口 : 分 + 1;
        }
    }

    // The matcher being filled in.
    正则匹配器& 目;
    std::string_view 模;
    // The parse offset into 模. It only moves forward.
    size_t 位 = 0;
    // The highest back-reference number seen, which 编译 checks against the final group count.
    int32_t 最大回引 = 0;
};

// Compiles at once, so any syntax or size error leaves the constructor as 正则错误.
正则匹配器::正则匹配器(std::string_view 模式, uint64_t 步数上限, size_t 栈上限)
    : 步数上限_(步数上限), 栈上限_(栈上限) {
    正则编译器(*this, 模式).编译();
}

// The stack cap is checked before every push, so a runaway pattern throws instead of using more
// memory.
void 正则匹配器::压栈(int32_t 种类, int32_t a, int64_t p, int64_t q) {
    if (栈_.size() >= 栈上限_) throw 正则错误("backtracking stack exhausted");
    栈_.push_back({种类, a, p, q});
}

// Every start from 起点 up to and including the text's length is tried, so an empty match at the
// very end is possible. When 起点 is past the end the loop never runs. An anchored pattern gives up
// as soon as the start is past 0.
bool 正则匹配器::查找(std::string_view 文本, size_t 起点, std::vector<int64_t>& 组位) {
    for (size_t 位 = 起点; 位 <= 文本.size(); ++位) {
        if (锚定开头_ && 位 > 0) return false;
        if (首字节_ >= 0) {
            // If the first byte of the pattern does not occur in the rest of the text, no later
            // start can match. Otherwise the search jumps straight to that byte, and the loop's
            // ++位 moves past it when the attempt fails.
            const void* 见 = std::memchr(文本.data() + 位, 首字节_, 文本.size() - 位);
            if (!见) return false;
            位 = static_cast<size_t>(static_cast<const char*>(见) - 文本.data());
        }
        if (运行(文本, 位, false, 组位)) return true;
    }
    return false;
}

// A single attempt anchored at 起点. 运行 rejects a run that reaches 完成 without consuming input and
// backtracks into later choices.
bool 正则匹配器::非空匹配于(std::string_view 文本, size_t 起点, std::vector<int64_t>& 组位) {
    return 起点 <= 文本.size() && 运行(文本, 起点, true, 组位);
}

// One attempt at one start. Captures, registers and the stack are reset for each attempt, but
// 已用步数_ is not. So all the searches made with one matcher draw on a single budget.
bool 正则匹配器::运行(std::string_view 文本, size_t 起点, bool 要非空, std::vector<int64_t>& 组位) {
    const auto* 字 = reinterpret_cast<const unsigned char*>(文本.data());
    const int64_t 长 = static_cast<int64_t>(文本.size());
    组位.assign(2 * (static_cast<size_t>(组数_) + 1), -1);
    寄存器_.assign(static_cast<size_t>(寄存器数_), -1);
    栈_.clear();
    // Work that grows with the number of groups counts against the budget too, so that a pattern
    // with very many groups cannot spend unbounded time on setting up each attempt.
    已用步数_ += 组位.size() + 寄存器_.size();
    int64_t 位 = static_cast<int64_t>(起点);
    int32_t pc = 0;

    // Undoes entries down to the next choice, which it resumes; false when nothing is left to try.
    auto 回溯 = [&]() -> bool {
        while (!栈_.empty()) {
            回溯项& 顶 = 栈_.back();
            switch (顶.种类) {
                case 选择项:
                    pc = 顶.a;
                    位 = 顶.p;
                    栈_.pop_back();
                    return true;
                case 复原组位: 组位[static_cast<size_t>(顶.a)] = 顶.p; break;
                case 复原寄存器: 寄存器_[static_cast<size_t>(顶.a)] = 顶.p; break;
                // Here p is the start of the run, q the count in use, and a the index of the 简单重复
                // instruction. Greedy example: a+ over "aaa" first takes 3. Backtracking yields 2
                // and keeps the entry, then yields 1, which equals the minimum, so the entry is
                // removed. A lazy entry grows by one byte until it reaches the maximum, or unwinds
                // when the next byte does not fit.
                case 重复回溯: {
                    const 指令& 令 = 程序_[static_cast<size_t>(顶.a)];
                    int64_t 次 = 顶.q;
                    if (令.真值) {
                        --次;  // give back one byte
                    } else if (顶.p + 次 < 长 && 类表_[static_cast<size_t>(令.a)].test(字[顶.p + 次])) {
                        ++次;  // take one more
                    } else {
                        break;
                    }
                    顶.q = 次;
                    位 = 顶.p + 次;
                    pc = 顶.a + 1;
                    if (令.真值 ? 次 <= 令.b : 次 >= 令.c) 栈_.pop_back();
                    return true;
                }
                // Reaching a marker by backtracking means the lookahead's body ran out of choices,
                // so the body failed. Entries above the marker have already been undone on the way
                // down.
                case 前瞻标记: {
                    const 指令& 头 = 程序_[static_cast<size_t>(顶.a)];
                    int64_t 回位 = 顶.p;
                    栈_.pop_back();
                    if (!头.真值) continue;  // a positive lookahead whose body failed
                    位 = 回位;               // a negative lookahead whose body failed: it holds
                    pc = 头.a;
                    return true;
                }
            }
            栈_.pop_back();
        }
        return false;
    };
    // Undoes a capture or register entry without resuming any choice. Other kinds of entry are
    // simply dropped by the caller.
    auto 撤销 = [&](const 回溯项& 项) {
        if (项.种类 == 复原组位) 组位[static_cast<size_t>(项.a)] = 项.p;
        else if (项.种类 == 复原寄存器) 寄存器_[static_cast<size_t>(项.a)] = 项.p;
    };

    for (;;) {
        // Each executed instruction costs one step, alongside the per-attempt and per-clear
        // charges.
        if (++已用步数_ > 步数上限_) throw 正则错误("step budget exhausted");
        const 指令& 令 = 程序_[static_cast<size_t>(pc)];
        bool 成 = true;
        switch (令.码) {
            case 操作码::字节:
                成 = 位 < 长 && 字[位] == 令.a;
                if (成) ++位, ++pc;
                break;
            case 操作码::类:
                成 = 位 < 长 && 类表_[static_cast<size_t>(令.a)].test(字[位]);
                if (成) ++位, ++pc;
                break;
            case 操作码::分支:
                // The alternative b is saved with the current position, and a is taken now.
                压栈(选择项, 令.b, 位);
                pc = 令.a;
                break;
            case 操作码::跳转: pc = 令.a; break;
            case 操作码::存位:
                // The old value is pushed first, so backtracking past this point restores the
                // earlier capture.
                压栈(复原组位, 令.a, 组位[static_cast<size_t>(令.a)]);
                组位[static_cast<size_t>(令.a)] = 位;
                ++pc;
                break;
            case 操作码::清组:
                // The whole range is charged against the budget. Only slots that are already set
                // are pushed, which keeps the stack smaller.
                已用步数_ += static_cast<uint64_t>(令.b - 令.a);
                for (int32_t s = 令.a; s < 令.b; ++s) {
                    if (组位[static_cast<size_t>(s)] < 0) continue;
                    压栈(复原组位, s, 组位[static_cast<size_t>(s)]);
                    组位[static_cast<size_t>(s)] = -1;
                }
                ++pc;
                break;
            case 操作码::记位:
                // The previous mark is saved, so backtracking out of an inner iteration restores
                // the outer iteration's mark.
                压栈(复原寄存器, 令.a, 寄存器_[static_cast<size_t>(令.a)]);
                寄存器_[static_cast<size_t>(令.a)] = 位;
                ++pc;
                break;
            case 操作码::查进:
                成 = 寄存器_[static_cast<size_t>(令.a)] != 位;
                ++pc;
                break;
            // There is no multiline mode. ^ holds only at offset 0, and $ holds only at the end of
            // the text, even after a final '\n'.
            case 操作码::行首: 成 = 位 == 0; ++pc; break;
            case 操作码::行尾: 成 = 位 == 长; ++pc; break;
            case 操作码::词界:
            case 操作码::非词界: {
                // Outside the text counts as a non-word byte, so \b holds at offset 0 when the
                // first byte is a word byte.
                bool 前 = 位 > 0 && 词字节(字[位 - 1]);
                bool 后 = 位 < 长 && 词字节(字[位]);
                成 = (前 != 后) == (令.码 == 操作码::词界);
                ++pc;
                break;
            }
            case 操作码::回引: {
                // A group that took no part (or has not closed yet) matches the empty text.
                int64_t 始 = 组位[2 * static_cast<size_t>(令.a)], 终 = 组位[2 * static_cast<size_t>(令.a) + 1];
                if (始 >= 0 && 终 >= 始) {
                    // The length test keeps memcmp inside the text. The comparison is byte for
                    // byte, with no case folding.
                    成 = 终 - 始 <= 长 - 位 && std::memcmp(字 + 始, 字 + 位, static_cast<size_t>(终 - 始)) == 0;
                    if (成) 位 += 终 - 始;
                }
                ++pc;
                break;
            }
            case 操作码::前瞻:
                // The marker records which 前瞻 instruction opened the lookahead and the position to
                // return to.
                压栈(前瞻标记, pc, 位);
                ++pc;
                break;
            case 操作码::前瞻完: {
                size_t 标 = 栈_.size();
                // The nearest marker belongs to the innermost open lookahead. Nested lookaheads
                // that already finished have removed their own markers.
                while (栈_[--标].种类 != 前瞻标记) {}
                const 指令& 头 = 程序_[static_cast<size_t>(栈_[标].a)];
                if (头.真值) {
                    // The body of a negative lookahead matched: undo it, and the lookahead fails.
                    while (栈_.size() > 标) {
                        撤销(栈_.back());
                        栈_.pop_back();
                    }
                    成 = false;
                    break;
                }
                // Keep only the undo entries of the body, so that later backtracking still
                // restores its captures, but never re-enters it.
                位 = 栈_[标].p;
                pc = 头.a;
                // Writing from 标 overwrites the marker, so a later 回溯 never sees it and cannot
                // re-decide this lookahead.
                size_t 写 = 标;
                for (size_t i = 标 + 1; i < 栈_.size(); ++i)
                    if (栈_[i].种类 == 复原组位 || 栈_[i].种类 == 复原寄存器) 栈_[写++] = 栈_[i];
                栈_.resize(写);
                break;
            }
            case 操作码::简单重复: {
                // A greedy repetition counts up to the maximum in c, and a lazy one only up to the
                // minimum in b. Both are limited by the bytes left. Example: greedy [0-9]{2,4} at
                // the start of "12345" gives min(4, 5) = 4 matches, and since 4 > 2 it pushes an
                // entry from which 3 and then 2 can be retried.
                const std::bitset<256>& 集 = 类表_[static_cast<size_t>(令.a)];
                const int64_t 限 = std::min<int64_t>(令.真值 ? 令.c : 令.b, 长 - 位);
                int64_t 次 = 0;
                while (次 < 限 && 集.test(字[位 + 次])) ++次;
                成 = 次 >= 令.b;
                if (!成) break;
                // An entry is pushed only when another count is possible. So a{3} and a greedy run
                // stopped at its minimum leave nothing on the stack.
                if (令.真值 ? 次 > 令.b : 次 < 令.c) 压栈(重复回溯, pc, 位, 次);
                位 += 次;
                ++pc;
                break;
            }
            case 操作码::完成:
                // A non-empty match was required but this path consumed nothing, so it is treated
                // as a failure and backtracks.
                if (要非空 && 位 == static_cast<int64_t>(起点)) {
                    成 = false;
                    break;
                }
                // Slot 0 records the start of this attempt, which 查找 may have moved past the 起点 it
                // was given.
                组位[0] = static_cast<int64_t>(起点);
                组位[1] = 位;
                return true;
        }
        if (!成 && !回溯()) return false;
    }
}
