// The render thread's synchronisation objects: critical sections, events and CreateThread.
#include <windows.h>
#include <new>
#include "core/线程对象.h"
#include "render/渲染同步.h"

struct 渲染锁::内部 { CRITICAL_SECTION 段; };
渲染锁::渲染锁() : 实现(new (std::nothrow) 内部) {
    // The section is initialised only after a successful allocation, and the destructor's null
    // check matches that.
    if (实现) InitializeCriticalSection(&实现->段);
}
渲染锁::~渲染锁() {
    if (!实现) return;
    DeleteCriticalSection(&实现->段);
    delete 实现;
}
void 渲染锁::加锁() { EnterCriticalSection(&实现->段); }
void 渲染锁::解锁() { LeaveCriticalSection(&实现->段); }

struct 渲染事件::内部 { HANDLE 句柄; };
渲染事件::渲染事件(bool 手动复位) : 实现(nullptr) {
    // Unnamed and initially unsignalled, with auto or manual reset as asked.
    HANDLE h = CreateEventW(nullptr, 手动复位 ? TRUE : FALSE, FALSE, nullptr);
    if (!h) return;
    实现 = new (std::nothrow) 内部{h};
    // Without a wrapper the event is closed again, leaving 有效() false.
    if (!实现) CloseHandle(h);
}
渲染事件::~渲染事件() {
    if (!实现) return;
    CloseHandle(实现->句柄);
    delete 实现;
}
void 渲染事件::设置() { SetEvent(实现->句柄); }
void 渲染事件::重置() { ResetEvent(实现->句柄); }
bool 渲染事件::等待(uint32_t 毫秒) { return WaitForSingleObject(实现->句柄, 毫秒) == WAIT_OBJECT_0; }

struct 渲染线程句柄::内部 { HANDLE 句柄; };

namespace {
struct 线程起点参数 {
    void (*入口)(void*);
    void* 参数;
};
DWORD WINAPI 渲染线程起点(LPVOID p) {
    // The start block is copied and freed on the new thread, which owns it from then on; 启动 frees
    // it only when CreateThread fails.
    const 线程起点参数 起 = *static_cast<线程起点参数*>(p);
    delete static_cast<线程起点参数*>(p);
    起.入口(起.参数);
    释放本线程对象();
    return 0;
}
}  // namespace

std::unique_ptr<渲染线程句柄> 渲染线程句柄::启动(void (*入口)(void*), void* 参数) {
    auto* 起 = new (std::nothrow) 线程起点参数{入口, 参数};
    auto* 实现 = new (std::nothrow) 内部{nullptr};
    if (!起 || !实现) {
        delete 起;
        delete 实现;
        return nullptr;
    }
    DWORD 编号 = 0;
    实现->句柄 = CreateThread(nullptr, 0, 渲染线程起点, 起, 0, &编号);
    if (!实现->句柄) {
        delete 起;
        delete 实现;
        return nullptr;
    }
    // The result is not checked: if raising the priority fails the thread keeps its default
    // priority.
    SetThreadPriority(实现->句柄, THREAD_PRIORITY_ABOVE_NORMAL);
    return std::make_unique<渲染线程句柄>(实现);
}

// A thread handle is signalled once the thread ends, so any other result, timeout or failure,
// counts as not ended.
bool 渲染线程句柄::等待结束(uint32_t 毫秒) { return WaitForSingleObject(实现->句柄, 毫秒) == WAIT_OBJECT_0; }

// Closing the handle leaves a thread that is still running alone.
渲染线程句柄::~渲染线程句柄() {
    CloseHandle(实现->句柄);
    delete 实现;
}
