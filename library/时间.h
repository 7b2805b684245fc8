// Time builtins: the wall clock, local-time texts and pausing the calling thread. None of them
// raises or prints.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"

class 解释器;

值 内置_当前时间毫秒(解释器& 解, 值列表& 参数);
值 内置_当前时间戳秒(解释器& 解, 值列表& 参数);
值 内置_当前日期(解释器& 解, 值列表& 参数);
值 内置_当前时间文本(解释器& 解, 值列表& 参数);
值 内置_格式化时间(解释器& 解, 值列表& 参数);
值 内置_睡眠(解释器& 解, 值列表& 参数);

// An instant (whole seconds since 1970-01-01 00:00:00 UTC) as local time, formatted with %Y, %m,
// %d, %H, %M and %S; every other character of the format is copied. An instant that cannot be
// converted (before the epoch, or past the year 3000) formats the all-zero record, 1900-01-00
// 00:00:00. A result longer than 127 bytes gives the empty text. Shared with the bytecode VM.
std::string 扩展_格式化本地时间(const std::string& 格式, int64_t 秒);
