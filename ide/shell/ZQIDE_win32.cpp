// The object's Win32 lifecycle: the window class, the main window and its menu bar, the message
// loop with the command table's keys, the crash filter, stopping the VM child, and the centre
// window's plain procedure.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"
#include "ide/shell/主菜单.h"
#include "ide/shell/快捷键.h"
#include "ide/shell/界面控件_win32.h"
#include <windows.h>
#include <algorithm>
#include <iterator>

namespace {

// The IDE's debug log, beside the program (IDE目录): appended, flushed line by line.
void 运行_日志(std::FILE* 日志, const std::string& 行) {
    if (!日志) return;
    std::fputs((行 + "\n").c_str(), 日志);
    std::fflush(日志);
}

// A key of the command table pressed anywhere in the main window (the editor, a panel, the tree)
// runs its command before the control sees it, so the control neither types it (Ctrl+H, Ctrl+Tab)
// nor opens the menu bar (F10). A held key's repeats are swallowed: the command runs once.
// Its release is swallowed too: the control never saw the press, so it has nothing to follow up
// (the editor would otherwise write its caret line over the status the command left).
bool 循环_快捷键(HWND 主窗口, const MSG& 消息) {
    static WPARAM 已运行键 = 0;
    if ((消息.message == WM_KEYUP || 消息.message == WM_SYSKEYUP) && 已运行键 && 消息.wParam == 已运行键) {
        已运行键 = 0;
        return true;
    }
    if (消息.message != WM_KEYDOWN && 消息.message != WM_SYSKEYDOWN) return false;
    if (!主窗口 || !消息.hwnd || (消息.hwnd != 主窗口 && !IsChild(主窗口, 消息.hwnd))) return false;
    const int32_t 命令 = 当前按键命令(消息.wParam);
    if (!命令) return false;
    已运行键 = 消息.wParam;
    if (!(消息.lParam & (1 << 30))) SendMessageW(主窗口, WM_COMMAND, MAKEWPARAM(命令, 1), 0);
    return true;
}

// The crash log's full path beside the program, made as the program starts, before anything can
// crash: the crash filter builds nothing, and the current directory (which a file dialog moves
// while it browses) plays no part. Empty (no log) in the unlikely case that the path does not fit.
wchar_t 崩溃日志路径[32768] = {};
[[maybe_unused]] const bool 崩溃日志路径已定 = [] {
    const std::wstring 路径 = utf8转宽字符串(路径目录(平台_自身路径()) + "ZQIDE崩溃.log");
    if (路径.size() >= std::size(崩溃日志路径)) return false;
    std::copy(路径.begin(), 路径.end(), 崩溃日志路径);
    return true;
}();

}  // namespace

int32_t 当前按键命令(WPARAM 虚拟键) {
    快捷键 键;
    键.虚拟键 = uint16_t(虚拟键);
    键.控制 = GetKeyState(VK_CONTROL) < 0;
    键.上档 = GetKeyState(VK_SHIFT) < 0;
    键.换档 = GetKeyState(VK_MENU) < 0;
    return 按键命令(键);
}

