/*
 * Decodes the VM's arguments into 命令行选项 in three steps: the AST-export shape first, then the mode
 * word and the -compile/-out flags, then, outside compile mode, the script arguments.
 */
#include "vm/入口命令行.h"
#include "core/文本转换.h"

命令行选项 解析命令行(const std::vector<std::string>& 参数) {
    命令行选项 选项;
    const size_t 个数 = 参数.size();
    if (个数 == 4 && 参数[1] == "导出AST") {
        选项.导出AST = true;
        选项.源码路径 = 参数[2];
        选项.输出路径 = 参数[3];
        return 选项;
    }
    if (个数 >= 3 && (参数[2] == "check" || 参数[2] == "analyze")) 选项.模式 = 参数[2];
    for (size_t i = 1; i < 个数; ++i) {
        if (参数[i] == "-compile") {
            选项.编译 = true;
            if (i + 1 >= 个数) break;  // compile mode with whatever source path was set so far
            选项.源码路径 = 参数[++i];
        } else if (参数[i] == "-out") {
            if (i + 1 >= 个数) break;
            选项.输出路径 = 参数[++i];
        }
    }
    if (选项.编译) return 选项;
    for (size_t i = 2; i < 个数; ++i)
        if (参数[i] != "run" && 参数[i] != "check" && 参数[i] != "analyze") 选项.脚本参数.push_back(utf8转utf32(参数[i]));
    return 选项;
}
