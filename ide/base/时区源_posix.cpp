#include "ide/base/时区源.h"
#include <ctime>
#include <mutex>

namespace {

class 系统时区源 final : public 时区源 {
public:
    // timezone holds the seconds west of UTC of standard time once tzset has run.
    int32_t 标准时区偏移分钟() override {
        static std::mutex 锁;
        std::lock_guard<std::mutex> 守(锁);
        ::tzset();
        return static_cast<int32_t>(-::timezone / 60);
    }
};

}  // namespace

时区源& 系统时区() {
    static 系统时区源 时区;
    return 时区;
}
