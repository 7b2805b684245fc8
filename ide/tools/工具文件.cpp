/*
 * Builds the error message from the operation and the path, joins paths with the platform
 * separator, and creates the project's output folder or throws.
 */
#include "ide/tools/工具文件.h"
#include "core/平台.h"

文件系统错误::文件系统错误(const std::string& 操作_, const std::string& 路径_)
    : std::runtime_error("文件系统错误: " + 操作_ + ": " + 路径_), 操作(操作_), 路径(路径_) {}

std::string 连接路径(const std::string& 目录, std::string_view 名称) {
    std::string 结果 = 目录;
    结果 += 平台_路径分隔符();
    结果 += 名称;
    return 结果;
}

std::string 准备构建输出目录(const std::string& 工程路径) {
    const std::string 目录 = 连接路径(工程路径, "构建输出");
    if (!平台_创建多级目录(目录)) throw 文件系统错误("create_directories", 目录);
    return 目录;
}
