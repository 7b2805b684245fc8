// The rendering engine's records read from and written as JSON, by field name, for zq_dump.
#pragma once
#include <string>
#include "core/JSON值.h"
#include "render/材质系统.h"

// Missing fields keep their defaults; a field of the wrong kind is an error (false, with a message).
bool 读材质(const JSON值& 源, 材质& 料, std::string& 错误);
bool 读光源(const JSON值& 源, 光源数据& 光, std::string& 错误);
// A vector of three numbers; false when it is not one.
bool 读三维(const JSON值& 源, double 出[3]);
JSON值 材质转JSON(const 材质& 料);
// Prints the usage line on standard error; returns the usage exit code 2.
int 转储_用法错误(const char* 用法);
// A whole command-line argument as a number.
bool 转储_读数(const std::string& 文本, double& 值);
// Prints the value compactly on standard output with a line feed.
void 打印JSON(const JSON值& 值);
