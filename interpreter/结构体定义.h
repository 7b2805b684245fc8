// Entries of the interpreter's struct and enum tables, copied from their definition nodes when
// definitions are collected.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "core/值类型.h"

class 节点基类;

struct 结构体定义 {
    std::u32string 名称;
    std::vector<std::u32string> 字段名表;
    // Parallel to the field names; may be shorter, and an entry may be empty: no default.
    std::vector<std::shared_ptr<节点基类>> 字段默认值表;
    std::vector<std::u32string> 方法名表;
    std::vector<std::vector<std::u32string>> 方法参数表;
    std::vector<std::vector<std::shared_ptr<节点基类>>> 方法体表;
    // The name as a text value, which every instance's "__结构体名__" entry shares.
    值 名称值;
};

struct 枚举定义 {
    std::u32string 名称;
    std::vector<std::u32string> 成员名表;
};
