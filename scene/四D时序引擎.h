// The timeline engine: one process-wide set of timelines, each a clock from 0 to its total
// duration that reports the keyframes and timed events it passes. Nothing advances a timeline but
// 更新; the engine calls nothing itself, it only returns the callback names that fell due.
//
// Both script engines and yin tasks share the one instance: every operation takes the engine's
// lock, and no script code ever runs while it is held (callers call the names 更新 returns after
// it has come back).
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct 关键帧 {
    double 时间 = 0.0;
    std::u32string 回调名;
    bool 已触发 = false;
};

struct 时间轴对象 {
    int32_t 编号 = 0;
    double 总时长 = 0.0;
    int32_t 帧率 = 30;
    double 当前时间 = 0.0;
    double 速度 = 1.0;
    bool 运行中 = false;
    bool 已结束 = false;
    std::vector<关键帧> 关键帧表;
    // Events by time: an ordered table, so the events of one step are reported earliest first.
    std::map<double, std::u32string> 事件表;
    std::set<double> 已触发事件;
    std::u32string 阶段 = U"准备中";
    int64_t 上次时钟 = 0;
};

class 四D时序引擎 {
public:
    // A steady clock in nanoseconds; tests put a fake one in its place.
    using 时钟函数 = int64_t (*)();
    static int64_t 系统时钟() noexcept;

    int32_t 创建时间轴(double 总时长, int32_t 帧率);
    // One step of dt seconds (a negative or NaN step is measured from the clock); the callback
    // names due in this step, keyframes first, then events.
    std::vector<std::u32string> 更新(int32_t 编号, double dt);

    // The operations behind the builtins; false (or nothing) when no timeline has the id.
    bool 启动(int32_t 编号);
    bool 暂停(int32_t 编号);
    bool 跳转(int32_t 编号, double 时间);
    bool 设置速度(int32_t 编号, double 速度);
    bool 绑定事件(int32_t 编号, double 时间, std::u32string 回调名);
    bool 注册关键帧(int32_t 编号, double 时间, std::u32string 回调名);
    std::optional<bool> 是否结束(int32_t 编号) const;
    std::optional<double> 获取进度(int32_t 编号) const;
    std::optional<double> 获取当前时间(int32_t 编号) const;
    std::optional<std::u32string> 获取当前阶段(int32_t 编号) const;
    // A copy of the timeline, for tests and diagnostics.
    std::optional<时间轴对象> 查询(int32_t 编号) const;

    void 设置时钟(时钟函数 时钟) noexcept;

private:
    mutable std::mutex 锁_;
    std::map<int32_t, 时间轴对象> 时间轴表_;
    int32_t 下一编号_ = 1;
    时钟函数 时钟_ = &系统时钟;

    时间轴对象* 找(int32_t 编号);
    const 时间轴对象* 找(int32_t 编号) const;
};

四D时序引擎& 时序引擎();
