// The front half of the one-pass compile, shared by the builder and by tools that show what the
// generator makes of a source without writing a file.
#pragma once
#include <functional>
#include <string>
#include "frontend/节点基类.h"

// Lexes, parses and checks the UTF-8 source, handing one log line per stage (and each lexer and
// analyzer finding) to 记录. Returns the checked tree, or null once the line that ends the compile
// has been handed over; exceptions of the front end are caught and become that line.
节点 单趟编译前端(const std::string& 源码, const std::function<void(const std::string&)>& 记录);
// The line that ends a compile on an exception, by its kind.
std::string 单趟编译异常行(const std::exception& 异常);
