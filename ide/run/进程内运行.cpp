#include "ide/run/进程内运行.h"
#include <algorithm>
#include <chrono>
#include <mutex>
#include "core/消毒器.h"
#include "ide/run/F5结局.h"
#include "ide/run/IDE图形运行时.h"
#include "interpreter/停止请求.h"
#include "interpreter/解释器.h"

namespace {

// As the VM program's script thread; the sanitizers' builds stay below 64 MB, where the address
// sanitizer stops cleaning unwound stacks (the interpreter's stack guard still ends deep recursion).
#if defined(ZQ_地址检查) || defined(ZQ_线程检查)
constexpr size_t 运行栈字节数 = size_t(60) << 20;
#else
constexpr size_t 运行栈字节数 = size_t(256) << 20;
#endif

F5结局 进程内_输出结局(F5结局::种类枚举 种类, 运行输出缓冲& 输出) {
    运行输出缓冲::尾部 尾 = 输出.取出();
    F5结局 结局{种类, std::move(尾.文本)};
    结局.略去行数 = 尾.略去行数;
    结局.略去字节数 = 尾.略去字节数;
    return 结局;
}

// On the worker: the interpreter with its core builtins and the IDE's graphics runtime, its
// output going into 输出 (registered into this interpreter only), the tree executed. The
// interpreter is gone before the end is told; the end of what it printed is kept for a normal
// end and a stop.
F5结局 执行进程内程序(const 进程内运行请求& 请求, 运行输出缓冲& 输出) {
    try {
        {
            解释器 解;
            解.池线程可停止 = true;  // its yin tasks answer the run's stop too
            注册IDE图形运行时(解);
            控制台输出捕获 捕获(解, 输出);
            解.执行(请求.程序);
        }
        return 进程内_输出结局(F5结局::种类枚举::完成, 输出);
    } catch (const 停止请求信号&) {
        return 进程内_输出结局(F5结局::种类枚举::已停止, 输出);
    } catch (...) {
        return 归类F5异常(std::current_exception());
    }
}

}  // namespace

struct 进程内运行::会话 {
    进程内运行请求 请求;
    进程内运行* 控制 = nullptr;
    // The run's own request: the stop of this run reaches its threads only.
    定向停止请求 停止;
    运行输出缓冲 输出;  // written by the run's threads, taken by the worker at the end
    std::mutex 结局锁;
    bool 已结束 = false;  // under 结局锁
    F5结局 结局;          // under 结局锁, once 已结束
    std::mutex 投递锁;
    界面投递函数 投递;  // under 投递锁; cleared when the run is let go, so a late end posts nothing
    std::atomic<bool> 已收尾{false};
};

进程内运行::进程内运行(IDE外壳& 外壳, 界面投递函数 投递, 线程工厂函数 工厂)
    : 外壳_(外壳), 投递_(std::move(投递)), 工厂_(std::move(工厂)) {}

进程内运行::~进程内运行() {
    if (!当前_) return;
    const std::shared_ptr<会话> 会 = 当前_;
    会->已收尾.store(true);
    // The posting goes first: whatever the IDE around this object has already let go of (its
    // controls, its window), the worker can no longer reach it through a post.
    {
        std::lock_guard<std::mutex> 守(会->投递锁);
        会->投递 = nullptr;
    }
    会->停止.发出();
    if (线程_ && 线程_->等待结束(停止时限毫秒)) 会->停止.撤回();
    else 会->停止.放手();
}

bool 进程内运行::拒绝新运行() {
    if (状态_ == 进程内运行状态枚举::空闲) return false;
    if (状态_ == 进程内运行状态枚举::运行中 && 当前_) {
        bool 已结束 = false;
        {
            std::lock_guard<std::mutex> 守(当前_->结局锁);
            已结束 = 当前_->已结束;
        }
        if (已结束) {
            // Its end is shown now; this request would clear the panels at once, so it is the
            // one refused: the next starts a new run.
            收尾(当前_);
            外壳_.刷新状态栏(已结束文本);
            return true;
        }
    }
    外壳_.刷新状态栏(拒绝文本);
    return true;
}

