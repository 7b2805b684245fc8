// Statement nodes: the program root, output, return, loops, branches and exceptions.
#pragma once
#include "frontend/节点基类.h"

class 程序节点 : public 节点基类 {
public:
    节点列表 语句列表;  // the top-level statements

    ~程序节点() override;
};

class 输出节点 : public 节点基类 {
public:
    节点 表达式;

    ~输出节点() override;
};

class 返回节点 : public 节点基类 {
public:
    节点 返回值;  // null for a bare 返回

    ~返回节点() override;
};

class 中断节点 : public 节点基类 {};

class 继续节点 : public 节点基类 {};

class 如果节点 : public 节点基类 {
public:
    节点 条件;
    节点列表 然后分支;
    节点列表 否则分支;  // for 否则如果: exactly one nested 如果节点
    // The interpreter's: whether running the branch may add a name to its block scope (1) or not
    // (0), so that it needs a scope of its own; -1 until first known.
    std::atomic<std::int8_t> 然后需域{-1};
    std::atomic<std::int8_t> 否则需域{-1};

    ~如果节点() override;
};

class 当循环节点 : public 节点基类 {
public:
    节点 条件;
    节点列表 循环体;
    std::atomic<std::int8_t> 循环体需域{-1};  // the interpreter's, as 如果节点::然后需域

    ~当循环节点() override;
};

class 从到循环节点 : public 节点基类 {
public:
    std::u32string 循环变量;
    节点 起始值;
    节点 结束值;
    节点 步长;  // never null after parsing: 1.0 when the loop names no step
    节点列表 循环体;
    std::atomic<std::uint32_t> 名号{0};  // the interpreter's, for 循环变量 (as 标识符节点::名号)

    从到循环节点() = default;
    从到循环节点(std::u32string 变量, 节点 起, 节点 止, 节点 步, const 节点列表& 体)
        : 循环变量(std::move(变量)), 起始值(std::move(起)), 结束值(std::move(止)), 步长(std::move(步)),
          循环体(体) {}
    ~从到循环节点() override;
};

class 遍历循环节点 : public 节点基类 {
public:
    std::u32string 循环变量;
    节点 遍历目标;
    节点列表 循环体;
    std::atomic<std::uint32_t> 名号{0};  // the interpreter's, for 循环变量 (as 标识符节点::名号)

    ~遍历循环节点() override;
};

// Has a stored form, but no statement of the language produces it.
class 块容器节点 : public 节点基类 {
public:
    std::u32string 容器关键字;
    节点列表 语句列表;

    ~块容器节点() override;
};

class 尝试节点 : public 节点基类 {
public:
    节点列表 尝试体;
    std::u32string 捕获变量;  // empty when 捕获 names no variable
    节点列表 捕获体;
    节点列表 最终体;

    ~尝试节点() override;
};

class 抛出节点 : public 节点基类 {
public:
    节点 表达式;

    ~抛出节点() override;
};
