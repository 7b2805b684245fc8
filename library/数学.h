// Maths builtins. Misuse (missing argument, wrong kind) gives 空值 or 0, never an error.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_绝对值(解释器& 解, 值列表& 参数);
值 内置_平方根(解释器& 解, 值列表& 参数);
值 内置_钳制(解释器& 解, 值列表& 参数);
值 内置_四舍五入(解释器& 解, 值列表& 参数);
值 内置_最大值(解释器& 解, 值列表& 参数);
值 内置_最小值(解释器& 解, 值列表& 参数);

// Smallest (求最大 false) or largest element of a list of numbers; 空值 on anything else.
值 列表极值(const 值列表& 参数, bool 求最大);
