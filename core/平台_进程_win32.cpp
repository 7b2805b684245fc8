// Win32 side of the process and console set-up.
#include "core/平台.h"
#include "core/线程对象.h"
#include "core/文本转换.h"
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <windows.h>

void 平台_设置控制台编码() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    // The console decodes UTF-8 per write: an unbuffered stream (the C runtime's default for a
    // console) hands it a character's bytes in separate writes, and they show as garbage. Every
    // print of the toolchain flushes, so a buffer only joins the bytes of one print.
    for (std::FILE* 流 : {stdout, stderr}) {
        if (!_isatty(_fileno(流))) continue;
        _setmode(_fileno(流), _O_BINARY);
        std::setvbuf(流, nullptr, _IOFBF, 1 << 16);
    }
}

void 平台_提高计时器精度() {
    // Looked up at run time so that nothing else of the toolchain has to link the multimedia library.
    HMODULE 库 = LoadLibraryW(L"winmm.dll");
    if (!库) return;
    using 设精度函数 = UINT(WINAPI*)(UINT);
    auto 设精度 = reinterpret_cast<设精度函数>(reinterpret_cast<void*>(GetProcAddress(库, "timeBeginPeriod")));
    if (设精度) 设精度(1);
}

void 平台_提高进程优先级() { SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS); }

std::string 平台_自身路径() {
    wchar_t 缓冲[260];
    DWORD n = GetModuleFileNameW(nullptr, 缓冲, 260);
    if (n == 0 || n >= 260) return {};
    return 宽字符串转utf8(std::wstring(缓冲, n));
}

int64_t 平台_性能计数器() {
    LARGE_INTEGER v;
    QueryPerformanceCounter(&v);
    return v.QuadPart;
}

int64_t 平台_性能计数器频率() {
    LARGE_INTEGER v;
    QueryPerformanceFrequency(&v);
    return v.QuadPart;
}

namespace {

struct 大栈包裹 {
    void (*工作)(void*);
    void* 上下文;
};

DWORD WINAPI 大栈线程入口(LPVOID p) {
    auto* 包 = static_cast<大栈包裹*>(p);
    包->工作(包->上下文);
    释放本线程对象();
    return 0;
}

}  // namespace

void 平台_在大栈线程运行(void (*工作)(void*), void* 上下文, size_t 字节数) {
    大栈包裹 包{工作, 上下文};
    HANDLE 线程 = CreateThread(nullptr, 字节数, &大栈线程入口, &包, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!线程) { 工作(上下文); return; }
    WaitForSingleObject(线程, INFINITE);
    CloseHandle(线程);
}

void 平台_在大栈线程运行并转交退出(void (*工作)(void*), void* 上下文, size_t 字节数) {
    MSG 消息;
    PeekMessageW(&消息, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // this thread's queue, before any post
    大栈包裹 包{工作, 上下文};
    DWORD 线程号 = 0;
    HANDLE 线程 = CreateThread(nullptr, 字节数, &大栈线程入口, &包, STACK_SIZE_PARAM_IS_A_RESERVATION, &线程号);
    if (!线程) { 工作(上下文); return; }
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &线程, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 + 1) break;
        while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
            if (消息.message != WM_QUIT) {
                DispatchMessageW(&消息);
                continue;
            }
            // The script thread makes its queue when it first touches messages: until then a post
            // fails, so it is tried again for a while (the thread may also have ended meanwhile).
            for (int i = 0; i < 100 && !PostThreadMessageW(线程号, WM_QUIT, 消息.wParam, 0); ++i)
                if (WaitForSingleObject(线程, 10) == WAIT_OBJECT_0) break;
        }
    }
    WaitForSingleObject(线程, INFINITE);
    CloseHandle(线程);
}

bool 平台_读取环境变量(const std::string& utf8名称, std::string& utf8值) {
    // The wide environment: the narrow one would lose every name or value outside the ANSI page.
    const std::wstring 名 = utf8转宽字符串(utf8名称);
    if (名.empty()) return false;
    DWORD 长 = GetEnvironmentVariableW(名.c_str(), nullptr, 0);
    if (长 == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
        utf8值.clear();
        return true;
    }
    std::wstring 缓冲(长, L'\0');
    DWORD 实 = GetEnvironmentVariableW(名.c_str(), 缓冲.data(), 长);
    if (实 >= 长) return false;  // changed under us; treat as absent
    缓冲.resize(实);
    utf8值 = 宽字符串转utf8(缓冲);
    return true;
}
