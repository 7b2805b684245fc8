// POSIX side: stack bounds of the calling thread and environment tests.
#include "core/平台.h"
#include <pthread.h>
#include <cstdlib>

bool 平台_当前线程栈范围(std::uintptr_t& 低址, std::uintptr_t& 高址) {
    pthread_attr_t 属性;
    // The attributes must be destroyed after use, which is why 成 is computed before
    // pthread_attr_destroy.
    if (pthread_getattr_np(pthread_self(), &属性) != 0) return false;
    void* 起 = nullptr;
    size_t 大小 = 0;
    const bool 成 = pthread_attr_getstack(&属性, &起, &大小) == 0 && 起 && 大小;
    pthread_attr_destroy(&属性);
    if (!成) return false;
    低址 = reinterpret_cast<std::uintptr_t>(起);
    // pthread_attr_getstack gives the lowest address, so the top is that address plus the size.
    高址 = 低址 + 大小;
    return true;
}

bool 平台_环境变量已定义(const std::string& utf8名称) {
    return std::getenv(utf8名称.c_str()) != nullptr;
}
