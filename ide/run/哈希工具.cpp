/*
 * Builds the hash tool's command line, then runs it one of two ways: as a hidden, time-limited
 * check whose exit code decides whether a .zqe file may open, or as a console process of its own
 * for other verbs. Both ways refuse a path that holds a double quote before anything starts.
 */
#include "ide/run/哈希工具.h"
#include "core/平台.h"

namespace {

// The check keeps at most 1 MiB (1 << 20 bytes) of the tool's output for the box text.
constexpr size_t 保留输出字节 = 1 << 20;

const char* const 校验失败前言 = "ZQE文件SM3哈希校验失败!\n文件可能被篡改,拒绝打开。\n\n";

哈希校验结果 哈希_失败(const std::string& 输出) {
    return {false, true, 框图标枚举::错误, "SM3校验失败-篡改阻断", std::string(校验失败前言) + 输出};
}

}  // namespace

bool 需要哈希校验(const std::string& 路径) {
    // Example: "a.zqe" (5 bytes) matches, but "a.ZQE" does not, because the compare is
    // case-sensitive.
    return 路径.size() > 3 && 路径.compare(路径.size() - 4, 4, ".zqe") == 0;
}

bool 哈希工具命令行(const std::string& IDE目录, const std::string& 动词, const std::string& 文件路径,
                    std::string& 命令行) {
    const std::string 工具 = IDE目录 + "ZQ哈希工具.exe";
    if (工具.find('"') != std::string::npos || 文件路径.find('"') != std::string::npos) return false;
    命令行 = "\"" + 工具 + "\" " + 动词 + " \"" + 文件路径 + "\"";
    return true;
}

哈希校验结果 执行哈希校验(const std::string& IDE目录, const std::string& 路径, int64_t 时限毫秒) {
    // Any other file gets the default result: it may open and no box is shown.
    if (!需要哈希校验(路径)) return {};
    std::string 命令行;
    if (!哈希工具命令行(IDE目录, "校验", 路径, 命令行)) return 哈希_失败("路径含双引号,无法交给ZQ哈希工具.exe");
    const 平台子进程结果 运行 = 平台_运行子进程(命令行, 时限毫秒, nullptr, 保留输出字节);
    switch (运行.结局) {
    case 平台子进程结局枚举::无法启动:
    case 平台子进程结局枚举::管道失败:
        return {true, true, 框图标枚举::警告, "SM3校验提示",
                "ZQ哈希工具.exe未找到,无法校验ZQE文件SM3哈希。\n文件将以未校验模式打开。"};
    case 平台子进程结局枚举::已退出:
        if (运行.退出码 == 0)
            return {true, true, 框图标枚举::信息, "SM3校验通过", "ZQE文件SM3国密哈希校验通过\n文件完整无损\n\n" + 运行.输出};
        return 哈希_失败(运行.输出);
    default:  // ended at the limit: refused as a tool still running (259)
        return 哈希_失败(运行.输出);
    }
}

bool 启动哈希工具(const std::string& IDE目录, const std::string& 动词, const std::string& 文件路径) {
    std::string 命令行;
    if (!哈希工具命令行(IDE目录, 动词, 文件路径, 命令行)) return false;
    平台独立进程 进程;
    uint32_t 错误码 = 0;
    if (!平台_启动控制台进程(命令行, false, 进程, 错误码)) return false;
    return true;
}
