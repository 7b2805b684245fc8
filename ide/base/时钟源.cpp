/*
 * Provides the system clock: a steady millisecond tick for rate limits, local or UTC calendar time
 * broken down by 平台_分解时间, and the date-time text used in reports.
 */
#include "ide/base/时钟源.h"
#include "core/平台.h"
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

日期时间 时钟_拆分(bool 本地) {
    using namespace std::chrono;
    const auto 现在 = system_clock::now();
    const std::time_t 秒数 = system_clock::to_time_t(现在);
    std::tm 分解{};
    平台_分解时间(秒数, 本地, 分解);
    日期时间 结果;
    结果.年 = 分解.tm_year + 1900;
    结果.月 = 分解.tm_mon + 1;
    结果.日 = 分解.tm_mday;
    结果.时 = 分解.tm_hour;
    结果.分 = 分解.tm_min;
    结果.秒 = 分解.tm_sec;
    // The milliseconds come from the same now() as the seconds, so both parts describe one
    // instant.
    结果.毫秒 = int32_t(duration_cast<milliseconds>(现在.time_since_epoch()).count() % 1000);
    return 结果;
}

class 系统时钟源 final : public 时钟源 {
public:
    uint32_t 毫秒计数() override {
        using namespace std::chrono;
        // Truncated to 32 bits, the count wraps about every 49.7 days; callers compare unsigned
        // differences.
        return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    日期时间 本地时间() override { return 时钟_拆分(true); }
    日期时间 UTC时间() override { return 时钟_拆分(false); }
};

}  // namespace

时钟源& 系统时钟() {
    static 系统时钟源 时钟;
    return 时钟;
}

std::string 日期时间文本(const 日期时间& 时间) {
    char 文本[80];
    std::snprintf(文本, sizeof 文本, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(时间.年), static_cast<int>(时间.月),
                  static_cast<int>(时间.日), static_cast<int>(时间.时), static_cast<int>(时间.分), static_cast<int>(时间.秒));
    return 文本;
}
