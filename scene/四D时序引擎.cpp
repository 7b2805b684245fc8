/*
 * Keeps timelines in a map keyed by ids counted up from 1, with every public operation under 锁_.
 * 启动 stamps the clock, and each 更新 advances the time by step times speed, stops at the total
 * duration and gathers the keyframes and events newly passed. 跳转 re-arms keyframes to the new
 * position, while events that have fired stay fired.
 */
#include "scene/四D时序引擎.h"
#include <chrono>
#include <cmath>

int64_t 四D时序引擎::系统时钟() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

四D时序引擎& 时序引擎() {
    static 四D时序引擎 实例;
    return 实例;
}

// Takes no lock: every caller already holds 锁_.
时间轴对象* 四D时序引擎::找(int32_t 编号) {
    auto 项 = 时间轴表_.find(编号);
    return 项 == 时间轴表_.end() ? nullptr : &项->second;
}

const 时间轴对象* 四D时序引擎::找(int32_t 编号) const {
    auto 项 = 时间轴表_.find(编号);
    return 项 == 时间轴表_.end() ? nullptr : &项->second;
}

int32_t 四D时序引擎::创建时间轴(double 总时长, int32_t 帧率) {
    std::lock_guard 守(锁_);
    时间轴对象 轴;
    轴.编号 = 下一编号_++;
    轴.总时长 = 总时长;
    // A frame rate below 1 becomes 30; the total duration is stored as given.
    轴.帧率 = 帧率 < 1 ? 30 : 帧率;
    const int32_t 编号 = 轴.编号;
    时间轴表_.emplace(编号, std::move(轴));
    return 编号;
}

std::vector<std::u32string> 四D时序引擎::更新(int32_t 编号, double dt) {
    std::vector<std::u32string> 名单;
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴 || !轴->运行中 || 轴->已结束) return 名单;

    const int64_t 读数 = 时钟_();
    // A measured step runs from the previous reading: readings of 1.0e9 and 1.5e9 ns give 0.5 s.
    // The reading is stored even when dt is given, so a later measured step never spans it.
    if (!(dt >= 0)) dt = static_cast<double>(读数 - 轴->上次时钟) / 1e9;
    轴->上次时钟 = 读数;

    // An infinite step at speed 0 would make the clock NaN, and a NaN clock never reaches its end
    // nor passes another event: such a step moves nothing.
    double 步进 = dt * 轴->速度;
    if (std::isnan(步进)) 步进 = 0;
    const double 新时间 = 轴->当前时间 + 步进;
    // With total 10, time 9.8 and step 0.5, the time stops at 10 and the timeline stops and ends;
    // later 更新 calls return nothing until 启动.
    if (新时间 >= 轴->总时长) {
        轴->当前时间 = 轴->总时长;
        轴->运行中 = false;
        轴->已结束 = true;
    } else {
        轴->当前时间 = 新时间;
    }

    // Keyframes fire once each, in registration order rather than time order; a NaN time never
    // passes this test.
    for (关键帧& 帧 : 轴->关键帧表) {
        if (帧.已触发 || !(帧.时间 <= 轴->当前时间)) continue;
        帧.已触发 = true;
        if (!帧.回调名.empty()) 名单.push_back(帧.回调名);
    }
    // Events fire in the window above this bound up to the new time: a step of 0.5 that reaches
    // 2.0 covers (1.45, 2.0]. The first step from 0 reaches down to -0.05, so an event at 0 fires.
    // An event below the bound, as after a forward 跳转, is passed over.
    const double 窗口下沿 = 轴->当前时间 - 步进 - 0.05;
    for (auto 项 = 轴->事件表.upper_bound(窗口下沿); 项 != 轴->事件表.end() && 项->first <= 轴->当前时间; ++项) {
        if (项->second.empty() || 轴->已触发事件.count(项->first)) continue;
        名单.push_back(项->second);
        轴->已触发事件.insert(项->first);
    }
    return 名单;
}

bool 四D时序引擎::启动(int32_t 编号) {
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    轴->运行中 = true;
    轴->已结束 = false;
    // Stamping the clock here keeps a measured step from counting the time spent stopped.
    轴->上次时钟 = 时钟_();
    return true;
}

bool 四D时序引擎::暂停(int32_t 编号) {
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    轴->运行中 = false;
    return true;
}

bool 四D时序引擎::跳转(int32_t 编号, double 时间) {
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    // With total 10, -3 and NaN become 0 and 12 becomes 10; the running and ended flags stay as
    // they were.
    if (std::isnan(时间) || 时间 < 0) 时间 = 0;
    if (时间 > 轴->总时长) 时间 = 轴->总时长;
    轴->当前时间 = 时间;
    for (关键帧& 帧 : 轴->关键帧表) 帧.已触发 = 轴->当前时间 >= 帧.时间;
    return true;
}

bool 四D时序引擎::设置速度(int32_t 编号, double 速度) {
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    轴->速度 = 速度 >= 0 ? 速度 : 0;  // negative and NaN speeds stand still
    return true;
}

bool 四D时序引擎::绑定事件(int32_t 编号, double 时间, std::u32string 回调名) {
    if (std::isnan(时间)) return false;  // a NaN key would break the ordered table
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    轴->事件表[时间] = std::move(回调名);
    return true;
}

bool 四D时序引擎::注册关键帧(int32_t 编号, double 时间, std::u32string 回调名) {
    std::lock_guard 守(锁_);
    时间轴对象* 轴 = 找(编号);
    if (!轴) return false;
    轴->关键帧表.push_back(关键帧{时间, std::move(回调名), false});
    return true;
}

std::optional<bool> 四D时序引擎::是否结束(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 时间轴对象* 轴 = 找(编号);
    if (!轴) return std::nullopt;
    return 轴->已结束;
}

std::optional<double> 四D时序引擎::获取进度(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 时间轴对象* 轴 = 找(编号);
    if (!轴) return std::nullopt;
    if (!(轴->总时长 > 0)) return 0.0;
    const double 进度 = 轴->当前时间 / 轴->总时长;
    // Time 3 of total 12 gives 0.25; the result is held to [0, 1].
    return 进度 < 0 ? 0.0 : 进度 > 1 ? 1.0 : 进度;
}

std::optional<double> 四D时序引擎::获取当前时间(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 时间轴对象* 轴 = 找(编号);
    if (!轴) return std::nullopt;
    return 轴->当前时间;
}

std::optional<std::u32string> 四D时序引擎::获取当前阶段(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 时间轴对象* 轴 = 找(编号);
    if (!轴) return std::nullopt;
    return 轴->阶段;
}

std::optional<时间轴对象> 四D时序引擎::查询(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 时间轴对象* 轴 = 找(编号);
    if (!轴) return std::nullopt;
    return *轴;
}

void 四D时序引擎::设置时钟(时钟函数 时钟) noexcept {
    std::lock_guard 守(锁_);
    // A null pointer brings back the steady system clock.
    时钟_ = 时钟 ? 时钟 : &系统时钟;
}
