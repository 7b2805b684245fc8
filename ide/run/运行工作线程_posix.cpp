// The run's thread natively: a POSIX thread with its stack size; its end is signalled through a
// state the thread shares, so a thread let go keeps what it touches.
#include <pthread.h>
#include <condition_variable>
#include <mutex>
#include "ide/run/运行工作线程.h"

namespace {

struct 线程共享 {
    std::function<void()> 入口;
    std::mutex 锁;
    std::condition_variable 条件;
    bool 已结束 = false;
};

void* 运行线程过程(void* 参) {
    std::shared_ptr<线程共享> 共(std::move(*static_cast<std::shared_ptr<线程共享>*>(参)));
    delete static_cast<std::shared_ptr<线程共享>*>(参);
    共->入口();
    共->入口 = nullptr;  // what it holds goes before the end is told
    std::lock_guard<std::mutex> 守(共->锁);
    共->已结束 = true;
    共->条件.notify_all();
    return nullptr;
}

class 标准运行线程 final : public 运行工作线程 {
public:
    ~标准运行线程() override {
        if (!已启动_) return;
        if (已汇合_) return;
        pthread_detach(线程_);
    }
    bool 启动(std::function<void()> 入口, size_t 栈字节数) override {
        共_ = std::make_shared<线程共享>();
        共_->入口 = std::move(入口);
        pthread_attr_t 属性;
        if (pthread_attr_init(&属性) != 0) return false;
        pthread_attr_setstacksize(&属性, 栈字节数);
        auto* 参 = new std::shared_ptr<线程共享>(共_);
        已启动_ = pthread_create(&线程_, &属性, 运行线程过程, 参) == 0;
        pthread_attr_destroy(&属性);
        if (!已启动_) delete 参;
        return 已启动_;
    }
    bool 等待结束(uint32_t 毫秒) override {
        if (!已启动_) return true;
        if (已汇合_) return true;
        {
            std::unique_lock<std::mutex> 守(共_->锁);
            if (!共_->条件.wait_for(守, std::chrono::milliseconds(毫秒), [this] { return 共_->已结束; })) return false;
        }
        pthread_join(线程_, nullptr);
        已汇合_ = true;
        return true;
    }

private:
    std::shared_ptr<线程共享> 共_;
    pthread_t 线程_{};
    bool 已启动_ = false;
    bool 已汇合_ = false;
};

}  // namespace

std::unique_ptr<运行工作线程> 创建运行工作线程() { return std::make_unique<标准运行线程>(); }
