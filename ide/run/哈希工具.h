// Calls of the outside hash tool ZQ哈希工具.exe, beside the IDE's executable: the check before a
// .zqe file opens (run hidden, waited for at most a time limit, its output shown) and the verbs of
// the project tree (started in a console of their own, not waited for).
#pragma once
#include <cstdint>
#include <string>
#include "ide/base/交互服务.h"

// Whether a path goes to the tool before it opens: more than 3 bytes, ending exactly in ".zqe".
bool 需要哈希校验(const std::string& 路径);

// The command line: the quoted tool path, the verb, the quoted file path. False for a path that
// holds a double quote (it would end the quoted word early).
bool 哈希工具命令行(const std::string& IDE目录, const std::string& 动词, const std::string& 文件路径,
                    std::string& 命令行);

// The check's outcome: whether the file may open and the box to show (none when no check ran).
struct 哈希校验结果 {
    bool 放行 = true;
    bool 有框 = false;
    框图标枚举 图标 = 框图标枚举::无;
    std::string 标题;
    std::string 文本;
};

// Runs the check with the verb 校验: exit code 0 lets the file open; any other code, or a tool
// still running at the limit (ended then, as for 259), refuses it; a tool that cannot start lets
// the file open unverified with a warning.
哈希校验结果 执行哈希校验(const std::string& IDE目录, const std::string& 路径, int64_t 时限毫秒);

// Starts the tool with a verb in a console of its own; false when it could not start.
bool 启动哈希工具(const std::string& IDE目录, const std::string& 动词, const std::string& 文件路径);
