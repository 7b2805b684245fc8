// The band pool natively: persistent worker threads made on first use (one per hardware thread,
// at least 2, at most 64) that take jobs from one queue; the caller waits for its batch.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include "render/行带线程池.h"

namespace {
struct 批次 {
    void (*执行)(void*, size_t);
    void* 上下文;
    size_t 剩余;
    std::condition_variable 完成;
};
struct 作业 { 批次* 批; size_t 序号; };

class 池 {
public:
    池() {
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 64u);
        try {
            for (unsigned i = 0; i < n; ++i) 线程.emplace_back([this] { 工作(); });
        } catch (...) {
            // Fewer threads than asked for: the caller helps with the queue, so work still ends.
        }
    }
    ~池() {
        {
            std::lock_guard<std::mutex> 锁(互斥);
            停止 = true;
        }
        有作业.notify_all();
        for (auto& t : 线程) t.join();
    }
    void 运行(size_t 个数, void (*执行)(void*, size_t), void* 上下文) {
        批次 批{执行, 上下文, 个数, {}};
        std::unique_lock<std::mutex> 锁(互斥);
        size_t 已排 = 0;
        try {
            for (; 已排 < 个数; ++已排) 队列.push_back({&批, 已排});
        } catch (...) {
        }
        有作业.notify_all();
        for (size_t i = 已排; i < 个数; ++i) {  // jobs the queue had no room for
            锁.unlock();
            执行(上下文, i);
            锁.lock();
            --批.剩余;
        }
        // The caller takes jobs too; with no worker threads it runs the whole batch itself.
        while (批.剩余 > 0) {
            if (!队列.empty()) {
                执行队首(锁);
            } else {
                批.完成.wait(锁);
            }
        }
    }

private:
    void 工作() {
        std::unique_lock<std::mutex> 锁(互斥);
        for (;;) {
            有作业.wait(锁, [this] { return 停止 || !队列.empty(); });
            if (停止) return;
            执行队首(锁);
        }
    }
    // Runs the first queued job with the lock released; the batch's last job wakes its caller.
    void 执行队首(std::unique_lock<std::mutex>& 锁) {
        作业 j = 队列.front();
        队列.pop_front();
        锁.unlock();
        j.批->执行(j.批->上下文, j.序号);
        锁.lock();
        if (--j.批->剩余 == 0) j.批->完成.notify_all();
    }
    std::mutex 互斥;
    std::condition_variable 有作业;
    std::deque<作业> 队列;
    std::vector<std::thread> 线程;
    bool 停止 = false;
};
}  // namespace

void 行带池_运行(size_t 个数, void (*执行)(void*, size_t), void* 上下文) {
    if (个数 == 0) return;
    static 池 实例;
    实例.运行(个数, 执行, 上下文);
}
