// Background music: one looping WAV at a time on a detached thread. Each loop carries the
// generation it was started for and ends as soon as a newer start or a stop supersedes it; a start
// waits until the earlier loop has closed its device, so two musics never sound together.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <thread>
#include "core/平台.h"
#include "services/音频.h"

std::atomic<bool> g_音频_背景音乐循环中{false};

namespace {

// The locks and the condition variable are never destroyed: a loop thread may still end (and
// report it) while exit destroys the program's static objects.
std::mutex& g_音频_背景音乐互斥锁 = *new std::mutex;
std::atomic<uint64_t> g_背景音乐代{0};
// Loop threads started and not yet ended, under g_背景音乐活动锁.
std::mutex& g_背景音乐活动锁 = *new std::mutex;
std::condition_variable& g_背景音乐活动变 = *new std::condition_variable;
int g_背景音乐活动线程 = 0;
std::atomic<uint64_t> g_背景音乐设备尝试{0};

constexpr uint32_t 音乐轮询毫秒 = 120;
constexpr uint32_t 设备重试毫秒 = 500;
// How long a start waits for the earlier loop (which looks at its flag every 120 ms).
constexpr auto 等待旧循环上限 = std::chrono::seconds(5);
// Music files are read whole; larger ones are refused before reading.
constexpr int64_t 音乐文件上限 = int64_t{1} << 30;

bool 仍在播放(uint64_t 代) { return g_音频_背景音乐循环中.load() && g_背景音乐代.load() == 代; }

// Sleeps up to 毫秒 in steps of the poll interval; false as soon as the loop is superseded.
bool 播放中休眠(音频后端& 后端, uint32_t 毫秒, uint64_t 代) {
    for (uint32_t 已睡 = 0; 已睡 < 毫秒; 已睡 += 音乐轮询毫秒) {
        if (!仍在播放(代)) return false;
        后端.休眠(音乐轮询毫秒);
    }
    return 仍在播放(代);
}

void 结束活动() {
    std::lock_guard 锁(g_背景音乐活动锁);
    --g_背景音乐活动线程;
    g_背景音乐活动变.notify_all();
}

bool 读音乐文件(const 宽字符串& 路径, std::string& 内容) {
    const std::string u = 宽字符串转utf8(路径);
    const int64_t 大小 = 平台_文件大小(u);
    if (大小 < 44 || 大小 > 音乐文件上限) return false;
    return 平台_读取文件(u, 内容) && static_cast<int64_t>(内容.size()) == 大小;
}

void 播放循环(const 宽字符串& 路径, uint64_t 代) {
    音频_输出行("[AUDIO] BGM-线程进入\n");
    波形格式 格式;
    std::vector<uint8_t> 数据;
    {
        std::string 文件;
        if (!读音乐文件(路径, 文件) || !音频_解析WAV(文件, 格式, 数据)) {
            音频_输出行("[AUDIO] BGM-WAV解析失败\n");
            return;
        }
    }
    char 行[160];
    std::snprintf(行, sizeof 行, "[AUDIO] BGM-WAV解析OK 采样率=%u 声道=%u 位深=%u 数据=%zu字节\n",
                  static_cast<unsigned>(格式.采样率), static_cast<unsigned>(格式.声道数),
                  static_cast<unsigned>(格式.位深), 数据.size());
    音频_输出行(行);
    音频后端& 后端 = 当前音频后端();
    while (仍在播放(代)) {
        void* 设备 = nullptr;
        const uint32_t 开 = 后端.波形打开(格式, 设备);
        if (开 != 0) {
            std::snprintf(行, sizeof 行, "[AUDIO] BGM-waveOutOpen 失败=%u\n", static_cast<unsigned>(开));
            音频_输出行(行);
            g_背景音乐设备尝试.fetch_add(1);
            播放中休眠(后端, 设备重试毫秒, 代);
            continue;
        }
        const uint32_t 写 = 后端.波形循环写入(设备, 数据);
        std::snprintf(行, sizeof 行, "[AUDIO] BGM-waveOutWrite 结果=%u\n", static_cast<unsigned>(写));
        音频_输出行(行);
        g_背景音乐设备尝试.fetch_add(1);
        while (播放中休眠(后端, 音乐轮询毫秒, 代)) {
        }
        后端.波形关闭(设备);
    }
}

}  // namespace

void 音频_背景音乐循环函数(宽字符串 路径, uint64_t 代) {
    播放循环(路径, 代);
    结束活动();
}

uint64_t 音频_背景音乐设备尝试数() { return g_背景音乐设备尝试.load(); }

int 音频_背景音乐活动数() {
    std::lock_guard 锁(g_背景音乐活动锁);
    return g_背景音乐活动线程;
}

void 音频_停止背景音乐线程() {
    g_音频_背景音乐循环中.exchange(false);
    std::lock_guard 锁(g_音频_背景音乐互斥锁);
    std::unique_lock 活动(g_背景音乐活动锁);
    g_背景音乐活动变.wait_for(活动, 等待旧循环上限, [] { return g_背景音乐活动线程 == 0; });
}

值 音频_内置_播放背景音乐(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const 宽字符串 路径 = 音频_解析路径(utf8转宽字符串(utf32转utf8(参数[0].转文本())));
    音频_停止背景音乐线程();
    char 行[64];
    std::snprintf(行, sizeof 行, "[AUDIO] BGM-START 路径命中=%d\n", 音频_路径存在(路径) ? 1 : 0);
    音频_输出行(行);
    std::lock_guard 锁(g_音频_背景音乐互斥锁);
    const uint64_t 代 = g_背景音乐代.fetch_add(1) + 1;
    g_音频_背景音乐循环中.exchange(true);
    {
        std::lock_guard 活动(g_背景音乐活动锁);
        ++g_背景音乐活动线程;
    }
    try {
        std::thread(音频_背景音乐循环函数, 路径, 代).detach();
    } catch (...) {
        结束活动();
        throw;
    }
    音频_输出行("[AUDIO] BGM-线程已detach\n");
    return 值::从布尔(true);
}

值 音频_内置_停止背景音乐(解释器&, 值列表&) {
    音频_停止背景音乐线程();
    当前音频后端().停止声音();
    return {};
}
