// The Windows worker: faults end only the worker, other threads reach the filter in force before
// the run, a worker that ignores the stop is terminated, messages the worker sends to the UI
// thread's windows are served while the runner waits, and a quit message met meanwhile is kept
// for the loop it belongs to.
#include <windows.h>
#include <gtest/gtest.h>
#include <atomic>
#include "ide/automation/沙箱运行器.h"
#include "tests/ide/automation/假宿主.h"

namespace {

std::atomic<int> g测试过滤次数{0};

LONG WINAPI 测试过滤(EXCEPTION_POINTERS*) {
    ++g测试过滤次数;
    ExitThread(7);
}

void 写空指针() { *static_cast<volatile int*>(nullptr) = 1; }

DWORD WINAPI 出错线程(LPVOID) {
    写空指针();
    return 0;
}

uint32_t 等到结束(沙箱工作线程& 线程) {
    for (int i = 0; i < 200; ++i)
        if (线程.等待(100) == 沙箱工作线程::等待结果::已结束) return 线程.退出码();
    ADD_FAILURE() << "the worker did not end";
    return 0;
}

TEST(沙箱工作线程多线程, 工作线程出错只结束它自己) {
    SetUnhandledExceptionFilter(测试过滤);
    g测试过滤次数 = 0;
    {
        auto 线程 = 创建沙箱工作线程();
        ASSERT_TRUE(线程->启动([] { 写空指针(); }));
        EXPECT_EQ(等到结束(*线程), 1u);
    }
    EXPECT_EQ(g测试过滤次数.load(), 0);  // the crash filter before the run was not reached
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), 测试过滤);  // and is back in force
}

TEST(沙箱工作线程多线程, 其他线程出错交给先前的过滤) {
    SetUnhandledExceptionFilter(测试过滤);
    g测试过滤次数 = 0;
    std::atomic<bool> 放行{false};
    auto 线程 = 创建沙箱工作线程();
    ASSERT_TRUE(线程->启动([&] {
        while (!放行.load()) Sleep(5);
    }));
    HANDLE 他 = CreateThread(nullptr, 0, 出错线程, nullptr, 0, nullptr);
    ASSERT_NE(他, nullptr);
    WaitForSingleObject(他, 10000);
    DWORD 码 = 0;
    GetExitCodeThread(他, &码);
    CloseHandle(他);
    EXPECT_EQ(码, 7u);
    EXPECT_EQ(g测试过滤次数.load(), 1);
    放行 = true;
    EXPECT_EQ(等到结束(*线程), 0u);
    SetUnhandledExceptionFilter(nullptr);
}

TEST(沙箱工作线程多线程, 不响应停止的脚本被终止) {
    假宿主 宿;
    宿.已开工程 = true;
    宿.每读前进 = 4000;
    宿.扫描钩子 = [] {
        for (;;) Sleep(10);  // an IDE step that never returns and never checks the stop
    };
    const 沙箱执行结果 果 = 沙箱执行脚本(宿, "工程_获取全部文件列表()", "/甲.ide.zq", 1);
    EXPECT_EQ(果.错误, "沙箱错误:脚本执行超时(线程已强制终止,阈值=10000毫秒)");
    EXPECT_EQ(果.耗时毫秒, 15000);
    EXPECT_NE(宿.报错日志.find("[沙箱] 执行线程未响应停止请求,已强制终止,建议重启IDE\r\n"), std::string::npos);
    EXPECT_FALSE(宿.状态.沙箱运行中.load());
}

LRESULT CALLBACK 回声过程(HWND 窗, UINT 消息, WPARAM w, LPARAM l) {
    if (消息 == WM_APP + 7) return LRESULT(w * 2);
    return DefWindowProcW(窗, 消息, w, l);
}

TEST(沙箱工作线程多线程, 等待中服务发来的消息) {
    WNDCLASSW 类 = {};
    类.lpfnWndProc = 回声过程;
    类.hInstance = GetModuleHandleW(nullptr);
    类.lpszClassName = L"沙箱回声窗口";
    RegisterClassW(&类);
    HWND 窗 = CreateWindowW(L"沙箱回声窗口", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, 类.hInstance, nullptr);
    ASSERT_NE(窗, nullptr);
    std::atomic<LRESULT> 答{0};
    auto 线程 = 创建沙箱工作线程();
    ASSERT_TRUE(线程->启动([&] { 答 = SendMessageW(窗, WM_APP + 7, 21, 0); }));
    bool 派发过 = false;
    for (int i = 0; i < 100; ++i) {
        const auto 等 = 线程->等待(100);
        if (等 == 沙箱工作线程::等待结果::已派发消息) 派发过 = true;
        if (等 == 沙箱工作线程::等待结果::已结束) break;
    }
    EXPECT_TRUE(派发过);
    EXPECT_EQ(答.load(), 42);
    DestroyWindow(窗);
}

TEST(沙箱工作线程多线程, 等待中的退出消息在运行后交还) {
    MSG 消息;
    while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {}
    std::atomic<bool> 放行{false};
    {
        auto 线程 = 创建沙箱工作线程();
        ASSERT_TRUE(线程->启动([&] {
            while (!放行.load()) Sleep(5);
        }));
        // The IDE's window goes while a script runs: its quit arrives during the wait, among
        // other messages that are still served.
        PostQuitMessage(23);
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        bool 派发过 = false;
        for (int i = 0; i < 50 && !派发过; ++i) 派发过 = 线程->等待(100) == 沙箱工作线程::等待结果::已派发消息;
        EXPECT_TRUE(派发过);
        EXPECT_FALSE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));  // taken, not yet back
        放行 = true;
        等到结束(*线程);
    }
    // The run is over: the quit is back in the queue with its code.
    ASSERT_TRUE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(消息.wParam, 23u);
}

}  // namespace
