// POSIX side of the platform layer.
#include "core/平台.h"
#include <sys/stat.h>

std::vector<std::string> 平台_命令行参数(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void 平台_标准输出设为二进制() {}

std::FILE* 平台_打开文件(const std::string& utf8路径, const char* 模式) {
    return std::fopen(utf8路径.c_str(), 模式);
}

bool 平台_文件存在(const std::string& utf8路径) {
    struct stat st;
    return ::stat(utf8路径.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
