// POSIX side of the process and console set-up: terminals are UTF-8 already and the scheduler
// needs no help, so only the path and the clock do anything.
#include "core/平台.h"
#include <pthread.h>
#include <cstdlib>
#include <time.h>
#include <unistd.h>

void 平台_预备线程堆() noexcept;  // with the allocator (小块缓存_posix.cpp)

void 平台_设置控制台编码() {}
void 平台_提高计时器精度() {}
void 平台_提高进程优先级() {}

std::string 平台_自身路径() {
    char 缓冲[4096];
    ssize_t n = ::readlink("/proc/self/exe", 缓冲, sizeof 缓冲);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof 缓冲)) return {};
    return std::string(缓冲, static_cast<size_t>(n));
}

int64_t 平台_性能计数器() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t 平台_性能计数器频率() { return 1000000000; }

void 平台_在大栈线程运行(void (*工作)(void*), void* 上下文, size_t 字节数) {
    struct 包裹 { void (*工作)(void*); void* 上下文; };
    包裹 包{工作, 上下文};
    pthread_attr_t 属性;
    pthread_t 线程;
    if (pthread_attr_init(&属性) != 0) { 工作(上下文); return; }
    bool 已建 = pthread_attr_setstacksize(&属性, 字节数) == 0 &&
                pthread_create(&线程, &属性, [](void* p) -> void* {
                    auto* 包 = static_cast<包裹*>(p);
                    平台_预备线程堆();
                    包->工作(包->上下文);
                    return nullptr;
                }, &包) == 0;
    pthread_attr_destroy(&属性);
    if (!已建) { 工作(上下文); return; }
    pthread_join(线程, nullptr);
}

bool 平台_读取环境变量(const std::string& utf8名称, std::string& utf8值) {
    const char* 值 = std::getenv(utf8名称.c_str());
    if (!值) return false;
    utf8值 = 值;
    return true;
}

void 平台_在大栈线程运行并转交退出(void (*工作)(void*), void* 上下文, size_t 字节数) {
    平台_在大栈线程运行(工作, 上下文, 字节数);
}
