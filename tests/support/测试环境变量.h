// Sets an environment variable of the test process (UTF-8 name and value), so that children it
// starts inherit it; on Windows an empty value removes the variable.
#pragma once
#include <cstdlib>
#include <string>
#include "core/文本转换.h"

inline void 测试_设环境变量(const char* 名, const std::string& 值文本) {
#ifdef _WIN32
    _wputenv_s(reinterpret_cast<const wchar_t*>(utf8转宽字符串(名).c_str()),
               reinterpret_cast<const wchar_t*>(utf8转宽字符串(值文本).c_str()));
#else
    setenv(名, 值文本.c_str(), 1);
#endif
}
