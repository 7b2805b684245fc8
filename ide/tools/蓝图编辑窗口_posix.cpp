#include "ide/tools/蓝图编辑窗口.h"

// No windows here: the model alone serves the tests.
bool 打开蓝图编辑器(实例句柄, 窗口句柄, 模态计数*) { return false; }
