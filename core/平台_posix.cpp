// POSIX side of the platform layer.
#include "core/平台.h"
#include <sys/stat.h>
#include <cstdio>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string_view>

std::vector<std::string> 平台_命令行参数(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void 平台_标准输出设为二进制() {}

std::FILE* 平台_打开文件(const std::string& utf8路径, const char* 模式) {
    return std::fopen(utf8路径.c_str(), 模式);
}

// Only a regular file counts. stat follows symbolic links, so a link to a file gives true, and a
// directory or a missing path gives false.
bool 平台_文件存在(const std::string& utf8路径) {
    struct stat st;
    return ::stat(utf8路径.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string 平台_当前目录() {
    std::string 缓冲(4096, '\0');
    for (;;) {
        if (::getcwd(缓冲.data(), 缓冲.size())) {
            // getcwd leaves a null-terminated path in the larger buffer, so the string is cut back
            // to that path's length.
            缓冲.resize(std::strlen(缓冲.c_str()));
            return 缓冲;
        }
        // ERANGE means the buffer was too small, so it doubles from 4096 (8192, 16384, ...). Past
        // 1 MB, or on any other error, the result is empty.
        if (errno != ERANGE || 缓冲.size() > (1u << 20)) return {};
        缓冲.resize(缓冲.size() * 2);
    }
}

std::string 平台_所在目录(const std::string& utf8路径) {
    size_t i = utf8路径.rfind('/');
    return i == std::string::npos ? std::string() : utf8路径.substr(0, i + 1);
}

char 平台_路径分隔符() { return '/'; }

std::string 平台_规范化路径(const std::string& utf8路径) {
    std::string 全 = utf8路径;
    // A relative path is joined to the current directory first. If that directory cannot be read,
    // the path comes back unchanged.
    if (全.empty() || 全[0] != '/') {
        std::string 目录 = 平台_当前目录();
        if (目录.empty()) return utf8路径;
        全 = 目录 + "/" + 全;
    }
    // Resolve "." and ".." by the text alone, as the Win32 side does; links are not followed.
    std::vector<std::string_view> 段;
    std::string_view 余(全);
    while (!余.empty()) {
        size_t i = 余.find('/');
        std::string_view 名 = 余.substr(0, i);
        余 = i == std::string_view::npos ? std::string_view() : 余.substr(i + 1);
        if (名.empty() || 名 == ".") continue;
        // For example, "/a/./b/../c" gives "/a/c". A ".." at the root is dropped, so "/.." gives
        // "/".
        if (名 == "..") { if (!段.empty()) 段.pop_back(); continue; }
        段.push_back(名);
    }
    std::string 结果;
    for (auto 名 : 段) { 结果 += '/'; 结果 += 名; }
    return 结果.empty() ? "/" : 结果;
}

bool 平台_改名覆盖(const std::string& 从, const std::string& 到) {
    return std::rename(从.c_str(), 到.c_str()) == 0;
}

void 平台_删除文件(const std::string& utf8路径) { std::remove(utf8路径.c_str()); }

bool 平台_分解时间(std::time_t 秒, bool 本地, std::tm& 出) {
    return (本地 ? ::localtime_r(&秒, &出) : ::gmtime_r(&秒, &出)) != nullptr;
}
