// One-shot timers. A dedicated thread sleeps until the earliest due time and moves due timers into
// the yang callback queue; it never runs script code, so handlers run only when the queue is pumped.
#include <algorithm>
#include "core/线程对象.h"
#include <chrono>
#include <cmath>
#include "interpreter/解释器.h"

namespace {

int64_t 稳定时钟纳秒() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A delay in ms as whole microseconds. NaN counts as no delay, and a delay too long to represent is
// capped (about 290 years) instead of wrapping into the past.
int64_t 延迟微秒(double 毫秒) {
    if (!(毫秒 > 0)) return 0;
    const double 微秒 = 毫秒 * 1000.0;
    constexpr int64_t 上限 = INT64_MAX / 1000 / 2;
    if (!(微秒 < static_cast<double>(上限))) return 上限;
    return static_cast<int64_t>(微秒);
}

}  // namespace

值 解释器::注册定时器(double 毫秒, std::shared_ptr<函数对象> 处理) {
    const int64_t 到期 = 稳定时钟纳秒() + 延迟微秒(毫秒) * 1000;
    const uint64_t 编号 = 下一定时器编号.fetch_add(1);
    {
        std::lock_guard<std::mutex> 锁(定时器互斥量);
        定时器堆.push_back(定时器项{到期, 编号, std::move(处理)});
        std::push_heap(定时器堆.begin(), 定时器堆.end(), 定时器项比较{});
    }
    确保定时器线程启动();
    定时器条件.notify_one();
    return 值::从数字(static_cast<double>(编号));
}

void 解释器::确保定时器线程启动() {
    std::lock_guard<std::mutex> 锁(定时器互斥量);
    if (定时器已启动) return;
    定时器已启动 = true;
    定时器停止 = false;
    定时器线程 = std::thread([this] {
        定时器线程循环();
        释放本线程对象();
    });
}

void 解释器::定时器线程循环() {
    std::unique_lock<std::mutex> 锁(定时器互斥量);
    while (!定时器停止) {
        if (定时器堆.empty()) {
            定时器条件.wait(锁);
            continue;
        }
        const int64_t 最早 = 定时器堆.front().到期时刻;
        const int64_t 现在 = 稳定时钟纳秒();
        if (现在 < 最早) {
            // Woken early by a new timer (perhaps an earlier one) or by stop: look again.
            定时器条件.wait_until(锁, std::chrono::steady_clock::time_point(
                                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::nanoseconds(最早))));
            continue;
        }
        // Lock order: the timer mutex, then the yang-queue mutex; nothing takes them the other way.
        std::lock_guard<std::mutex> 队列锁(阳层回调互斥量);
        while (!定时器堆.empty() && 定时器堆.front().到期时刻 <= 现在) {
            std::pop_heap(定时器堆.begin(), 定时器堆.end(), 定时器项比较{});
            定时器项 项 = std::move(定时器堆.back());
            定时器堆.pop_back();
            阳层回调 回调;
            回调.回调种类 = 0;
            回调.回调函数 = std::move(项.处理函数);
            回调.定时器编号 = 项.定时器编号;
            阳层回调队列.push_back(std::move(回调));
        }
    }
}

void 解释器::停止定时器线程() {
    {
        std::lock_guard<std::mutex> 锁(定时器互斥量);
        if (!定时器已启动 || 定时器停止) return;
        定时器停止 = true;
    }
    定时器条件.notify_all();
    if (定时器线程.joinable()) 定时器线程.join();
}
