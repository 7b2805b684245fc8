// Subcommands of zq_dump register themselves here, one file per group.
#pragma once
#include <string>
#include <vector>

// Takes the arguments after the subcommand's name; returns the exit code.
using 转储命令函数 = int (*)(const std::vector<std::string>& 参数);

struct 转储命令登记 {
    转储命令登记(const char* 名称, 转储命令函数 函数, const char* 用法);
};

// Reads a file named on the command line ("-" is standard input); prints the error and exits 2 when it cannot.
std::string 转储_读取输入(const std::string& 路径);
// Lowercase hexadecimal of bytes.
std::string 转储_十六进制(const std::string& 字节);
// Bytes from hexadecimal text (pairs of digits, blanks ignored); false on a bad digit.
bool 转储_解析十六进制(const std::string& 文本, std::string& 字节);
