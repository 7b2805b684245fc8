// The runner of an automation script: checks and reads the file, chooses the threshold, runs the
// body on a worker thread and waits for it while the UI thread keeps serving its messages; a
// worker still running at threshold + 5000 ms is asked to stop, and one that ignores the request
// for 2 s more is terminated.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include "ide/automation/自动化宿主.h"

// The worker thread as the runner drives it: natively a std::thread, on Windows a thread of
// CreateThread whose wait also dispatches the UI thread's messages.
class 沙箱工作线程 {
public:
    enum class 等待结果 { 已结束, 时间片到, 已派发消息, 其他 };
    virtual ~沙箱工作线程() = default;
    // Starts the thread running 入口; false when it could not be created.
    virtual bool 启动(std::function<void()> 入口) = 0;
    // Waits at most 毫秒 for the end.
    virtual 等待结果 等待(uint32_t 毫秒) = 0;
    // Ends the thread without unwinding it; false where the platform cannot (it is then waited for).
    virtual bool 强制终止() = 0;
    // The exit code, once it has ended: 0 after a normal end.
    virtual uint32_t 退出码() = 0;
};
std::unique_ptr<沙箱工作线程> 创建沙箱工作线程();

// What the runner and its worker share for one run; it lives in the runner's frame.
struct 沙箱线程参数 {
    自动化宿主& 宿主;
    std::string 脚本文本;
    std::string 脚本路径;
    int32_t 级别 = 1;
    int32_t 阈值毫秒 = 10000;
    int32_t 界面模式 = 0;
    沙箱执行结果 结果;                 // written by the worker before 完成
    std::atomic<bool> 完成{false};
};

// The worker's start: marks the thread stoppable, runs the body, copies its result and sets 完成.
void 沙箱线程入口(沙箱线程参数& 参数);

// The whole run of a script file; 线程 is a fresh worker (tests pass their own).
沙箱执行结果 运行自动化脚本(自动化宿主& 宿主, const std::string& 路径, int32_t 级别,
                            std::unique_ptr<沙箱工作线程> 线程 = nullptr);
// The run of a script text already read.
沙箱执行结果 沙箱执行脚本(自动化宿主& 宿主, const std::string& 文本, const std::string& 路径, int32_t 级别,
                          std::unique_ptr<沙箱工作线程> 线程 = nullptr);
