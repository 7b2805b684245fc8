#include "ide/tools/蓝图编辑器.h"

// No windows here: the model alone serves the tests.
蓝图编辑器::~蓝图编辑器() = default;

bool 打开蓝图编辑器(实例句柄, 窗口句柄) { return false; }

蓝图编辑器* 当前蓝图编辑器() { return nullptr; }
