// The input queue, the logic loop and the logic thread's start and stop.
//
// Stopping. The loop is asked first (逻辑停止) and given a second to end by itself, so a callback
// that is running completes. A callback still running then is unwound: the interpreter checks a
// stop request at calls, loop back-edges and between statements. Only a thread that ignores even
// that (stuck inside a builtin) is left behind: the process then ends with exit code 1 and a line
// on standard error, running no more script, since ending one thread by force would leave the
// locks it holds taken.
#include "window/逻辑线程.h"
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include "interpreter/停止请求.h"
#include "interpreter/解释器.h"
#include "window/图形运行时.h"
#include "window/图形状态.h"
#include "window/窗口平台.h"

namespace {

class 稳态时钟 final : public 逻辑时钟 {
public:
    double 毫秒() override {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
    void 睡眠(int32_t 毫秒) override { std::this_thread::sleep_for(std::chrono::milliseconds(毫秒)); }
    void 自旋() override {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }
};

std::atomic<int32_t> g探针计数{0};

struct 逻辑线程记录 {
    std::thread 线程;
    std::mutex 锁;
    std::condition_variable 结束条件;
    bool 已结束 = false;
};

// Start and stop of the thread; never taken by the logic thread itself.
std::mutex g生命锁;
std::shared_ptr<逻辑线程记录> g当前线程;  // under g生命锁
std::atomic<std::thread::id> g逻辑线程标识{};
std::atomic<int32_t> g正常等待毫秒{1000}, g中断等待毫秒{500};

// Waits in short slices, handling what other threads send to this thread's windows meanwhile: a
// callback may be waiting for the window to paint.
bool 等待结束(逻辑线程记录& 记录, int32_t 毫秒) {
    const auto 期限 = std::chrono::steady_clock::now() + std::chrono::milliseconds(毫秒);
    for (;;) {
        {
            std::unique_lock 锁(记录.锁);
            if (记录.结束条件.wait_for(锁, std::chrono::milliseconds(10), [&] { return 记录.已结束; })) return true;
        }
        if (std::chrono::steady_clock::now() >= 期限) return false;
        平台_处理发来消息();
    }
}

void 写出行(std::FILE* 流, const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), 流);
    std::fflush(流);
}

void 逻辑线程入口(std::shared_ptr<逻辑线程记录> 记录) {
    登记可停止线程();
    平台_提高线程优先级();
    try {
        逻辑线程主循环(系统逻辑时钟());
    } catch (const 停止请求信号&) {
        // Unwound at the stop sequence's request: the loop was ending anyway.
    } catch (...) {
        // A callback failed: the loop ends and the thread that runs the message loop raises the
        // exception again, where the program's entry reports it.
        图形状态记录& 状态 = 图形状态();
        {
            图形锁守卫 守(状态.图形锁);
            状态.回调异常 = std::current_exception();
        }
        状态.逻辑停止 = true;
        状态.消息循环运行 = false;
        平台_唤醒消息泵();
    }
    std::lock_guard 锁(记录->锁);
    记录->已结束 = true;
    记录->结束条件.notify_all();
}

}  // namespace

逻辑时钟& 系统逻辑时钟() {
    static 稳态时钟 钟;
    return 钟;
}

void 封送输入事件(int32_t 种类, int32_t 第一, int32_t 第二) {
    图形状态记录& 状态 = 图形状态();
    std::lock_guard 锁(状态.队列锁);
    状态.输入队列.push_back(输入事件{种类, 第一, 第二});
}

void 调用回调(const std::u32string& 名称, 值列表 参数) {
    if (名称.empty()) return;
    图形状态记录& 状态 = 图形状态();
    if (void* 机 = 状态.所属虚拟机.load()) {
        if (auto 调 = 状态.虚拟机调用.load()) 调(机, 名称, std::move(参数));
        return;
    }
    解释器* 解 = 状态.所属解释器.load();
    if (!解) return;
    解->调用函数(名称, std::move(参数));
}

