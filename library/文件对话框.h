// The system's common file dialogs (Windows only; the native VM does not register them). Each
// returns the chosen full path, or the empty text when the user cancels or the dialog fails.
#pragma once
#include "core/值类型.h"

class 解释器;

// Shared with the bytecode VM's builtin table: the argument list alone.
值 扩展_打开文件对话框(值列表& 参数);  // [标题]
值 扩展_保存文件对话框(值列表& 参数);  // [标题[, 默认文件名]]

值 内置_打开文件对话框(解释器& 解, 值列表& 参数);
值 内置_保存文件对话框(解释器& 解, 值列表& 参数);
