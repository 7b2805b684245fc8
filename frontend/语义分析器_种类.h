// The node classes the analyzer's walks tell apart, found by one table lookup on the dynamic type
// instead of a chain of casts per node. Internal to the analyzer.
#pragma once
#include <cstdint>
#include <string>
#include "frontend/节点.h"

// The layer and context names the passes record and compare against.
inline const std::u32string 文_全局 = U"全局";
inline const std::u32string 文_无 = U"无";
inline const std::u32string 文_阳层 = U"阳层";
inline const std::u32string 文_阴层 = U"阴层";
inline const std::u32string 文_测试 = U"测试";

enum class 语义种类枚举 : std::uint8_t {
    其他,
    程序,
    阳层,
    阴层,
    测试块,
    五行板块,
    块容器,
    函数定义,
    变量声明,
    函数调用,
    如果,
    当循环,
    输出,
    二元运算,
    AI模型加载,
    AI张量操作,
    AI推理调度,
};

语义种类枚举 语义种类(const 节点基类* n);

// The statements a container holds for the rule walks: a layer's, the program's and a block
// container's 语句列表, a five-element block's 成员列表; null for anything else.
const 节点列表* 容器语句(const 节点基类* n, 语义种类枚举 种类);

// Pushes a list onto a walk's stack in reverse, so that popping visits it in source order.
template <class 栈类型, class 造项>
void 逆序压入(栈类型& 栈, const 节点列表& 表, 造项&& 造) {
    for (auto it = 表.rbegin(); it != 表.rend(); ++it)
        if (*it) 栈.push_back(造(*it));
}
