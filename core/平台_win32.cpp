// Win32 side of the platform layer.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

std::vector<std::string> 平台_命令行参数(int, char**) {
    std::vector<std::string> 结果;
    int 个数 = 0;
    LPWSTR* 表 = CommandLineToArgvW(GetCommandLineW(), &个数);
    if (!表) return 结果;
    for (int i = 0; i < 个数; ++i) 结果.push_back(宽字符串转utf8(表[i]));
    LocalFree(表);
    return 结果;
}

void 平台_标准输出设为二进制() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::FILE* 平台_打开文件(const std::string& utf8路径, const char* 模式) {
    return _wfopen(utf8转宽字符串(utf8路径).c_str(), utf8转宽字符串(模式).c_str());
}

bool 平台_文件存在(const std::string& utf8路径) {
    DWORD a = GetFileAttributesW(utf8转宽字符串(utf8路径).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
