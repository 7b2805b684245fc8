// Text builtins that measure, join, cut, search, compare, convert and hash. Every number used as
// a count or position goes through a checked conversion: NaN and numbers out of range never
// reach a cast.
#include "library/文本.h"
#include <algorithm>
#include <cmath>
#include "core/SM3哈希器.h"
#include "core/文本转换.h"
#include "library/输出与转换.h"
#include "library/值判断.h"

namespace {

using 视图 = std::u32string_view;

// A count or position given as a number; anything else counts as 0, and negative counts as 0.
size_t 非负整数(const 值& v) {
    if (v.类型 != 值类型枚举::数字) return 0;
    int32_t 整 = 数字转整数(v.取数字());
    return 整 < 0 ? 0 : static_cast<size_t>(整);
}

// The piece of a value's display text from 起 (clamped to the end), at most 长 code points. A
// text that is returned whole keeps sharing its characters.
值 截取(const 值& 源, size_t 起, size_t 长) {
    std::u32string 暂存;
    const std::u32string& s = 显示文本(源, 暂存);
    起 = std::min(起, s.size());
    长 = std::min(长, s.size() - 起);
    if (起 == 0 && 长 == s.size()) return 是文本(源) ? 值(源.取文本()) : 值(std::move(暂存));
    return 值(s.substr(起, 长));
}

// The three-argument search: the start is read as an unsigned whole number, so a negative start
// (after truncation) and NaN lie beyond every text and find nothing.
值 从起点查找(const 值& 源, const 值& 部分, const 值& 起点) {
    std::u32string 暂存甲, 暂存乙;
    const std::u32string& s = 显示文本(源, 暂存甲);
    const std::u32string& t = 显示文本(部分, 暂存乙);
    size_t 起 = 0;
    if (起点.类型 == 值类型枚举::数字) {
        double 截 = std::trunc(起点.取数字());
        if (!(截 >= 0.0) || 截 >= static_cast<double>(s.size())) return 值(-1);
        起 = static_cast<size_t>(截);
    }
    if (起 >= s.size()) return 值(-1);
    size_t 位 = s.find(t, 起);
    return 位 == std::u32string::npos ? 值(-1) : 值::从数字(static_cast<double>(位));
}

// Display texts of the elements joined with the separator, measured first so that the result is
// allocated once. Texts are read in place; other elements are written once and kept.
值 连接(const 值列表& 表, 视图 分隔) {
    if (表.empty()) return 空文本();
    std::vector<std::u32string> 非文本;
    size_t 总长 = 分隔.size() * (表.size() - 1);
    for (const 值& 元素 : 表) {
        if (是文本(元素)) {
            总长 += 元素.取文本().size();
        } else {
            非文本.push_back(元素.转文本());
            总长 += 非文本.back().size();
        }
    }
    std::u32string 结果;
    结果.reserve(总长);
    size_t 下一非文本 = 0;
    for (size_t i = 0; i < 表.size(); ++i) {
        if (i > 0) 结果 += 分隔;
        if (是文本(表[i])) 结果 += 表[i].取文本().串();
        else 结果 += 非文本[下一非文本++];
    }
    return 值(std::move(结果));
}

template <class 变换>
值 逐字变换(值列表& 参数, 变换 f) {
    if (参数.empty()) return 空文本();
    std::u32string 结果 = 参数[0].转文本();
    for (char32_t& c : 结果) c = f(c);
    return 值(std::move(结果));
}

}  // namespace

值 内置_文本长度(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(0);
    const 值& v = 参数[0];
    if (v.类型 == 值类型枚举::文本) return 值::从数字(static_cast<double>(v.取文本().size()));
    if (v.类型 == 值类型枚举::列表 && v.取列表()) return 值::从数字(static_cast<double>(v.取列表()->size()));
    return 值(0);
}

值 内置_文本连接(解释器&, 值列表& 参数) {
    if (参数.size() == 1 && 是文本(参数[0])) return 值(参数[0].取文本());
    return 连接(参数, 视图());
}

值 内置_文本连接列表(解释器&, 值列表& 参数) {
    if (参数.empty() || 参数[0].类型 != 值类型枚举::列表 || !参数[0].取列表()) return 空文本();
    视图 分隔 = 参数.size() >= 2 && 是文本(参数[1]) ? 视图(参数[1].取文本().串()) : 视图();
    return 连接(*参数[0].取列表(), 分隔);
}

