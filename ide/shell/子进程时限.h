// How long the IDE waits for the programs it runs and waits on before it ends them, in
// milliseconds (the tests shorten them).
#pragma once
#include <cstdint>

struct 子进程时限 {
    // The hash tool's check of a compiled program (opening a .zqe, the project tree's menu).
    int64_t 哈希校验时限毫秒 = 5000;
    // The packer program of the one-click.
    int64_t 打包器时限毫秒 = 30000;
    // The VM program writing the syntax tree for the AST export.
    int64_t AST导出时限毫秒 = 10000;
};
