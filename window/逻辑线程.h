// The input queue and the logic thread: window input is queued by the window's thread and handled
// on the logic thread, which keeps the key and mouse state, calls the script's input callbacks and
// calls the timer callback at a fixed interval.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"

// The logic loop's clock: steady milliseconds, a sleep and a short spin. Tests give a fake one.
struct 逻辑时钟 {
    virtual ~逻辑时钟() = default;
    virtual double 毫秒() = 0;
    virtual void 睡眠(int32_t 毫秒) = 0;
    virtual void 自旋() = 0;
};
逻辑时钟& 系统逻辑时钟();

// Appends one input to the queue (the window's thread).
void 封送输入事件(int32_t 种类, int32_t 第一, int32_t 第二);
// Takes the whole queue, then for each event in order updates the key and mouse state and calls
// its callback (the logic thread).
void 消费输入队列();
// Calls a script function by name with the owner interpreter on the calling thread, discarding its
// result; nothing for an empty name or without an owner. Script exceptions pass through.
void 调用回调(const std::u32string& 名称, 值列表 参数);

// The loop of the logic thread: drains input on every round and calls the timer callback when the
// interval since the previous tick has passed; returns once 逻辑停止 is seen.
void 逻辑线程主循环(逻辑时钟& 钟);
// The number of timer callbacks called so far in the process (the probe line's count).
int32_t 探针计数();

// Starts the logic thread unless one exists; false when none could be started.
bool 启动逻辑线程();
// Whether the calling thread is the logic thread.
bool 在逻辑线程上();
bool 逻辑线程存在();
// How long the stop sequence waits: for the loop to end by itself, then for an unwound callback.
// Test seam; 1000 and 500 ms by default.
void 设置逻辑停止等待(int32_t 正常毫秒, int32_t 中断毫秒);
