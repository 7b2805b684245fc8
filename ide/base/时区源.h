// The seam for the machine's time zone beside 时钟源: the minutes by which its standard time is
// ahead of UTC (daylight saving not applied), 480 for UTC+8 and -300 for UTC-5. Tests give a
// fixed zone.
#pragma once
#include <cstdint>

class 时区源 {
public:
    virtual ~时区源() = default;
    virtual int32_t 标准时区偏移分钟() = 0;
};

// The system's time-zone setting.
时区源& 系统时区();
