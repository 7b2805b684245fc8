// Expression nodes: literals, names, containers, operators, calls and member access.
#pragma once
#include "frontend/节点基类.h"

// The interpreter's, beside a key a node names (a member name, a literal text used as a key): the
// key's hash for the dictionary tables (0: not yet computed) and the position where a dictionary
// last held it, tried first the next time.
struct 键位缓存 {
    std::atomic<std::uint64_t> 散列{0};
    std::atomic<std::uint32_t> 位{0};
};

class 数字节点 : public 节点基类 {
public:
    double 数值 = 0.0;
};

class 文本节点 : public 节点基类 {
public:
    std::u32string 文本值;  // after the lexer's escape processing
    键位缓存 键位;
};

class 布尔节点 : public 节点基类 {
public:
    bool 布尔值 = false;
};

// Also stands for an absent struct field default and for an annotation that nothing follows.
class 空值节点 : public 节点基类 {};

class 标识符节点 : public 节点基类 {
public:
    std::u32string 名称;
    缓存槽<变量解析缓存> 解析缓存;  // the interpreter's; 缓存写保护 unused here
    // The interpreter's: where the name was last found in a call or block scope, as
    // (局部层深 << 16) | 局部序号 of 变量解析缓存 (0: not there); one word, so read without the slot.
    std::atomic<std::uint32_t> 局部位置{0};
    // The interpreter's: the global scope's slot the name was last found in (null: not a global).
    std::atomic<值*> 全局槽{nullptr};
    // The interpreter's: the name's number for the scopes' tables (0: not yet known).
    std::atomic<std::uint32_t> 名号{0};

    标识符节点() = default;
    explicit 标识符节点(std::u32string 名) : 名称(std::move(名)) {}
};

class 列表节点 : public 节点基类 {
public:
    节点列表 元素列表;

    列表节点() = default;
    explicit 列表节点(const 节点列表& 元素) : 元素列表(元素) {}
    ~列表节点() override;
};

class 字典节点 : public 节点基类 {
public:
    节点对列表 键值对列表;  // (key, value) in source order

    字典节点() = default;
    explicit 字典节点(const 节点对列表& 对) : 键值对列表(对) {}
    ~字典节点() override;
};

class 赋值节点 : public 节点基类 {
public:
    节点 目标;
    节点 值表达式;
    std::u32string 运算符;  // the parser always writes "="
    缓存槽<变量解析缓存> 解析缓存;  // the interpreter's
    // The interpreter's, for a plain name as target: as 标识符节点::局部位置 and 全局槽.
    std::atomic<std::uint32_t> 局部位置{0};
    std::atomic<值*> 全局槽{nullptr};
    // The interpreter's: whether the assignment reads x = x + y with y a literal or a name (1) or
    // not (0); -1 until it first runs.
    std::atomic<std::int8_t> 追加形{-1};

    ~赋值节点() override;
};

class 二元运算节点 : public 节点基类 {
public:
    节点 左操作数;
    std::u32string 运算符;  // as written: "且" and "&&" stay distinct
    节点 右操作数;
    std::atomic<std::int32_t> 运算符缓存{-1};  // the interpreter's code for 运算符
    // How often the interpreter found its operands not both leaves holding numbers (it stops
    // looking at 2).
    std::atomic<std::uint8_t> 非叶次数{0};

    ~二元运算节点() override;
};

class 一元运算节点 : public 节点基类 {
public:
    std::u32string 运算符;
    节点 操作数;
    std::atomic<std::int32_t> 运算符缓存{-1};

    ~一元运算节点() override;
};

struct 结构体构造计划;  // the interpreter's

// What a call resolved to, published as one immutable record: 调用目标种类 1 for a struct (the
// call constructs an instance, the way 构造计划 lays out when there is one), 2 for a function,
// with 缓存函数对象 its callable.
struct 调用缓存记录 {
    std::int32_t 调用目标种类 = 0;
    std::shared_ptr<函数对象> 缓存函数对象;
    std::shared_ptr<const 结构体构造计划> 构造计划;
    // The interpreter's numbers of the script function's parameter names (see 标识符节点::名号).
    std::vector<std::uint32_t> 参数名号;
};

class 函数调用节点 : public 节点基类 {
public:
    std::u32string 函数名;
    节点列表 参数列表;
    // Empty until the call is first resolved (target kind 0).
    共享记录槽<调用缓存记录> 调用缓存;

    ~函数调用节点() override;
};

class 方法调用节点 : public 节点基类 {
public:
    节点 对象;
    std::u32string 方法名;
    节点列表 参数列表;

    ~方法调用节点() override;
};

class 属性访问节点 : public 节点基类 {
public:
    节点 对象;
    std::u32string 属性名;
    键位缓存 键位;

    ~属性访问节点() override;
};

class 索引访问节点 : public 节点基类 {
public:
    节点 对象;
    节点 索引;

    ~索引访问节点() override;
};

class 异步调用节点 : public 节点基类 {
public:
    std::u32string 函数名;
    节点列表 参数列表;

    ~异步调用节点() override;
};

class 等待节点 : public 节点基类 {
public:
    节点 表达式;

    ~等待节点() override;
};
