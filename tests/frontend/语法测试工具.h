// Helpers of the parser tests: parse a source, and print a tree in a compact one-line form that a
// table of cases can spell out, such as (+ 1 (* 2 3)).
#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include "core/文本转换.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"

// A row of the parser's case tables: a source and its compact tree.
struct 语法用例 {
    // The source text of the case.
    const char* 源码;
    // The compact tree that 紧凑树 must give for the source.
    const char* 树;
};

// Lexes the whole source first, then parses it; a syntax error reaches the caller as 语法错误异常.
inline std::shared_ptr<程序节点> 解析源码(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 分析器(词法.分析());
    return 分析器.解析();
}

// The message of the syntax error a source raises, or "" when it parses.
inline std::string 语法错误文本(const std::string& 源码) {
    // Only 语法错误异常 is caught; any other exception goes on to the caller.
    try {
        解析源码(源码);
    } catch (const 语法错误异常& 错) {
        return 错.what();
    }
    return "";
}

namespace 紧凑 {
// Pieces joined by appending, which also keeps GCC 12 from its false -Wstringop-overflow and
// -Wrestrict warnings on chains of "text" + string.
template <class... 段>
std::string 拼(const 段&... 各段) {
    std::string r;
    (r.append(std::string_view(各段)), ...);
    return r;
}
inline std::string 文(const std::u32string& s) { return utf32转utf8(s); }
inline std::string 写(const 节点& n);

// Statements inside braces, separated by single spaces; an empty list gives "{}".
inline std::string 块(const 节点列表& 表) {
    std::string r = "{";
    for (std::size_t i = 0; i < 表.size(); ++i) {
        if (i) r += ' ';
        r += 写(表[i]);
    }
    r += '}';
    return r;
}
// Each item is preceded by a space so it can follow a head word directly, as in (调用 f 1 2); an
// empty list adds nothing.
inline std::string 串(const 节点列表& 表) {
    std::string r;
    for (auto& x : 表) {
        r += ' ';
        r += 写(x);
    }
    return r;
}
// Names inside parentheses; an empty list gives "()".
inline std::string 名表(const 文本列表& 表) {
    std::string r = "(";
    for (std::size_t i = 0; i < 表.size(); ++i) {
        if (i) r += ' ';
        r += 文(表[i]);
    }
    r += ')';
    return r;
}
// Access modifier and visibility, only when they differ from the defaults.
template <class 声明>
std::string 修饰(const 声明& d) {
    std::string r;
    // The 默认 modifier and false visibility flags print nothing, so most cases need not spell them
    // out.
    if (d.权限修饰 != U"默认") r += 拼(" 修饰=", 文(d.权限修饰));
    if (d.跨模块可见) r += " 跨模块";
    if (d.跨工程可见) r += " 跨工程";
    return r;
}

template <class T>
std::shared_ptr<T> 是(const 节点& n) {
    return std::dynamic_pointer_cast<T>(n);
}

// Node kinds are tried in a fixed order and the first match wins, so a base class such as 层级节点基类
// catches every layer kind; null prints 无 and an unmatched kind prints "?".
inline std::string 写(const 节点& n) {
    if (!n) return "无";
    if (auto p = 是<数字节点>(n)) {
        char b[64];
        // to_chars without a format writes the shortest text that reads back the same value and
        // does not depend on the locale; for a double 2.0 this is "2".
        auto e = std::to_chars(b, b + sizeof b, p->数值);
        return std::string(b, e.ptr);
    }
    // The text goes between quotes as it is, with no escaping.
    if (auto p = 是<文本节点>(n)) return 拼("\"", 文(p->文本值), "\"");
    if (auto p = 是<布尔节点>(n)) return p->布尔值 ? "真" : "假";
    if (是<空值节点>(n)) return "空值";
    if (auto p = 是<标识符节点>(n)) return 文(p->名称);
    if (auto p = 是<列表节点>(n)) return 拼("(列表", 串(p->元素列表), ")");
    if (auto p = 是<字典节点>(n)) {
        std::string r = "(字典";
        for (auto& [k, v] : p->键值对列表) r += 拼(" (", 写(k), " ", 写(v), ")");
        r += ')';
        return r;
    }
    // A program joins its statements with "; " and no outer parentheses, e.g. "(输出 1); (输出 2)".
    if (auto p = 是<程序节点>(n)) {
        std::string r;
        for (std::size_t i = 0; i < p->语句列表.size(); ++i) {
            if (i) r += "; ";
            r += 写(p->语句列表[i]);
        }
        return r;
    }
    if (auto p = 是<赋值节点>(n)) return 拼("(= ", 写(p->目标), " ", 写(p->值表达式), ")");
    if (auto p = 是<二元运算节点>(n)) return 拼("(", 文(p->运算符), " ", 写(p->左操作数), " ", 写(p->右操作数), ")");
    if (auto p = 是<一元运算节点>(n)) return 拼("(", 文(p->运算符), " ", 写(p->操作数), ")");
    if (auto p = 是<函数调用节点>(n)) return 拼("(调用 ", 文(p->函数名), 串(p->参数列表), ")");
    if (auto p = 是<方法调用节点>(n)) return 拼("(方法 ", 写(p->对象), " ", 文(p->方法名), 串(p->参数列表), ")");
    if (auto p = 是<属性访问节点>(n)) return 拼("(属性 ", 写(p->对象), " ", 文(p->属性名), ")");
    if (auto p = 是<索引访问节点>(n)) return 拼("(索引 ", 写(p->对象), " ", 写(p->索引), ")");
    if (auto p = 是<异步调用节点>(n)) return 拼("(异步 ", 文(p->函数名), 串(p->参数列表), ")");
    if (auto p = 是<等待节点>(n)) return 拼("(等待 ", 写(p->表达式), ")");
    if (auto p = 是<输出节点>(n)) return 拼("(输出 ", 写(p->表达式), ")");
    // A return with no value prints as (返回).
    if (auto p = 是<返回节点>(n)) return p->返回值 ? 拼("(返回 ", 写(p->返回值), ")") : std::string("(返回)");
    if (是<中断节点>(n)) return "(中断)";
    if (是<继续节点>(n)) return "(继续)";
    if (auto p = 是<如果节点>(n)) return 拼("(如果 ", 写(p->条件), " ", 块(p->然后分支), " ", 块(p->否则分支), ")");
    if (auto p = 是<当循环节点>(n)) return 拼("(当 ", 写(p->条件), " ", 块(p->循环体), ")");
    if (auto p = 是<从到循环节点>(n))
        return 拼("(从到 ", 文(p->循环变量), " ", 写(p->起始值), " ", 写(p->结束值), " ", 写(p->步长), " ", 块(p->循环体), ")");
    if (auto p = 是<遍历循环节点>(n)) return 拼("(遍历 ", 文(p->循环变量), " ", 写(p->遍历目标), " ", 块(p->循环体), ")");
    // An empty catch variable prints as "-".
    if (auto p = 是<尝试节点>(n))
        return 拼("(尝试 ", 块(p->尝试体), " ", p->捕获变量.empty() ? std::string("-") : 文(p->捕获变量), " ", 块(p->捕获体), " ",
                 块(p->最终体), ")");
    if (auto p = 是<抛出节点>(n)) return 拼("(抛出 ", 写(p->表达式), ")");
    if (auto p = 是<变量声明节点>(n))
        return 拼(p->是否常量 ? "(常量 " : "(变量 ", 文(p->名称), " ", 写(p->初始值), 修饰(*p), ")");
    // The return type is shown only when it is not 任意类型.
    if (auto p = 是<函数定义节点>(n))
        return 拼("(函数 ", 文(p->名称), " ", 名表(p->参数表), p->返回类型 != U"任意类型" ? 拼(" -> ", 文(p->返回类型)) : std::string(),
                 修饰(*p), " ", 块(p->函数体), ")");
    // Field names, types and defaults are parallel lists by index; each field prints as [名:类型 默认],
    // the type left out when empty, and the methods follow.
    if (auto p = 是<结构体定义节点>(n)) {
        std::string r = 拼("(结构体 ", 文(p->名称));
        for (std::size_t i = 0; i < p->字段名表.size(); ++i)
            r += 拼(" [", 文(p->字段名表[i]), p->字段类型表[i].empty() ? std::string() : 拼(":", 文(p->字段类型表[i])), " ",
                    写(p->字段默认值表[i]), "]");
        for (std::size_t i = 0; i < p->方法名表.size(); ++i)
            r += 拼(" (方法 ", 文(p->方法名表[i]), " ", 名表(p->方法参数表[i]), " ", 块(p->方法体表[i]), ")");
        r += ')';
        return r;
    }
    if (auto p = 是<枚举定义节点>(n)) return 拼("(枚举 ", 文(p->名称), " ", 名表(p->成员名表), ")");
    if (auto p = 是<全局声明节点>(n)) return 拼("(全局 ", 文(p->名称), ")");
    if (auto p = 是<引入节点>(n)) return 拼("(引入 ", 文(p->模块名), ")");
    if (auto p = 是<层级节点基类>(n)) return 拼("(", 文(p->层级类型), " ", 块(p->语句列表), ")");
    // A block prints its name, then its 五行序号, then its members.
    if (auto p = 是<五行板块节点>(n))
        return 拼("(", 文(p->板块名称), " ", std::to_string(p->五行序号), " ", 块(p->成员列表), ")");
    if (auto p = 是<AI向量运算节点>(n)) return 拼("(", 文(p->运算名), " ", 写(p->左操作数), " ", 写(p->右操作数), ")");
    if (auto p = 是<AI推理调度节点>(n)) return 拼("(", 文(p->运算名), " ", 写(p->模型), " ", 写(p->输入), ")");
    if (auto p = 是<AI模型加载节点>(n))
        return 拼("(", 文(p->运算名), " \"", 文(p->模型路径), "\" ", 写(p->第一操作数), " ", 写(p->第二操作数), ")");
    if (auto p = 是<AI张量操作节点>(n))
        return 拼("(", 文(p->运算名), " \"", 文(p->形状文本), "\" ", std::to_string(p->维数), ")");
    return "?";
}
}  // namespace 紧凑

// Parses and writes the whole program; for "输出 1 + 2" the output node wraps the binary node,
// giving "(输出 (+ 1 2))".
inline std::string 紧凑树(const std::string& 源码) { return 紧凑::写(解析源码(源码)); }
