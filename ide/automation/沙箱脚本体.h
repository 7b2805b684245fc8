// The script body of a run (on the worker thread): lex, parse, build an interpreter with the 34
// basic builtins and the 23 automation builtins, run, and report into the host's panels.
#pragma once
#include <string>
#include "ide/automation/自动化宿主.h"

class 解释器;

// The basic builtins a script has, in their order; 输出 writes into 输出缓冲, and the file
// builtins that read, write or delete first ask the tier check for the path.
struct 脚本输出缓冲 {
    std::mutex 锁;  // yin tasks may print while the script does
    std::string 文本;
};
void 注册沙箱基础内置(解释器& 解, 自动化宿主& 宿主, 脚本输出缓冲& 缓冲);

// Runs the body. A stop request of the runner is not turned into a result: 停止请求信号 leaves it.
沙箱执行结果 执行沙箱脚本体(自动化宿主& 宿主, const std::string& 文本, const std::string& 路径, int32_t 级别,
                            int32_t 阈值毫秒);
