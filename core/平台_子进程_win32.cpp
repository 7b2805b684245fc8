// Win32 side of child processes: CreateProcessW (the narrow call would mangle every character
// outside the ANSI code page), standard output and error into an anonymous pipe, the child in a
// job object so that ending it ends what it started too.
//
// A child must inherit its own write end and nothing else: a sibling that held it would keep the
// pipe open after this child ended, and its reader would wait for the sibling. The write end goes
// to the child through an explicit handle list, and the window in which an inheritable write end
// exists (pipe made, child started, parent's copy closed) is one lock wide, so a child started by
// another thread meanwhile cannot pick it up even where the handle list is not honoured.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

std::mutex& 子进程_启动锁() {
    static std::mutex 锁;
    return 锁;
}

int64_t 子进程_现在毫秒W() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A job that ends its processes when its last handle closes.
HANDLE 子进程_新建作业() {
    HANDLE 作业 = CreateJobObjectW(nullptr, nullptr);
    if (!作业) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION 限制 = {};
    限制.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(作业, JobObjectExtendedLimitInformation, &限制, sizeof 限制);
    return 作业;
}

// The explicit list of the handles a child inherits; 有效 is false where the system cannot make one
// (then the start lock alone keeps other children off the inheritable ends).
struct 子进程_继承表 {
    std::vector<char> 存;
    bool 有效 = false;
    子进程_继承表(HANDLE* 句柄, size_t 数) {
        SIZE_T 长 = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &长);
        存.resize(长 ? 长 : 1);
        已初始化 = 长 > 0 && InitializeProcThreadAttributeList(表(), 1, 0, &长);
        有效 = 已初始化 && UpdateProcThreadAttribute(表(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, 句柄,
                                                  数 * sizeof(HANDLE), nullptr, nullptr);
    }
    ~子进程_继承表() {
        if (已初始化) DeleteProcThreadAttributeList(表());
    }
    bool 已初始化 = false;
    LPPROC_THREAD_ATTRIBUTE_LIST 表() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(存.data()); }
};

}  // namespace

平台子进程结果 平台_运行子进程(const std::string& utf8命令行, int64_t 时限毫秒,
                             const std::atomic<bool>* 取消, size_t 保留字节数, const std::string& 工作目录) {
    平台子进程结果 结果;
    std::wstring 命令 = utf8转宽字符串(utf8命令行);
    HANDLE 读端 = nullptr, 写端 = nullptr;
    PROCESS_INFORMATION 进程 = {};
    HANDLE 作业 = 子进程_新建作业();
    int64_t 起点 = 0;
    {
        std::lock_guard<std::mutex> 守(子进程_启动锁());
        SECURITY_ATTRIBUTES 安全 = {sizeof 安全, nullptr, TRUE};
        if (!CreatePipe(&读端, &写端, &安全, 0)) {
            if (作业) CloseHandle(作业);
            结果.结局 = 平台子进程结局枚举::管道失败;
            return 结果;
        }
        SetHandleInformation(读端, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOEXW 启动 = {};
        启动.StartupInfo.cb = sizeof 启动;
        启动.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        启动.StartupInfo.hStdInput = nullptr;
        启动.StartupInfo.hStdOutput = 写端;
        启动.StartupInfo.hStdError = 写端;
        HANDLE 继承[1] = {写端};
        子进程_继承表 表(继承, 1);
        DWORD 标志 = CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED;
        if (表.有效) {
            启动.lpAttributeList = 表.表();
            标志 |= EXTENDED_STARTUPINFO_PRESENT;
        }
        起点 = 子进程_现在毫秒W();
        const std::wstring 目录 = utf8转宽字符串(工作目录);
        const BOOL 成 = CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, TRUE, 标志, nullptr,
                                       目录.empty() ? nullptr : 目录.c_str(), &启动.StartupInfo, &进程);
        const DWORD 错 = 成 ? 0 : GetLastError();
        CloseHandle(写端);
        if (!成) {
            CloseHandle(读端);
            if (作业) CloseHandle(作业);
            结果.结局 = 平台子进程结局枚举::无法启动;
            结果.系统错误码 = 错;
            return 结果;
        }
    }
    // Without a job (none could be made, or the child cannot join it) the child alone is ended.
    const bool 在作业中 = 作业 && AssignProcessToJobObject(作业, 进程.hProcess);
    ResumeThread(进程.hThread);

    auto 该停 = [&](平台子进程结局枚举& 结局) {
        if (取消 && 取消->load()) { 结局 = 平台子进程结局枚举::已取消; return true; }
        if (子进程_现在毫秒W() - 起点 >= 时限毫秒) { 结局 = 平台子进程结局枚举::超时; return true; }
        return false;
    };
    平台子进程结局枚举 停因 = 平台子进程结局枚举::已退出;
    bool 停下 = false;
    char 块[4096];
    // Anonymous pipes have no overlapped reads: look before reading, so that a silent child never
    // blocks the limit or the cancel check.
    for (;;) {
        if (该停(停因)) { 停下 = true; break; }
        DWORD 可读 = 0;
        if (!PeekNamedPipe(读端, nullptr, 0, nullptr, &可读, nullptr)) break;  // the end
        if (可读 == 0) {
            WaitForSingleObject(进程.hProcess, 5);
            continue;
        }
        DWORD n = 0;
        if (!ReadFile(读端, 块, 可读 < sizeof 块 ? 可读 : DWORD(sizeof 块), &n, nullptr) || n == 0) break;
        if (结果.输出.size() < 保留字节数)
            结果.输出.append(块, std::min<size_t>(n, 保留字节数 - 结果.输出.size()));
    }
    CloseHandle(读端);
    while (!停下) {
        const int64_t 余 = 时限毫秒 - (子进程_现在毫秒W() - 起点);
        if (WaitForSingleObject(进程.hProcess, DWORD(std::max<int64_t>(0, std::min<int64_t>(余, 50)))) ==
            WAIT_OBJECT_0)
            break;
        停下 = 该停(停因);
    }
    if (停下) {
        if (在作业中) TerminateJobObject(作业, 1);
        else TerminateProcess(进程.hProcess, 1);
        WaitForSingleObject(进程.hProcess, 5000);
        结果.结局 = 停因;
    } else {
        DWORD 码 = 0;
        GetExitCodeProcess(进程.hProcess, &码);
        结果.结局 = 平台子进程结局枚举::已退出;
        结果.退出码 = 码;
    }
    CloseHandle(进程.hProcess);
    CloseHandle(进程.hThread);
    if (作业) CloseHandle(作业);  // ends any process the child left behind
    return 结果;
}