void 进程内运行::工作(const std::shared_ptr<会话>& 会) {
    登记可停止线程(会->停止.标志());
    F5结局 结局 = 执行进程内程序(会->请求, 会->输出);
    {
        std::lock_guard<std::mutex> 守(会->结局锁);
        会->结局 = std::move(结局);
        会->已结束 = true;
    }
    std::lock_guard<std::mutex> 守(会->投递锁);
    if (!会->投递) return;
    会->投递([会] {
        if (!会->已收尾.load()) 会->控制->结束已送达(会);
    });
}

void 进程内运行::启动(进程内运行请求 请求) {
    auto 会 = std::make_shared<会话>();
    会->请求 = std::move(请求);
    会->控制 = this;
    会->投递 = 投递_;
    std::unique_ptr<运行工作线程> 线程 = 工厂_ ? 工厂_() : nullptr;
    当前_ = 会;
    状态_ = 进程内运行状态枚举::运行中;
    等待中_.store(true);
    const bool 已启动 = 线程 && 线程->启动([会] { 工作(会); }, 运行栈字节数);
    if (!已启动) {
        等待中_.store(false);
        当前_.reset();
        状态_ = 进程内运行状态枚举::空闲;
        报告F5结局(外壳_, 会->请求.源码, {F5结局::种类枚举::未启动, "无法创建运行线程"});
        return;
    }
    线程_ = std::move(线程);
    const bool 已完 = 等待宽限(*会);
    等待中_.store(false);
    if (已完) 收尾(会);
}

bool 进程内运行::等待宽限(会话& 会) {
    using namespace std::chrono;
    const auto 止 = steady_clock::now() + milliseconds(宽限毫秒);
    for (;;) {
        const auto 余 = duration_cast<milliseconds>(止 - steady_clock::now()).count();
        if (余 <= 0) return 线程_->等待结束(0);
        if (线程_->等待结束(uint32_t(std::min<int64_t>(余, 50)))) return true;
        if (会.输出.写入次数() > 宽限内最多行数) return false;
    }
}

bool 进程内运行::停止() {
    if (状态_ != 进程内运行状态枚举::运行中 || !当前_) return false;
    const std::shared_ptr<会话> 会 = 当前_;
    状态_ = 进程内运行状态枚举::停止中;
    会->停止.发出();
    等待中_.store(true);
    const bool 已完 = 线程_->等待结束(停止时限毫秒);
    等待中_.store(false);
    if (已完) 收尾(会);
    else 放手(会);
    return true;
}

void 进程内运行::结束已送达(const std::shared_ptr<会话>& 会) {
    if (等待中_.load()) return;
    收尾(会);
}

void 进程内运行::收尾(std::shared_ptr<会话> 会) {
    if (会->已收尾.exchange(true)) return;
    F5结局 结局;
    {
        std::lock_guard<std::mutex> 守(会->结局锁);
        结局 = std::move(会->结局);
    }
    会->停止.撤回();
    if (当前_ == 会) {
        当前_.reset();
        线程_.reset();
        状态_ = 进程内运行状态枚举::空闲;
    }
    报告F5结局(外壳_, 会->请求.源码, 结局);
    // A refused F5's text no longer holds once the run is over.
    外壳_.撤下状态消息(拒绝文本);
}

void 进程内运行::放手(std::shared_ptr<会话> 会) {
    会->已收尾.store(true);
    {
        std::lock_guard<std::mutex> 守(会->投递锁);
        会->投递 = nullptr;
    }
    // The run's request stays raised, so the program unwinds as soon as the builtin returns, but
    // only the checks at builtin returns and calls look for it: every other script thread keeps its
    // fast path. The session withdraws it when the worker lets go of it.
    会->停止.放手();
    if (当前_ == 会) {
        当前_.reset();
        线程_.reset();
        状态_ = 进程内运行状态枚举::空闲;
    }
    // What it printed so far is shown by the rule of every other end; whatever it still prints
    // goes into a buffer nobody reads again.
    报告F5结局(外壳_, 会->请求.源码, 进程内_输出结局(F5结局::种类枚举::未响应, 会->输出));
    外壳_.撤下状态消息(拒绝文本);
}
