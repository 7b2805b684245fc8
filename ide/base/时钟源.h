// The seam for time: the millisecond tick count used by the rate limits (32-bit, unsigned
// differences), and the local and UTC date and time of report texts. Tests give a fixed clock.
#pragma once
#include <cstdint>
#include <string>

struct 日期时间 {
    int32_t 年 = 0, 月 = 0, 日 = 0, 时 = 0, 分 = 0, 秒 = 0, 毫秒 = 0;
};

class 时钟源 {
public:
    virtual ~时钟源() = default;
    virtual uint32_t 毫秒计数() = 0;
    virtual 日期时间 本地时间() = 0;
    virtual 日期时间 UTC时间() = 0;
};

// The system clock: a monotonic millisecond count and the machine's time zone.
时钟源& 系统时钟();

// "%Y-%m-%d %H:%M:%S": the date and time texts of the IDE's reports.
std::string 日期时间文本(const 日期时间& 时间);
