// ide_driver: drives ZQIDE.exe from outside, for tests and outside checkers.
//
//   ide_driver.exe [--ide P] [--vm P] [--packer P] [--stand-ins DIR] [--work DIR] STEPS
//
// Copies ZQIDE.exe, ZQ虚拟机.exe, ZQ打包器.exe and everything in the stand-ins folder into a fresh folder
// DIR\IDE工作区 (DIR: --work, else the temporary folder), starts the IDE there as its current
// directory, waits for its main window, prints {"started":true}, then runs the steps of the file
// STEPS ("-": standard input, each line run as it arrives, so a program can answer what it reads),
// one per line, printing one JSON line for each:
//   command ID    posts WM_COMMAND (never sends: a handler may block in a box)  {"command":ID}
//   key KEYS      keys through the input queue, e.g. F5, Ctrl+S, Ctrl+Shift+Z   {"key":KEYS}
//   text ID [N]   the text of the IDE's N-th control with that id (1: first)   {"text":…}
//                 (the main window's controls first, then its other windows')
//   idle          waits until the UI thread has handled everything before      {"idle":true}
//   box [BUTTON]  answers the next message box (ok, cancel, yes, no)           {"caption","text","icon"}
//   dialog PATH   fills the next file dialog with PATH and accepts it          {"dialog":PATH}
//   read PATH     a file of the fresh folder                                  {"hex"} or {"missing":true}
//                 (one "*" in its name matches the first such file, by name order: the
//                 IDE's time-stamped files)
//   packed PATH   runs a packed program of the fresh folder as --packed does  {"console":…} {"exit":CODE}
//   run PATH SHOT a program of the fresh folder started there; its first      {"run":{…}} {"exit":CODE}
//                 window waited for, drawn, saved as the BMP SHOT and closed
//                 (class, title, outer size, whether drawn and saved; see 运行程序_win32.h)
//   list DIR      the names in a folder of the fresh folder, sorted          {"list":[…]} or {"missing":true}
//   await PATH    waits (at most 20 s) until a file of the fresh folder exists {"await":PATH}
//                 (what a background build leaves last)
//   shot PATH     the main window as a 24-bit BMP (for people, never compared) {"shot":PATH}
//   size W H      gives the main window that outer size (its layout follows)  {"size":[W,H]}
//   set ID TEXT   sets the text of the IDE's first control with that id        {"set":ID}
//                 (found as for text: a box of a panel or of the find window)
//   click ID      clicks the IDE's first button with that id, without waiting  {"click":ID}
//                 for what it does (a later idle step does)
//   window CLASS  waits for a visible top-level window of the IDE of that class  {"window":{…}}
//                 (the first one's class, title, outer size and whether the main window
//                 owns it; how many there are)
//   crash         starts a thread of the IDE at address 0 (the crash filter)   {"crash":true}
//   wait MS       sleeps MS (at most 5000) for the IDE's own time rules        {"wait":MS}
//   close         posts WM_CLOSE and waits for the exit                        {"exit":CODE}
// A step that fails prints {"error":TEXT}. Empty lines and lines starting with "#" are skipped.
//
//   ide_driver.exe --packed EXE
//
// Starts a packed program (a copy of ZQIDE.exe carrying a source), reads the console it opens
// until its "pause" waits for a key, prints {"console":TEXT}, presses a key through the console's
// input and prints {"exit":CODE}.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "core/轻量JSON生成器.h"
#include "tools/ide_driver/运行程序_win32.h"
#include "tools/ide_driver/屏幕图片_win32.h"

