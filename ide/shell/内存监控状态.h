// The memory monitor (ZQIDE_内存监控.cpp; its panel and timer in 调试面板_win32.cpp): the samples,
// the baseline growth is measured from, and whether the monitor runs.
#pragma once
#include <cstdint>
#include <vector>
#include "ide/run/内存监控.h"

class ZQIDE;

struct 内存监控状态 {
    std::vector<内存采样> 内存采样列表;
    // The working set at the baseline, and when (seconds since 1970, UTC).
    uint64_t 内存基线 = 0;
    int64_t 基线时刻 = 0;
    uintptr_t 采样定时器 = 0;
    bool 监控运行中 = false;
    // Where the counts come from: the process's own, a fake in tests.
    内存计数源* 内存计数 = &系统内存计数();

private:
    friend class ZQIDE;
    // A growth warning box is open: the ticks it lets through check nothing.
    bool 内存预警框打开中 = false;
};
