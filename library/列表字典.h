// List and dictionary builtins. The changing ones work in place and return their first argument
// (a value sharing the changed payload); misuse gives 空值, 0, false or the first argument
// unchanged, never an error. A dictionary key is the display text of the key argument.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_列表创建(解释器& 解, 值列表& 参数);
值 内置_字典创建(解释器& 解, 值列表& 参数);
值 内置_列表长度(解释器& 解, 值列表& 参数);
值 内置_字典长度(解释器& 解, 值列表& 参数);
值 内置_列表求和(解释器& 解, 值列表& 参数);
值 内置_列表查询(解释器& 解, 值列表& 参数);
值 内置_列表追加(解释器& 解, 值列表& 参数);  // also 列表添加
值 内置_列表移除(解释器& 解, 值列表& 参数);
值 内置_列表删除(解释器& 解, 值列表& 参数);
值 内置_字典查询(解释器& 解, 值列表& 参数);
值 内置_字典包含(解释器& 解, 值列表& 参数);
值 内置_字典设置(解释器& 解, 值列表& 参数);
值 内置_字典移除(解释器& 解, 值列表& 参数);
值 内置_字典清空(解释器& 解, 值列表& 参数);
值 内置_字典键列表(解释器& 解, 值列表& 参数);
值 内置_字典值列表(解释器& 解, 值列表& 参数);
