// Win32 side: absolute paths and all-or-nothing appends.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>
#include <algorithm>

// Tries a 1024-unit buffer first; when GetFullPathNameW answers with a larger needed size, the
// buffer grows to one past it and the call repeats. A failed call, or a path that converts to
// nothing, returns the input unchanged.
std::string 平台_绝对路径(const std::string& utf8路径) {
    std::wstring 宽 = utf8转宽字符串(utf8路径);
    if (宽.empty()) return utf8路径;
    std::wstring 全(1024, L'\0');
    for (;;) {
        DWORD n = GetFullPathNameW(宽.c_str(), static_cast<DWORD>(全.size()), 全.data(), nullptr);
        if (n == 0) return utf8路径;
        if (n < 全.size()) { 全.resize(n); return 宽字符串转utf8(全); }
        全.resize(n + 1);
    }
}

bool 平台_追加写入(const std::string& utf8路径, const std::string& 字节) {
    HANDLE h = CreateFileW(utf8转宽字符串(utf8路径).c_str(), FILE_APPEND_DATA | GENERIC_WRITE,
                           FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER 原长{};
    bool 成功 = GetFileSizeEx(h, &原长) != 0;
    size_t 已写 = 0;
    if (成功) {
        LARGE_INTEGER 末尾{};
        成功 = SetFilePointerEx(h, 末尾, nullptr, FILE_END) != 0;
    }
    while (成功 && 已写 < 字节.size()) {
        // Each WriteFile gets at most 2^30 bytes so the count fits a DWORD; a write of zero bytes
        // counts as a failure, which also ends the loop.
        DWORD 块 = static_cast<DWORD>(std::min<size_t>(字节.size() - 已写, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(h, 字节.data() + 已写, 块, &n, nullptr) || n == 0) { 成功 = false; break; }
        已写 += n;
    }
    // A partial append is undone by moving the end of the file back to the old size.
    if (!成功 && 已写 > 0 && SetFilePointerEx(h, 原长, nullptr, FILE_BEGIN)) SetEndOfFile(h);
    if (!CloseHandle(h)) 成功 = false;
    return 成功;
}
