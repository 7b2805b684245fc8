// The yin-layer task pool: workers started on first use, a concurrency gate, and the join that
// runs unstarted tasks on the joining thread while it keeps the yang queue moving.
//
// A worker passes the gate before it claims its task. Claiming first would let a worker hold a
// claimed task at a full gate while every running task joins it: the joiners could neither run it
// nor see it finish. Gate first, the task stays pending and a joiner runs it inline.
#include "interpreter/停止请求.h"
#include "interpreter/阴层任务池.h"
#include "core/线程对象.h"
#include <algorithm>
#include <chrono>
#include "interpreter/Lumo异常.h"
#include "interpreter/运行时错误.h"
#include "interpreter/解释器.h"

namespace {

const char* const 池已停止消息 = "A3: 线程池已停止, 不能再提交阴任务";

// The pool whose worker the calling thread is, so that a task cannot make its own worker join
// itself.
thread_local const 解释器* t所在池 = nullptr;

// The task body: armed with the A3 write protection while it runs. A body nested in another task
// on the same thread (an inline run) restores the outer task's flag when it ends, so the outer
// task stays protected. Its result or exception stays in the record.
void 运行阴任务体(解释器& 解, 阴任务状态& 任务) {
    作用域& 全局 = 解.全局作用域();
    全局.运行中阴任务数.fetch_add(1);
    const bool 原标志 = 作用域::阴层执行中;
    作用域::阴层执行中 = true;
    try {
        值 结果 = 解.调用函数值(任务.任务函数, 任务.任务参数);
        任务.任务结果 = 深拷贝值(结果);
    } catch (...) {
        记下任务异常(任务);
    }
    作用域::阴层执行中 = 原标志;
    全局.运行中阴任务数.fetch_sub(1);
    // The arguments are not needed any more; release their containers now, not with the handle.
    值列表().swap(任务.任务参数);
}

void 发布完成(阴任务状态& 任务) {
    {
        std::lock_guard<std::mutex> 锁(任务.任务锁);
        任务.任务状态.store(阴任务状态::已完成);
    }
    任务.完成条件.notify_all();
}

// Pumps until a pass runs nothing (at most 1000 passes), only when no pass runs anywhere.
void 空闲时泵回调(解释器& 解) {
    if (解.回调泵深度.load() == 0) 解.泵回调队列();
}

}  // namespace

void 内联执行阴任务(解释器& 解, 阴任务状态& 任务) {
    运行阴任务体(解, 任务);
    发布完成(任务);
}

bool 认领并内联执行(解释器& 解, 阴任务状态& 任务) {
    int32_t 期望 = 阴任务状态::待运行;
    if (!任务.任务状态.compare_exchange_strong(期望, 阴任务状态::调用方认领)) return false;
    内联执行阴任务(解, 任务);
    return true;
}

阴任务状态* 取阴任务(const 值& 句柄) noexcept {
    if (句柄.类型 != 值类型枚举::对象 || !句柄.取对象() || !(句柄.取对象类型() == 阴任务类型名)) return nullptr;
    return static_cast<阴任务状态*>(句柄.取对象().get());
}

void 解释器::确保池启动() {
    std::lock_guard<std::mutex> 锁(池互斥量);
    if (池已启动) return;
    全局作用域().启用共享锁();
    池停止 = false;
    池已启动 = true;
    const unsigned 硬件 = std::thread::hardware_concurrency();
    const unsigned 个数 = std::max(4u, 硬件);
    阴层工作线程.reserve(个数);
    const bool 可停止 = 池线程可停止;
    // The pool answers the request the starting thread answers: a host's stop of its run reaches
    // the run's yin tasks too.
    const std::atomic<bool>* 请求 = t本线程停止请求;
    for (unsigned i = 0; i < 个数; ++i) 阴层工作线程.emplace_back([this, 可停止, 请求] {
        if (可停止) 登记可停止线程(请求);
        池工作循环();
        释放本线程对象();
    });
}

void 解释器::池工作循环() {
    t所在池 = this;
    for (;;) {
        std::function<void()> 作业;
        {
            std::unique_lock<std::mutex> 锁(池互斥量);
            任务到达条件.wait(锁, [this] { return 池停止 || !阴任务队列.empty(); });
            if (阴任务队列.empty()) return;
            作业 = std::move(阴任务队列.front());
            阴任务队列.pop_front();
        }
        作业();
    }
}

