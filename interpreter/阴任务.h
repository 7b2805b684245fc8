// Records behind the task handles made by asynchronous calls: a yin task (a script function run
// as a background task, handle type "阴任务") and a deferred task (a builtin call run at its first
// await, handle type "异步任务").
#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include "core/值类型.h"

class 函数对象;
class 解释器;

struct 阴任务状态 {
    enum : int32_t { 待运行 = 0, 池认领 = 1, 已完成 = 2, 调用方认领 = 3 };
    std::mutex 任务锁;
    std::condition_variable 完成条件;
    std::atomic<int32_t> 任务状态{待运行};
    值 任务结果;
    // How the task ended by an exception, kept as plain data: the exception object never leaves
    // the worker's thread. A joiner that rethrew the worker's own object would read it while the
    // worker's side may free it, synchronised only inside the C++ runtime.
    int32_t 异常种类 = 0;  // 0 none, 1 Lumo异常, 2 运行时错误, 3 other standard exception, 4 other,
                          // 5 the host's stop request (停止请求信号)
    值 异常值;
    std::string 异常消息;
    int32_t 异常行 = 0;
    std::shared_ptr<函数对象> 任务函数;
    值列表 任务参数;
};

struct 异步任务状态 {
    解释器* 所属 = nullptr;
    std::u32string 函数名;
    值列表 参数;
    bool 已取 = false;
    值 结果;
    std::mutex 锁;
};

// Called inside the catch of a task body: records the exception being handled.
void 记下任务异常(阴任务状态& 任务);
// Raises on the calling thread a new exception equal to the one the task ended with.
[[noreturn]] void 重抛任务异常(const 阴任务状态& 任务);

inline constexpr char32_t 阴任务类型名[] = U"阴任务";
inline constexpr char32_t 异步任务类型名[] = U"异步任务";
