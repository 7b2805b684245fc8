// Directory and path builtins: test, create and list directories, read and change the process's
// current directory, and take path texts apart or join them ("\" and "/" both separate; the only
// separator inserted is "\"). None of them raises or prints: misuse and failure give false, the
// empty text or an empty list.
#pragma once
#include <string>
#include "core/值类型.h"
#include "core/文本转换.h"

class 解释器;

值 内置_目录存在检查(解释器& 解, 值列表& 参数);  // also 目录是否存在
值 内置_目录创建(解释器& 解, 值列表& 参数);
值 内置_目录列表(解释器& 解, 值列表& 参数);
值 内置_获取当前目录(解释器& 解, 值列表& 参数);  // also 取当前目录
值 内置_设置当前目录(解释器& 解, 值列表& 参数);
值 内置_路径拼接(解释器& 解, 值列表& 参数);
值 内置_路径文件名(解释器& 解, 值列表& 参数);
值 内置_路径目录(解释器& 解, 值列表& 参数);

// The operations shared with the bytecode VM's builtin table.
值 扩展_目录列表(值列表& 参数);
值 扩展_路径拼接(值列表& 参数);
值 扩展_获取当前目录(值列表& 参数);

// A path argument (its display text) as the UTF-8 path the platform layer takes. False for a text
// holding U+0000: the system would end the path there and so act on another file than named.
bool 扩展_参数路径(const 值& 参数, std::string& utf8路径);
// A script text as the UTF-16 path of a system call; the empty path for the empty text.
宽字符串 扩展_宽路径(const std::u32string& 文本);
