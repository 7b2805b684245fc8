// The run's thread on Windows: CreateThread with the stack reserved, a plain wait on its handle
// (the UI thread dispatches nothing meanwhile, so a sent message queued behind the command is
// answered only after it), and the handle closed to let go. The thread owns its entry, and frees
// its thread objects before it ends.
#include <windows.h>
#include "core/线程对象.h"
#include "ide/run/运行工作线程.h"

namespace {

DWORD WINAPI 运行线程过程(LPVOID 参) {
    {
        std::unique_ptr<std::function<void()>> 入口(static_cast<std::function<void()>*>(参));
        (*入口)();
    }
    释放本线程对象();
    return 0;
}

class Win32运行线程 final : public 运行工作线程 {
public:
    ~Win32运行线程() override {
        if (句柄_) CloseHandle(句柄_);
    }
    bool 启动(std::function<void()> 入口, size_t 栈字节数) override {
        auto* 参 = new std::function<void()>(std::move(入口));
        句柄_ = CreateThread(nullptr, 栈字节数, 运行线程过程, 参, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (!句柄_) delete 参;
        return 句柄_ != nullptr;
    }
    bool 等待结束(uint32_t 毫秒) override {
        return !句柄_ || WaitForSingleObject(句柄_, 毫秒) == WAIT_OBJECT_0;
    }

private:
    HANDLE 句柄_ = nullptr;
};

}  // namespace

std::unique_ptr<运行工作线程> 创建运行工作线程() { return std::make_unique<Win32运行线程>(); }
