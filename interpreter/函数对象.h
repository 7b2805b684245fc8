// One entry of the interpreter's call table: a user function (name, parameters, body) or a
// builtin (name and handler). Always held through a shared pointer: the table and every function
// value share it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "core/值类型.h"
#include "interpreter/停止请求.h"

class 解释器;
class 节点基类;

// A builtin takes the interpreter and the argument list (which it may change) and returns a value.
// Most builtins are plain functions; a handler that needs state is a std::function.
using 内置函数指针 = 值 (*)(解释器&, 值列表&);
using 内置可调用 = std::function<值(解释器&, 值列表&)>;

class 函数对象 {
public:
    std::u32string 名称;
    std::vector<std::u32string> 参数表;
    std::vector<std::shared_ptr<节点基类>> 函数体;
    bool 是内置 = false;
    // No name of the body can be defined in two of the scopes one call opens (名字各在一层): a
    // look-up that finds a name where it found it before needs no check of the scopes between.
    bool 名字各在一层 = false;
    // Exactly one of the two is set on a builtin; the pointer is called without the indirection
    // of std::function on the hot path.
    内置函数指针 指针 = nullptr;
    内置可调用 可调用;

    // A run let go while inside a builtin unwinds as soon as the builtin returns.
    值 调用内置(解释器& 解, 值列表& 参数) const {
        值 结果 = 指针 ? 指针(解, 参数) : 可调用(解, 参数);
        检查放手请求();
        return 结果;
    }
};