bool 平台_启动控制台进程(const std::string& utf8命令行, bool 保留句柄, 平台独立进程& 进程, uint32_t& 系统错误码,
                        const std::string& 工作目录) {
    std::wstring 命令 = utf8转宽字符串(utf8命令行);
    const std::wstring 目录 = utf8转宽字符串(工作目录);
    STARTUPINFOW 启动 = {};
    启动.cb = sizeof 启动;
    启动.dwFlags = STARTF_USESHOWWINDOW;
    启动.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION 信息 = {};
    // No inheritance at all: the child gets none of this process's handles.
    if (!CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        目录.empty() ? nullptr : 目录.c_str(), &启动, &信息)) {
        系统错误码 = GetLastError();
        return false;
    }
    CloseHandle(信息.hThread);
    进程.进程号 = 信息.dwProcessId;
    进程.主线程号 = 信息.dwThreadId;
    if (保留句柄) {
        进程.句柄 = 信息.hProcess;
    } else {
        CloseHandle(信息.hProcess);
        进程.句柄 = nullptr;
    }
    系统错误码 = 0;
    return true;
}

void 平台_关闭进程句柄(void* 句柄) {
    if (句柄) CloseHandle(static_cast<HANDLE>(句柄));
}

// ---- A child with two pipes ------------------------------------------------------------------
// Both pipes are made inheritable inside the start lock and the child gets its two ends through
// an explicit handle list; the IDE's ends are never inheritable and the child's ends are closed
// here before the lock is released.
struct 平台对话子进程 {
    HANDLE 进程 = nullptr;
    HANDLE 写端 = nullptr;  // the child's standard input
    HANDLE 读端 = nullptr;  // its standard output and error
};

namespace {

void 对话_关闭W(HANDLE& 句柄) {
    if (句柄) CloseHandle(句柄);
    句柄 = nullptr;
}

}  // namespace

