// F5's in-IDE run of a console program. The program executes on a worker thread of its own (with
// a large stack, as the VM program runs its scripts) so that the UI thread goes on serving the
// window: a program that never ends no longer holds the IDE, and it can be stopped.
//
// States: 空闲 → 运行中 (启动) → 空闲 when the program ends (its end is handed to the UI thread
// as a job) or when 停止 has ended it (运行中 → 停止中 → 空闲). While a run is under way a new F5
// is refused with a status text. 启动 waits a short grace for the end, so that a short program's
// output is shown before the command returns, as when runs held the UI thread; a longer one goes
// on in the background. Every method runs on the UI thread; the worker touches only its own
// session (the interpreter it makes, the string stream its output goes to) and hands its end over.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "ide/base/IDE外壳.h"
#include "ide/run/运行工作线程.h"

class 程序节点;

enum class 进程内运行状态枚举 { 空闲, 运行中, 停止中 };

// What a run executes. (What the interpreter needs besides the tree joins here.)
struct 进程内运行请求 {
    std::shared_ptr<程序节点> 程序;
    std::string 源码;  // the editor text, for the source line shown under a run-time error
};

class 进程内运行 {
public:
    // Hands a job to the UI thread; false when it could not (the job is then dropped unrun).
    using 界面投递函数 = std::function<bool(std::function<void()>)>;
    using 线程工厂函数 = std::function<std::unique_ptr<运行工作线程>()>;

    // The status text of a refused F5.
    static constexpr const char* 拒绝文本 = "程序正在运行,请先停止(Shift+F5)";
    // The status text of an F5 that came as a run ended unseen: that end is shown instead.
    static constexpr const char* 已结束文本 = "上次运行刚刚结束,结果已显示;再按F5重新运行";

    进程内运行(IDE外壳& 外壳, 界面投递函数 投递, 线程工厂函数 工厂 = 创建运行工作线程);
    // Ends a run still going without writing anything (the IDE around it is going away).
    ~进程内运行();
    进程内运行(const 进程内运行&) = delete;
    进程内运行& operator=(const 进程内运行&) = delete;

    进程内运行状态枚举 状态() const { return 状态_; }
    // F5's check before it starts anything: true (and the status text shown) while a run is under
    // way. A run that has ended but whose end has not reached the UI thread yet is wrapped up here,
    // and this request is refused too, so that the end is seen before a new run clears the panels.
    bool 拒绝新运行();
    // Starts the program; the panels already hold "=== 执行结果 ===". Returns once the program
    // has ended or the grace is over, the run then going on in the background.
    void 启动(进程内运行请求 请求);
    // Ends the run under way through its stop request: its output so far, then "=== 运行已停止 ===".
    // A program that does not answer within 停止时限毫秒 (stuck in a builtin) is let go with an
    // error-log line. False when no run was under way.
    bool 停止();

    // Under a second, so the window answers within one even while F5 waits (and long enough that
    // a second F5 soon after is past the 1500 ms rule once the first run is stopped and another
    // file opened).
    uint32_t 宽限毫秒 = 900;
    // A program that prints more lines than this within the grace (a line a write) is no short
    // program: F5 returns at once and the end comes as a job, so the panel's work is not added to
    // the command's.
    uint64_t 宽限内最多行数 = 1000;
    uint32_t 停止时限毫秒 = 3000;

private:
    struct 会话;
    // The worker's whole life: the program run, its end kept and handed to the UI thread.
    static void 工作(const std::shared_ptr<会话>& 会);
    // The worker's end as its posted job delivers it.
    void 结束已送达(const std::shared_ptr<会话>& 会);
    // Waits for the end within the grace, in short slices, while the run prints little; true once
    // it has ended.
    bool 等待宽限(会话& 会);
    // Reports the run's end and goes back to 空闲; once per run.
    void 收尾(std::shared_ptr<会话> 会);
    // A stopped run that did not end: nothing waits for it or hears from it any more.
    void 放手(std::shared_ptr<会话> 会);

    IDE外壳& 外壳_;
    界面投递函数 投递_;
    线程工厂函数 工厂_;
    进程内运行状态枚举 状态_ = 进程内运行状态枚举::空闲;
    std::shared_ptr<会话> 当前_;
    std::unique_ptr<运行工作线程> 线程_;
    // Set while 启动 or 停止 waits for the worker: an end delivered meanwhile is theirs to wrap up.
    std::atomic<bool> 等待中_{false};
};
