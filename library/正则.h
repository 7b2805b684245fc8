// Regular-expression builtins: test a text against a pattern, extract the first match, replace
// every match. Text, pattern and replacement are display texts matched as UTF-8 bytes (see
// library/正则引擎.h). None of them raises or prints: a bad pattern, or a match that runs out of
// its budget, gives the fallback result (false, the empty text, the text unchanged).
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_正则匹配(解释器& 解, 值列表& 参数);
值 内置_正则查找(解释器& 解, 值列表& 参数);
值 内置_正则替换(解释器& 解, 值列表& 参数);

// Shared with the bytecode VM's builtins of the same names.
值 扩展_正则查找(const 值列表& 参数);
值 扩展_正则替换(const 值列表& 参数);
