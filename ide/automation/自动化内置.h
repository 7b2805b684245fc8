// The 23 automation builtins, each a callable that holds the host and nothing else.
#pragma once
#include "ide/automation/自动化宿主.h"

class 解释器;

// Registers them in their fixed order.
void 注册自动化内置(解释器& 解, 自动化宿主& 宿主);

// The file name a refused report is written under in the temporary report folder: the part after
// the last separator, with \ / : * ? " < > | and control characters replaced by "_"; an empty
// name, "." or ".." becomes "静态缺陷报告.zqreport".
std::string 报告文件名(const std::string& 路径);
