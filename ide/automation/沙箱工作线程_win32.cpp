// The worker on Windows: CreateThread, a wait that keeps the UI thread's messages flowing
// (input and messages sent by the worker are dispatched at once; a quit message is kept for the
// loop it belongs to), TerminateThread as the last resort, and the unhandled-exception filter that
// ends only the worker on a fault.
#include <windows.h>
#include <atomic>
#include <cstdio>
#include "core/线程对象.h"
#include "ide/automation/沙箱运行器.h"

#ifndef QS_TOUCH
#define QS_TOUCH 0x0800
#endif
#ifndef QS_POINTER
#define QS_POINTER 0x1000
#endif

namespace {

// Process-wide: one run at a time (the runner refuses a second one).
std::atomic<bool> g沙箱过滤生效{false};
std::atomic<DWORD> g沙箱线程号{0};
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g前一过滤{nullptr};
char g最后异常文本[256] = {};

LONG WINAPI 沙箱异常过滤(EXCEPTION_POINTERS* 信息) {
    if (g沙箱过滤生效.load() && GetCurrentThreadId() == g沙箱线程号.load()) {
        std::snprintf(g最后异常文本, sizeof g最后异常文本, "SEH异常码=%lu",
                      static_cast<unsigned long>(信息->ExceptionRecord->ExceptionCode));
        ExitThread(1);  // nothing is unwound; the runner reports exit code 1
    }
    // Any other thread goes on to the filter that was in force before the run.
    const LPTOP_LEVEL_EXCEPTION_FILTER 前 = g前一过滤.load();
    return 前 ? 前(信息) : EXCEPTION_CONTINUE_SEARCH;
}

struct 线程块 {
    std::function<void()> 入口;
};

DWORD WINAPI 沙箱线程过程(LPVOID 参) {
    线程块& 块 = *static_cast<线程块*>(参);
    块.入口();
    释放本线程对象();
    return 0;
}

class Win32工作线程 final : public 沙箱工作线程 {
public:
    ~Win32工作线程() override {
        if (句柄_) CloseHandle(句柄_);
        恢复过滤();
        // The run is over: the quit taken from the queue meanwhile goes back for the message
        // loop that waits for it (this is the thread that waited).
        if (收到退出_) PostQuitMessage(退出参数_);
    }
    bool 启动(std::function<void()> 入口) override {
        块_.入口 = std::move(入口);
        // Installed before the thread exists, so a fault at its first instruction is caught too;
        // the filter checks the thread id, so no other thread is affected.
        g前一过滤.store(SetUnhandledExceptionFilter(沙箱异常过滤));
        已装过滤_ = true;
        DWORD 号 = 0;
        句柄_ = CreateThread(nullptr, 0, 沙箱线程过程, &块_, CREATE_SUSPENDED, &号);
        if (!句柄_) {
            恢复过滤();
            return false;
        }
        g沙箱线程号.store(号);
        g沙箱过滤生效.store(true);
        ResumeThread(句柄_);
        return true;
    }
    等待结果 等待(uint32_t 毫秒) override {
        const DWORD 结果 = MsgWaitForMultipleObjects(1, &句柄_, FALSE, 毫秒, 唤醒掩码_);
        if (结果 == WAIT_OBJECT_0) {
            结束();
            return 等待结果::已结束;
        }
        if (结果 == WAIT_OBJECT_0 + 1) {
            MSG 消息;
            while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
                // Dispatching a quit does nothing: it would be lost, and the IDE's loop would never end.
                if (消息.message == WM_QUIT) {
                    收到退出_ = true;
                    退出参数_ = int(消息.wParam);
                    continue;
                }
                TranslateMessage(&消息);
                DispatchMessageW(&消息);
            }
            return 等待结果::已派发消息;
        }
        if (结果 == WAIT_TIMEOUT) return 等待结果::时间片到;
        // Systems that do not know the pointer and touch bits refuse the mask: wait without them.
        if (结果 == WAIT_FAILED && 唤醒掩码_ != QS_ALLINPUT) 唤醒掩码_ = QS_ALLINPUT;
        else Sleep(1);
        return 等待结果::其他;
    }
    bool 强制终止() override {
        if (!TerminateThread(句柄_, 1)) return false;
        WaitForSingleObject(句柄_, 1000);
        结束();
        return true;
    }
    uint32_t 退出码() override { return 退出码_; }

private:
    void 结束() {
        DWORD 码 = 0;
        if (GetExitCodeThread(句柄_, &码)) 退出码_ = 码;
        CloseHandle(句柄_);
        句柄_ = nullptr;
        恢复过滤();
    }
    // Back to the filter of before the run, whichever way the worker ended.
    void 恢复过滤() {
        if (!已装过滤_) return;
        g沙箱过滤生效.store(false);
        g沙箱线程号.store(0);
        SetUnhandledExceptionFilter(g前一过滤.exchange(nullptr));
        已装过滤_ = false;
    }

    线程块 块_;
    HANDLE 句柄_ = nullptr;
    DWORD 唤醒掩码_ = QS_ALLINPUT | QS_POINTER | QS_TOUCH;
    uint32_t 退出码_ = 0;
    bool 已装过滤_ = false;
    bool 收到退出_ = false;
    int 退出参数_ = 0;
};

}  // namespace

std::unique_ptr<沙箱工作线程> 创建沙箱工作线程() { return std::make_unique<Win32工作线程>(); }
