/*
 * Hosts the blueprint editor model in a Win32 window: one process-wide 蓝图编辑窗口 made on first open,
 * a window class whose procedure finds that object through GWLP_USERDATA, and a toolbar, a
 * two-part status bar and a static panel as child controls. Messages become calls on the model,
 * and each returned 编辑器反应 is carried out by 做: capture, panel and status refresh, invalidation.
 * Boxes from the model go through a chain rebuilt by 接上交互: the given or system service, wrapped in
 * a counting service while a modal counter is set.
 */
#include "ide/tools/蓝图编辑窗口_win32.h"
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include "core/文本转换.h"
#include "ide/base/计数交互服务.h"
#include "ide/tools/图元播放.h"

namespace {

constexpr wchar_t 蓝图编辑_类名[] = L"ZQ蓝图编辑器窗口";
constexpr int32_t 蓝图编辑_面板宽 = 260;

// The single editor lives in a function-local static, returned by reference so 打开蓝图编辑器 can set it.
蓝图编辑窗口*& 蓝图编辑_单例() {
    static 蓝图编辑窗口* 实例 = nullptr;
    return 实例;
}

LRESULT CALLBACK 蓝图编辑器窗口过程入口(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    auto* 编辑器 = reinterpret_cast<蓝图编辑窗口*>(GetWindowLongPtrW(窗口, GWLP_USERDATA));
    // The create parameter arrives with WM_NCCREATE; storing it there routes later messages to the
    // object, and setting 窗口 at once lets messages sent during creation use it. Messages with no
    // object stored go to the default procedure.
    if (消息 == WM_NCCREATE) {
        编辑器 = static_cast<蓝图编辑窗口*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(窗口, GWLP_USERDATA, LONG_PTR(编辑器));
        if (编辑器) 编辑器->窗口 = 窗口;
    }
    if (!编辑器) return DefWindowProcW(窗口, 消息, w, l);
    // Clearing the slot on the last message keeps later lookups on this handle from reaching the
    // object, which outlives the window.
    if (消息 == WM_NCDESTROY) {
        SetWindowLongPtrW(窗口, GWLP_USERDATA, 0);
        return DefWindowProcW(窗口, 消息, w, l);
    }
    return 编辑器->窗口过程(消息, w, l);
}

bool 蓝图编辑_注册类(HINSTANCE 实例) {
    WNDCLASSEXW 类 = {};
    类.cbSize = sizeof 类;
    类.style = CS_HREDRAW | CS_VREDRAW;
    类.lpfnWndProc = &蓝图编辑器窗口过程入口;
    类.hInstance = 实例;
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    类.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    类.lpszClassName = 蓝图编辑_类名;
    // The class stays registered after the window closes: reopening finds it there.
    return RegisterClassExW(&类) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The menu of the items, submenus included; null when the system gives none.
HMENU 蓝图编辑_菜单(const std::vector<蓝图菜单项>& 项列) {
    HMENU 菜单 = CreatePopupMenu();
    if (!菜单) return nullptr;
    for (const 蓝图菜单项& 项 : 项列) {
        const std::wstring 文本 = utf8转宽字符串(项.文本);
        if (!项.子项.empty()) {
            // Only an appended submenu is destroyed with its parent, so one that fails to append
            // is destroyed here; one that fails to build is left out.
            HMENU 子 = 蓝图编辑_菜单(项.子项);
            if (子 && !AppendMenuW(菜单, MF_POPUP | MF_STRING, UINT_PTR(子), 文本.c_str())) DestroyMenu(子);
        } else if (项.命令 == 0) {
            AppendMenuW(菜单, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(菜单, MF_STRING, UINT_PTR(项.命令), 文本.c_str());
        }
    }
    return 菜单;
}

}  // namespace

蓝图编辑窗口::蓝图编辑窗口(交互服务* 交互) {
    // The owner callback reads 窗口 at each call, so boxes belong to the current window, or to none
    // while it is closed.
    系统交互_ = 创建系统交互服务([this] { return static_cast<void*>(窗口); });
    设置交互(交互);
}

蓝图编辑窗口::~蓝图编辑窗口() {
    if (窗口 && IsWindow(窗口)) DestroyWindow(窗口);
}

void 蓝图编辑窗口::设置交互(交互服务* 交互) {
    给定交互_ = 交互;
    接上交互();
}

void 蓝图编辑窗口::设置模态计数(模态计数* 计数) {
    // The IDE opens the editor again while one of its boxes may be up (the box holds only this
    // window): the counted interaction that box runs in must stay.
    if (计数 == 模态计数_) return;
    模态计数_ = 计数;
    接上交互();
}

// The new wrapper is built and handed to the editor before the old one is replaced, so the editor
// never points at a destroyed wrapper. Without a counter the editor uses the inner service
// directly.
void 蓝图编辑窗口::接上交互() {
    交互服务& 内层 = 给定交互_ ? *给定交互_ : *系统交互_;
    auto 计数交互 = 模态计数_ ? std::make_unique<计数交互服务>(内层, *模态计数_) : nullptr;
    编辑器.设置交互(计数交互 ? 计数交互.get() : &内层);
    计数交互_ = std::move(计数交互);
}

蓝图编辑窗口* 当前蓝图编辑窗口() { return 蓝图编辑_单例(); }

bool 打开蓝图编辑器(实例句柄 实例, 窗口句柄 所有者, 模态计数* 计数) {
    蓝图编辑窗口*& 编辑器 = 蓝图编辑_单例();
    // One editor per process, kept until it exits: closing the window keeps the graph.
    if (!编辑器) 编辑器 = new 蓝图编辑窗口();
    // Set before any early return, so reopening an open window also takes a new counter.
    编辑器->设置模态计数(计数);
    // An open window is restored if minimised and brought forward; true either way.
    if (编辑器->窗口 && IsWindow(编辑器->窗口)) {
        if (IsIconic(编辑器->窗口)) ShowWindow(编辑器->窗口, SW_RESTORE);
        SetForegroundWindow(编辑器->窗口);
        return true;
    }
    // A null instance falls back to the executable's own module.
    return 编辑器->创建窗口(实例 ? 实例 : GetModuleHandleW(nullptr), 所有者);
}

bool 蓝图编辑窗口::创建窗口(HINSTANCE 实例句, HWND 所有者窗口) {
    实例 = 实例句;
    所有者 = 所有者窗口;
    // Only the class or the main window failing returns false; a missing font or control stays
    // null and every later use checks for it.
    if (!蓝图编辑_注册类(实例)) return false;
    // Toolbar and status bar classes come from the common controls library, initialised before
    // either is made.
    INITCOMMONCONTROLSEX 控件类 = {sizeof 控件类, ICC_BAR_CLASSES};
    InitCommonControlsEx(&控件类);
    HWND 新窗口 = CreateWindowExW(0, 蓝图编辑_类名, L"ZQ蓝图节点连线编辑器 - D5", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 1280, 800, 所有者, nullptr, 实例, this);
    if (!新窗口) {
        窗口 = nullptr;
        return false;
    }
    窗口 = 新窗口;
    字体 = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FF_MODERN, L"微软雅黑");

    工具栏 = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST, 0, 0, 0,
                             0, 窗口, nullptr, 实例, nullptr);
    if (工具栏) {
        SendMessageW(工具栏, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(工具栏, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
        static const wchar_t* const 按钮文本[4] = {L"执行", L"生成源码", L"保存", L"加载"};
        TBBUTTON 按钮[4] = {};
        for (int i = 0; i < 4; ++i) {
            按钮[i].iBitmap = I_IMAGENONE;
            // Buttons send 4001 to 4004 as WM_COMMAND, which reaches 执行命令 like a menu choice.
            按钮[i].idCommand = 4001 + i;
            按钮[i].fsState = TBSTATE_ENABLED;
            按钮[i].fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
            // The text goes in as a string pointer, not a string-pool index.
            按钮[i].iString = INT_PTR(按钮文本[i]);
        }
        SendMessageW(工具栏, TB_ADDBUTTONS, 4, LPARAM(按钮));
        SendMessageW(工具栏, TB_AUTOSIZE, 0, 0);
    }

    状态栏 = CreateWindowExW(0, STATUSCLASSNAMEW, L"就绪", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, 窗口,
                             nullptr, 实例, nullptr);
    if (状态栏) {
        // The first part ends at 300 pixels; -1 stretches the second to the right edge.
        const int 分界[2] = {300, -1};
        SendMessageW(状态栏, SB_SETPARTS, 2, LPARAM(分界));
    }
    // Filled at once from the model, so a reopened window shows the graph kept from before.
    刷新状态栏();

    属性面板 = CreateWindowExW(0, L"STATIC", L"属性面板", WS_CHILD | WS_VISIBLE, 0, 40, 蓝图编辑_面板宽, 600, 窗口, nullptr,
                               实例, nullptr);
    if (属性面板 && 字体) SendMessageW(属性面板, WM_SETFONT, WPARAM(字体), FALSE);
    刷新属性面板();

    ShowWindow(窗口, SW_SHOW);
    UpdateWindow(窗口);
    return true;
}

void 蓝图编辑窗口::刷新属性面板() {
    if (属性面板) SetWindowTextW(属性面板, utf8转宽字符串(编辑器.属性面板文本()).c_str());
}

void 蓝图编辑窗口::刷新状态栏() {
    if (!状态栏) return;
    const auto 文本 = 编辑器.状态栏文本();
    // Each wide string lives through its SendMessageW, which returns only after the status bar has
    // taken the text.
    for (int i = 0; i < 2; ++i) SendMessageW(状态栏, SB_SETTEXTW, i, LPARAM(utf8转宽字符串(文本[i]).c_str()));
}

void 蓝图编辑窗口::绘制(HDC 设备) const {
    RECT 客户区 = {};
    if (!窗口 || !GetClientRect(窗口, &客户区)) return;
    // The client rectangle starts at 0, 0, so its right and bottom are the width and height.
    播放图元列表(设备, 客户区.right, 客户区.bottom, 编辑器.绘制(客户区.right, 客户区.bottom), 字体);
}

void 蓝图编辑窗口::显示右键菜单(int32_t x, int32_t y) {
    HMENU 菜单 = 蓝图编辑_菜单(编辑器.右键菜单项());
    if (!菜单) return;
    // The press is in client coordinates; the menu needs screen ones.
    POINT 点 = {x, y};
    ClientToScreen(窗口, &点);
    {
        // The menu runs a message loop of its own until it closes.
        模态计数::区间 区(模态计数_);
        // Without TPM_RETURNCMD the choice arrives as WM_COMMAND, like any other command.
        TrackPopupMenu(菜单, TPM_LEFTBUTTON, 点.x, 点.y, 0, 窗口, nullptr);
    }
    DestroyMenu(菜单);
}

void 蓝图编辑窗口::做(const 编辑器反应& 反应) {
    // Capture is applied before release, and repainting skips erasing because the primitive list
    // fills its own background.
    if (反应.捕获鼠标) SetCapture(窗口);
    if (反应.释放鼠标) ReleaseCapture();
    if (反应.刷新面板) 刷新属性面板();
    if (反应.刷新状态栏) 刷新状态栏();
    if (反应.重绘) InvalidateRect(窗口, nullptr, FALSE);
}

LRESULT 蓝图编辑窗口::窗口过程(UINT 消息, WPARAM w, LPARAM l) {
    // Decoded for every message but used only by mouse messages; GET_X_LPARAM keeps the sign for
    // points left of or above the area while captured.
    const int32_t x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
    switch (消息) {
        case WM_SIZE: {
            if (工具栏) SendMessageW(工具栏, TB_AUTOSIZE, 0, 0);
            if (状态栏) SendMessageW(状态栏, WM_SIZE, 0, 0);
            const int 宽 = LOWORD(l), 高 = HIWORD(l);
            // The panel hugs the right edge 40 below the top, 64 shorter than the client area.
            if (属性面板) MoveWindow(属性面板, 宽 - 蓝图编辑_面板宽, 40, 蓝图编辑_面板宽, 高 - 64, TRUE);
            InvalidateRect(窗口, nullptr, FALSE);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT 绘 = {};
            HDC 设备 = BeginPaint(窗口, &绘);
            if (设备) 绘制(设备);
            EndPaint(窗口, &绘);
            return 0;
        }
        case WM_PRINTCLIENT:  // PrintWindow: the same picture into the given context
            绘制(reinterpret_cast<HDC>(w));
            return 0;
        case WM_CLOSE:
            DestroyWindow(窗口);
            return 0;
        case WM_DESTROY:
            // Handles are cleared and any link, drag or pan dropped; the object and its graph stay
            // for the next open.
            if (字体) DeleteObject(字体);
            字体 = nullptr;
            工具栏 = 状态栏 = 属性面板 = nullptr;
            窗口 = nullptr;
            编辑器.中止拖动();
            return 0;
        case WM_COMMAND:
            // Menu and toolbar choices alike: the low word is the command id.
            做(编辑器.执行命令(LOWORD(w)));
            return 0;
        case WM_LBUTTONDOWN:
            做(编辑器.左键按下(x, y));
            return 0;
        case WM_MOUSEMOVE:
            做(编辑器.鼠标移动(x, y));
            return 0;
        case WM_LBUTTONUP:
            做(编辑器.左键松开(x, y));
            return 0;
        case WM_RBUTTONDOWN:
            // The choice comes back later as WM_COMMAND.
            显示右键菜单(x, y);
            return 0;
        case WM_MOUSEWHEEL:
            // Only the delta's sign matters to the model; the pointer position is not passed.
            做(编辑器.滚轮(GET_WHEEL_DELTA_WPARAM(w)));
            return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
