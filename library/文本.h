// Text builtins: measure, join, cut, search, split, trim, compare, rebuild, convert and hash.
// Positions, lengths and counts are in code points from 0. None of them raises or prints: misuse
// gives a fixed neutral result (the empty text, the empty list, false, 0 or -1).
#pragma once
#include <string>
#include "core/值类型.h"

class 解释器;

值 内置_文本长度(解释器& 解, 值列表& 参数);  // also 长度
值 内置_文本连接(解释器& 解, 值列表& 参数);
值 内置_文本连接列表(解释器& 解, 值列表& 参数);
值 内置_文本截取左侧(解释器& 解, 值列表& 参数);
值 内置_文本截取(解释器& 解, 值列表& 参数);
值 内置_文本截取中间(解释器& 解, 值列表& 参数);
值 内置_文本查找(解释器& 解, 值列表& 参数);
值 内置_文本查找从(解释器& 解, 值列表& 参数);
值 内置_文本包含(解释器& 解, 值列表& 参数);
值 内置_以开始(解释器& 解, 值列表& 参数);
值 内置_以结束(解释器& 解, 值列表& 参数);
值 内置_按行拆分(解释器& 解, 值列表& 参数);
值 内置_文本分割(解释器& 解, 值列表& 参数);
值 内置_文本分割净字段(解释器& 解, 值列表& 参数);
值 内置_文本修剪(解释器& 解, 值列表& 参数);
值 内置_文本替换(解释器& 解, 值列表& 参数);
值 内置_文本转大写(解释器& 解, 值列表& 参数);
值 内置_文本转小写(解释器& 解, 值列表& 参数);
值 内置_文本反转(解释器& 解, 值列表& 参数);
值 内置_文本重复(解释器& 解, 值列表& 参数);
值 内置_字符编码值(解释器& 解, 值列表& 参数);
值 内置_从编码生成字符(解释器& 解, 值列表& 参数);
值 内置_SM3哈希(解释器& 解, 值列表& 参数);

// The operations shared with the bytecode VM's builtins. They take the display text of any
// argument where the interpreter's builtins of the same names insist on texts.
值 扩展_文本分割(const 值列表& 参数);
值 扩展_按行拆分(const 值列表& 参数);
值 扩展_文本替换(const 值列表& 参数);
值 扩展_文本连接列表(const 值列表& 参数);
值 扩展_文本分割净字段(const 值列表& 参数);
