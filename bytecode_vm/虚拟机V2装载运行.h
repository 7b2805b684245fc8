// Load and run one ZQE file on a fresh VM of either build: for tools and tests that link both
// builds and so cannot include the VM's own header (which names one build). The program's output
// goes to standard output as it runs; the result is that of 加载并执行, and 最后错误 receives the
// VM's last-error text.
#pragma once
#include <string>

namespace 程序构建 {
bool 虚拟机V2装载运行(const std::string& utf8路径, int 运行模式, std::string& 最后错误);
}
namespace IDE构建 {
bool 虚拟机V2装载运行(const std::string& utf8路径, int 运行模式, std::string& 最后错误);
}
