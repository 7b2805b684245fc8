// Output and conversion builtins: console output, value display texts, and numbers read from text.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_输出(解释器& 解, 值列表& 参数);
值 内置_输出换行(解释器& 解, 值列表& 参数);
// The line 输出 prints for its arguments: their texts separated by one blank, then LF.
std::string 输出行文本(const 值列表& 参数);
值 内置_到文本(解释器& 解, 值列表& 参数);     // also 文本, 转文本
值 内置_数字转文本(解释器& 解, 值列表& 参数);
值 内置_到数字(解释器& 解, 值列表& 参数);     // also 转数字
值 内置_文本转数字(解释器& 解, 值列表& 参数);
值 内置_整数转换(解释器& 解, 值列表& 参数);

// Number reading shared by both text-to-number builtins (and usable by other families).
// 保留越界: out-of-range values are kept (±inf, tiny); otherwise they give 0. Nothing readable gives 0.
double 文本读数字(const std::u32string& 文本, bool 保留越界);
// A number as a signed 32-bit integer, truncated toward zero; NaN or out of range gives INT32_MIN.
int32_t 数字转整数(double 数) noexcept;
