// The platform layer: the only place of the portable code that talks to the operating system.
// Paths and texts are UTF-8 on both sides; the Win32 side converts to UTF-16 at each call.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The program's arguments as UTF-8 (on Windows taken from the wide command line, since the
// narrow argv loses every character outside the ANSI code page).
std::vector<std::string> 平台_命令行参数(int argc, char** argv);

// Standard output and error write bytes as given (no CR inserted before LF on Windows).
void 平台_标准输出设为二进制();

// fopen by UTF-8 path; null when the file cannot be opened.
std::FILE* 平台_打开文件(const std::string& utf8路径, const char* 模式);

// Reads a whole file; false when it cannot be opened or read.
bool 平台_读取文件(const std::string& utf8路径, std::string& 内容);

bool 平台_文件存在(const std::string& utf8路径);
