// Tones and sound files. Tones go to one worker thread through a bounded queue, so a script that
// fires tones in a loop cannot pile up threads; the worker sounds them one after another.
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <thread>
#include "services/音频.h"

namespace {

struct 待响音调 {
    uint32_t 频率, 毫秒;
};

// The worker waits on these for the whole run: they are never destroyed, so a worker still waiting
// at exit never meets a destroyed condition variable.
struct 音调状态 {
    std::mutex 锁;
    std::condition_variable 变;
    std::deque<待响音调> 队列;
    bool 工作者已启动 = false;
    bool 正在响 = false;
};

音调状态& 音调() {
    static 音调状态* const 状态 = new 音调状态;
    return *状态;
}

[[noreturn]] void 音调工作者() {
    音调状态& s = 音调();
    std::unique_lock 锁(s.锁);
    for (;;) {
        s.变.wait(锁, [&] { return !s.队列.empty(); });
        const 待响音调 t = s.队列.front();
        s.队列.pop_front();
        s.正在响 = true;
        锁.unlock();
        当前音频后端().蜂鸣(t.频率, t.毫秒);
        锁.lock();
        s.正在响 = false;
    }
}

// The number payload truncated toward zero and taken as an unsigned 32-bit integer, so a negative
// number wraps to a large one.
uint32_t 无符号截断(const 值& v) {
    const double d = v.类型 == 值类型枚举::数字 ? v.取数字() : 0.0;
    if (std::isnan(d)) return 0;
    const double t = std::trunc(d);
    const int64_t 整 = t >= 9.2e18 ? INT64_MAX : t <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(t);
    return static_cast<uint32_t>(整);
}

}  // namespace

uint32_t 音频_音调频率(const 值& v) {
    uint32_t f = 无符号截断(v);
    if (f > 32767) f = 32767;
    if (f < 37) f = 37;
    return f;
}

uint32_t 音频_音调时长(const 值& v) {
    uint32_t d = 无符号截断(v);
    if (d == 0) d = 1;
    if (d > 5000) d = 5000;
    return d;
}

bool 音频_排队音调(uint32_t 频率, uint32_t 毫秒) {
    音调状态& s = 音调();
    std::lock_guard 锁(s.锁);
    if (s.队列.size() >= 音频_音调队列上限) return false;
    if (!s.工作者已启动) {
        std::thread(音调工作者).detach();
        s.工作者已启动 = true;
    }
    s.队列.push_back({频率, 毫秒});
    s.变.notify_all();
    return true;
}

bool 音频_音调空闲() {
    音调状态& s = 音调();
    std::lock_guard 锁(s.锁);
    return s.队列.empty() && !s.正在响;
}

值 音频_内置_播放音效(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return {};
    音频_排队音调(音频_音调频率(参数[0]), 音频_音调时长(参数[1]));
    return {};
}

值 音频_内置_播放音效文件(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const std::string 原文 = utf32转utf8(参数[0].转文本());
    const 宽字符串 路径 = 音频_解析路径(utf8转宽字符串(原文));
    音频_输出行("[AUDIO] SFX-PLAY " + 原文 + " 路径命中=" + (音频_路径存在(路径) ? "1" : "0") + "\n");
    return 值::从布尔(当前音频后端().播放声音文件(路径));
}
