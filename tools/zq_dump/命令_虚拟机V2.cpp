// zq_dump v2 FILE.zqe [--mode 0|1|2] [--ide]: loads and runs a compiled program on the bytecode VM
// (the VM program's build, or the IDE's with --ide). Prints what the program prints, then the
// lines "最后错误: TEXT" and "结果: true|false"; exits 0 when the run succeeded, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include "bytecode_vm/虚拟机V2装载运行.h"
#include "tools/zq_dump/命令表.h"

namespace {

int 虚拟机V2命令(const std::vector<std::string>& 参数) {
    std::string 路径;
    int 模式 = 2;
    bool IDE = false;
    for (std::size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--ide") {
            IDE = true;
        } else if (参数[i] == "--mode" && i + 1 < 参数.size() && 参数[i + 1].size() == 1 &&
                   参数[i + 1][0] >= '0' && 参数[i + 1][0] <= '2') {
            模式 = 参数[++i][0] - '0';
        } else if (路径.empty() && 参数[i].rfind("--", 0) != 0) {
            路径 = 参数[i];
        } else {
            路径.clear();
            break;
        }
    }
    if (路径.empty()) {
        std::fprintf(stderr, "usage: zq_dump v2 FILE.zqe [--mode 0|1|2] [--ide]\n");
        return 2;
    }
    std::string 错误;
    const bool 结果 = IDE ? IDE构建::虚拟机V2装载运行(路径, 模式, 错误) : 程序构建::虚拟机V2装载运行(路径, 模式, 错误);
    std::fflush(stdout);
    std::printf("最后错误: %s\n结果: %s\n", 错误.c_str(), 结果 ? "true" : "false");
    return 结果 ? 0 : 1;
}

const 转储命令登记 登记虚拟机V2("v2", 虚拟机V2命令, "v2 FILE.zqe [--mode 0|1|2] [--ide]");

}  // namespace
