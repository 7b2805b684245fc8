// The detached threads of the services (the assistant's request, background music, the tone worker,
// neural and system speech) may still run while exit destroys the program's static objects, so
// everything they touch must outlive those destructors. A hook registered before any static object
// of the program is constructed runs after all their destructors; a child process arms it and
// exits, and the hook starts each thread's work there and waits for it to end. Under ASan or TSan
// any use of freed state fails the child.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/语言模型内置.h"
#include "services/语言模型设置.h"
#include "services/音频.h"
#include "tests/services/假对话服务.h"
#include "tests/services/假音频后端.h"

namespace {

// Set up by the child before it exits; plain pointers, so that exit destroys none of it.
struct 退出后场景 {
    解释器* 解 = nullptr;
    网络测试::假对话服务* 服务 = nullptr;
    std::string* 目录 = nullptr;  // the current folder of the child: speech writes its log there
    std::string* 音乐文件 = nullptr;
};
退出后场景 g场景;
std::atomic<bool> g已布置{false};

bool 报告(bool 好, const char* 名) {
    if (!好) std::fprintf(stderr, "退出后线程: %s 未完成\n", 名);
    return 好;
}

// Runs after every static destructor of the program.
void 退出后运行() {
    if (!g已布置.load()) return;
    bool 全好 = true;

    全好 &= 报告(异步AI提问(U"电流从哪里来?"), "AI请求启动");
    全好 &= 报告(音频测试::等到([] { return !g_AI忙碌.load(); }), "AI请求");
    {
        std::lock_guard 锁(g_AI结果锁);
        全好 &= 报告(utf32转utf8(g_AI结果) == "你好,想一想电流的方向", "AI回答");
    }
    delete g场景.服务;  // its thread joined, so TSan sees no thread left behind

    值列表 音乐{值(utf8转utf32(*g场景.音乐文件))};
    const uint64_t 尝试 = 音频_背景音乐设备尝试数();
    全好 &= 报告(音频_内置_播放背景音乐(*g场景.解, 音乐).取布尔(), "背景音乐启动");
    全好 &= 报告(音频测试::等到([&] { return 音频_背景音乐设备尝试数() > 尝试; }), "背景音乐设备");
    值列表 无参;
    音频_内置_停止背景音乐(*g场景.解, 无参);
    全好 &= 报告(音频_背景音乐活动数() == 0, "背景音乐停止");

    全好 &= 报告(音频_排队音调(440, 5), "音调排队");
    全好 &= 报告(音频测试::等到([] { return 音频_音调空闲(); }), "音调");

    // Natively the speech process cannot start: neural speech falls back to the system voice.
    全好 &= 报告(音频_自然朗读文本(utf8转宽字符串("你好"), 0, 100), "朗读启动");
    全好 &= 报告(音频测试::等到([] { return 音频_朗读空闲(); }), "朗读");

    std::error_code 错;
    std::filesystem::remove_all(*g场景.目录, 错);
    std::fprintf(stderr, 全好 ? "退出后线程:全部完成\n" : "退出后线程:有未完成的\n");
}

// Registered before the program's static objects are constructed, so it runs after they are
// destroyed (exit runs its hooks and destructors in the reverse order of registration).
struct 早于静态对象 {
    早于静态对象() { std::atexit(退出后运行); }
};
__attribute__((init_priority(101))) 早于静态对象 g早于静态对象;

void 布置并退出() {
    g场景.解 = new 解释器;
    g场景.服务 = new 网络测试::假对话服务(网络测试::对话模式::正常);
    g场景.目录 = new std::string(std::filesystem::temp_directory_path().string() + "/zq退出后线程_" +
                                 std::to_string(平台_进程号()));
    g场景.音乐文件 = new std::string(*g场景.目录 + "/音乐.wav");
    if (!平台_创建目录(*g场景.目录) || !平台_设置当前目录(*g场景.目录) ||
        !平台_替换文件(*g场景.音乐文件, 音频测试::一秒静音WAV()))
        std::_Exit(3);
    确保AI模型配置已加载();
    g_AI主机 = "127.0.0.1";
    g_AI端口 = g场景.服务->端口();
    g_AI路径 = "/v1/chat/completions";
    g已布置 = true;
    std::exit(0);
}

}  // namespace

TEST(退出后线程, 静态对象析构后仍能运行) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(布置并退出(), testing::ExitedWithCode(0), "退出后线程:全部完成");
}
