// The band pool on Windows: the process's default thread pool. Each job is submitted with
// TrySubmitThreadpoolCallback; one that cannot be submitted, or every job when the completion
// event cannot be made, runs on the calling thread.
#include <windows.h>
#include <new>
#include "render/行带线程池.h"

namespace {
struct 批次 {
    void (*执行)(void*, size_t);
    void* 上下文;
    volatile LONG 剩余;
    HANDLE 完成;
};
struct 作业 { 批次* 批; size_t 序号; };

void 完成一个(批次* 批) {
    if (InterlockedDecrement(&批->剩余) == 0 && 批->完成) SetEvent(批->完成);
}

VOID CALLBACK 回调(PTP_CALLBACK_INSTANCE, PVOID 参数) {
    作业* j = static_cast<作业*>(参数);
    j->批->执行(j->批->上下文, j->序号);
    完成一个(j->批);
}
}  // namespace

void 行带池_运行(size_t 个数, void (*执行)(void*, size_t), void* 上下文) {
    if (个数 == 0) return;
    批次 批{执行, 上下文, static_cast<LONG>(个数), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    作业* 作业表 = nullptr;
    if (批.完成) 作业表 = new (std::nothrow) 作业[个数];
    for (size_t i = 0; i < 个数; ++i) {
        if (作业表) {
            作业表[i] = {&批, i};
            if (TrySubmitThreadpoolCallback(回调, &作业表[i], nullptr)) continue;
        }
        执行(上下文, i);
        完成一个(&批);
    }
    if (批.完成) {
        WaitForSingleObject(批.完成, INFINITE);
        CloseHandle(批.完成);
    }
    delete[] 作业表;
}
