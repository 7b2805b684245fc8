// The worker natively: a std::thread. It cannot be terminated, so a worker that ignores the stop
// is waited for; the Windows side terminates it.
#include <condition_variable>
#include <mutex>
#include <thread>
#include "core/线程对象.h"
#include "ide/automation/沙箱运行器.h"

namespace {

class 标准工作线程 final : public 沙箱工作线程 {
public:
    ~标准工作线程() override {
        if (线程_.joinable()) 线程_.join();
    }
    bool 启动(std::function<void()> 入口) override {
        try {
            线程_ = std::thread([this, 入口 = std::move(入口)] {
                入口();
                释放本线程对象();
                std::lock_guard<std::mutex> 锁(锁_);
                结束_ = true;
                条件_.notify_all();
            });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    等待结果 等待(uint32_t 毫秒) override {
        std::unique_lock<std::mutex> 锁(锁_);
        if (!条件_.wait_for(锁, std::chrono::milliseconds(毫秒), [this] { return 结束_; })) return 等待结果::时间片到;
        锁.unlock();
        if (线程_.joinable()) 线程_.join();
        return 等待结果::已结束;
    }
    bool 强制终止() override { return false; }
    uint32_t 退出码() override { return 0; }

private:
    std::thread 线程_;
    std::mutex 锁_;
    std::condition_variable 条件_;
    bool 结束_ = false;
};

}  // namespace

std::unique_ptr<沙箱工作线程> 创建沙箱工作线程() { return std::make_unique<标准工作线程>(); }
