// What the analysis services share for the files they write: the file-system error they raise,
// the project's output folder and path joining.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

// A file-system failure of an analysis service (creating a folder, copying, deleting, walking a
// folder), naming the failed operation and the path; ordinary failures are false results.
class 文件系统错误 : public std::runtime_error {
public:
    文件系统错误(const std::string& 操作, const std::string& 路径);
    std::string 操作;
    std::string 路径;
};

// 目录 and 名称 joined by the platform's separator.
std::string 连接路径(const std::string& 目录, std::string_view 名称);
// The folder "构建输出" directly under the project folder, created with its missing parents;
// raises 文件系统错误 naming "create_directories" when it cannot be made.
std::string 准备构建输出目录(const std::string& 工程路径);