值 扩展_文本连接列表(const 值列表& 参数) {
    if (参数.empty() || 参数[0].类型 != 值类型枚举::列表 || !参数[0].取列表()) return 空文本();
    std::u32string 暂存;
    const std::u32string& 分隔 = 参数.size() >= 2 ? 显示文本(参数[1], 暂存) : 暂存;
    return 连接(*参数[0].取列表(), 分隔);
}

值 内置_文本截取左侧(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0])) return 空文本();
    // The count's number part is read whatever its kind (a text counts as 0).
    int32_t n = 数字转整数(参数[1].取数字());
    return 截取(参数[0], 0, n < 0 ? 0 : static_cast<size_t>(n));
}

值 内置_文本截取(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 空文本();
    size_t 起 = 非负整数(参数[1]);
    if (参数.size() == 2) return 截取(参数[0], 起, std::u32string::npos);
    return 截取(参数[0], 起, 非负整数(参数[2]));
}

值 内置_文本截取中间(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 空文本();
    return 截取(参数[0], 非负整数(参数[1]), 非负整数(参数[2]));
}

值 内置_文本查找(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值(-1);
    if (参数.size() >= 3) return 从起点查找(参数[0], 参数[1], 参数[2]);
    std::u32string 暂存甲, 暂存乙;
    size_t 位 = 显示文本(参数[0], 暂存甲).find(显示文本(参数[1], 暂存乙));
    return 位 == std::u32string::npos ? 值(-1) : 值::从数字(static_cast<double>(位));
}

值 内置_文本查找从(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 值(-1);
    return 从起点查找(参数[0], 参数[1], 参数[2]);
}

值 内置_文本包含(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    std::u32string 暂存甲, 暂存乙;
    return 值::从布尔(显示文本(参数[0], 暂存甲).find(显示文本(参数[1], 暂存乙)) != std::u32string::npos);
}

值 内置_以开始(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0]) || !是文本(参数[1])) return 值::从布尔(false);
    return 值::从布尔(视图(参数[0].取文本().串()).starts_with(视图(参数[1].取文本().串())));
}

值 内置_以结束(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0]) || !是文本(参数[1])) return 值::从布尔(false);
    return 值::从布尔(视图(参数[0].取文本().串()).ends_with(视图(参数[1].取文本().串())));
}

值 内置_文本转大写(解释器&, 值列表& 参数) {
    return 逐字变换(参数, [](char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; });
}

值 内置_文本转小写(解释器&, 值列表& 参数) {
    return 逐字变换(参数, [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; });
}

值 内置_文本反转(解释器&, 值列表& 参数) {
    if (参数.empty()) return 空文本();
    std::u32string 结果 = 参数[0].转文本();
    std::reverse(结果.begin(), 结果.end());
    return 值(std::move(结果));
}

值 内置_文本重复(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 空文本();
    size_t 次数 = std::min<size_t>(非负整数(参数[1]), 1000);
    std::u32string 暂存;
    const std::u32string& s = 显示文本(参数[0], 暂存);
    std::u32string 结果;
    结果.reserve(s.size() * 次数);
    for (size_t i = 0; i < 次数; ++i) 结果 += s;
    return 值(std::move(结果));
}

值 内置_字符编码值(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(0);
    const 值& v = 参数[0];
    if (是文本(v)) return v.取文本().empty() ? 值(0) : 值::从数字(static_cast<double>(v.取文本()[0]));
    if (v.类型 == 值类型枚举::数字) return 值::从数字(数字转整数(v.取数字()));
    return 值(0);
}

值 内置_从编码生成字符(解释器&, 值列表& 参数) {
    if (参数.empty()) return 空文本();
    int32_t 码 = 数字转整数(参数[0].取数字());
    if (码 < 0 || 码 > 0x10FFFF) return 空文本();
    return 值(std::u32string(1, static_cast<char32_t>(码)));
}

值 内置_SM3哈希(解释器&, 值列表& 参数) {
    if (参数.empty()) return 空文本();
    std::u32string 暂存;
    std::string 摘要 = SM3哈希器::计算哈希(utf32转utf8(显示文本(参数[0], 暂存)));
    return 值(std::u32string(摘要.begin(), 摘要.end()));
}
