// The driver's run step: a program of the fresh folder started on its own (a packed program that
// opens a script window), its first window looked at and closed.
#include "tools/ide_driver/运行程序_win32.h"
#include "tools/ide_driver/屏幕图片_win32.h"
#include <windows.h>
#include <algorithm>
#include <map>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "core/轻量JSON生成器.h"

namespace {

std::wstring 运行_类名(HWND 窗口) {
    wchar_t 名[128] = {};
    GetClassNameW(窗口, 名, 128);
    return 名;
}

std::string 运行_标题(HWND 窗口) {
    wchar_t 字[512] = {};
    GetWindowTextW(窗口, 字, 512);
    return 宽字符串转utf8(字);
}

// The program's first visible top-level window that is not a console.
HWND 运行_找窗口(DWORD 进程号) {
    struct 找 {
        DWORD 号;
        HWND 窗口 = nullptr;
    } 状{进程号};
    EnumWindows(
        [](HWND 窗口, LPARAM 参) -> BOOL {
            auto* 状 = reinterpret_cast<找*>(参);
            DWORD 号 = 0;
            GetWindowThreadProcessId(窗口, &号);
            if (号 != 状->号 || !IsWindowVisible(窗口) || 运行_类名(窗口) == L"ConsoleWindowClass") return TRUE;
            状->窗口 = 窗口;
            return FALSE;
        },
        LPARAM(&状));
    return 状.窗口;
}

// What the screen shows of the window's client area, as 0x00RRGGBB rows from the top.
std::vector<uint32_t> 运行_客户区像素(HWND 窗口, int& 宽, int& 高) {
    RECT 区 = {};
    GetClientRect(窗口, &区);
    POINT 原点 = {0, 0};
    ClientToScreen(窗口, &原点);
    宽 = 区.right - 区.left;
    高 = 区.bottom - 区.top;
    return 屏幕像素(RECT{原点.x, 原点.y, 原点.x + 宽, 原点.y + 高});
}

// Pixels that differ from the most frequent colour (the background).
size_t 运行_前景数(const std::vector<uint32_t>& 像素) {
    std::map<uint32_t, size_t> 计数;
    for (uint32_t p : 像素) ++计数[p];
    size_t 最多 = 0;
    for (const auto& [色, 数] : 计数) 最多 = std::max(最多, 数);
    return 像素.size() - 最多;
}

// Presses a key in the program's console now and then until it ends (a packed program waits in a
// final "pause"); the driver's own standard handles are given back afterwards.
bool 运行_放行并等结束(const PROCESS_INFORMATION& 进程, DWORD 毫秒) {
    const DWORD 种类[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE 原[3];
    for (int i = 0; i < 3; ++i) 原[i] = GetStdHandle(种类[i]);
    FreeConsole();
    const bool 连上 = AttachConsole(进程.dwProcessId) != 0;
    HANDLE 入 = 连上 ? CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr)
                     : INVALID_HANDLE_VALUE;
    const DWORD 起 = GetTickCount();
    bool 结束 = false;
    while (!(结束 = WaitForSingleObject(进程.hProcess, 200) == WAIT_OBJECT_0) && GetTickCount() - 起 < 毫秒) {
        if (入 == INVALID_HANDLE_VALUE) continue;
        控制台按空格(入);
    }
    if (入 != INVALID_HANDLE_VALUE) CloseHandle(入);
    FreeConsole();
    for (int i = 0; i < 3; ++i) SetStdHandle(种类[i], 原[i]);
    return 结束;
}

std::string 运行_JSON串(const std::string& 文本) {
    std::string 出 = "\"";
    轻量JSON生成器::生成字符串转义(文本, 出);
    return 出 + "\"";
}

}  // namespace

void 控制台按空格(HANDLE 输入) {
    INPUT_RECORD 键[2] = {};
    for (int i = 0; i < 2; ++i) {
        键[i].EventType = KEY_EVENT;
        键[i].Event.KeyEvent.bKeyDown = i == 0;
        键[i].Event.KeyEvent.wRepeatCount = 1;
        键[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        键[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD 写了 = 0;
    WriteConsoleInputW(输入, 键, 2, &写了);
}

std::vector<std::string> 运行程序步骤(const std::string& 程序, const std::string& 图片, const std::string& 工作区) {
    std::vector<std::string> 行;
    std::wstring 命令 = L"\"" + utf8转宽字符串(程序) + L"\"";
    STARTUPINFOW 启动 = {};
    启动.cb = sizeof 启动;
    PROCESS_INFORMATION 进程 = {};
    if (!CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        utf8转宽字符串(工作区).c_str(), &启动, &进程)) {
        行.push_back("{\"error\":\"cannot start " + std::to_string(GetLastError()) + "\"}");
        return 行;
    }
    HWND 窗口 = nullptr;
    const DWORD 起 = GetTickCount();
    while (!窗口 && GetTickCount() - 起 < 20000 && WaitForSingleObject(进程.hProcess, 50) != WAIT_OBJECT_0)
        窗口 = 运行_找窗口(进程.dwProcessId);
    if (!窗口) {
        行.push_back("{\"error\":\"no window\"}");
        if (WaitForSingleObject(进程.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(进程.hProcess, 1);
    } else {
        // An animation draws its first frames a little after the window shows: look until more than
        // a hundredth of it differs from its background, at most 10 s.
        int 宽 = 0, 高 = 0;
        std::vector<uint32_t> 像素;
        bool 已画 = false;
        for (DWORD 看起 = GetTickCount(); !已画 && GetTickCount() - 看起 < 10000 && IsWindow(窗口);) {
            SetForegroundWindow(窗口);
            Sleep(200);
            像素 = 运行_客户区像素(窗口, 宽, 高);
            已画 = !像素.empty() && 运行_前景数(像素) * 100 > 像素.size();
        }
        // The picture a moment later shows the program running, not just its first frame.
        if (已画) {
            Sleep(1000);
            SetForegroundWindow(窗口);
            Sleep(100);
            int 宽2 = 0, 高2 = 0;
            std::vector<uint32_t> 后 = 运行_客户区像素(窗口, 宽2, 高2);
            if (!后.empty()) 像素.swap(后), 宽 = 宽2, 高 = 高2;
        }
        RECT 外 = {};
        GetWindowRect(窗口, &外);
        const std::string 类 = 宽字符串转utf8(运行_类名(窗口));
        const std::string 标题 = 运行_标题(窗口);
        const bool 存了 = !像素.empty() && 存BMP(图片, 像素, 宽, 高);
        行.push_back("{\"run\":{\"class\":" + 运行_JSON串(类) + ",\"title\":" + 运行_JSON串(标题) +
                     ",\"width\":" + std::to_string(外.right - 外.left) + ",\"height\":" +
                     std::to_string(外.bottom - 外.top) + ",\"drawn\":" + (已画 ? "true" : "false") +
                     ",\"shot\":" + (存了 ? "true" : "false") + "}}");
        PostMessageW(窗口, WM_CLOSE, 0, 0);
    }
    if (!运行_放行并等结束(进程, 20000)) {
        TerminateProcess(进程.hProcess, 1);
        行.push_back("{\"error\":\"the program did not end\"}");
    } else {
        DWORD 码 = 0;
        GetExitCodeProcess(进程.hProcess, &码);
        行.push_back("{\"exit\":" + std::to_string(码) + "}");
    }
    CloseHandle(进程.hThread);
    CloseHandle(进程.hProcess);
    return 行;
}
