// Argument, program-path and environment builtins. The script's arguments are g_ZQ命令行参数,
// written by the program entry before any script code runs. None of them raises or prints.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_参数数量(解释器& 解, 值列表& 参数);
值 内置_取参数(解释器& 解, 值列表& 参数);
值 内置_全部参数(解释器& 解, 值列表& 参数);
值 内置_程序路径(解释器& 解, 值列表& 参数);
值 内置_取环境变量(解释器& 解, 值列表& 参数);

// The full path of the running executable, or the empty text.
值 扩展_程序路径(值列表& 参数);
// Arguments: a variable name (its display text). The value, or the empty text when the variable
// is not defined or is empty.
值 扩展_取环境变量(值列表& 参数);
