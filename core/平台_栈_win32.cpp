// Win32 side: stack bounds of the calling thread and environment tests.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>

bool 平台_当前线程栈范围(std::uintptr_t& 低址, std::uintptr_t& 高址) {
    ULONG_PTR 低 = 0, 高 = 0;
    GetCurrentThreadStackLimits(&低, &高);
    if (!低 || 高 <= 低) return false;
    低址 = 低;
    高址 = 高;
    return true;
}

bool 平台_环境变量已定义(const std::string& utf8名称) {
    const 宽字符串 名 = utf8转宽字符串(utf8名称);
    if (名.empty()) return false;
    SetLastError(0);
    return GetEnvironmentVariableW(名.c_str(), nullptr, 0) != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
}
