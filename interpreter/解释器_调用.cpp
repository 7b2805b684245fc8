// Calling functions by name and by function object, and yin tasks run on the submitting thread.
#include "interpreter/栈守卫.h"
#include "interpreter/解释器内部.h"
#include "interpreter/阴任务.h"

值 解释器::调用函数(const std::u32string& 名称, 值列表 参数) {
    auto 函数 = 查找函数(名称);
    if (!函数) return 值();
    return 调用函数值(函数, 参数);
}

值 解释器::调用函数值(const std::shared_ptr<函数对象>& 函数, 值列表& 参数) {
    if (!函数) return 值();
    if (函数->是内置) return 函数->调用内置(*this, 参数);
    return 运行用户函数(*函数, 参数);
}

值 解释器::运行用户函数(const 函数对象& 函数, 值列表& 参数) {
    调用层守卫 层;
    // A call sees its parameters, its own names and the globals, never the caller's variables.
    作用域 调用域(&全局域_);
    const size_t 个数 = std::min(函数.参数表.size(), 参数.size());
    for (size_t i = 0; i < 个数; ++i) 调用域.定义(函数.参数表[i], 参数[i]);
    if (执行块(函数.函数体, 调用域) == 信号_返回) return std::move(t返回值缓存);
    return 值();
}

namespace {

// The body of a yin task: armed with the A3 write protection while it runs; its result or its
// exception is kept in the record, never thrown to the thread that runs it.
void 运行阴任务体(解释器& 解, 阴任务状态& 任务) {
    作用域& 全局 = 解.全局作用域();
    全局.运行中阴任务数.fetch_add(1);
    const bool 原标志 = 作用域::阴层执行中;
    作用域::阴层执行中 = true;
    try {
        值 结果 = 解.调用函数值(任务.任务函数, 任务.任务参数);
        任务.任务结果 = 深拷贝值(结果);
    } catch (...) {
        任务.任务异常 = std::current_exception();
    }
    作用域::阴层执行中 = 原标志;
    全局.运行中阴任务数.fetch_sub(1);
}

void 发布完成(阴任务状态& 任务) {
    {
        std::lock_guard<std::mutex> 锁(任务.任务锁);
        任务.任务状态.store(阴任务状态::已完成);
    }
    任务.完成条件.notify_all();
}

}  // namespace

// Until the worker pool exists every task runs at once on the submitting thread, as it does when
// the yin concurrency is 1; the handle refers to a finished task.
值 解释器::提交阴任务(std::shared_ptr<函数对象> 函数, 值列表 参数) {
    if (!函数) return 值();
    {
        // A pool that was never started starts now, clearing an earlier stop; once started, a stop
        // is final.
        std::lock_guard<std::mutex> 锁(池互斥量);
        if (!池已启动) {
            池已启动 = true;
            池停止 = false;
        }
        if (池停止) throw 运行时错误("A3: 线程池已停止, 不能再提交阴任务", 0);
    }
    auto 任务 = std::make_shared<阴任务状态>();
    任务->任务函数 = std::move(函数);
    任务->任务参数 = std::move(参数);
    int32_t 期望 = 阴任务状态::待运行;
    if (任务->任务状态.compare_exchange_strong(期望, 阴任务状态::调用方认领)) {
        运行阴任务体(*this, *任务);
        发布完成(*任务);
    }
    return 值::从对象(std::move(任务), 阴任务类型名);
}
