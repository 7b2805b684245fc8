// List and dictionary builtins. The argument list belongs to the call, so values are moved out of
// it into containers and results instead of being copied.
#include "library/列表字典.h"
#include "library/文本.h"
#include "library/输出与转换.h"

namespace {

// A list value with a null pointer counts as not a list; 是字典 treats dictionaries the same way.
bool 是列表(const 值& v) { return v.类型 == 值类型枚举::列表 && v.取列表(); }
bool 是字典(const 值& v) { return v.类型 == 值类型枚举::字典 && v.取字典(); }

// An index is the number part truncated toward zero; NaN and numbers out of the 32-bit range
// become INT32_MIN, which no list reaches.
bool 取下标(const 值列表& 表, double 数, size_t& 下标) {
    // Truncation toward zero turns 2.9 into 2 and -0.5 into 0, which is a valid first index.
    int32_t 整 = 数字转整数(数);
    if (整 < 0 || static_cast<size_t>(整) >= 表.size()) return false;
    下标 = static_cast<size_t>(整);
    return true;
}

// Callers have already checked that 参数[0] is a list; an index out of range leaves it unchanged.
值 按下标移除(值列表& 参数, double 数) {
    值列表& 表 = *参数[0].取列表();
    size_t 下标;
    if (取下标(表, 数, 下标)) 表.erase(表.begin() + static_cast<std::ptrdiff_t>(下标));
    // The list itself is returned, moved out of the call's arguments.
    return std::move(参数[0]);
}

}  // namespace

值 内置_列表创建(解释器&, 值列表&) { return 值::从列表(std::make_shared<值列表>()); }

值 内置_字典创建(解释器&, 值列表&) { return 值::从字典(std::make_shared<值字典>()); }

值 内置_列表长度(解释器&, 值列表& 参数) {
    if (参数.empty() || !是列表(参数[0])) return 值(0);
    return 值::从数字(static_cast<double>(参数[0].取列表()->size()));
}

值 内置_字典长度(解释器&, 值列表& 参数) {
    if (参数.empty() || !是字典(参数[0])) return 值(0);
    return 值::从数字(static_cast<double>(参数[0].取字典()->size()));
}

值 内置_列表求和(解释器&, 值列表& 参数) {
    if (参数.empty() || !是列表(参数[0])) return 值(0);
    double 和 = 0.0;
    for (const 值& 元素 : *参数[0].取列表())
        if (元素.类型 == 值类型枚举::数字) 和 += 元素.取数字();
    return 值::从数字(和);
}

值 内置_列表查询(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是列表(参数[0])) return 值();
    const 值列表& 表 = *参数[0].取列表();
    size_t 下标;
    // An index out of range gives null; a hit returns a copy while the list keeps its element.
    return 取下标(表, 参数[1].取数字(), 下标) ? 表[下标] : 值();
}

值 内置_列表追加(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    // The second argument is moved into the list; without it, or for a non-list, the first
    // argument comes back unchanged.
    if (参数.size() >= 2 && 是列表(参数[0])) 参数[0].取列表()->push_back(std::move(参数[1]));
    return std::move(参数[0]);
}

值 内置_列表移除(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    if (参数.size() < 2 || !是列表(参数[0])) return std::move(参数[0]);
    return 按下标移除(参数, 参数[1].取数字());
}

值 内置_列表删除(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    if (参数.size() < 2 || !是列表(参数[0])) return std::move(参数[0]);
    // Unlike 列表移除, a non-number index counts as 0 here, removing the first element.
    return 按下标移除(参数, 参数[1].类型 == 值类型枚举::数字 ? 参数[1].取数字() : 0.0);
}

值 内置_字典查询(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是字典(参数[0])) return 值();
    std::u32string 暂存;
    const 值字典& 表 = *参数[0].取字典();
    // Any key argument is looked up by its display text, so non-text keys find the entry written
    // under the same text.
    auto 处 = 表.find(显示文本(参数[1], 暂存));
    return 处 == 表.end() ? 值() : 处->second;
}

值 内置_字典包含(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是字典(参数[0])) return 值::从布尔(false);
    std::u32string 暂存;
    return 值::从布尔(参数[0].取字典()->contains(显示文本(参数[1], 暂存)));
}

值 内置_字典设置(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    if (参数.size() < 3 || !是字典(参数[0])) return std::move(参数[0]);
    值字典& 表 = *参数[0].取字典();
    std::u32string 暂存;
    const std::u32string& 键 = 显示文本(参数[1], 暂存);
    auto 处 = 表.find(键);
    // An existing key is overwritten in place, so the dictionary never holds two entries for one
    // key.
    if (处 != 表.end()) 处->second = std::move(参数[2]);
    else 表.emplace(键, std::move(参数[2]));
    return std::move(参数[0]);
}

值 内置_字典移除(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    if (参数.size() < 2 || !是字典(参数[0])) return std::move(参数[0]);
    std::u32string 暂存;
    值字典& 表 = *参数[0].取字典();
    auto 处 = 表.find(显示文本(参数[1], 暂存));
    if (处 != 表.end()) 表.erase(处);
    return std::move(参数[0]);
}

值 内置_字典清空(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    if (是字典(参数[0])) 参数[0].取字典()->clear();
    return std::move(参数[0]);
}

值 内置_字典键列表(解释器&, 值列表& 参数) {
    if (参数.empty() || !是字典(参数[0])) return 值();
    auto 表 = std::make_shared<值列表>();
    表->reserve(参数[0].取字典()->size());
    // Keys come out in the dictionary's iteration order, and 字典值列表 uses the same order for values.
    for (const auto& 项 : *参数[0].取字典()) 表->push_back(值(项.first));
    return 值::从列表(std::move(表));
}

值 内置_字典值列表(解释器&, 值列表& 参数) {
    if (参数.empty() || !是字典(参数[0])) return 值();
    auto 表 = std::make_shared<值列表>();
    表->reserve(参数[0].取字典()->size());
    for (const auto& 项 : *参数[0].取字典()) 表->push_back(项.second);
    return 值::从列表(std::move(表));
}
