// The IDE process's own memory counters through K32GetProcessMemoryInfo.
#include "ide/run/内存监控.h"
#include <windows.h>
#include <psapi.h>

namespace {

class 系统内存计数源 final : public 内存计数源 {
public:
    uint64_t 工作集() override { return 读().WorkingSetSize; }
    uint64_t 峰值工作集() override { return 读().PeakWorkingSetSize; }

private:
    static PROCESS_MEMORY_COUNTERS 读() {
        PROCESS_MEMORY_COUNTERS 计数 = {};
        计数.cb = sizeof 计数;
        // A failed query zeroes the whole struct, so both counters then read 0, as they do on the
        // platform with no counters.
        if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &计数, sizeof 计数)) 计数 = {};
        return 计数;
    }
};

}  // namespace

内存计数源& 系统内存计数() {
    // A single instance, built on the first call and shared by every caller.
    static 系统内存计数源 源;
    return 源;
}
