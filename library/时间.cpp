// Time builtins. The conversion to local calendar fields goes through the platform layer into a
// record of the caller's, so two threads (interpreter and bytecode VM alike) never share one.
#include "library/时间.h"
#include "interpreter/停止请求.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include "core/平台.h"
#include "core/扩展钩子.h"
#include "core/文本转换.h"

namespace {

// The last second the Windows C library converts (3000-12-31 23:59:59 UTC); the same bound on
// every platform keeps the texts alike everywhere.
constexpr int64_t 最大可转换秒 = 32535215999;
constexpr size_t 结果缓冲字节 = 128;

struct 日历字段 {
    int 年 = 0, 月 = 0, 日 = 0, 时 = 0, 分 = 0, 秒 = 0;  // 年 counts from 1900, 月 from 0
};

日历字段 转本地日历(int64_t 秒) {
    日历字段 字段;
    if (秒 < 0 || 秒 > 最大可转换秒) return 字段;
    std::tm 记录{};
    if (平台_分解时间(static_cast<std::time_t>(秒), true, 记录)) {
        字段.年 = 记录.tm_year; 字段.月 = 记录.tm_mon; 字段.日 = 记录.tm_mday;
        字段.时 = 记录.tm_hour; 字段.分 = 记录.tm_min; 字段.秒 = 记录.tm_sec;
    }
    return 字段;
}

void 追加数字(std::string& 出, int 数, int 宽) {
    char 缓冲[16];
    int n = std::snprintf(缓冲, sizeof 缓冲, "%0*d", 宽, 数);
    if (n > 0) 出.append(缓冲, static_cast<size_t>(n));
}

值 格式化为值(const char* 格式, int64_t 秒) { return 值(utf8转utf32(扩展_格式化本地时间(格式, 秒))); }

int64_t 当前秒() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string 扩展_格式化本地时间(const std::string& 格式, int64_t 秒) {
    const 日历字段 字段 = 转本地日历(秒);
    std::string 出;
    for (size_t i = 0; i < 格式.size(); ++i) {
        char c = 格式[i];
        char 说明 = c == '%' && i + 1 < 格式.size() ? 格式[i + 1] : '\0';
        switch (说明) {
            case 'Y': 追加数字(出, 字段.年 + 1900, 4); break;
            case 'm': 追加数字(出, 字段.月 + 1, 2); break;
            case 'd': 追加数字(出, 字段.日, 2); break;
            case 'H': 追加数字(出, 字段.时, 2); break;
            case 'M': 追加数字(出, 字段.分, 2); break;
            case 'S': 追加数字(出, 字段.秒, 2); break;
            default: 出.push_back(c); continue;
        }
        ++i;
    }
    // The result keeps to a fixed buffer with its terminating zero; a longer one is no result.
    if (出.size() >= 结果缓冲字节) return std::string();
    return 出;
}

值 内置_当前时间毫秒(解释器&, 值列表&) {
    using namespace std::chrono;
    auto 纳秒 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return 值::从数字(static_cast<double>(纳秒 / 1000000));
}

值 内置_当前时间戳秒(解释器&, 值列表&) { return 值::从数字(static_cast<double>(当前秒())); }

值 内置_当前日期(解释器&, 值列表&) { return 格式化为值("%Y-%m-%d", 当前秒()); }

值 内置_当前时间文本(解释器&, 值列表&) { return 格式化为值("%H:%M:%S", 当前秒()); }

值 内置_格式化时间(解释器&, 值列表& 参数) {
    int64_t 秒 = 0;
    if (!参数.empty() && 参数[0].类型 == 值类型枚举::数字) {
        // NaN and instants beyond the 64-bit range cannot be converted: they format like any
        // other instant the calendar conversion refuses.
        double 截 = std::trunc(参数[0].取数字() / 1000.0);
        秒 = 截 >= -9.2e18 && 截 <= 9.2e18 ? static_cast<int64_t>(截) : -1;
    }
    return 格式化为值("%Y-%m-%d %H:%M:%S", 秒);
}

namespace {

// A thread with a stop request of its own (a host's run of a script, as the IDE's F5) sleeps in
// short slices and unwinds as soon as its request is raised, not after the whole sleep: a script
// stopped in 睡眠(600000) would otherwise keep its host waiting ten minutes. Threads that answer
// the plain request (the script window's logic thread) sleep as they always did.
void 时间_可停止睡眠(int64_t 毫秒) {
    using namespace std::chrono;
    if (!t可停止线程 || !t本线程停止请求) {
        std::this_thread::sleep_for(milliseconds(毫秒));
        return;
    }
    const auto 止 = steady_clock::now() + milliseconds(毫秒);
    for (;;) {
        停止请求慢路();
        const auto 余 = 止 - steady_clock::now();
        if (余 <= steady_clock::duration::zero()) return;
        std::this_thread::sleep_for(std::min<steady_clock::duration>(余, milliseconds(20)));
    }
}

}  // namespace

值 内置_睡眠(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    // The kind is not looked at: a value that is not a number has the number 0. Durations that
    // are negative, NaN or beyond the 32-bit range return at once instead of blocking for weeks.
    double 毫秒 = std::trunc(参数[0].取数字());
    if (毫秒 >= 1.0 && 毫秒 <= 2147483647.0) {
        时间_可停止睡眠(static_cast<int64_t>(毫秒));
        if (扩展钩子.睡眠之后) 扩展钩子.睡眠之后(毫秒);
    }
    return 值();
}
