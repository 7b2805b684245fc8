/*
 * Builds and edits JSON值 trees. Each factory sets the type and only the one payload field that
 * type uses. Lookups scan 成员 linearly and return the first matching key. The setters turn a value
 * of another type into an empty object or array before adding to it.
 */
#include "core/JSON值.h"
#include "core/线程对象.h"

JSON值 JSON值::创建布尔(bool 真假) { JSON值 v; v.类型 = JSON类型枚举::布尔; v.布尔值 = 真假; return v; }
JSON值 JSON值::创建数字(double 数) { JSON值 v; v.类型 = JSON类型枚举::数字; v.数字值 = 数; return v; }
JSON值 JSON值::创建整数(long long 数) { return 创建数字(static_cast<double>(数)); }
JSON值 JSON值::创建字符串(const std::string& 字节) { JSON值 v; v.类型 = JSON类型枚举::字符串; v.字符串值 = 字节; return v; }
JSON值 JSON值::创建数组() { JSON值 v; v.类型 = JSON类型枚举::数组; return v; }
JSON值 JSON值::创建对象() { JSON值 v; v.类型 = JSON类型枚举::对象; return v; }

JSON值& JSON值::查字段(const std::string& 键) {
    struct 空结果槽 { JSON值 v; };
    JSON值& 空结果 = 本线程对象<空结果槽>().v;
    空结果 = JSON值();
    if (类型 == JSON类型枚举::对象)
        for (auto& [名, 值] : 成员)
            if (名 == 键) return 值;
    return 空结果;
}

const JSON值& JSON值::查字段(const std::string& 键) const {
    static const JSON值 空结果;
    if (类型 == JSON类型枚举::对象)
        for (const auto& [名, 值] : 成员)
            if (名 == 键) return 值;
    return 空结果;
}

void JSON值::设字段(const std::string& 键, JSON值 新值) {
    if (类型 != JSON类型枚举::对象) {
        类型 = JSON类型枚举::对象;
        成员.clear();
    }
    // A linear scan, so a repeated key is replaced only at its first occurrence, and the cost
    // grows with the member count.
    for (auto& [名, 值] : 成员) {
        if (名 == 键) { 值 = std::move(新值); return; }
    }
    成员.emplace_back(键, std::move(新值));
}

void JSON值::追加元素(JSON值 元素) {
    if (类型 != JSON类型枚举::数组) {
        类型 = JSON类型枚举::数组;
        数组.clear();
    }
    数组.push_back(std::move(元素));
}