菜单句柄 ZQIDE::创建主菜单() {
    HMENU 菜单栏 = CreateMenu();
    for (const 菜单弹出项& 弹出 : 主菜单模型()) {
        HMENU 子 = CreatePopupMenu();
        for (const 菜单项& 项 : 弹出.项) {
            if (项.前置分隔) AppendMenuW(子, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(子, MF_STRING, UINT_PTR(项.命令号), utf8转宽字符串(项.文本).c_str());
        }
        AppendMenuW(菜单栏, MF_POPUP, UINT_PTR(子), utf8转宽字符串(弹出.标题).c_str());
    }
    return 菜单栏;
}

bool ZQIDE::创建主窗口(实例句柄 实例) {
    const int 屏宽 = GetSystemMetrics(SM_CXSCREEN), 屏高 = GetSystemMetrics(SM_CYSCREEN);
    HMENU 菜单 = 创建主菜单();
    HWND 窗口 = CreateWindowExW(0, L"ZQLumoIDE主窗口", L"ZQLumo原生IDE V1.0", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, std::min(屏宽 * 9 / 10, 1280), std::min(屏高 * 9 / 10, 800), nullptr, 菜单,
                                实例, this);
    if (!窗口) DestroyMenu(菜单);
    主窗口句柄.主窗口 = 窗口;
    return 窗口 != nullptr;
}

unsigned 注册IDE主窗口类(实例句柄 实例) {
    WNDCLASSEXW 类 = {};
    类.cbSize = sizeof 类;
    类.lpfnWndProc = reinterpret_cast<WNDPROC>(&ZQIDE::主窗口过程);
    类.hInstance = 实例;
    类.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = HBRUSH(INT_PTR(COLOR_WINDOW + 1));
    类.lpszClassName = L"ZQLumoIDE主窗口";
    return RegisterClassExW(&类);
}

int ZQIDE::运行(实例句柄 实例, int 显示方式) {
    static ZQIDE* 首个实例 = this;
    (void)首个实例;
    std::FILE* 日志 = 平台_打开文件(IDE目录_ + "ZQIDE调试.log", "ab");
    运行_日志(日志, "ZQIDE::运行() 开始");
    运行_日志(日志, "注册窗口类...");
    运行_日志(日志, "窗口类注册结果: " + std::to_string(注册IDE主窗口类(实例)));
    运行_日志(日志, "创建主窗口...");
    if (!创建主窗口(实例)) {
        运行_日志(日志, "创建主窗口失败! 错误码: " + std::to_string(GetLastError()));
        if (日志) std::fclose(日志);
        return 1;
    }
    运行_日志(日志, "主窗口创建成功");
    ShowWindow(主窗口句柄.主窗口, 显示方式);
    UpdateWindow(主窗口句柄.主窗口);
    运行_日志(日志, "窗口已显示,进入消息循环");
    // Closed during the loop: the debug log's appends (写调试日志) need the file to themselves.
    if (日志) std::fclose(日志);
    MSG 消息 = {};
    while (GetMessageW(&消息, nullptr, 0, 0) > 0) {
        if (循环_快捷键(主窗口句柄.主窗口, 消息)) continue;
        TranslateMessage(&消息);
        DispatchMessageW(&消息);
    }
    日志 = 平台_打开文件(IDE目录_ + "ZQIDE调试.log", "ab");
    运行_日志(日志, "消息循环结束,退出码: " + std::to_string(int(消息.wParam)));
    if (日志) std::fclose(日志);
    return int(消息.wParam);
}

long ZQIDE::顶层异常过滤(void* 异常指针) {
    auto* 异常 = static_cast<EXCEPTION_POINTERS*>(异常指针);
    const uint32_t 代码 = 异常 && 异常->ExceptionRecord ? 异常->ExceptionRecord->ExceptionCode : 0;
    const uint64_t 地址 = 异常 && 异常->ExceptionRecord ? uint64_t(uintptr_t(异常->ExceptionRecord->ExceptionAddress)) : 0;
    // Straight to the system: no path to build, no runtime stream whose lock a crashed thread may hold.
    const HANDLE 文件 = 崩溃日志路径[0] ? CreateFileW(崩溃日志路径, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                                        : INVALID_HANDLE_VALUE;
    if (文件 != INVALID_HANDLE_VALUE) {
        const std::string 记录 = 崩溃记录文本(系统时钟().本地时间(), 代码, 地址);
        DWORD 写了 = 0;
        WriteFile(文件, 记录.data(), DWORD(记录.size()), &写了, nullptr);
        CloseHandle(文件);
    }
    MessageBoxW(nullptr, L"ZQIDE发生崩溃\n\n崩溃日志已写入: ZQIDE崩溃.log\n请联系开发人员反馈该问题", L"ZQIDE崩溃提示",
                MB_ICONERROR);
    return EXCEPTION_EXECUTE_HANDLER;
}

void ZQIDE::停止虚拟机子进程() {
    if (运行构建状态.子进程句柄) {
        DWORD 码 = 0;
        if (GetExitCodeProcess(运行构建状态.子进程句柄, &码) && 码 == STILL_ACTIVE) {
            if (运行构建状态.子进程线程ID) PostThreadMessageW(运行构建状态.子进程线程ID, WM_QUIT, 0, 0);
            if (WaitForSingleObject(运行构建状态.子进程句柄, 500) != WAIT_OBJECT_0) {
                写调试日志("[D4-9保护] 旧虚拟机子进程500毫秒未退出,强制终止(PID:" + std::to_string(运行构建状态.子进程ID) + ")\r\n");
                TerminateProcess(运行构建状态.子进程句柄, 0);
                WaitForSingleObject(运行构建状态.子进程句柄, 1000);
            }
        }
        CloseHandle(运行构建状态.子进程句柄);
    }
    运行构建状态.子进程句柄 = nullptr;
    运行构建状态.子进程ID = 0;
    运行构建状态.子进程线程ID = 0;
}

消息结果 ZQIDE::架构分析中心窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    if (消息 == WM_CLOSE) {
        DestroyWindow(窗口);
        return 0;
    }
    if (消息 == WM_DESTROY) return 0;
    return DefWindowProcW(窗口, 消息, w, l);
}
