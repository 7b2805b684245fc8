// What the analysis command files (ZQIDE_分析命令_*.cpp) share. Each command tests its service's
// bound flag, calls the service (ide/tools, ide/intel), builds its text with ide/tools' builders
// and answers through 交互服务. A file-system exception a service lets out ends in the command's
// failure path, never in the message loop.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include "ide/shell/ZQIDE.h"

inline constexpr const char* 单文件提示 = "当前为单文件模式,请打开.zqPro工程启用全量分析工具";

inline std::string 十进制(int64_t v) { return std::to_string(v); }

// False after the warning box when no project is open.
inline bool 有工程(ZQIDE& z, const char* 文本, const char* 标题) {
    if (!z.工程状态.当前工程配置.工程路径.empty()) return true;
    z.交互().消息框(文本, 标题, 框图标枚举::警告);
    return false;
}

// Runs a service call that may throw; an exception counts as failure.
template <class F>
bool 不抛(F&& 调用) {
    try {
        return 调用();
    } catch (const std::exception&) {
        return false;
    }
}
