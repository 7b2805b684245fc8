// The architecture centre's window and the two canvas windows. Each class is registered once per
// process; the canvas windows reach the IDE's one engine through a pointer per kind, set when a
// window of that kind opens and cleared when one closes, and paint it through the 画布窗口 that
// holds the window it is attached to. Node detail boxes go through the IDE's interaction service,
// so a test answers them as it answers every other box.
#include "ide/shell/分析窗口.h"
#include <windows.h>
#include <windowsx.h>
#include <optional>
#include "core/文本转换.h"
#include "ide/shell/ZQIDE.h"
#include "ide/tools/画布窗口_win32.h"

namespace {

画布引擎* 画布测试引擎 = nullptr;
画布引擎* 拓扑引擎 = nullptr;
void (*跳转回调)(const std::string&, int) = nullptr;

// The engine with the window it was attached to last (one engine per IDE, one IDE per process).
画布窗口& 画布所在(画布引擎& 引擎) {
    static std::optional<画布窗口> 所在;
    if (!所在 || !所在->属于(引擎)) 所在.emplace(引擎);
    return *所在;
}

void 窗口_提示(HWND 所有者, const std::string& 文本, const std::string& 标题) {
    if (ZQIDE::主窗口实例) ZQIDE::主窗口实例->交互().消息框(文本, 标题, 框图标枚举::信息);
    else MessageBoxW(所有者, utf8转宽字符串(文本).c_str(), utf8转宽字符串(标题).c_str(), MB_OK | MB_ICONINFORMATION);
}

// Registers a class with the arrow cursor, the white brush and double clicks; false on failure.
bool 窗口_注册类(const wchar_t* 类名, WNDPROC 过程, bool& 已注册) {
    if (已注册) return true;
    WNDCLASSW 类 = {};
    类.style = CS_DBLCLKS;
    类.lpfnWndProc = 过程;
    类.hInstance = GetModuleHandleW(nullptr);
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    类.lpszClassName = 类名;
    已注册 = RegisterClassW(&类) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return 已注册;
}

void 节点详情(HWND 窗口, 画布引擎& 引擎, int x, int y, bool 拓扑) {
    const int32_t 编号 = 引擎.屏幕命中测试(x, y);
    画布节点 节点;
    if (编号 < 1 || !引擎.查找节点(编号, 节点)) return;
    const std::string 位置 = 节点.源码路径 + ":" + std::to_string(节点.行号);
    if (!拓扑) {
        窗口_提示(窗口, "命中节点: " + 节点.名称 + "\n符号数: " + std::to_string(节点.符号数) + "\n源码: " + 位置, "节点信息");
    } else if (!节点.源码路径.empty() && 跳转回调) {
        跳转回调(节点.源码路径, 节点.行号);
        窗口_提示(窗口, "已跳转到节点: " + 节点.名称 + "\n源码: " + 位置, "拓扑跳转");
    } else {
        窗口_提示(窗口, "节点: " + 节点.名称 + "\n符号数: " + std::to_string(节点.符号数) + "\n(无源码路径,无法跳转)",
                  "节点信息");
    }
}

// The two canvas procedures differ only in their pointer and the double click's box.
LRESULT 画布过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l, 画布引擎*& 引擎, bool 拓扑) {
    const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
    switch (消息) {
    case WM_LBUTTONDOWN:
        if (引擎) {
            引擎->按下(x, y);
            InvalidateRect(窗口, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (引擎 && (w & MK_LBUTTON)) {
            引擎->拖动(x, y);
            InvalidateRect(窗口, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (引擎) 引擎->松开();
        return 0;
    case WM_MOUSEWHEEL:
        if (引擎) {
            POINT 点 = {x, y};
            ScreenToClient(窗口, &点);
            引擎->滚轮缩放(GET_WHEEL_DELTA_WPARAM(w), 点.x, 点.y);
            InvalidateRect(窗口, nullptr, FALSE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC 设备 = BeginPaint(窗口, &ps);
        if (引擎 && 引擎->是否已绑定()) 画布所在(*引擎).绘制(设备);
        EndPaint(窗口, &ps);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        if (引擎) 节点详情(窗口, *引擎, x, y, 拓扑);
        return 0;
    case WM_CLOSE:
        DestroyWindow(窗口);
        return 0;
    case WM_DESTROY:
        // Also when the window goes with the main window that owns it: the engine belongs to the
        // IDE, which goes right after, so nothing may keep pointing at it.
        if (引擎) 引擎->解绑窗口();
        引擎 = nullptr;
        if (拓扑) 跳转回调 = nullptr;
        return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}

LRESULT CALLBACK 画布测试窗口过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return 画布过程(窗口, 消息, w, l, 画布测试引擎, false);
}

LRESULT CALLBACK 拓扑窗口过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return 画布过程(窗口, 消息, w, l, 拓扑引擎, true);
}

LRESULT CALLBACK 中心窗口过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return ZQIDE::架构分析中心窗口过程(窗口, 消息, w, l);
}

}  // namespace

窗口句柄 创建架构分析中心窗口(窗口句柄 主窗口, const std::string& 摘要) {
    static bool 已注册 = false;
    if (!窗口_注册类(L"ZQ架构分析中心窗口", 中心窗口过程, 已注册)) return nullptr;
    HWND 窗口 = CreateWindowExW(0, L"ZQ架构分析中心窗口", L"架构合规分析中心(阶段6工单6-3)",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600,
                                static_cast<HWND>(主窗口), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!窗口) return nullptr;
    HWND 文本 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 760, 540, 窗口, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(文本, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SetWindowTextW(文本, utf8转宽字符串(摘要).c_str());
    ShowWindow(窗口, SW_SHOW);
    UpdateWindow(窗口);
    return 窗口;
}

窗口句柄 创建画布窗口(画布窗口种类 种类, 窗口句柄 主窗口) {
    static bool 测试已注册 = false, 拓扑已注册 = false;
    const bool 拓扑 = 种类 == 画布窗口种类::拓扑;
    const wchar_t* 类名 = 拓扑 ? L"ZQ五行拓扑图谱窗口" : L"ZQ五行画布测试窗口";
    if (!窗口_注册类(类名, 拓扑 ? 拓扑窗口过程 : 画布测试窗口过程, 拓扑 ? 拓扑已注册 : 测试已注册)) return nullptr;
    return CreateWindowExW(0, 类名, 拓扑 ? L"五行模块调用拓扑图谱(阶段6工单6-2)" : L"五行画布渲染测试(阶段6工单6-1)",
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 拓扑 ? 1100 : 900,
                           拓扑 ? 800 : 700, static_cast<HWND>(主窗口), nullptr, GetModuleHandleW(nullptr), nullptr);
}

bool 绑定画布窗口(画布引擎& 引擎, 窗口句柄 窗口) { return 画布所在(引擎).绑定(static_cast<HWND>(窗口)); }

窗口句柄 画布引擎窗口(画布引擎& 引擎) { return 画布所在(引擎).窗口(); }

void 展示画布窗口(画布窗口种类 种类, 窗口句柄 窗口, 画布引擎* 引擎) {
    if (种类 == 画布窗口种类::拓扑) {
        拓扑引擎 = 引擎;
        跳转回调 = 拓扑节点跳转回调;
    } else {
        画布测试引擎 = 引擎;
    }
    HWND 句柄 = static_cast<HWND>(窗口);
    ShowWindow(句柄, SW_SHOW);
    UpdateWindow(句柄);
    InvalidateRect(句柄, nullptr, TRUE);
}

画布引擎* 画布窗口引擎(画布窗口种类 种类) { return 种类 == 画布窗口种类::拓扑 ? 拓扑引擎 : 画布测试引擎; }

void 拓扑节点跳转回调(const std::string& 源码路径, int 行号) {
    const std::string 文本 = "拓扑节点跳转:\n源码路径: " + 源码路径 + "\n行号: " + std::to_string(行号) +
                             "\n\n请手动打开该文件并跳转到对应行";
    if (ZQIDE::主窗口实例) ZQIDE::主窗口实例->交互().消息框(文本, "拓扑跳转提示", 框图标枚举::信息);
    else MessageBoxW(nullptr, utf8转宽字符串(文本).c_str(), L"拓扑跳转提示", MB_OK | MB_ICONINFORMATION);
}
