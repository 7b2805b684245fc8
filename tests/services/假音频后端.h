// A fake of the audio backend for the state-machine tests: records every call, keeps count of
// open devices, live voices and open process handles (so a double release or close shows), and
// sleeps a fraction of what the code asks for.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "core/平台.h"
#include "services/音频后端.h"

namespace 音频测试 {

// Every override appends a text event under 锁_, and tests read back copies. The counters are
// atomics, so the code under test and the test can both touch them without the lock. The
// constructor installs this object as the active backend and the destructor clears it, so one
// instance should be alive at a time.
class 假音频后端 final : public 音频后端 {
public:
    假音频后端() { 设置音频后端(this); }
    ~假音频后端() override { 设置音频后端(nullptr); }

    // ---- what the test sets ----
    std::atomic<uint32_t> 打开结果{0};
    std::atomic<bool> 声音结果{true};
    std::atomic<bool> 能建语音{true};
    std::atomic<long> 朗读结果{0};
    std::atomic<int> 语音状态值{1};      // what every status query answers
    // The count is kept per voice: with 2, each voice's first two status queries answer 0 and its
    // third answers 语音状态值.
    std::atomic<int> 语音完成前轮数{0};  // queries answered "running" before 语音状态值
    std::atomic<bool> 进程能启动{true};
    std::atomic<bool> 进程写录音{true};
    std::atomic<bool> 进程按时结束{true};
    std::atomic<bool> 等待时阻塞{false};  // 等待进程 blocks until the process is terminated
    std::atomic<uint32_t> MCI打开结果{0};
    std::atomic<bool> 蜂鸣阻塞{false};     // 蜂鸣 blocks until 放行蜂鸣
    std::atomic<bool> 等待前阻塞{false};   // 等待进程 blocks until 放行等待 (the job stays busy meanwhile)
    // 临时目录 hands this out; when it is empty, that call fails.
    宽字符串 临时;

