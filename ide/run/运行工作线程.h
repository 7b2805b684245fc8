// The thread an in-IDE run executes its program on: a stack of the size asked for (deep script
// recursion needs more than a default thread's), a wait for its end that gives up after a time,
// and letting go of a thread that has not ended: nothing waits for it any more, it ends on its own
// or with the process. Natively a POSIX thread, on Windows a thread of CreateThread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class 运行工作线程 {
public:
    // Lets go of a thread that has not been seen to end.
    virtual ~运行工作线程() = default;
    // Starts 入口 on a new thread; false when none could be made (入口 is then not run).
    virtual bool 启动(std::function<void()> 入口, size_t 栈字节数) = 0;
    // Waits at most 毫秒 for the end; true once the thread has ended.
    virtual bool 等待结束(uint32_t 毫秒) = 0;
};

std::unique_ptr<运行工作线程> 创建运行工作线程();
