// Declaration nodes: variables and constants, functions, structs, enumerations, 全局 and imports.
#pragma once
#include "frontend/节点基类.h"

// Variables and constants alike; a constant has 声明类别 "常量" and 是否常量 set.
class 变量声明节点 : public 节点基类 {
public:
    std::u32string 名称;
    节点 初始值;
    std::u32string 权限修饰 = U"默认";
    std::u32string 所属层级 = U"全局";
    std::u32string 所属板块 = U"无";
    std::u32string 声明类别 = U"变量";
    bool 跨模块可见 = false;
    bool 跨工程可见 = false;
    bool 是否常量 = false;
    std::atomic<std::uint32_t> 名号{0};  // the interpreter's, as 标识符节点::名号

    变量声明节点() = default;
    变量声明节点(std::u32string 名, 节点 值) : 名称(std::move(名)), 初始值(std::move(值)) {}
    ~变量声明节点() override;
};

class 函数定义节点 : public 节点基类 {
public:
    std::u32string 名称;
    文本列表 参数表;
    节点列表 函数体;
    std::u32string 权限修饰 = U"默认";
    std::u32string 所属层级 = U"全局";
    std::u32string 所属板块 = U"无";
    std::u32string 声明类别 = U"函数";
    std::u32string 返回类型 = U"任意类型";
    bool 跨模块可见 = false;
    bool 跨工程可见 = false;

    函数定义节点() = default;
    函数定义节点(std::u32string 名, const 文本列表& 参数, const 节点列表& 体)
        : 名称(std::move(名)), 参数表(参数), 函数体(体) {}
    ~函数定义节点() override;
};

// Fields and methods are held in parallel lists, one entry per member in source order.
class 结构体定义节点 : public 节点基类 {
public:
    std::u32string 名称;
    文本列表 字段名表;
    节点列表 字段默认值表;  // a 空值节点 for a field written without "="
    文本列表 字段类型表;    // empty text for a field written without a type
    std::u32string 类型名;
    文本列表 方法名表;
    std::vector<文本列表> 方法参数表;
    std::vector<节点列表> 方法体表;

    结构体定义节点() = default;
    结构体定义节点(std::u32string 名, const 文本列表& 字段名, const 节点列表& 默认值)
        : 名称(std::move(名)), 字段名表(字段名), 字段默认值表(默认值) {}
    ~结构体定义节点() override;
};

class 枚举定义节点 : public 节点基类 {
public:
    std::u32string 名称;
    文本列表 成员名表;
};

class 全局声明节点 : public 节点基类 {
public:
    std::u32string 名称;  // one name per node
};

class 引入节点 : public 节点基类 {
public:
    std::u32string 模块名;  // dotted: the parts joined by "."
};