    // ---- what the test reads ----
    std::vector<std::string> 事件() {
        std::lock_guard 锁(锁_);
        return 事件_;
    }
    bool 有事件(const std::string& e) {
        const auto v = 事件();
        return std::find(v.begin(), v.end(), e) != v.end();
    }
    size_t 计数(const std::string& 前缀) {
        const auto v = 事件();
        // Matches events that begin with 前缀 (rfind at position 0), so "close" counts both "close"
        // and "close-process 1".
        return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const std::string& e) { return e.rfind(前缀, 0) == 0; }));
    }
    std::atomic<int> 已开设备{0}, 最多同开设备{0};
    std::atomic<int> 活语音{0};
    std::atomic<int> 错误{0};  // double releases, double closes, uses of dead objects
    std::atomic<int> 开着的进程{0};
    std::atomic<int> 蜂鸣中{0};

    void 放行蜂鸣() {
        std::lock_guard 锁(锁_);
        蜂鸣阻塞 = false;
        变_.notify_all();
    }
    void 放行等待() {
        std::lock_guard 锁(锁_);
        等待前阻塞 = false;
        变_.notify_all();
    }

    uint32_t 波形打开(const 波形格式& 格式, void*& 设备) override {
        记("open " + std::to_string(格式.采样率) + "/" + std::to_string(格式.声道数) + "/" + std::to_string(格式.位深));
        if (打开结果 != 0) return 打开结果;
        const int n = ++已开设备;
        int 旧 = 最多同开设备.load();
        // Raises 最多同开设备 to n with a compare-exchange loop, so concurrent opens never lower it; the
        // loop stops once the stored maximum is at least n.
        while (n > 旧 && !最多同开设备.compare_exchange_weak(旧, n)) {}
        // A heap int stands in as the device handle, and 波形关闭 deletes it.
        设备 = new int(1);
        return 0;
    }
    uint32_t 波形循环写入(void*, const std::vector<uint8_t>& 数据) override {
        记("write " + std::to_string(数据.size()));
        return 0;
    }
    void 波形关闭(void* 设备) override {
        记("close");
        delete static_cast<int*>(设备);
        --已开设备;
    }
    bool 播放声音文件(const 宽字符串& 路径) override {
        记("sound " + 宽字符串转utf8(路径));
        return 声音结果;
    }
    void 停止声音() override { 记("sound-stop"); }
    void 蜂鸣(uint32_t 频率, uint32_t 毫秒) override {
        // Raised before waiting, so a test can see a beep in progress while 蜂鸣阻塞 holds it.
        ++蜂鸣中;
        记("beep " + std::to_string(频率) + "/" + std::to_string(毫秒));
        std::unique_lock 锁(锁_);
        // 放行蜂鸣 clears the flag under the same lock before notifying, so the wake-up cannot fall
        // between the predicate check and the wait.
        变_.wait(锁, [this] { return !蜂鸣阻塞; });
        --蜂鸣中;
    }

    void 语音线程开始() override { 记("com-init"); }
    void 语音线程结束() override { 记("com-uninit"); }
    void* 语音创建() override {
        if (!能建语音) return nullptr;
        std::lock_guard 锁(锁_);
        // Voice handles are the numbers 1, 2, 3… cast to pointers, never real memory; 号文, 语音状态 and
        // 语音释放 cast them back to numbers.
        const int 号 = ++语音号_;
        活着的_.insert(号);
        ++活语音;
        事件_.push_back("voice " + std::to_string(号));
        轮数_[号] = 0;
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(号));
    }
    void 语音设置(void* v, int 语速, int 音量) override {
        记("set " + 号文(v) + " " + std::to_string(语速) + "/" + std::to_string(音量));
    }
    long 语音朗读(void* v, const 宽字符串& 文本, bool 清除在前) override {
        检查活着(v);
        记((清除在前 ? "purge " : "speak ") + 号文(v) + " " + 宽字符串转utf8(文本));
        // A purge always returns 0; only a plain speak returns 朗读结果.
        return 清除在前 ? 0 : 朗读结果.load();
    }
    int 语音状态(void* v) override {
        检查活着(v);
        std::lock_guard 锁(锁_);
        const int 号 = static_cast<int>(reinterpret_cast<std::uintptr_t>(v));
        if (轮数_[号]++ < 语音完成前轮数) return 0;
        return 语音状态值;
    }
    void 语音释放(void* v) override {
        std::lock_guard 锁(锁_);
        const int 号 = static_cast<int>(reinterpret_cast<std::uintptr_t>(v));
        // erase removes nothing for a voice that is already released or was never created, and
        // that counts as an error.
        if (活着的_.erase(号) == 0) ++错误;
        --活语音;
        事件_.push_back("release " + std::to_string(号));
    }

    uint32_t MCI命令(const 宽字符串& 命令, 宽字符串* 回答) override {
        const std::string c = 宽字符串转utf8(命令);
        记("mci " + c);
        if (回答) *回答 = utf8转宽字符串("stopped");
        return c.rfind("open ", 0) == 0 ? MCI打开结果.load() : 0;
    }

    bool 启动进程(const 宽字符串& 命令行, 音频进程句柄& 进程, uint32_t& 错误码) override {
        const std::string c = 宽字符串转utf8(命令行);
        记("spawn " + c);
        if (!进程能启动) {
            错误码 = 2;
            return false;
        }
        if (进程写录音) {
            // The recording is the fourth quoted item of the command line.
            size_t 处 = 0;
            std::string 项;
            // Each pass finds the next opening and closing quote after the previous closing one,
            // so 项 ends up as the text inside the fourth pair: "a" "b" "c" "r.mp3" leaves r.mp3.
            for (int i = 0; i < 4; ++i) {
                const size_t a = c.find('"', 处), b = c.find('"', a + 1);
                项 = c.substr(a + 1, b - a - 1);
                处 = b + 1;
            }
            // Puts a file at the recording path, so the code under test finds a recording where it
            // asked for one.
            平台_替换文件(项, "ID3fake");
        }
        std::lock_guard 锁(锁_);
        // Each start resets 已终止_, so an earlier termination does not carry over to the new
        // process.
        已终止_ = false;
        ++开着的进程;
        // Handles are 0x5000 plus a running count, so the events show 1 for the first process
        // started.
        进程 = 0x5000 + static_cast<音频进程句柄>(++进程号_);
        return true;
    }
    bool 等待进程(音频进程句柄 进程, uint32_t 毫秒) override {
        记("wait " + std::to_string(毫秒));
        std::unique_lock 锁(锁_);
        // First waits until 放行等待; then, only when 等待时阻塞 is set, waits up to ten seconds for 终止进程.
        变_.wait(锁, [this] { return !等待前阻塞; });
        if (等待时阻塞) 变_.wait_for(锁, std::chrono::seconds(10), [this] { return 已终止_; });
        (void)进程;
        // A terminated process counts as finished; otherwise 进程按时结束 decides.
        return 已终止_ || 进程按时结束;
    }
    uint32_t 进程退出码(音频进程句柄) override {
        std::lock_guard 锁(锁_);
        // Reports 1 after termination, 0 when the process finished on time, and otherwise 259.
        return 已终止_ ? 1 : (进程按时结束 ? 0 : 259);
    }
    void 终止进程(音频进程句柄 进程) override {
        std::lock_guard 锁(锁_);
        事件_.push_back("terminate " + std::to_string(进程 - 0x5000));
        已终止_ = true;
        变_.notify_all();
    }
    void 关闭进程(音频进程句柄 进程) override {
        记("close-process " + std::to_string(进程 - 0x5000));
        // Dropping below zero means more closes than starts.
        if (--开着的进程 < 0) ++错误;
    }
    bool 临时目录(宽字符串& 出) override {
        出 = 临时;
        return !临时.empty();
    }
    uint64_t 毫秒计时() override {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch()).count());
    }
    // Sleeps a twentieth of the requested time, but at least 1 ms: 600 ms becomes 30 ms, and 10 ms
    // becomes 1 ms.
    void 休眠(uint32_t 毫秒) override { std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1u, 毫秒 / 20))); }

