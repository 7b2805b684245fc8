// Struct construction by a call node's plan: the instance's entries and where each field's
// default and each keyword argument lands are worked out at the node's first call, so a
// construction copies a prototype and stores values by position instead of hashing and probing
// every name again.
#include <iterator>
#include "frontend/节点.h"
#include "interpreter/解释器内部.h"

struct 结构体构造计划 {
    const 解释器* 所属 = nullptr;
    uint64_t 表版本 = 0;
    const 结构体定义* 定义 = nullptr;
    // The entries in the order the general construction makes them (the struct's name, the
    // fields, then the keyword arguments that name no field), every value null: a construction
    // copies it whole and then stores the values by position.
    值字典 原型;
    std::vector<uint32_t> 字段位;  // per field: its entry
    std::vector<int32_t> 参数位;   // per argument: its entry; -1 for a positional one
};

std::shared_ptr<const 结构体构造计划> 解释器::拟定构造计划(const 函数调用节点& 调) const {
    auto 定义 = 结构体表_.find(调.函数名);
    if (定义 == 结构体表_.end()) return nullptr;
    const 结构体定义& 结 = 定义->second;
    auto 计划 = std::make_shared<结构体构造计划>();
    计划->所属 = this;
    计划->表版本 = 结构体表版本_;
    计划->定义 = &结;
    // The room the general construction reserves (with the insertion order, it decides the order
    // the entries are listed in).
    计划->原型.reserve(1 + 调.参数列表.size() + 结.字段名表.size());
    // A name met again (a field listed twice, a keyword naming a field) reuses its entry. A
    // hole-free table lists its entries in insertion order: an entry's place is its number.
    auto 条目 = [&](const std::u32string& 键) {
        const auto 处 = 计划->原型.try_emplace(键).first;
        return static_cast<uint32_t>(std::distance(计划->原型.begin(), 处));
    };
    条目(U"__结构体名__");
    for (const std::u32string& 字段 : 结.字段名表) 计划->字段位.push_back(条目(字段));
    for (const 节点& 参数 : 调.参数列表) {
        const 标识符节点* 名 = 关键字参数名(参数.get());
        计划->参数位.push_back(名 ? static_cast<int32_t>(条目(名->名称)) : -1);
    }
    return 计划;
}

bool 解释器::计划仍有效(const 结构体构造计划& 计划) const noexcept {
    return 计划.所属 == this && 计划.表版本 == 结构体表版本_;
}

值 解释器::按计划构造(const 函数调用节点& 调, const 结构体构造计划& 计划, 作用域& 域) {
    // Defaults in field order, then keyword arguments; positional arguments are neither evaluated
    // nor used. A later value for an entry replaces an earlier one, as a store by name would.
    const 结构体定义& 结 = *计划.定义;
    值 实例 = 值::新字典照(计划.原型);
    值字典& 表 = *实例.取字典();
    表.按序值(0) = 结.名称值;
    for (size_t i = 0; i < 结.字段名表.size(); ++i) {
        const 节点* 默认 = i < 结.字段默认值表.size() ? &结.字段默认值表[i] : nullptr;
        表.按序值(计划.字段位[i]) = 默认 && *默认 ? 求值式(*默认, 域) : 值();
    }
    for (size_t i = 0; i < 调.参数列表.size(); ++i) {
        if (计划.参数位[i] < 0) continue;
        表.按序值(static_cast<size_t>(计划.参数位[i])) =
            求值式(static_cast<赋值节点*>(调.参数列表[i].get())->值表达式, 域);
    }
    return 实例;
}
