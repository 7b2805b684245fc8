// The builder's log. The one-pass compile is in 单趟内存编译.cpp.
#include "compiler/增量构建器.h"
#include <chrono>
#include <cstdio>

namespace {

// "%04d-%02d-%02dT%02d:%02d:%02dZ" of the current UTC time.
std::string 构建日志时间() {
    using namespace std::chrono;
    const auto 现在 = floor<seconds>(system_clock::now());
    const auto 日 = floor<days>(现在);
    const year_month_day 日期{日};
    const hh_mm_ss<seconds> 时刻{现在 - 日};
    char 缓冲[32];
    std::snprintf(缓冲, sizeof 缓冲, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(日期.year()), unsigned(日期.month()),
                  unsigned(日期.day()), int(时刻.hours().count()), int(时刻.minutes().count()),
                  int(时刻.seconds().count()));
    return 缓冲;
}

}  // namespace

std::vector<std::string> 增量构建器::获取构建日志() {
    std::lock_guard<std::mutex> 守(锁_);
    return 日志_;
}

void 增量构建器::追加日志(const std::string& 行) {
    std::string 带时间 = "[" + 构建日志时间() + "] " + 行;
    std::lock_guard<std::mutex> 守(锁_);
    日志_.push_back(std::move(带时间));
}
