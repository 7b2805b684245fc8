// The builder: construction, settings, binding, getters and the log. The one-pass compile is in
// 单趟内存编译.cpp, the project build in the 增量构建器_*.cpp files.
#include <chrono>
#include <cstdio>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian), without the C library's
// non-reentrant time conversions.
void 日数转日期(int64_t 日, int64_t& 年, unsigned& 月, unsigned& 天) {
    // Shifts the count so day 0 is 0000-03-01. Each computed year then runs March to February, and
    // the leap day falls last.
    日 += 719468;
    // Floor division, so a negative day count lands in the era below instead of rounding toward
    // zero.
    const int64_t 纪 = (日 >= 0 ? 日 : 日 - 146096) / 146097;
    const unsigned 纪内日 = static_cast<unsigned>(日 - 纪 * 146097);
    const unsigned 纪内年 = (纪内日 - 纪内日 / 1460 + 纪内日 / 36524 - 纪内日 / 146096) / 365;
    const unsigned 年内日 = 纪内日 - (365 * 纪内年 + 纪内年 / 4 - 纪内年 / 100);
    const unsigned 月序 = (5 * 年内日 + 2) / 153;
    天 = 年内日 - (153 * 月序 + 2) / 5 + 1;
    月 = 月序 < 10 ? 月序 + 3 : 月序 - 9;
    // Day 0 traced: era 4, day of era 135080, year of era 369, day of year 306, month index 10.
    // That gives day 1 of month 1 in 369+1600+1, which is 1970-01-01.
    年 = static_cast<int64_t>(纪内年) + 纪 * 400 + (月 <= 2 ? 1 : 0);
}

}  // namespace

增量构建器::增量构建器()
    : 并行线程数(默认并行线程数(std::thread::hardware_concurrency())), 编译命令模板(默认编译命令模板()) {}

增量构建器::~增量构建器() {
    取消构建();  // also ends a running child compile
    // Joined only after 取消构建, so the thread is not left waiting on a running compile.
    if (构建线程.joinable()) 构建线程.join();
    解绑();
}

int 增量构建器::默认并行线程数(unsigned 处理器数) {
    // hardware_concurrency returns 0 when the count is unknown, which gives 2. Twelve processors
    // give 8.
    if (处理器数 < 2) return 2;
    if (处理器数 > 8) return 8;
    return static_cast<int>(处理器数);
}

std::string 增量构建器::默认编译命令模板() {
#ifdef _WIN32
    const char* 程序名 = "ZQ虚拟机.exe";
#else
    const char* 程序名 = "ZQ虚拟机";
#endif
    // The executable path is quoted so a directory containing spaces stays one argument of the
    // command.
    return "\"" + 平台_所在目录(平台_自身路径()) + 程序名 + "\" -compile";
}

std::string 增量构建器::获取编译器版本() { return "ZQ字节码编译器 V1.0"; }

std::string 增量构建器::获取当前时间戳() {
    using namespace std::chrono;
    const int64_t 秒 = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    int64_t 日 = 秒 / 86400, 日内 = 秒 % 86400;
    // Normalises times before 1970. For example, -1 second gives day -1 and 86399 seconds, which
    // prints 1969-12-31T23:59:59Z.
    if (日内 < 0) { 日内 += 86400; --日; }
    int64_t 年;
    unsigned 月, 天;
    日数转日期(日, 年, 月, 天);
    char 文本[48];
    std::snprintf(文本, sizeof 文本, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(年), 月, 天,
                  static_cast<int>(日内 / 3600), static_cast<int>(日内 / 60 % 60), static_cast<int>(日内 % 60));
    return 文本;
}

void 增量构建器::绑定索引器(符号索引器* 新索引器) {
    std::lock_guard<std::mutex> 守(互斥锁);
    索引器 = 新索引器;
}

void 增量构建器::绑定SM3哈希器(SM3哈希器* 新哈希器) {
    std::lock_guard<std::mutex> 守(互斥锁);
    哈希器 = 新哈希器;
}

void 增量构建器::解绑() {
    std::lock_guard<std::mutex> 守(互斥锁);
    索引器 = nullptr;
    哈希器 = nullptr;
    DAG节点列表.clear();
    编译任务列表.clear();
    缓存快照.节点列表.clear();
}

void 增量构建器::设置并行线程数(int 数) {
    std::lock_guard<std::mutex> 守(互斥锁);
    // The clamp here is 1..16, wider than the 2..8 that the constructor's default takes.
    并行线程数 = 数 <= 0 ? 1 : 数 > 16 ? 16 : 数;
}

int 增量构建器::获取并行线程数() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 并行线程数;
}

void 增量构建器::设置编译命令模板(const std::string& 模板) {
    std::lock_guard<std::mutex> 守(互斥锁);
    编译命令模板 = 模板;
}

void 增量构建器::设置输出目录(const std::string& 名称) {
    std::lock_guard<std::mutex> 守(互斥锁);
    输出目录 = 名称;
}

void 增量构建器::设置编译时限毫秒(int64_t 毫秒) {
    std::lock_guard<std::mutex> 守(互斥锁);
    编译时限毫秒 = 毫秒 < 1 ? 1 : 毫秒;
}

std::string 增量构建器::输出目录副本() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 输出目录;
}

std::string 增量构建器::输出目录路径(const std::string& 工程路径) {
    // 连接 works on a copy made under the lock, so the join runs outside it.
    return 构建器内部::连接(工程路径, 输出目录副本());
}

void 增量构建器::追加日志(const std::string& 行) {
    // The stamp is built before the lock is taken, keeping the lock held only for the push.
    std::string 带时间 = "[" + 获取当前时间戳() + "] " + 行;
    std::lock_guard<std::mutex> 守(互斥锁);
    当前结果.日志.push_back(std::move(带时间));
}

std::vector<std::string> 增量构建器::获取构建日志() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 当前结果.日志;
}

bool 增量构建器::获取构建结果(构建结果& 结果) {
    std::lock_guard<std::mutex> 守(互斥锁);
    结果 = 当前结果;
    // The whole result is copied whatever happens. The return is true only when 状态 equals 4.
    return 结果.状态 == 4;
}

std::vector<五行编译统计> 增量构建器::获取五行统计() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 当前结果.五行统计;
}

std::vector<依赖节点> 增量构建器::获取DAG节点列表() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return DAG节点列表;
}

std::vector<编译任务> 增量构建器::获取编译任务列表() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 编译任务列表;
}

编译缓存快照 增量构建器::获取缓存快照() {
    std::lock_guard<std::mutex> 守(互斥锁);
    return 缓存快照;
}

std::vector<std::string> 增量构建器::获取待编译文件() {
    std::lock_guard<std::mutex> 守(互斥锁);
    std::vector<std::string> 文件;
    for (const 依赖节点& 节点 : DAG节点列表)
        if (节点.需要编译 && !节点.已编译) 文件.push_back(节点.文件路径);
    return 文件;
}