namespace {

struct 驱动状态 {
    std::string 工作区;  // with its trailing separator
    PROCESS_INFORMATION 进程 = {};
    HWND 主窗口 = nullptr;
};

std::string JSON串(const std::string& 文本) {
    std::string 结果 = "\"";
    轻量JSON生成器::生成字符串转义(文本, 结果);
    return 结果 + "\"";
}

void 输出行(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void 输出错误(const std::string& 文本) { 输出行("{\"error\":" + JSON串(文本) + "}"); }

std::string 窗口文本(HWND 窗口) {
    DWORD_PTR 长 = 0;
    if (!SendMessageTimeoutW(窗口, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &长)) return {};
    std::wstring 文本(size_t(长) + 1, L'\0');
    DWORD_PTR 得 = 0;
    SendMessageTimeoutW(窗口, WM_GETTEXT, WPARAM(文本.size()), LPARAM(文本.data()), SMTO_ABORTIFHUNG, 5000, &得);
    文本.resize(size_t(得));
    return 宽字符串转utf8(文本);
}

std::wstring 类名(HWND 窗口) {
    wchar_t 名[64] = {};
    GetClassNameW(窗口, 名, 64);
    return 名;
}

DWORD 所属进程(HWND 窗口) {
    DWORD 号 = 0;
    GetWindowThreadProcessId(窗口, &号);
    return 号;
}

// Top-level windows of the IDE's process.
std::vector<HWND> 顶层窗口(DWORD 进程号) {
    struct 收集 {
        DWORD 号;
        std::vector<HWND> 窗口;
    } 集{进程号, {}};
    EnumWindows(
        [](HWND 窗口, LPARAM 参) -> BOOL {
            auto* 集 = reinterpret_cast<收集*>(参);
            if (所属进程(窗口) == 集->号 && IsWindowVisible(窗口)) 集->窗口.push_back(窗口);
            return TRUE;
        },
        LPARAM(&集));
    return 集.窗口;
}

std::vector<HWND> 子窗口(HWND 父) {
    std::vector<HWND> 全部;
    EnumChildWindows(
        父, [](HWND 窗口, LPARAM 参) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(参)->push_back(窗口);
            return TRUE;
        },
        LPARAM(&全部));
    return 全部;
}

bool 进程已结束(const 驱动状态& 态) { return WaitForSingleObject(态.进程.hProcess, 0) == WAIT_OBJECT_0; }

// Waits for a visible dialog (#32770) of the IDE; with 要文件框, one that holds a file-name field.
HWND 等对话框(驱动状态& 态, bool 要文件框, DWORD 毫秒 = 20000) {
    const DWORD 起 = GetTickCount();
    while (GetTickCount() - 起 < 毫秒) {
        for (HWND 窗口 : 顶层窗口(态.进程.dwProcessId)) {
            if (类名(窗口) != L"#32770") continue;
            auto 有文件名框 = [&] { return GetDlgItem(窗口, 0x47C) || GetDlgItem(窗口, 0x480); };
            if (有文件名框() != 要文件框) continue;
            // A box shows before its dialog procedure has set its caption and texts: once it
            // answers a sent message, its own message loop runs and they are in place. A file
            // dialog that was closing while the IDE's thread was busy (its fields already gone,
            // so it looked like a box) has gone meanwhile: look again. A thread that was busy for
            // seconds before the box (a tool it waited for) counts as hung, so no abort-if-hung:
            // the answer itself is what tells that the texts are in place.
            DWORD_PTR 结果 = 0;
            if (!SendMessageTimeoutW(窗口, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &结果)) continue;
            if (!IsWindow(窗口) || !IsWindowVisible(窗口) || 有文件名框() != 要文件框) continue;
            return 窗口;
        }
        if (进程已结束(态)) return nullptr;
        Sleep(20);
    }
    return nullptr;
}

// A system icon drawn as the box draws it, over the given background.
std::vector<uint32_t> 画图标(LPCWSTR 资源, int 宽, int 高, uint32_t 背景) {
    std::vector<uint32_t> 出(size_t(宽) * size_t(高));
    HDC 屏 = GetDC(nullptr);
    HDC 内存 = CreateCompatibleDC(屏);
    BITMAPINFO 头 = {};
    头.bmiHeader = {sizeof 头.bmiHeader, 宽, -高, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* 位 = nullptr;
    HBITMAP 图 = CreateDIBSection(屏, &头, DIB_RGB_COLORS, &位, nullptr, 0);
    HGDIOBJ 旧 = SelectObject(内存, 图);
    std::fill_n(static_cast<uint32_t*>(位), 出.size(), 背景);
    DrawIconEx(内存, 0, 0, LoadIconW(nullptr, 资源), 0, 0, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::copy_n(static_cast<uint32_t*>(位), 出.size(), 出.begin());
    SelectObject(内存, 旧);
    DeleteObject(图);
    DeleteDC(内存);
    ReleaseDC(nullptr, 屏);
    for (uint32_t& p : 出) p &= 0xFFFFFF;
    return 出;
}

// The box's icon, told from what the screen shows in its icon control: each system icon is drawn
// here as the box draws it and the closest picture wins (the box's icon handle belongs to the IDE).
std::string 图标名一次(HWND 框) {
    // The icon's static: id 20 on Windows, 1088 (stc1) in wine's box.
    HWND 图 = GetDlgItem(框, 20);
    if (!图) 图 = GetDlgItem(框, 1088);
    if (!图 || !IsWindowVisible(图)) return "none";
    RECT 区 = {};
    GetWindowRect(图, &区);
    const int 宽 = std::min<int>(区.right - 区.left, GetSystemMetrics(SM_CXICON));
    const int 高 = std::min<int>(区.bottom - 区.top, GetSystemMetrics(SM_CYICON));
    if (宽 <= 0 || 高 <= 0) return "none";
    区.right = 区.left + 宽;
    区.bottom = 区.top + 高;
    RedrawWindow(框, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<uint32_t> 屏 = 屏幕像素(区);
    const uint32_t 背景 = 屏[0];
    size_t 前景 = 0;
    for (uint32_t p : 屏) 前景 += p != 背景;
    if (前景 == 0) return "";  // nothing painted yet
    struct 对 { LPCWSTR 资源; const char* 名; };
    const 对 表[] = {{IDI_INFORMATION, "information"}, {IDI_WARNING, "warning"}, {IDI_ERROR, "error"},
                     {IDI_QUESTION, "question"}};
    const char* 最佳 = "unknown";
    size_t 最少差 = 屏.size() / 10 + 1;
    for (const 对& 项 : 表) {
        const std::vector<uint32_t> 画 = 画图标(项.资源, 宽, 高, 背景);
        size_t 差 = 0;
        for (size_t i = 0; i < 屏.size(); ++i) 差 += 屏[i] != 画[i];
        if (差 < 最少差) {
            最少差 = 差;
            最佳 = 项.名;
        }
    }
    return 最佳;
}

// On a loaded machine the box can be on screen before its icon is painted (or while another window
// still covers it), so a blank or unknown picture is looked at again, the box brought to the front,
// for up to 3 s.
std::string 图标名(HWND 框) {
    std::string 名 = 图标名一次(框);
    for (int i = 0; i < 60 && (名.empty() || 名 == "unknown") && IsWindow(框); ++i) {
        SetForegroundWindow(框);
        Sleep(50);
        名 = 图标名一次(框);
    }
    return 名.empty() ? "none" : 名;
}

void 步_框(驱动状态& 态, const std::string& 按钮) {
    HWND 框 = 等对话框(态, false);
    if (!框) return 输出错误("no message box");
    std::string 文本;
    for (HWND 子 : 子窗口(框))
        if (类名(子) == L"Static" && GetDlgCtrlID(子) != 20 && GetDlgCtrlID(子) != 1088) {
            const std::string 片 = 窗口文本(子);
            if (!片.empty()) 文本 += 片;
        }
    const std::string 标题 = 窗口文本(框);
    const std::string 图标 = 图标名(框);
    int 标识 = IDOK;
    if (按钮 == "cancel") 标识 = IDCANCEL;
    else if (按钮 == "yes") 标识 = IDYES;
    else if (按钮 == "no") 标识 = IDNO;
    else if (按钮.empty() && !GetDlgItem(框, IDOK)) 标识 = GetDlgItem(框, IDYES) ? IDYES : IDCANCEL;
    PostMessageW(框, WM_COMMAND, MAKEWPARAM(标识, BN_CLICKED), LPARAM(GetDlgItem(框, 标识)));
    // The next step must not find this box again while it closes.
    for (int i = 0; i < 250 && IsWindow(框) && IsWindowVisible(框); ++i) Sleep(20);
    输出行("{\"caption\":" + JSON串(标题) + ",\"text\":" + JSON串(文本) + ",\"icon\":" + JSON串(图标) + "}");
}

std::string 绝对路径(const 驱动状态& 态, const std::string& 路径) {
    const bool 绝对 = 路径.size() > 2 && (路径[1] == ':' || (路径[0] == '\\' && 路径[1] == '\\'));
    return 绝对 ? 路径 : 态.工作区 + 路径;
}

void 步_对话框(驱动状态& 态, const std::string& 路径) {
    HWND 框 = 等对话框(态, true);
    if (!框) return 输出错误("no file dialog");
    HWND 名框 = GetDlgItem(框, 0x47C);
    if (!名框) 名框 = GetDlgItem(框, 0x480);
    HWND 编辑 = 名框;
    if (类名(名框).find(L"Combo") != std::wstring::npos) {
        if (HWND 内 = FindWindowExW(名框, nullptr, L"Edit", nullptr)) 编辑 = 内;
    }
    const std::wstring 宽 = utf8转宽字符串(绝对路径(态, 路径));
    DWORD_PTR 结果 = 0;
    SendMessageTimeoutW(编辑, WM_SETTEXT, 0, LPARAM(宽.c_str()), SMTO_ABORTIFHUNG, 5000, &结果);
    PostMessageW(框, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(框, IDOK)));
    for (int i = 0; i < 250 && IsWindow(框) && IsWindowVisible(框); ++i) Sleep(20);
    输出行("{\"dialog\":" + JSON串(路径) + "}");
}

bool 解析按键(const std::string& 描述, std::vector<WORD>& 修饰, WORD& 键) {
    size_t 起 = 0;
    std::vector<std::string> 段;
    while (true) {
        const size_t 加 = 描述.find('+', 起);
        段.push_back(描述.substr(起, 加 == std::string::npos ? std::string::npos : 加 - 起));
        if (加 == std::string::npos) break;
        起 = 加 + 1;
    }
    for (size_t i = 0; i + 1 < 段.size(); ++i) {
        if (段[i] == "Ctrl") 修饰.push_back(VK_CONTROL);
        else if (段[i] == "Shift") 修饰.push_back(VK_SHIFT);
        else if (段[i] == "Alt") 修饰.push_back(VK_MENU);
        else return false;
    }
    const std::string& 名 = 段.back();
    struct 名键 { const char* 名; WORD 键; };
    const 名键 表[] = {{"Tab", VK_TAB}, {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Space", VK_SPACE},
                       {"Up", VK_UP}, {"Down", VK_DOWN}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Home", VK_HOME},
                       {"End", VK_END}, {"Delete", VK_DELETE}, {"Back", VK_BACK}};
    for (const 名键& 项 : 表)
        if (名 == 项.名) { 键 = 项.键; return true; }
    if (名.size() >= 2 && 名[0] == 'F') {
        const int 号 = std::atoi(名.c_str() + 1);
        if (号 >= 1 && 号 <= 12) { 键 = WORD(VK_F1 + 号 - 1); return true; }
    }
    if (名.size() == 1 && ((名[0] >= 'A' && 名[0] <= 'Z') || (名[0] >= '0' && 名[0] <= '9'))) {
        键 = WORD(名[0]);
        return true;
    }
    return false;
}

void 步_按键(驱动状态& 态, const std::string& 描述) {
    std::vector<WORD> 修饰;
    WORD 键 = 0;
    if (!解析按键(描述, 修饰, 键)) return 输出错误("bad key: " + 描述);
    SetForegroundWindow(态.主窗口);
    // Keys go to the foreground window: on a loaded machine a window the IDE just showed can still
    // be taking the foreground, so the main window's turn is waited for (at most 2 s).
    for (int i = 0; i < 100 && GetForegroundWindow() != 态.主窗口; ++i) {
        Sleep(20);
        SetForegroundWindow(态.主窗口);
    }
    std::vector<INPUT> 输入;
    auto 加 = [&](WORD 虚, bool 抬起) {
        INPUT 项 = {};
        项.type = INPUT_KEYBOARD;
        项.ki.wVk = 虚;
        项.ki.dwFlags = 抬起 ? KEYEVENTF_KEYUP : 0;
        输入.push_back(项);
    };
    for (WORD m : 修饰) 加(m, false);
    加(键, false);
    加(键, true);
    for (auto i = 修饰.rbegin(); i != 修饰.rend(); ++i) 加(*i, true);
    // A thread paints only when no input waits in its queue: once a spot of the status bar, made
    // invalid after the keys went in, is painted again, the IDE has taken every key message. (The
    // key state is no sign under the emulator: it copies the system-wide state, which outlives the
    // IDE and can disagree on a key's toggle bit, into the thread's now and then.)
    HWND 状态栏 = GetDlgItem(态.主窗口, 1801);
    SendInput(UINT(输入.size()), 输入.data(), sizeof(INPUT));
    RECT 点 = {0, 0, 1, 1};
    if (状态栏 && IsWindowVisible(状态栏) && InvalidateRect(状态栏, &点, FALSE)) {
        for (int i = 0; i < 250 && IsWindow(状态栏) && GetUpdateRect(状态栏, nullptr, FALSE); ++i) Sleep(20);
    } else {
        Sleep(200);
    }
    输出行("{\"key\":" + JSON串(描述) + "}");
}

void 步_空闲(驱动状态& 态) {
    DWORD_PTR 结果 = 0;
    if (!SendMessageTimeoutW(态.主窗口, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &结果)) return 输出错误("not idle");
    输出行("{\"idle\":true}");
}

// The main window's controls first, then those of the IDE's other visible windows (its panels).
HWND 找控件(驱动状态& 态, int 标识, int 序) {
    std::vector<HWND> 候选 = 子窗口(态.主窗口);
    for (HWND 顶层 : 顶层窗口(态.进程.dwProcessId))
        if (顶层 != 态.主窗口)
            for (HWND 子 : 子窗口(顶层)) 候选.push_back(子);
    int 见 = 0;
    for (HWND 子 : 候选)
        if (GetDlgCtrlID(子) == 标识 && ++见 == 序) return 子;
    return nullptr;
}

void 步_文本(驱动状态& 态, int 标识, int 序) {
    if (HWND 子 = 找控件(态, 标识, 序)) return 输出行("{\"text\":" + JSON串(窗口文本(子)) + "}");
    输出错误("no control " + std::to_string(标识));
}

void 步_置文本(驱动状态& 态, const std::string& 参数) {
    const size_t 空 = 参数.find(' ');
    const int 标识 = std::atoi(参数.substr(0, 空).c_str());
    const std::string 文本 = 空 == std::string::npos ? std::string() : 参数.substr(空 + 1);
    HWND 子 = 找控件(态, 标识, 1);
    if (!子) return 输出错误("no control " + std::to_string(标识));
    const std::wstring 宽 = utf8转宽字符串(文本);
    DWORD_PTR 结果 = 0;
    SendMessageTimeoutW(子, WM_SETTEXT, 0, LPARAM(宽.c_str()), SMTO_ABORTIFHUNG, 5000, &结果);
    输出行("{\"set\":" + std::to_string(标识) + "}");
}

void 步_点击(驱动状态& 态, int 标识) {
    HWND 子 = 找控件(态, 标识, 1);
    if (!子) return 输出错误("no control " + std::to_string(标识));
    // Queued among the sent messages without waiting, as the command step is: the click may end
    // in a box, and a later idle step is answered only once it has run or reached one.
    if (!SendNotifyMessageW(GetParent(子), WM_COMMAND, MAKEWPARAM(标识, BN_CLICKED), LPARAM(子)))
        return 输出错误("post failed");
    输出行("{\"click\":" + std::to_string(标识) + "}");
}

// A name with one "*" stands for the first file of its folder, by name order, that it matches.
std::string 展开通配(const std::string& 路径) {
    const size_t 星 = 路径.find('*');
    if (星 == std::string::npos) return 路径;
    const size_t 分 = 路径.find_last_of("\\/");
    if (分 == std::string::npos || 星 < 分) return 路径;  // paths here are absolute
    const std::string 目录 = 路径.substr(0, 分);
    const std::string 头 = 路径.substr(分 + 1, 星 - 分 - 1), 尾 = 路径.substr(星 + 1);
    std::vector<std::string> 名称;
    if (!平台_列出目录(目录, 名称)) return 路径;
    std::sort(名称.begin(), 名称.end());
    for (const std::string& 名 : 名称)
        if (名.size() >= 头.size() + 尾.size() && 名.compare(0, 头.size(), 头) == 0 &&
            名.compare(名.size() - 尾.size(), 尾.size(), 尾) == 0)
            return 目录 + "\\" + 名;
    return 路径;
}

void 步_读(驱动状态& 态, const std::string& 路径) {
    std::string 内容;
    if (!平台_读取文件(展开通配(绝对路径(态, 路径)), 内容)) return 输出行("{\"missing\":true}");
    static const char* 数 = "0123456789abcdef";
    std::string 十六;
    for (unsigned char c : 内容) {
        十六 += 数[c >> 4];
        十六 += 数[c & 15];
    }
    输出行("{\"hex\":\"" + 十六 + "\"}");
}

void 步_列出(驱动状态& 态, const std::string& 路径) {
    std::vector<std::string> 名称;
    if (!平台_列出目录(绝对路径(态, 路径), 名称)) return 输出行("{\"missing\":true}");
    std::sort(名称.begin(), 名称.end());
    std::string 行 = "{\"list\":[";
    for (size_t i = 0; i < 名称.size(); ++i) {
        if (i) 行 += ',';
        行 += JSON串(名称[i]);
    }
    输出行(行 + "]}");
}

void 步_等文件(驱动状态& 态, const std::string& 路径) {
    const std::string 全 = 绝对路径(态, 路径);
    const DWORD 起 = GetTickCount();
    while (平台_路径种类(全) != 平台路径种类枚举::文件)
        if (GetTickCount() - 起 > 20000) return 输出错误("no file " + 路径);
        else Sleep(20);
    输出行("{\"await\":" + JSON串(路径) + "}");
}

void 步_截图(驱动状态& 态, const std::string& 路径) {
    RECT 区 = {};
    GetWindowRect(态.主窗口, &区);
    const int 宽 = 区.right - 区.left, 高 = 区.bottom - 区.top;
    if (宽 <= 0 || 高 <= 0) return 输出错误("empty window");
    // What the screen shows of the window (wine paints nothing into another process's PrintWindow).
    SetForegroundWindow(态.主窗口);
    RedrawWindow(态.主窗口, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR 结果 = 0;
    SendMessageTimeoutW(态.主窗口, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &结果);
    // The painted pixels reach the screen a little later, later still on a loaded machine: take the
    // picture once two in a row agree (a running animation never settles; it gets the last one).
    std::vector<uint32_t> 像素;
    for (int 次 = 0; 次 < 12; ++次) {
        Sleep(150);
        std::vector<uint32_t> 这次 = 屏幕像素(区);
        const bool 稳定 = 这次 == 像素;
        像素 = std::move(这次);
        if (稳定) break;
    }
    if (!存BMP(绝对路径(态, 路径), 像素, 宽, 高)) return 输出错误("cannot write " + 路径);
    输出行("{\"shot\":" + JSON串(路径) + "}");
}

void 步_尺寸(驱动状态& 态, const std::string& 参数) {
    int 宽 = 0, 高 = 0;
    if (std::sscanf(参数.c_str(), "%d %d", &宽, &高) != 2 || 宽 <= 0 || 高 <= 0) return 输出错误("bad size: " + 参数);
    if (!SetWindowPos(态.主窗口, nullptr, 0, 0, 宽, 高, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return 输出错误("cannot size the window");
    // The IDE lays its controls out on the size message: wait until it has.
    DWORD_PTR 结果 = 0;
    SendMessageTimeoutW(态.主窗口, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &结果);
    输出行("{\"size\":[" + std::to_string(宽) + "," + std::to_string(高) + "]}");
}

void 步_窗口(驱动状态& 态, const std::string& 类) {
    const std::wstring 要 = utf8转宽字符串(类);
    const DWORD 起 = GetTickCount();
    while (GetTickCount() - 起 < 20000) {
        std::vector<HWND> 同类;
        for (HWND 窗口 : 顶层窗口(态.进程.dwProcessId))
            if (_wcsicmp(类名(窗口).c_str(), 要.c_str()) == 0) 同类.push_back(窗口);
        if (!同类.empty()) {
            HWND 窗口 = 同类.front();
            RECT 区 = {};
            GetWindowRect(窗口, &区);
            const bool 归主窗口 = GetWindow(窗口, GW_OWNER) == 态.主窗口;
            return 输出行("{\"window\":{\"class\":" + JSON串(宽字符串转utf8(类名(窗口))) + ",\"title\":" +
                          JSON串(窗口文本(窗口)) + ",\"width\":" + std::to_string(区.right - 区.left) +
                          ",\"height\":" + std::to_string(区.bottom - 区.top) +
                          ",\"owned\":" + (归主窗口 ? "true" : "false") +
                          ",\"count\":" + std::to_string(同类.size()) + "}}");
        }
        if (进程已结束(态)) break;
        Sleep(20);
    }
    输出错误("no window " + 类);
}

void 步_崩溃(驱动状态& 态) {
    HANDLE 线程 = CreateRemoteThread(态.进程.hProcess, nullptr, 0, nullptr, nullptr, 0, nullptr);
    if (!线程) return 输出错误("CreateRemoteThread failed: " + std::to_string(GetLastError()));
    CloseHandle(线程);
    输出行("{\"crash\":true}");
}

void 步_关闭(驱动状态& 态) {
    if (态.主窗口 && IsWindow(态.主窗口)) PostMessageW(态.主窗口, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(态.进程.hProcess, 30000) != WAIT_OBJECT_0) return 输出错误("the IDE did not end");
    DWORD 码 = 0;
    GetExitCodeProcess(态.进程.hProcess, &码);
    输出行("{\"exit\":" + std::to_string(码) + "}");
}

int 运行打包程序(const std::string& 程序);

// One line of a stream without its LF; false at the end with nothing read.
bool 读一行(std::FILE* 流, std::string& 行) {
    行.clear();
    for (int c; (c = std::fgetc(流)) != EOF;) {
        if (c == '\n') return true;
        行.push_back(char(c));
    }
    return !行.empty();
}

void 执行步骤(驱动状态& 态, const std::string& 行) {
    const size_t 空 = 行.find(' ');
    const std::string 词 = 行.substr(0, 空);
    const std::string 余 = 空 == std::string::npos ? std::string() : 行.substr(空 + 1);
    if (词 == "command") {
        const long 号 = std::strtol(余.c_str(), nullptr, 10);
        // Queued without waiting, as a post is, but among the sent messages, so a later idle step
        // (a sent WM_NULL) is answered only after this command has run or reached its box.
        if (!SendNotifyMessageW(态.主窗口, WM_COMMAND, WPARAM(号 & 0xFFFF), 0)) return 输出错误("post failed");
        return 输出行("{\"command\":" + std::to_string(号) + "}");
    }
    if (词 == "key") return 步_按键(态, 余);
    if (词 == "text") {
        int 标识 = 0, 序 = 1;
        std::sscanf(余.c_str(), "%d %d", &标识, &序);
        return 步_文本(态, 标识, 序);
    }
    if (词 == "idle") return 步_空闲(态);
    if (词 == "set") return 步_置文本(态, 余);
    if (词 == "click") return 步_点击(态, std::atoi(余.c_str()));
    if (词 == "box") return 步_框(态, 余);
    if (词 == "dialog") return 步_对话框(态, 余);
    if (词 == "read") return 步_读(态, 余);
    if (词 == "packed") {
        // Attaching to the program's console points the standard handles at it: give them back.
        const DWORD 种类[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        HANDLE 原[3];
        for (int i = 0; i < 3; ++i) 原[i] = GetStdHandle(种类[i]);
        运行打包程序(绝对路径(态, 余));
        FreeConsole();
        for (int i = 0; i < 3; ++i) SetStdHandle(种类[i], 原[i]);
        return;
    }
    if (词 == "run") {
        const size_t 隔 = 余.find(' ');
        if (隔 == std::string::npos) return 输出错误("run needs PATH SHOT");
        for (const std::string& 行 : 运行程序步骤(绝对路径(态, 余.substr(0, 隔)), 绝对路径(态, 余.substr(隔 + 1)),
                                                 态.工作区))
            输出行(行);
        return;
    }
    if (词 == "list") return 步_列出(态, 余);
    if (词 == "await") return 步_等文件(态, 余);
    if (词 == "shot") return 步_截图(态, 余);
    if (词 == "size") return 步_尺寸(态, 余);
    if (词 == "window") return 步_窗口(态, 余);
    if (词 == "crash") return 步_崩溃(态);
    if (词 == "wait") {
        // Only for the IDE's own time rules (F5 takes a request 1500 ms after the last): at most 5 s.
        const long 毫秒 = std::clamp(std::strtol(余.c_str(), nullptr, 10), 0L, 5000L);
        Sleep(DWORD(毫秒));
        return 输出行("{\"wait\":" + std::to_string(毫秒) + "}");
    }
    if (词 == "close") return 步_关闭(态);
    输出错误("unknown step: " + 行);
}

// The stand-ins and the scenario's files, with their folders (a project's module folders).
void 复制目录树(const std::string& 源, const std::string& 目标) {
    std::vector<std::string> 名称;
    if (!平台_列出目录(源, 名称)) return;
    for (const std::string& 名 : 名称) {
        const std::string 从 = 源 + "\\" + 名, 到 = 目标 + "\\" + 名;
        if (平台_路径种类(从) == 平台路径种类枚举::目录) {
            平台_创建目录(到);
            复制目录树(从, 到);
        } else {
            平台_复制文件(从, 到);
        }
    }
}

bool 删除目录树(const std::string& 目录) {
    std::vector<std::string> 名称;
    if (!平台_列出目录(目录, 名称)) return true;
    for (const std::string& 名 : 名称) {
        const std::string 全 = 目录 + "\\" + 名;
        if (平台_路径种类(全) == 平台路径种类枚举::目录) 删除目录树(全);
        else 平台_尝试删除文件(全);
    }
    return RemoveDirectoryW(utf8转宽字符串(目录).c_str()) != 0;
}

// The console's text: its rows with trailing blanks dropped, joined by LF, trailing empty rows left out.
std::string 控制台文本(HANDLE 输出) {
    CONSOLE_SCREEN_BUFFER_INFO 信息 = {};
    if (!GetConsoleScreenBufferInfo(输出, &信息)) return {};
    std::string 文本;
    std::vector<wchar_t> 行(size_t(信息.dwSize.X));
    for (SHORT y = 0; y < 信息.dwSize.Y && y < 500; ++y) {
        DWORD 读 = 0;
        ReadConsoleOutputCharacterW(输出, 行.data(), DWORD(行.size()), COORD{0, y}, &读);
        std::wstring 宽(行.data(), 读);
        while (!宽.empty() && (宽.back() == L' ' || 宽.back() == L'\0')) 宽.pop_back();
        文本 += 宽字符串转utf8(宽) + "\n";
    }
    while (文本.size() >= 2 && 文本.compare(文本.size() - 2, 2, "\n\n") == 0) 文本.pop_back();
    return 文本;
}

int 运行打包程序(const std::string& 程序) {
    HANDLE 标准输出 = GetStdHandle(STD_OUTPUT_HANDLE);
    auto 写 = [&](const std::string& 行) {
        const std::string 全 = 行 + "\n";
        DWORD 写了 = 0;
        WriteFile(标准输出, 全.data(), DWORD(全.size()), &写了, nullptr);
    };
    std::wstring 命令 = L"\"" + utf8转宽字符串(程序) + L"\"";
    STARTUPINFOW 启动 = {};
    启动.cb = sizeof 启动;
    PROCESS_INFORMATION 进程 = {};
    // Started with a console of its own (its AllocConsole then keeps it): under wine a console that
    // a GUI process allocates itself cannot be attached to from outside.
    if (!CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &启动,
                        &进程)) {
        写("{\"error\":\"cannot start\"}");
        return 1;
    }
    FreeConsole();
    bool 连上 = false;
    for (int i = 0; i < 1000 && !连上; ++i) {
        连上 = AttachConsole(进程.dwProcessId);
        if (!连上) {
            if (WaitForSingleObject(进程.hProcess, 20) == WAIT_OBJECT_0) break;
        }
    }
    std::string 文本;
    if (连上) {
        HANDLE 出 = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        HANDLE 入 = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        // The program ends in "pause", which waits for a key: read until its prompt stands still.
        std::string 上次;
        int 稳定 = 0;
        for (int i = 0; i < 1500 && 稳定 < 10; ++i) {
            Sleep(20);
            文本 = 控制台文本(出);
            稳定 = (文本 == 上次 && 文本.find("Press any key") != std::string::npos) ? 稳定 + 1 : 0;
            上次 = 文本;
            if (WaitForSingleObject(进程.hProcess, 0) == WAIT_OBJECT_0) break;
        }
        // A program without a final pause may have ended after the last look: its console lives on
        // while this process is attached, so read what it printed last.
        if (WaitForSingleObject(进程.hProcess, 0) == WAIT_OBJECT_0) 文本 = 控制台文本(出);
        控制台按空格(入);
        CloseHandle(出);
        CloseHandle(入);
    }
    if (!连上) 写("{\"error\":\"cannot attach to the console: " + std::to_string(GetLastError()) + "\"}");
    写("{\"console\":" + JSON串(文本) + "}");
    if (WaitForSingleObject(进程.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(进程.hProcess, 1);
        写("{\"error\":\"the program did not end\"}");
        return 1;
    }
    DWORD 码 = 0;
    GetExitCodeProcess(进程.hProcess, &码);
    写("{\"exit\":" + std::to_string(码) + "}");
    CloseHandle(进程.hThread);
    CloseHandle(进程.hProcess);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    const std::string 本目录 = 平台_所在目录(平台_自身路径());
    std::string 程序 = 本目录 + "ZQIDE.exe", 虚拟机 = 本目录 + "ZQ虚拟机.exe", 打包器 = 本目录 + "ZQ打包器.exe";
    std::string 替身目录, 工作目录, 步骤文件;
    if (参数.size() == 3 && 参数[1] == "--packed") return 运行打包程序(参数[2]);
    for (size_t i = 1; i < 参数.size(); ++i) {
        const std::string& a = 参数[i];
        auto 下一个 = [&]() -> std::string { return i + 1 < 参数.size() ? 参数[++i] : std::string(); };
        if (a == "--ide") 程序 = 下一个();
        else if (a == "--vm") 虚拟机 = 下一个();
        else if (a == "--packer") 打包器 = 下一个();
        else if (a == "--stand-ins") 替身目录 = 下一个();
        else if (a == "--work") 工作目录 = 下一个();
        else 步骤文件 = a;
    }
    if (步骤文件.empty()) {
        std::fprintf(stderr, "用法: ide_driver.exe [--ide P] [--vm P] [--packer P] [--stand-ins DIR] [--work DIR] STEPS\n");
        return 2;
    }
    std::string 步骤;
    const bool 读输入 = 步骤文件 == "-";
    if (!读输入 && !平台_读取文件(步骤文件, 步骤)) {
        std::fprintf(stderr, "无法读取步骤文件: %s\n", 步骤文件.c_str());
        return 2;
    }
    if (工作目录.empty()) {
        wchar_t 临时[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, 临时);
        工作目录 = 宽字符串转utf8(临时);
    }
    while (!工作目录.empty() && (工作目录.back() == '\\' || 工作目录.back() == '/')) 工作目录.pop_back();
    驱动状态 态;
    const std::string 工作区 = 工作目录 + "\\IDE工作区";
    删除目录树(工作区);
    if (!平台_创建目录(工作区)) {
        输出错误("cannot create " + 工作区);
        return 1;
    }
    态.工作区 = 工作区 + "\\";
    if (!平台_复制文件(程序, 态.工作区 + "ZQIDE.exe")) {
        输出错误("cannot copy " + 程序);
        return 1;
    }
    平台_复制文件(虚拟机, 态.工作区 + "ZQ虚拟机.exe");
    平台_复制文件(打包器, 态.工作区 + "ZQ打包器.exe");  // the one-click's packer program, when there is one
    if (!替身目录.empty()) 复制目录树(替身目录, 工作区);

    std::wstring 命令 = L"\"" + utf8转宽字符串(态.工作区 + "ZQIDE.exe") + L"\"";
    STARTUPINFOW 启动 = {};
    启动.cb = sizeof 启动;
    if (!CreateProcessW(nullptr, 命令.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        utf8转宽字符串(工作区).c_str(), &启动, &态.进程)) {
        输出错误("cannot start ZQIDE.exe: " + std::to_string(GetLastError()));
        return 1;
    }
    const DWORD 起 = GetTickCount();
    while (!态.主窗口 && GetTickCount() - 起 < 60000 && !进程已结束(态)) {
        for (HWND 窗口 : 顶层窗口(态.进程.dwProcessId))
            if (窗口文本(窗口) == "ZQLumo原生IDE V1.0") 态.主窗口 = 窗口;
        if (!态.主窗口) Sleep(50);
    }
    if (!态.主窗口) {
        输出行("{\"started\":false}");
        TerminateProcess(态.进程.hProcess, 1);
        return 1;
    }
    WaitForInputIdle(态.进程.hProcess, 10000);
    输出行("{\"started\":true}");

    size_t 起点 = 0;
    auto 下一行 = [&](std::string& 行) {
        if (读输入) return 读一行(stdin, 行);
        if (起点 >= 步骤.size()) return false;
        size_t 止 = 步骤.find('\n', 起点);
        if (止 == std::string::npos) 止 = 步骤.size();
        行 = 步骤.substr(起点, 止 - 起点);
        起点 = 止 + 1;
        return true;
    };
    std::string 行;
    while (下一行(行)) {
        if (!行.empty() && 行.back() == '\r') 行.pop_back();
        if (行.empty() || 行[0] == '#') continue;
        执行步骤(态, 行);
    }
    // Nothing outlives the driver.
    if (!进程已结束(态)) {
        TerminateProcess(态.进程.hProcess, 1);
        WaitForSingleObject(态.进程.hProcess, 5000);
    }
    CloseHandle(态.进程.hThread);
    CloseHandle(态.进程.hProcess);
    return 0;
}