private:
    void 记(std::string e) {
        std::lock_guard 锁(锁_);
        事件_.push_back(std::move(e));
    }
    static std::string 号文(void* v) { return std::to_string(reinterpret_cast<std::uintptr_t>(v)); }
    // An unknown or already released handle counts as an error.
    void 检查活着(void* v) {
        std::lock_guard 锁(锁_);
        if (!活着的_.count(static_cast<int>(reinterpret_cast<std::uintptr_t>(v)))) ++错误;
    }

    std::mutex 锁_;
    std::condition_variable 变_;
    std::vector<std::string> 事件_;
    std::set<int> 活着的_;
    std::map<int, int> 轮数_;
    int 语音号_ = 0;
    int 进程号_ = 0;
    bool 已终止_ = false;
};

// Polls until 条件 holds (at most about ten seconds).
template <class F>
bool 等到(F 条件) {
    // Up to 1000 polls 10 ms apart, then one last check after the final sleep.
    for (int i = 0; i < 1000; ++i) {
        if (条件()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 条件();
}

// One second of 8 kHz, 16-bit mono silence as a WAV file.
inline std::string 一秒静音WAV() {
    const std::string 体 =
        std::string("WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x80\x3e\0\0", 36) +
        std::string(16000, '\0');
    // 体 is 36 header bytes plus 16000 data bytes, 16036 in all, and it is written after "RIFF" as
    // four bytes, low byte first.
    const auto 长 = static_cast<uint32_t>(体.size());
    return "RIFF" + std::string{char(长), char(长 >> 8), char(长 >> 16), char(长 >> 24)} + 体;
}

}  // namespace 音频测试
