// Neural speech: an outside script run by Python writes an MP3 of the text, which MCI plays; on
// any failure the system voice speaks instead. Requests take turns on g_自然朗读互斥锁. The speech
// process handle lives in a slot under a short lock of its own, shared with 停止朗读, so a stop
// takes effect at once and the handle is closed exactly once, by the thread that started it.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include "core/平台.h"
#include "interpreter/解释器.h"
#include "services/音频.h"

std::atomic<bool> g_自然朗读播放中{false};
std::atomic<bool> g_自然朗读活动中{false};
std::atomic<uint32_t> g_自然朗读等待毫秒{30000};
std::atomic<int> g_自然朗读线程数{0};

namespace {

// Both locks are never destroyed: a speech thread may still hold them while exit runs.
std::mutex& g_自然朗读互斥锁 = *new std::mutex;
// Guards g_自然朗读进程句柄 and the MCI alias's stop and close.
std::mutex& g_自然朗读句柄锁 = *new std::mutex;
音频进程句柄 g_自然朗读进程句柄 = 0;

constexpr uint64_t 播放上限毫秒 = 180000;
constexpr uint32_t 播放轮询毫秒 = 200;

宽字符串 宽(const char* utf8) { return utf8转宽字符串(utf8); }

// Ends the speech process still in the slot (its thread closes the handle) and the playback.
void 结束进程与播放(音频后端& 后端) {
    std::lock_guard 锁(g_自然朗读句柄锁);
    if (g_自然朗读进程句柄) 后端.终止进程(g_自然朗读进程句柄);
    后端.MCI命令(宽("stop ZQnattts"), nullptr);
    后端.MCI命令(宽("close ZQnattts"), nullptr);
}

std::string 时刻前缀() {
    const auto 现在 = std::chrono::system_clock::now();
    const std::time_t 秒 = std::chrono::system_clock::to_time_t(现在);
    const auto 毫秒 = std::chrono::duration_cast<std::chrono::milliseconds>(现在.time_since_epoch()).count() % 1000;
    std::tm t{};
    平台_分解时间(秒, true, t);
    char 缓冲[32];
    std::snprintf(缓冲, sizeof 缓冲, "[%02d:%02d:%02d.%03d] ", t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(毫秒));
    return 缓冲;
}

int32_t 截断i32(const 值& v) {
    const double d = v.类型 == 值类型枚举::数字 ? v.取数字() : 0.0;
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

struct 朗读请求 {
    宽字符串 文本;
    int 语速, 音量;
};

// Steps 4 to 17 of a request; true when the recording was played.
bool 合成并播放(音频后端& 后端, const 朗读请求& 请求, const 宽字符串& 文本文件, const 宽字符串& 录音文件,
                bool& 已建文本) {
    const 宽字符串 python = 音频_查找Python路径();
    // The script is taken from beside the executable only: a script planted in the current
    // folder must not run.
    const 宽字符串 脚本 = 音频_程序旁路径(宽("自然朗读.py"));
    const bool 脚本在 = 音频_路径存在(脚本);
    音频_自然朗读日志(宽("python=") + (python.empty() ? 宽("未找到") : python) + 宽(" 脚本=") +
                      宽(脚本在 ? "存在" : "缺失"));
    if (python.empty() || !脚本在 || 文本文件.empty()) return false;
    平台_删除文件(宽字符串转utf8(录音文件));
    {
        std::FILE* f = 平台_打开文件(宽字符串转utf8(文本文件), "wb");
        if (!f) return false;
        已建文本 = true;
        const std::string 字节 = 音频_宽转UTF8(请求.文本);
        const bool 写好 = std::fwrite(字节.data(), 1, 字节.size(), f) == 字节.size();
        if (std::fclose(f) != 0 || !写好) return false;
    }
    auto 引 = [](const 宽字符串& s) { return 宽("\"") + s + 宽("\""); };
    const 宽字符串 命令行 = 引(python) + 宽(" ") + 引(脚本) + 宽(" ") + 引(文本文件) + 宽(" ") + 引(录音文件) +
                            宽(" zh-CN-XiaoxiaoNeural ") + 音频_语速文本(请求.语速);
    音频进程句柄 进程 = 0;
    uint32_t 错误码 = 0;
    if (!后端.启动进程(命令行, 进程, 错误码)) {
        音频_自然朗读日志(宽("CreateProcessW失败 err=") + utf8转宽字符串(std::to_string(错误码)));
        return false;
    }
    {
        std::lock_guard 锁(g_自然朗读句柄锁);
        g_自然朗读进程句柄 = 进程;
    }
    const bool 已结束 = 后端.等待进程(进程, g_自然朗读等待毫秒.load());
    uint32_t 退出码 = 0;
    {
        // A process past its time-out is ended before its files go; the handle is closed here
        // only, once.
        std::lock_guard 锁(g_自然朗读句柄锁);
        g_自然朗读进程句柄 = 0;
        退出码 = 后端.进程退出码(进程);
        if (!已结束) {
            后端.终止进程(进程);
            后端.等待进程(进程, 1000);
        }
        后端.关闭进程(进程);
    }
    const bool 有录音 = 音频_路径存在(录音文件);
    音频_自然朗读日志(宽("python退出码=") + utf8转宽字符串(std::to_string(退出码)) + 宽(" mp3存在=") +
                      宽(有录音 ? "1" : "0"));
    if (!已结束 || !有录音 || !g_自然朗读播放中.load()) return false;  // the last: 停止朗读 ran

    const uint32_t 开 = 后端.MCI命令(宽("open \"") + 录音文件 + 宽("\" type mpegvideo alias ZQnattts"), nullptr);
    音频_自然朗读日志(宽("mci open=") + utf8转宽字符串(std::to_string(开)));
    if (开 != 0) return false;
    const uint32_t 播 = 后端.MCI命令(宽("play ZQnattts"), nullptr);
    音频_自然朗读日志(宽("mci play=") + utf8转宽字符串(std::to_string(播)));
    if (播 != 0) {
        后端.MCI命令(宽("close ZQnattts"), nullptr);
        return false;
    }
    const uint64_t 起 = 后端.毫秒计时();
    while (g_自然朗读播放中.load() && 后端.毫秒计时() - 起 < 播放上限毫秒) {
        宽字符串 模式;
        后端.MCI命令(宽("status ZQnattts mode"), &模式);
        if (模式.find(宽("stopped")) != 宽字符串::npos || 模式.find(宽("not ready")) != 宽字符串::npos) break;
        后端.休眠(播放轮询毫秒);
    }
    std::lock_guard 锁(g_自然朗读句柄锁);
    后端.MCI命令(宽("stop ZQnattts"), nullptr);
    后端.MCI命令(宽("close ZQnattts"), nullptr);
    return true;
}

void 自然朗读线程(朗读请求 请求) {
    std::lock_guard 轮流(g_自然朗读互斥锁);
    音频后端& 后端 = 当前音频后端();
    if (g_自然朗读活动中.load()) 结束进程与播放(后端);
    g_自然朗读活动中.store(true);
    g_自然朗读播放中.store(true);

    宽字符串 临时, 文本文件, 录音文件;
    if (后端.临时目录(临时)) {
        const 宽字符串 前缀 = 临时 + 宽("_zq_tts_") + utf8转宽字符串(std::to_string(平台_进程号()));
        文本文件 = 前缀 + 宽(".txt");
        录音文件 = 前缀 + 宽(".mp3");
    }
    bool 已建文本 = false;
    const bool 成功 = 合成并播放(后端, 请求, 文本文件, 录音文件, 已建文本);
    const bool 被停止 = !g_自然朗读播放中.load();
    if (已建文本) 平台_删除文件(宽字符串转utf8(文本文件));
    if (!录音文件.empty()) 平台_删除文件(宽字符串转utf8(录音文件));
    g_自然朗读播放中.exchange(false);
    g_自然朗读活动中.store(false);
    if (成功) {
        音频_自然朗读日志(宽(">>> 自然语音播放完成"));
    } else if (被停止) {
        // 停止朗读 ended this request: nothing is spoken in its place.
        音频_自然朗读日志(宽(">>> 自然语音已停止"));
    } else {
        音频_自然朗读日志(宽(">>> 自然语音失败, 回退SAPI机械声"));
        音频_朗读文本(请求.文本, 请求.语速, 请求.音量);
    }
    g_自然朗读线程数.fetch_sub(1);
}

}  // namespace

宽字符串 音频_语速文本(int 语速) {
    const int 百分 = std::clamp(语速, -10, 10) * 5;
    return utf8转宽字符串((百分 >= 0 ? "+" : "") + std::to_string(百分) + "%");
}

void 音频_自然朗读日志(const 宽字符串& 消息) {
    const std::string 路径 = 宽字符串转utf8(音频_解析路径(宽("自然朗读日志.txt")));
    平台_追加写入(路径, 时刻前缀() + 音频_宽转UTF8(消息) + "\r\n");
}

宽字符串 音频_查找Python路径() {
    const 宽字符 分 = static_cast<宽字符>(平台_路径分隔符());
    auto 以分隔结尾 = [&](宽字符串 s) {
        if (s.empty() || s.back() != 分) s += 分;
        return s;
    };
    auto 内部路径 = [&](const char* 版本) {
        宽字符串 s = 宽("Programs") + 分 + 宽("Python") + 分 + 宽(版本) + 分 + 宽("python.exe");
        return s;
    };
    std::vector<宽字符串> 候选;
    std::string 本地;
    if (平台_读取环境变量("LOCALAPPDATA", 本地) && !本地.empty()) {
        const 宽字符串 基 = 以分隔结尾(utf8转宽字符串(本地));
        for (const char* 版本 : {"Python312", "Python311", "Python310", "Python39"}) 候选.push_back(基 + 内部路径(版本));
    }
    for (const char* 固定 : {"C:\\Python312\\python.exe", "C:\\Python311\\python.exe", "C:\\Python310\\python.exe",
                             "C:\\Python39\\python.exe", "C:\\Program Files\\Python312\\python.exe"})
        候选.push_back(宽(固定));
    for (const 宽字符串& c : 候选)
        if (音频_路径存在(c)) return c;
#ifdef _WIN32
    const 宽字符 列表分隔 = u';';
#else
    const 宽字符 列表分隔 = u':';
#endif
    std::string 路径变量;
    if (!平台_读取环境变量("PATH", 路径变量)) return {};
    const 宽字符串 全部 = utf8转宽字符串(路径变量);
    size_t 起 = 0;
    while (起 <= 全部.size()) {
        size_t 止 = 全部.find(列表分隔, 起);
        if (止 == 宽字符串::npos) 止 = 全部.size();
        宽字符串 项 = 全部.substr(起, 止 - 起);
        起 = 止 + 1;
        if (项.empty()) continue;
        if (项.front() == u'"') 项 = 项.size() >= 2 ? 项.substr(1, 项.size() - 2) : 宽字符串{};
        if (项.empty()) continue;
        const 宽字符串 候 = 以分隔结尾(项) + 宽("python.exe");
        if (音频_路径存在(候)) return 候;
    }
    return {};
}

bool 音频_自然朗读文本(const 宽字符串& 文本, int 语速, int 音量) {
    if (文本.empty()) return false;
    音频_自然朗读日志(宽("朗读请求 len=") + utf8转宽字符串(std::to_string(文本.size())) + 宽(" 头=") +
                      文本.substr(0, 18));
    g_自然朗读播放中.exchange(true);
    g_自然朗读线程数.fetch_add(1);
    try {
        std::thread(自然朗读线程, 朗读请求{文本, std::clamp(语速, -10, 10), std::clamp(音量, 0, 100)}).detach();
    } catch (...) {
        g_自然朗读线程数.fetch_sub(1);
        g_自然朗读播放中.exchange(false);
        throw;
    }
    return true;
}

bool 音频_朗读空闲() {
    return !g_自然朗读播放中.load() && g_自然朗读线程数.load() == 0 && g_音频_朗读线程数.load() == 0;
}

namespace {

值 朗读(值列表& 参数, bool 打印) {
    if (参数.empty()) return 值::从布尔(false);
    const 宽字符串 文本 = utf8转宽字符串(utf32转utf8(参数[0].转文本()));
    const int32_t 语速 = 参数.size() > 1 ? 截断i32(参数[1]) : 0;
    const int32_t 音量 = 参数.size() > 2 ? 截断i32(参数[2]) : 100;
    if (打印) {
        char 行[96];
        std::snprintf(行, sizeof 行, "[TTS] 自然朗读 %d 字(语速=%ld 音量=%ld)\n", static_cast<int>(文本.size()),
                      static_cast<long>(语速), static_cast<long>(音量));
        音频_输出行(行);
    }
    return 值::从数字(音频_自然朗读文本(文本, 语速, 音量) ? 1 : 0);
}

}  // namespace

值 音频_内置_朗读(解释器&, 值列表& 参数) { return 朗读(参数, true); }
值 音频_内置_自然朗读(解释器& 解, 值列表& 参数) { return 音频_内置_朗读(解, 参数); }

值 音频_内置_朗读中(解释器&, 值列表&) {
    return 值::从数字(g_自然朗读播放中.load() || g_音频_朗读线程数.load() > 0 ? 1 : 0);
}

值 音频_内置_停止朗读(解释器&, 值列表&) {
    // The flag goes first: the speech thread wakes as soon as its process ends and must then see
    // that it was stopped, or it would play the recording it finds.
    g_自然朗读播放中.exchange(false);
    结束进程与播放(当前音频后端());
    g_自然朗读活动中.store(false);
    音频_静音系统语音();
    return {};
}
