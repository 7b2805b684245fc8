/*
 * Answers small questions over the editor's text about lines, strings, indents, brackets and the
 * caret's block. Positions are clamped into the text first, and lines are found by scanning to the
 * previous or next line end, so every rule counts paragraphs.
 */
#include "ide/editor/编辑规则.h"
#include <algorithm>
#include <iterator>

namespace {

size_t 规则_夹(宽视图 文本, int64_t 位置) { return size_t(std::clamp<int64_t>(位置, 0, int64_t(文本.size()))); }

// Steps back until the unit before is a line end; a position on the first line gives 0.
size_t 规则_行首(宽视图 文本, size_t 位置) {
    while (位置 > 0 && !是行尾(文本[位置 - 1])) --位置;
    return 位置;
}

bool 规则_含(宽视图 行, std::u16string_view 词) {
    for (size_t i = 0; i + 词.size() <= 行.size(); ++i)
        if (宽处等于(行, i, 词)) return true;
    return false;
}

}  // namespace

int32_t 所在行(宽视图 文本, int64_t 位置) {
    const size_t 止 = 规则_夹(文本, 位置);
    return int32_t(std::count_if(文本.begin(), 文本.begin() + std::ptrdiff_t(止), 是行尾));
}

int64_t 行首位置(宽视图 文本, int32_t 行) {
    if (行 < 0) return -1;
    size_t 位 = 0;
    for (int32_t i = 0; i < 行; ++i) {
        位 = 找行尾(文本, 位);
        // When 找行尾 reaches the text's end there is no further line, so the answer is -1.
        if (位 >= 文本.size()) return -1;
        ++位;
    }
    return int64_t(位);
}

bool 逗号在字符串内(宽视图 文本, int64_t 光标) {
    const size_t 止 = 规则_夹(文本, 光标);
    const size_t 起 = 规则_行首(文本, 止);
    // The line as a 2048-unit buffer holds it: its first 2047 characters.
    const size_t 可见 = std::min(止, 起 + 2047);
    int 引号 = 0;
    // The line's first unit never counts as escaped, since no backslash can precede it on this
    // line.
    for (size_t i = 起; i < 可见; ++i)
        if (文本[i] == u'"' && !(i > 起 && 文本[i - 1] == u'\\')) ++引号;
    return 引号 % 2 == 1;
}

bool 字符改变文本(uint32_t 字符) {
    // 0x7F, Ctrl+Backspace, passes the 0x20 test; other control characters do not change the text.
    return 字符 >= 0x20 || 字符 == u'\b' || 字符 == u'\t' || 字符 == u'\r';
}

bool 按键改变文本(uint32_t 虚键, bool 控制, bool 上档) {
    constexpr uint32_t 删除键 = 0x2E, 插入键 = 0x2D;
    if (虚键 == 删除键) return true;
    if (控制 && (虚键 == 'X' || 虚键 == 'V')) return true;
    return 上档 && 虚键 == 插入键;
}

宽字符串 自动缩进文本(宽视图 文本, int64_t 光标) {
    const size_t 本行首 = 规则_行首(文本, 规则_夹(文本, 光标));
    if (本行首 == 0) return {};
    const size_t 上行尾 = 本行首 - 1;
    const size_t 上行首 = 规则_行首(文本, 上行尾);
    if (上行首 == 上行尾) return {};
    size_t i = 上行首;
    while (i < 上行尾 && 是空白(文本[i])) ++i;
    宽字符串 缩进(文本.substr(上行首, i - 上行首));
    // Only the last unit counts, so a line ending in "{" followed by a blank gets no extra indent.
    if (文本[上行尾 - 1] == u'{') 缩进.append(4, 宽字符(u' '));
    return 缩进;
}

int64_t 匹配括号位置(宽视图 文本, int64_t 光标) {
    const size_t 位 = 规则_夹(文本, 光标);
    if (位 == 0) return -1;
    const 宽字符 c = 文本[位 - 1];
    static constexpr char16_t 开[] = u"([{", 闭[] = u")]}";
    for (int k = 0; k < 3; ++k) {
        if (c == 开[k]) {
            int 深 = 1;
            // Counts nested brackets of this kind: for "(a(b))" with the caret at 1, depth is 2 at
            // index 2, 1 at 4 and 0 at 5, giving 5.
            for (size_t i = 位; i < 文本.size(); ++i) {
                if (文本[i] == 开[k]) ++深;
                else if (文本[i] == 闭[k] && --深 == 0) return int64_t(i);
            }
            return -1;
        }
        if (c == 闭[k]) {
            int 深 = 1;
            for (size_t i = 位 - 1; i-- > 0;) {
                if (文本[i] == 闭[k]) ++深;
                else if (文本[i] == 开[k] && --深 == 0) return int64_t(i);
            }
            return -1;
        }
    }
    return -1;
}

bool 行范围(宽视图 文本, int32_t 行号, int64_t& 起点, int64_t& 终点) {
    if (行号 < 1) return false;
    const int64_t 起 = 行首位置(文本, 行号 - 1);
    if (起 < 0) return false;
    起点 = 起;
    终点 = int64_t(找行尾(文本, size_t(起)));
    return true;
}

光标上下文 计算光标上下文(宽视图 文本, int64_t 光标) {
    光标上下文 结果;
    const size_t 位 = 规则_夹(文本, 光标);
    // The caret on the empty line after the text's last line end stands on no line.
    if (位 == 文本.size() && 位 > 0 && 是行尾(文本[位 - 1])) return 结果;
    if (文本.empty()) return 结果;
    static constexpr std::u16string_view 板块词[] = {u"金板块", u"木板块", u"水板块", u"火板块", u"土板块"};
    static constexpr std::u16string_view 上下文词[] = {u"阳层", u"阴层", u"测试"};
    bool 有上下文 = false;
    size_t 行尾 = 找行尾(文本, 位);
    size_t 行首 = 规则_行首(文本, 位);
    while (true) {
        const 宽视图 行 = 文本.substr(行首, 行尾 - 行首);
        for (std::u16string_view 词 : 板块词)
            if (规则_含(行, 词)) {
                // The nearest block line ends the search, so context lines above it are never
                // seen.
                结果.板块 = 宽字符串转utf8(宽词(词));
                return 结果;
            }
        // Only the nearest context line is kept, and it must carry a "{" somewhere on the same
        // line.
        if (!有上下文 && 规则_含(行, u"{"))
            for (std::u16string_view 词 : 上下文词)
                if (规则_含(行, 词)) {
                    结果.上下文 = 宽字符串转utf8(宽词(词));
                    有上下文 = true;
                    break;
                }
        // Reaching the first line without a block line leaves 板块 at its default, while any context
        // found stays.
        if (行首 == 0) break;
        行尾 = 行首 - 1;
        行首 = 规则_行首(文本, 行尾);
    }
    return 结果;
}
