// The script's own arguments: filled by the VM program's entry, read by the argument builtins.
#pragma once
#include <string>
#include <vector>

extern std::vector<std::u32string> g_ZQ命令行参数;
