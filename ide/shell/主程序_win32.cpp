// ZQIDE.exe: DPI awareness, the crash filter, the debug log, then either packed mode (the file
// carries a source: run it in a console) or the IDE.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <cstdlib>
#include "core/平台.h"
#include "ide/shell/ZQIDE.h"
#include "ide/shell/打包模式.h"
#include "ide/shell/系统库_win32.h"
#include "interpreter/资源读取器.h"
#include "render/渲染管理器.h"
#include "vm/内置族注册.h"
#include "window/图形运行时.h"

namespace {

void 启动_日志(std::FILE* 日志, const std::string& 行) {
    if (!日志) return;
    std::fputs((行 + "\n").c_str(), 日志);
    std::fflush(日志);
}

void 启动_设置DPI感知() {
    if (HMODULE 用户 = 载入系统库(L"user32.dll")) {
        using 上下文函数 = BOOL(WINAPI*)(HANDLE);
        auto 设置 = reinterpret_cast<上下文函数>(GetProcAddress(用户, "SetProcessDpiAwarenessContext"));
        const bool 成 = 设置 && (设置(HANDLE(INT_PTR(-4))) || 设置(HANDLE(INT_PTR(-3))));
        FreeLibrary(用户);
        if (成) return;
    }
    if (HMODULE 外壳 = 载入系统库(L"shcore.dll")) {
        using 感知函数 = HRESULT(WINAPI*)(int);
        if (auto 设置 = reinterpret_cast<感知函数>(GetProcAddress(外壳, "SetProcessDpiAwareness"))) 设置(2);
        FreeLibrary(外壳);
        return;
    }
    SetProcessDPIAware();
}

// Kept in the program: the package command packs only with an image whose packed mode says so.
[[gnu::used]] const char* const 启动_打包运行时标记 = 打包运行时标记;

LONG WINAPI 启动_崩溃过滤(EXCEPTION_POINTERS* 异常) { return ZQIDE::顶层异常过滤(异常); }

void 启动_暂停() { _wsystem(L"pause"); }

// Points a standard stream at the console. A GUI program starts with streams bound to no file
// descriptor, and the runtime refuses to reopen such a stream (wine's does), so the stream first
// gets the descriptor of a console handle.
void 启动_接控制台(std::FILE* 流, int 描述符, const wchar_t* 设备, const wchar_t* 模式) {
    if (_fileno(流) < 0) {
        HANDLE 句柄 = CreateFileW(设备, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (句柄 != INVALID_HANDLE_VALUE) {
            const int 新 = _open_osfhandle(intptr_t(句柄), _O_WRONLY);
            if (新 >= 0) {
                _dup2(新, 描述符);
                _close(新);
                流->_file = 描述符;
            }
        }
    }
    _wfreopen(设备, 模式, 流);
}

int 启动_打包模式(const std::string& 自身路径) {
    AllocConsole();
    启动_接控制台(stdout, 1, L"CONOUT$", L"w");
    启动_接控制台(stderr, 2, L"CONOUT$", L"w");
    平台_设置控制台编码();  // bytes go to the console as they are and whole
    std::fputs("=== ZQ自包含程序 ===\n作者: Lumo工具链\n\n", stdout);
    std::fflush(stdout);
    // The program, and the modules it imports by their path below it.
    const 嵌入源码集 嵌入 = 资源读取器::获取嵌入源码集(自身路径);
    const std::string& 源码 = 嵌入.主源码;
    if (源码.empty()) {
        std::fputs("错误: 无嵌入源码\n", stderr);
        std::fflush(stderr);
        启动_暂停();
        return 1;
    }
    // The VM program's builtin families with its script window: a packed program runs as ZQ虚拟机
    // runs its source, windows and all, and its window's threads stop before the final pause.
    const std::string 错误 = 执行嵌入源码(源码, 嵌入.条目, [](解释器& 解) { 注册程序内置族(解); });
    停止逻辑线程();
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    管理器.停止渲染线程();
    管理器.释放();  // its target before the window goes, not at exit
    std::fflush(stdout);
    if (!错误.empty()) {
        std::fputs(("错误: " + 错误 + "\n").c_str(), stderr);
        std::fflush(stderr);
    }
    std::fputs("\n", stdout);
    std::fflush(stdout);
    启动_暂停();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE 实例, HINSTANCE, LPSTR, int 显示方式) {
    启动_设置DPI感知();
    SetUnhandledExceptionFilter(&启动_崩溃过滤);
    const std::string 自身路径 = 资源读取器::获取自身路径();
    // Beside the program, by full path: a file dialog moves the current directory while it browses.
    const std::string 日志路径 = 平台_所在目录(自身路径) + "ZQIDE调试.log";
    std::FILE* 日志 = 平台_打开文件(日志路径, "ab");
    启动_日志(日志, "=== ZQIDE启动 ===");
    启动_日志(日志, "自身路径: " + 自身路径);
    const bool 打包 = 资源读取器::是ZQ打包EXE(自身路径);
    启动_日志(日志, std::string("是否打包EXE: ") + (打包 ? "是" : "否"));
    if (打包) {
        const int 码 = 启动_打包模式(自身路径);
        if (日志) std::fclose(日志);
        return 码;
    }
    启动_日志(日志, "准备启动IDE...");
    int 码 = 0;
    {
        ZQIDE 界面;
        启动_日志(日志, "IDE实例创建完成,调用运行...");
        // Closed while the IDE runs: its appends to the same file (the debug log) open it alone.
        if (日志) std::fclose(日志);
        码 = 界面.运行(实例, 显示方式);
        日志 = 平台_打开文件(日志路径, "ab");
        启动_日志(日志, "IDE运行结束,退出码: " + std::to_string(unsigned(码)));
        if (日志) std::fclose(日志);
        日志 = nullptr;
    }
    return 码;
}