void 消费输入队列() {
    图形状态记录& 状态 = 图形状态();
    std::vector<输入事件> 取出;
    {
        std::lock_guard 锁(状态.队列锁);
        取出.swap(状态.输入队列);
    }
    for (const 输入事件& 事 : 取出) {
        std::u32string 名称;
        值列表 参数;
        {
            图形锁守卫 守(状态.图形锁);
            switch (事.种类) {
                case 1:
                case 6:
                    状态.按键状态[事.第一] = 事.种类 == 1;
                    名称 = 状态.按键回调;
                    参数.push_back(值::从数字(事.第一));
                    break;
                case 2:
                    状态.鼠标横坐标 = 事.第一;
                    状态.鼠标纵坐标 = 事.第二;
                    名称 = 状态.鼠标移动回调;
                    break;
                case 3:
                    ++状态.点击次数;
                    状态.左键按下 = true;
                    状态.点击横坐标 = 事.第一;
                    状态.点击纵坐标 = 事.第二;
                    名称 = 状态.鼠标按下回调;
                    break;
                case 4:
                    状态.左键按下 = false;
                    名称 = 状态.鼠标释放回调;
                    break;
                case 5:
                    名称 = 状态.字符回调;
                    参数.push_back(值(std::u32string(1, static_cast<char32_t>(static_cast<uint16_t>(事.第一)))));
                    break;
                default: continue;
            }
            if (事.种类 >= 2 && 事.种类 <= 4) {
                参数.push_back(值::从数字(事.第一));
                参数.push_back(值::从数字(事.第二));
            }
        }
        if (名称.empty()) continue;
        // No lock is held while script code runs.
        调用回调(名称, std::move(参数));
    }
}

void 逻辑线程主循环(逻辑时钟& 钟) {
    图形状态记录& 状态 = 图形状态();
    double 上次 = 钟.毫秒();
    while (!状态.逻辑停止.load()) {
        消费输入队列();
        const double 现在 = 钟.毫秒();
        const double 经过 = 现在 - 上次;
        const bool 虚拟机所属 = 状态.所属虚拟机.load() != nullptr;
        const double 间隔 = 虚拟机所属 ? 状态.虚拟机定时间隔.load() : 状态.定时间隔.load();
        if (虚拟机所属 && 间隔 <= 0) {
            钟.睡眠(5);  // the VM's timer is stopped: only input is handled
            continue;
        }
        if (经过 >= 间隔) {
            // Ticks count from the start of the previous one; a late tick is never made up.
            上次 = 现在;
            std::u32string 名称;
            {
                图形锁守卫 守(状态.图形锁);
                名称 = 状态.定时回调;
            }
            if (名称.empty()) continue;
            const double t0 = 钟.毫秒();
            调用回调(名称, {});
            const int32_t 次 = g探针计数.fetch_add(1) + 1;
            if (次 % 30 == 1) {
                const double 耗时 = 钟.毫秒() - t0;
                写出行(stdout, "[帧率探针] 定时器回调总耗时=" + std::to_string(static_cast<int64_t>(耗时)) + "ms\n");
            }
        } else {
            const double 剩余 = 间隔 - 经过;
            if (剩余 > 2.0) 钟.睡眠(static_cast<int32_t>(剩余 - 2.0));
            else 钟.自旋();
        }
    }
}

int32_t 探针计数() { return g探针计数.load(); }

bool 启动逻辑线程() {
    std::lock_guard 锁(g生命锁);
    if (g当前线程) return true;
    图形状态().逻辑停止 = false;
    auto 记录 = std::make_shared<逻辑线程记录>();
    try {
        记录->线程 = std::thread(逻辑线程入口, 记录);
    } catch (const std::system_error&) {
        return false;  // the loop still pumps; no callback runs
    }
    g逻辑线程标识 = 记录->线程.get_id();
    g当前线程 = std::move(记录);
    return true;
}

bool 在逻辑线程上() {
    const std::thread::id 标识 = g逻辑线程标识.load();
    return 标识 != std::thread::id() && 标识 == std::this_thread::get_id();
}

bool 逻辑线程存在() {
    std::lock_guard 锁(g生命锁);
    return g当前线程 != nullptr;
}

void 设置逻辑停止等待(int32_t 正常毫秒, int32_t 中断毫秒) {
    g正常等待毫秒 = 正常毫秒;
    g中断等待毫秒 = 中断毫秒;
}

void 停止逻辑线程() {
    图形状态记录& 状态 = 图形状态();
    if (在逻辑线程上()) {
        // The thread cannot wait for itself: the loop ends at its next test of the flag.
        状态.逻辑停止 = true;
        return;
    }
    std::lock_guard 锁(g生命锁);
    if (!g当前线程) return;
    逻辑线程记录& 记录 = *g当前线程;
    状态.逻辑停止 = true;
    if (!等待结束(记录, g正常等待毫秒.load())) {
        设置停止请求(true);
        if (!等待结束(记录, g中断等待毫秒.load())) {
            std::fflush(stdout);
            写出行(stderr, "错误: 逻辑线程在停止请求后仍未结束(回调停在内置函数中),程序终止\n");
            std::_Exit(1);
        }
    }
    记录.线程.join();
    设置停止请求(false);
    g逻辑线程标识 = std::thread::id();
    g当前线程.reset();
}
