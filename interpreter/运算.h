// The operators' semantics, shared by the tree walker and the slot bytecode runner so that the
// two engines cannot drift apart. Operator texts are turned into codes once per node or
// instruction; evaluation dispatches on the code.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"

enum 二元运算码枚举 : int32_t {
    运算_加 = 0, 运算_减, 运算_乘, 运算_除, 运算_余, 运算_等, 运算_不等, 运算_大于, 运算_小于, 运算_大等,
    运算_小等, 运算_且, 运算_或, 运算_其他,
};
// 0 negation, 1 logical not, 2 anything else.
int32_t 二元运算码(const std::u32string& 符号);
int32_t 一元运算码(const std::u32string& 符号);

// Both operands already evaluated: + joins texts when either side is a text, arithmetic and order
// use the numbers (0 for other kinds), == and != use 值::等于, 且 and 或 use truth.
值 算二元(int32_t 码, const 值& 左, const 值& 右);
// Element of a list (by truncated number), entry of a dictionary (by display text of the index),
// or character of a text; null when there is none.
值 取索引值(const 值& 对象, const 值& 索引);
// Stores into a list element that exists or a dictionary entry; anything else is ignored.
void 存索引值(const 值& 对象, const 值& 索引, 值&& 新值);