平台对话子进程* 平台_启动对话子进程(const std::string& utf8命令行, 平台对话启动结局枚举& 结局,
                                     uint32_t& 系统错误码) {
    系统错误码 = 0;
    std::wstring 命令 = utf8转宽字符串(utf8命令行);
    std::lock_guard<std::mutex> 守(子进程_启动锁());
    SECURITY_ATTRIBUTES 安全 = {sizeof 安全, nullptr, TRUE};
    HANDLE 出读 = nullptr, 出写 = nullptr, 入读 = nullptr, 入写 = nullptr;
    if (!CreatePipe(&出读, &出写, &安全, 0)) {
        结局 = 平台对话启动结局枚举::输出管道失败;
        return nullptr;
    }
    SetHandleInformation(出读, HANDLE_FLAG_INHERIT, 0);
    if (!CreatePipe(&入读, &入写, &安全, 0)) {
        对话_关闭W(出读);
        对话_关闭W(出写);
        结局 = 平台对话启动结局枚举::输入管道失败;
        return nullptr;
    }
    SetHandleInformation(入写, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOEXW 启动 = {};
    启动.StartupInfo.cb = sizeof 启动;
    启动.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    启动.StartupInfo.hStdInput = 入读;
    启动.StartupInfo.hStdOutput = 出写;
    启动.StartupInfo.hStdError = 出写;
    HANDLE 继承[2] = {入读, 出写};
    子进程_继承表 表(继承, 2);
    DWORD 标志 = CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS;
    if (表.有效) {
        启动.lpAttributeList = 表.表();
        标志 |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION 信息 = {};
    const BOOL 成 = CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, TRUE, 标志, nullptr, nullptr,
                                   &启动.StartupInfo, &信息);
    const DWORD 错 = 成 ? 0 : GetLastError();
    对话_关闭W(入读);
    对话_关闭W(出写);
    if (!成) {
        对话_关闭W(入写);
        对话_关闭W(出读);
        结局 = 平台对话启动结局枚举::无法启动;
        系统错误码 = 错;
        return nullptr;
    }
    CloseHandle(信息.hThread);
    auto* 子 = new 平台对话子进程;
    子->进程 = 信息.hProcess;
    子->写端 = 入写;
    子->读端 = 出读;
    结局 = 平台对话启动结局枚举::成功;
    return 子;
}

bool 平台_对话子进程写入(平台对话子进程* 子, const char* 字节, size_t 长度) {
    if (!子 || !子->写端) return false;
    while (长度 > 0) {
        DWORD 写 = 0;
        const DWORD 块 = 长度 > 0x10000000u ? 0x10000000u : DWORD(长度);
        if (!WriteFile(子->写端, 字节, 块, &写, nullptr) || 写 == 0) return false;
        字节 += 写;
        长度 -= 写;
    }
    return true;
}

平台对话读取结局枚举 平台_对话子进程读取(平台对话子进程* 子, char* 缓冲, size_t 容量, int64_t 时限毫秒,
                                         size_t& 读到) {
    读到 = 0;
    if (!子 || !子->读端 || 容量 == 0) return 平台对话读取结局枚举::已结束;
    const int64_t 终点 = 子进程_现在毫秒W() + std::max<int64_t>(0, 时限毫秒);
    // Anonymous pipes have no overlapped reads: look before reading, so a silent child costs at
    // most the limit.
    for (;;) {
        DWORD 可读 = 0;
        if (!PeekNamedPipe(子->读端, nullptr, 0, nullptr, &可读, nullptr)) return 平台对话读取结局枚举::已结束;
        if (可读 > 0) {
            DWORD n = 0;
            const DWORD 取 = DWORD(std::min<size_t>({size_t(可读), 容量, size_t(0x10000000u)}));
            if (!ReadFile(子->读端, 缓冲, 取, &n, nullptr) || n == 0) return 平台对话读取结局枚举::已结束;
            读到 = n;
            return 平台对话读取结局枚举::有数据;
        }
        const int64_t 余 = 终点 - 子进程_现在毫秒W();
        if (余 <= 0) return 平台对话读取结局枚举::超时;
        // The process handle wakes the wait when the child ends; its pipe may still hold output.
        if (WaitForSingleObject(子->进程, DWORD(std::min<int64_t>(余, 5))) == WAIT_OBJECT_0) Sleep(1);
    }
}

bool 平台_对话子进程已结束(平台对话子进程* 子) {
    return !子 || WaitForSingleObject(子->进程, 0) == WAIT_OBJECT_0;
}

void 平台_结束对话子进程(平台对话子进程* 子, int64_t 等待毫秒) {
    if (!子) return;
    对话_关闭W(子->写端);
    if (WaitForSingleObject(子->进程, DWORD(std::clamp<int64_t>(等待毫秒, 0, 0x7fffffff))) != WAIT_OBJECT_0) {
        TerminateProcess(子->进程, 0);
        WaitForSingleObject(子->进程, 5000);
    }
    对话_关闭W(子->读端);
    对话_关闭W(子->进程);
    delete 子;
}
