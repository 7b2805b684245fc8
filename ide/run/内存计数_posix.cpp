// Natively the IDE does not run: the monitor's counters read as failed queries.
#include "ide/run/内存监控.h"

namespace {

class 无内存计数源 final : public 内存计数源 {
public:
    uint64_t 工作集() override { return 0; }
    uint64_t 峰值工作集() override { return 0; }
};

}  // namespace

内存计数源& 系统内存计数() {
    static 无内存计数源 源;
    return 源;
}
