// Win32 side of the platform layer.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
#include <cwctype>

std::vector<std::string> 平台_命令行参数(int, char**) {
    std::vector<std::string> 结果;
    int 个数 = 0;
    // argc and argv are ignored and the system splits the wide command line instead. The array is
    // freed with LocalFree, and a failed split gives no arguments.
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
    // _wfopen takes the mode as a wide string as well.
    return _wfopen(utf8转宽字符串(utf8路径).c_str(), utf8转宽字符串(模式).c_str());
}

bool 平台_文件存在(const std::string& utf8路径) {
    DWORD a = GetFileAttributesW(utf8转宽字符串(utf8路径).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string 平台_当前目录() {
    std::wstring 缓冲(4096, L'\0');
    for (;;) {
        DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(缓冲.size()), 缓冲.data());
        if (n == 0) return {};
        // GetCurrentDirectoryW returns the length without the terminator when the path fits.
        // Otherwise it returns the size needed with the terminator, and 0 means failure.
        if (n < 缓冲.size()) { 缓冲.resize(n); return 宽字符串转utf8(缓冲); }
        缓冲.resize(n + 1);  // too small: n is the size needed
    }
}

std::string 平台_所在目录(const std::string& utf8路径) {
    size_t i = utf8路径.find_last_of("\\/");
    return i == std::string::npos ? std::string() : utf8路径.substr(0, i + 1);
}

char 平台_路径分隔符() { return '\\'; }

std::string 平台_规范化路径(const std::string& utf8路径) {
    std::wstring 宽 = utf8转宽字符串(utf8路径);
    std::wstring 全(4096, L'\0');
    for (;;) {
        DWORD n = GetFullPathNameW(宽.c_str(), static_cast<DWORD>(全.size()), 全.data(), nullptr);
        // When the path cannot be resolved, the given text still gets its separators converted and
        // is lower-cased below.
        if (n == 0) { 全 = 宽; break; }
        if (n < 全.size()) { 全.resize(n); break; }
        全.resize(n + 1);  // a path longer than the buffer: retry with the size it asked for
    }
    // towlower works on each UTF-16 unit, so "C:/Dir/A.txt" becomes c:\dir\a.txt.
    for (wchar_t& c : 全) c = c == L'/' ? L'\\' : static_cast<wchar_t>(towlower(c));
    return 宽字符串转utf8(全);
}

bool 平台_改名覆盖(const std::string& 从, const std::string& 到) {
    // With MOVEFILE_WRITE_THROUGH the call returns only once the move has been flushed to disk.
    return MoveFileExW(utf8转宽字符串(从).c_str(), utf8转宽字符串(到).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void 平台_删除文件(const std::string& utf8路径) { DeleteFileW(utf8转宽字符串(utf8路径).c_str()); }

bool 平台_分解时间(std::time_t 秒, bool 本地, std::tm& 出) {
    // Both localtime_s and gmtime_s return zero on success.
    return (本地 ? localtime_s(&出, &秒) : gmtime_s(&出, &秒)) == 0;
}
