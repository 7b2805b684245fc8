// Fills every hook point of the libraries (core/扩展钩子.h) and binds the bytecode VM's added
// family: what turns the libraries into the alternate build. Called once, before anything runs.
#pragma once
#include <string>
#include <vector>

// 参数: the program's UTF-8 arguments (the first is its own path).
void 安装扩展钩子(const std::vector<std::string>& 参数);
