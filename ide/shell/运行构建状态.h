// Running and building (ZQIDE_运行.cpp, ZQIDE_构建.cpp, ZQIDE_win32.cpp): F5's VM child, F5's
// rate limit, and the compile errors of the last build.
#pragma once
#include <cstdint>
#include <vector>
#include "ide/base/窗口类型.h"
#include "ide/run/编译错误记录.h"

class ZQIDE;

struct 运行构建状态 {
    // The VM child's process id; 0 when none runs.
    uint32_t 子进程ID = 0;
    // When F5 last started a run (ticks in milliseconds).
    uint32_t 上次运行时刻 = 0;
    // One record per compile error, in the order they arose.
    std::vector<编译错误记录> 编译错误列表;

private:
    friend class ZQIDE;
    // The VM child's process handle and main thread (stopped by the destructor and before a new
    // child starts).
    内核句柄 子进程句柄 = nullptr;
    uint32_t 子进程线程ID = 0;
};
