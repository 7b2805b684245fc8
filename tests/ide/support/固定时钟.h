// A clock the test moves by hand.
#pragma once
#include "ide/base/时钟源.h"

class 固定时钟 : public 时钟源 {
public:
    uint32_t 毫秒 = 100000;
    日期时间 本地{2026, 3, 5, 9, 7, 2, 0};
    日期时间 UTC{2026, 3, 5, 1, 7, 2, 0};
    uint32_t 毫秒计数() override { return 毫秒; }
    日期时间 本地时间() override { return 本地; }
    日期时间 UTC时间() override { return UTC; }
};
