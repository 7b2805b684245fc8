// Speech through the system voice. Exactly one voice is current (g_TTS语音); whoever takes a
// voice out of that slot releases it, and every use of it happens under g_TTS互斥锁, speaking
// included, so no thread uses a voice that another one has released.
#include <algorithm>
#include <cstdio>
#include <thread>
#include "services/音频.h"

std::atomic<int> g_音频_朗读线程数{0};

namespace {

// Never destroyed: a speech thread may still be watching its voice while exit runs.
std::mutex& g_TTS互斥锁 = *new std::mutex;
void* g_TTS语音 = nullptr;

constexpr uint32_t 语音轮询毫秒 = 120;

// Silences and releases the current voice; the caller holds g_TTS互斥锁.
void 放下当前语音(音频后端& 后端) {
    if (!g_TTS语音) return;
    后端.语音朗读(g_TTS语音, {}, true);
    后端.语音释放(g_TTS语音);
    g_TTS语音 = nullptr;
}

void 看守语音(音频后端& 后端) {
    int 连续失败 = 0;
    for (;;) {
        后端.休眠(语音轮询毫秒);
        std::lock_guard 锁(g_TTS互斥锁);
        if (!g_TTS语音) return;  // silenced
        const int 状态 = 后端.语音状态(g_TTS语音);
        连续失败 = 状态 < 0 ? 连续失败 + 1 : 0;
        if (状态 == 1 || 连续失败 >= 音频_语音状态失败上限) {
            // A voice whose status cannot be read several times in a row is taken as finished.
            if (状态 < 0) 音频_输出行("[TTS] SAPI状态读取失败,朗读视为结束\n");
            后端.语音释放(g_TTS语音);
            g_TTS语音 = nullptr;
            return;
        }
    }
}

void 语音线程(宽字符串 文本, int 语速, int 音量) {
    音频后端& 后端 = 当前音频后端();
    后端.语音线程开始();
    if (void* 语音 = 后端.语音创建()) {
        后端.语音设置(语音, 语速, 音量);
        long 结果 = 0;
        {
            std::lock_guard 锁(g_TTS互斥锁);
            放下当前语音(后端);
            g_TTS语音 = 语音;
            结果 = 后端.语音朗读(语音, 文本, false);
            if (结果 != 0) {
                后端.语音释放(语音);
                g_TTS语音 = nullptr;
            }
        }
        if (结果 != 0) {
            char 行[64];
            std::snprintf(行, sizeof 行, "[TTS] SAPI朗读失败 hr=0x%08lX\n", static_cast<unsigned long>(static_cast<uint32_t>(结果)));
            音频_输出行(行);
        } else {
            看守语音(后端);
        }
    }
    后端.语音线程结束();
    g_音频_朗读线程数.fetch_sub(1);
}

}  // namespace

void 音频_朗读文本(const 宽字符串& 文本, int 语速, int 音量) {
    if (文本.empty()) return;
    语速 = std::clamp(语速, -10, 10);
    音量 = std::clamp(音量, 0, 100);
    g_音频_朗读线程数.fetch_add(1);
    try {
        std::thread(语音线程, 文本, 语速, 音量).detach();
    } catch (...) {
        g_音频_朗读线程数.fetch_sub(1);
        throw;
    }
}

void 音频_静音系统语音() {
    std::lock_guard 锁(g_TTS互斥锁);
    放下当前语音(当前音频后端());
}
