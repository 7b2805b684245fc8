// UTF-8 <-> UTF-16 through the system's code-page conversion.
#include "core/文本转换.h"
#include <windows.h>
#include <climits>

宽字符串 utf8转宽字符串(const std::string& utf8) {
    // The call takes the length as an int: a longer text is not passed cut short.
    if (utf8.empty() || utf8.size() > static_cast<size_t>(INT_MAX)) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    宽字符串 结果(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), 结果.data(), n);
    return 结果;
}

std::string 宽字符串转utf8(const 宽字符串& 宽) {
    if (宽.empty() || 宽.size() > static_cast<size_t>(INT_MAX)) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, 宽.data(), static_cast<int>(宽.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string 结果(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, 宽.data(), static_cast<int>(宽.size()), 结果.data(), n, nullptr, nullptr);
    return 结果;
}
