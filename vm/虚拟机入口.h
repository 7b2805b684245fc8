// The VM program's entry: console set-up, banner, command line, and its five roads (compile mode,
// the AST export, packed mode, a ZQE file, a source file). Every road that reaches a verdict on a
// program, the AST export excepted, ends with the result block on standard output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The whole program behind main(): UTF-8 arguments from the command line, binary standard output,
// then 虚拟机入口 on a thread with a large stack; returns the exit code.
int 虚拟机主程序(int argc, char** argv);

// Runs the VM program on its UTF-8 arguments (the first is the program's own path); returns the
// exit code: 0 when the road ended well, 1 otherwise (2 for an AST export that could not be written).
int 虚拟机入口(const std::vector<std::string>& 参数);

// Console output and input code pages to UTF-8.
void 设置控制台编码();
// Whether the path ends exactly in ".zqe" (case-sensitive).
bool 是ZQE字节码文件(const std::string& 路径);
// All bytes of the file, unchanged; empty when it cannot be read.
std::string 读取文件(const std::string& 路径);
// Verifies the digest of a ZQE file and reads its two sections, reporting each step.
bool 加载ZQE字节码(const std::string& 路径, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段);
