// Calls into native libraries by library and function name (Windows only; the native VM does not
// register them). Failures are returned as texts beginning "FFI错误:", never thrown.
#pragma once
#include "core/值类型.h"

class 解释器;

// 调用DLL(库名, 函数名[, 返回类型[, 参数1 … 参数4]]); also registered as 调用动态库.
值 内置_调用DLL(解释器& 解, 值列表& 参数);
