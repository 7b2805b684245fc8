#include "ide/base/时区源.h"
#include <windows.h>

namespace {

class 系统时区源 final : public 时区源 {
public:
    // The bias is minutes behind UTC; its negation is the standard offset.
    int32_t 标准时区偏移分钟() override {
        TIME_ZONE_INFORMATION 信息{};
        if (GetTimeZoneInformation(&信息) == TIME_ZONE_ID_INVALID) return 0;
        return -static_cast<int32_t>(信息.Bias);
    }
};

}  // namespace

时区源& 系统时区() {
    static 系统时区源 时区;
    return 时区;
}