值 解释器::提交阴任务(std::shared_ptr<函数对象> 函数, 值列表 参数) {
    if (!函数) return 值();
    确保池启动();
    auto 任务 = std::make_shared<阴任务状态>();
    任务->任务函数 = std::move(函数);
    任务->任务参数 = std::move(参数);
    {
        std::unique_lock<std::mutex> 锁(池互斥量);
        if (池停止) throw 运行时错误(池已停止消息, 0);
        if (阴层并发度.load() > 1) {
            阴任务队列.emplace_back([this, 任务] {
                {
                    std::unique_lock<std::mutex> 闸锁(并发闸互斥量);
                    并发闸条件.wait(闸锁, [this] { return 池停止 || 运行中阴任务数.load() < 阴层并发度.load(); });
                    运行中阴任务数.fetch_add(1);
                }
                // A joiner may have run the task meanwhile; the worker then just frees its place.
                int32_t 期望 = 阴任务状态::待运行;
                const bool 认领 = 任务->任务状态.compare_exchange_strong(期望, 阴任务状态::池认领);
                if (认领) 运行阴任务体(*this, *任务);
                {
                    std::lock_guard<std::mutex> 闸锁(并发闸互斥量);
                    运行中阴任务数.fetch_sub(1);
                }
                if (认领) 发布完成(*任务);
                并发闸条件.notify_one();
            });
            锁.unlock();
            任务到达条件.notify_one();
            return 值::从对象(std::move(任务), 阴任务类型名);
        }
    }
    认领并内联执行(*this, *任务);
    return 值::从对象(std::move(任务), 阴任务类型名);
}

值 解释器::阴启(std::shared_ptr<函数对象> 函数, 值列表 参数) {
    if (!函数) return 值();
    {
        std::lock_guard<std::mutex> 锁(池互斥量);
        if (池停止) throw 运行时错误(池已停止消息, 0);
    }
    确保池启动();
    for (值& 参 : 参数) 参 = 深拷贝值(参);
    return 提交阴任务(std::move(函数), std::move(参数));
}

值 解释器::汇合(值列表 句柄表) {
    空闲时泵回调(*this);
    // First sweep: every task no thread has started runs here, in list order.
    std::vector<阴任务状态*> 任务表(句柄表.size(), nullptr);
    for (size_t i = 0; i < 句柄表.size(); ++i) {
        任务表[i] = 取阴任务(句柄表[i]);
        if (任务表[i]) 认领并内联执行(*this, *任务表[i]);
    }

    auto 结果 = std::make_shared<值列表>();
    结果->reserve(句柄表.size());
    for (size_t i = 0; i < 句柄表.size(); ++i) {
        阴任务状态* 任务 = 任务表[i];
        if (!任务) {
            结果->push_back(句柄表[i]);
            continue;
        }
        if (任务->任务状态.load() != 阴任务状态::已完成) {
            // Wait in short slices, serving yang callbacks between them.
            std::unique_lock<std::mutex> 锁(任务->任务锁);
            while (任务->任务状态.load() != 阴任务状态::已完成) {
                锁.unlock();
                if (回调泵深度.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                else 泵回调队列();
                锁.lock();
                if (任务->任务状态.load() == 阴任务状态::已完成) break;
                任务->完成条件.wait_for(锁, std::chrono::milliseconds(2),
                                    [任务] { return 任务->任务状态.load() == 阴任务状态::已完成; });
            }
        }
        if (任务->异常种类) 重抛任务异常(*任务);
        结果->push_back(深拷贝值(任务->任务结果));
    }
    空闲时泵回调(*this);
    return 值::从列表(std::move(结果));
}

void 解释器::设阴层并发度(int32_t 度) {
    阴层并发度.store(度 < 1 ? 1 : 度);
    // A raised limit lets waiting workers through now, not when the next task ends.
    { std::lock_guard<std::mutex> 闸锁(并发闸互斥量); }
    并发闸条件.notify_all();
}

void 解释器::停止线程池() {
    if (t所在池 == this)
        throw 运行时错误("停止线程池: 不能在阴层工作线程上停止线程池 (工作线程不能等待自己结束)", 0);
    std::vector<std::thread> 线程;
    {
        std::lock_guard<std::mutex> 锁(池互斥量);
        池停止 = true;
        线程.swap(阴层工作线程);
    }
    {
        std::lock_guard<std::mutex> 锁(并发闸互斥量);
        池停止 = true;
    }
    任务到达条件.notify_all();
    并发闸条件.notify_all();
    for (std::thread& 工作者 : 线程)
        if (工作者.joinable()) 工作者.join();
}

void 记下任务异常(阴任务状态& 任务) {
    try {
        throw;
    } catch (const Lumo异常& 异常) {
        任务.异常种类 = 1;
        任务.异常值 = 深拷贝值(异常.值对象);
        任务.异常行 = 异常.行号;
    } catch (const 运行时错误& 异常) {
        任务.异常种类 = 2;
        任务.异常消息 = 异常.what();
        任务.异常行 = 异常.行号;
    } catch (const std::exception& 异常) {
        任务.异常种类 = 3;
        任务.异常消息 = 异常.what();
    } catch (const 停止请求信号&) {
        // The host stopped the run: whoever joins the task unwinds as stopped too.
        任务.异常种类 = 5;
    } catch (...) {
        任务.异常种类 = 4;
    }
}

void 重抛任务异常(const 阴任务状态& 任务) {
    switch (任务.异常种类) {
        case 1: throw Lumo异常(深拷贝值(任务.异常值), 任务.异常行);
        case 2: throw 运行时错误(任务.异常消息, 任务.异常行);
        case 3: throw std::runtime_error(任务.异常消息);
        case 5:
            // A thread that answers no stop cannot unwind as stopped (nothing above it expects to).
            if (t可停止线程) throw 停止请求信号{};
            [[fallthrough]];
        default: throw std::runtime_error("阴任务以未知异常结束");
    }
}
