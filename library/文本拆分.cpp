// Text builtins that split, trim and replace, with the operations the bytecode VM shares. The
// interpreter's builtins insist on texts where the shared operations take any value's display text.
#include <string_view>
#include "library/文本.h"
#include "library/值判断.h"

namespace {

using 视图 = std::u32string_view;

值 新列表(值列表 元素) { return 值::从列表(std::make_shared<值列表>(std::move(元素))); }

bool 是空格或制表(char32_t c) { return c == U' ' || c == U'\t'; }
bool 是空白或换行(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

template <class 判定>
视图 修剪(视图 s, 判定 可去) {
    size_t 起 = 0, 止 = s.size();
    while (起 < 止 && 可去(s[起])) ++起;
    while (止 > 起 && 可去(s[止 - 1])) --止;
    return s.substr(起, 止 - 起);
}

值 文本元素(视图 s) { return 值(std::u32string(s)); }

// Every field between separators, the leading and trailing empty ones included.
值列表 分割(视图 s, 视图 分隔) {
    值列表 结果;
    if (分隔.empty()) {
        结果.push_back(文本元素(s));
        return 结果;
    }
    size_t 位 = 0;
    for (size_t 处; (处 = s.find(分隔, 位)) != 视图::npos; 位 = 处 + 分隔.size())
        结果.push_back(文本元素(s.substr(位, 处 - 位)));
    结果.push_back(文本元素(s.substr(位)));
    return 结果;
}

// Non-empty lines; a carriage return stays part of its line.
值列表 按行(视图 s) {
    值列表 结果;
    size_t 位 = 0;
    while (位 < s.size()) {
        size_t 处 = s.find(U'\n', 位);
        if (处 == 视图::npos) {
            结果.push_back(文本元素(s.substr(位)));
            break;
        }
        if (处 > 位) 结果.push_back(文本元素(s.substr(位, 处 - 位)));
        位 = 处 + 1;
    }
    return 结果;
}

// Non-overlapping occurrences, left to right; the inserted text is never searched again.
std::u32string 全部替换(视图 s, 视图 旧, 视图 新) {
    if (旧.empty()) return std::u32string(s);
    std::u32string 结果;
    结果.reserve(s.size());
    size_t 位 = 0;
    for (size_t 处; (处 = s.find(旧, 位)) != 视图::npos; 位 = 处 + 旧.size()) {
        结果.append(s.substr(位, 处 - 位));
        结果.append(新);
    }
    结果.append(s.substr(位));
    return 结果;
}

}  // namespace

值 扩展_文本分割(const 值列表& 参数) {
    if (参数.size() < 2) return 新列表({});
    std::u32string 暂存甲, 暂存乙;
    return 新列表(分割(显示文本(参数[0], 暂存甲), 显示文本(参数[1], 暂存乙)));
}

值 内置_文本分割(解释器&, 值列表& 参数) { return 扩展_文本分割(参数); }

值 扩展_文本分割净字段(const 值列表& 参数) {
    if (参数.size() < 2) return 新列表({});
    值 结果 = 扩展_文本分割(参数);
    for (值& 字段 : *结果.取列表()) {
        视图 净 = 修剪(视图(字段.取文本().串()), 是空白或换行);
        if (净.size() != 字段.取文本().size()) 字段 = 文本元素(净);
    }
    return 结果;
}

值 内置_文本分割净字段(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0]) || !是文本(参数[1])) return 新列表({});
    视图 s = 参数[0].取文本().串(), 分隔 = 参数[1].取文本().串();
    值列表 结果;
    if (分隔.empty()) {
        结果.push_back(文本元素(修剪(s, 是空格或制表)));
        return 新列表(std::move(结果));
    }
    // A separator that ends the text gives no trailing field, unlike the plain split.
    size_t 位 = 0;
    while (位 < s.size()) {
        size_t 处 = s.find(分隔, 位);
        if (处 == 视图::npos) {
            结果.push_back(文本元素(修剪(s.substr(位), 是空格或制表)));
            break;
        }
        结果.push_back(文本元素(修剪(s.substr(位, 处 - 位), 是空格或制表)));
        位 = 处 + 分隔.size();
    }
    return 新列表(std::move(结果));
}

值 内置_按行拆分(解释器&, 值列表& 参数) {
    if (参数.empty() || !是文本(参数[0])) return 新列表({});
    return 新列表(按行(参数[0].取文本().串()));
}

值 扩展_按行拆分(const 值列表& 参数) {
    if (参数.empty()) return 新列表({});
    std::u32string 暂存;
    return 新列表(按行(显示文本(参数[0], 暂存)));
}

值 内置_文本修剪(解释器&, 值列表& 参数) {
    if (参数.empty() || !是文本(参数[0])) return 空文本();
    视图 s = 参数[0].取文本().串();
    视图 净 = 修剪(s, 是空格或制表);
    if (净.size() == s.size()) return 值(参数[0].取文本());  // nothing trimmed: share the characters
    return 文本元素(净);
}

值 内置_文本替换(解释器&, 值列表& 参数) {
    if (参数.size() < 3 || !是文本(参数[0]) || !是文本(参数[1]) || !是文本(参数[2])) return 空文本();
    if (参数[1].取文本().empty()) return 值(参数[0].取文本());
    return 值(全部替换(参数[0].取文本().串(), 参数[1].取文本().串(), 参数[2].取文本().串()));
}

值 扩展_文本替换(const 值列表& 参数) {
    if (参数.size() < 3) return 空文本();
    std::u32string 暂存甲, 暂存乙, 暂存丙;
    return 值(全部替换(显示文本(参数[0], 暂存甲), 显示文本(参数[1], 暂存乙), 显示文本(参数[2], 暂存丙)));
}
