// The windows of the debug views, the project log panel and the memory monitor: each a thin
// shell over the texts and state of the portable half.
#include "ide/shell/ZQIDE.h"
#include "ide/base/工具面板.h"
#include <windows.h>

namespace {

// Each of the three class procedures forwards every message of its panel to the ZQIDE procedure
// for that panel, which finds the IDE through 主窗口实例 rather than through the window.
LRESULT CALLBACK 调试面板_调用栈类过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return ZQIDE::调用栈面板过程(窗口, 消息, w, l);
}
LRESULT CALLBACK 调试面板_日志类过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return ZQIDE::全局日志面板过程(窗口, 消息, w, l);
}
LRESULT CALLBACK 调试面板_内存类过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return ZQIDE::内存监控面板过程(窗口, 消息, w, l);
}

// Makes a visible child whose control id travels in the menu-handle slot, with its text converted
// from UTF-8; the font is set, with a redraw, only when both the child and a font exist, and a
// failed creation returns null for the caller to store.
HWND 调试面板_子窗口(HWND 父, const wchar_t* 类, const std::string& 文本, DWORD 样式, DWORD 扩展, int x, int y, int 宽,
                     int 高, int 标识, HFONT 字体) {
    HWND 子 = CreateWindowExW(扩展, 类, utf8转宽字符串(文本).c_str(), WS_CHILD | WS_VISIBLE | 样式, x, y, 宽, 高, 父,
                              HMENU(INT_PTR(标识)), GetModuleHandleW(nullptr), nullptr);
    if (子 && 字体) SendMessageW(子, WM_SETFONT, WPARAM(字体), TRUE);
    return 子;
}

// Replaces the list's items: it clears the list first, then adds each string in order, so an empty
// vector leaves an empty list.
void 调试面板_填列表(HWND 列表, const std::vector<std::string>& 项) {
    SendMessageW(列表, LB_RESETCONTENT, 0, 0);
    for (const std::string& s : 项) SendMessageW(列表, LB_ADDSTRING, 0, LPARAM(utf8转宽字符串(s).c_str()));
}

// Read-only multi-line boxes that scroll vertically, used for both text boxes of the call stack
// panel.
constexpr DWORD 调试面板_文本框样式 = WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

}  // namespace

// ---- Five-element stacks ----------------------------------------------------------------------

void ZQIDE::打开五行栈调试面板() {
    // The panel is a plain STATIC window with no procedure of this file, so its close box is
    // handled by the control itself and the handles below can outlive the window.
    HWND 面板 = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"五行板块栈/阴阳层级栈调试面板",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 480, 560, 主窗口句柄.主窗口, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    工具面板句柄.五行栈面板 = 面板;
    if (面板) {
        const DWORD 列表样式 = WS_VSCROLL | LBS_NOTIFY;
        工具面板句柄.五行板块栈列表框 = 调试面板_子窗口(面板, L"LISTBOX", "", 列表样式, WS_EX_CLIENTEDGE, 10, 40, 220, 480, 2031, 主窗口句柄.界面字体);
        工具面板句柄.阴阳层级栈列表框 = 调试面板_子窗口(面板, L"LISTBOX", "", 列表样式, WS_EX_CLIENTEDGE, 240, 40, 220, 480, 2032, 主窗口句柄.界面字体);
        调试面板_子窗口(面板, L"STATIC", "五行板块栈", SS_CENTER, 0, 10, 10, 220, 24, 0, 主窗口句柄.界面字体);
        调试面板_子窗口(面板, L"STATIC", "阴阳层级栈", SS_CENTER, 0, 240, 10, 220, 24, 0, 主窗口句柄.界面字体);
    }
    // The open flag is set even when the window could not be made; the refresh below then stops at
    // its null-handle check.
    调试状态.五行栈面板已打开 = true;
    刷新五行栈调试面板();
    刷新状态栏("已打开五行栈调试面板");
}

void ZQIDE::关闭五行栈调试面板() {
    // A panel closed by its close box is already gone: only the handles are forgotten.
    if (工具面板句柄.五行栈面板 && IsWindow(工具面板句柄.五行栈面板)) DestroyWindow(工具面板句柄.五行栈面板);
    工具面板句柄.五行栈面板 = 工具面板句柄.五行板块栈列表框 = 工具面板句柄.阴阳层级栈列表框 = nullptr;
    调试状态.五行栈面板已打开 = false;
}

void ZQIDE::刷新五行栈调试面板() {
    // Both guards are needed: the flag and the handles, then IsWindow, because a panel closed by
    // its close box leaves stale handles behind.
    if (!调试状态.五行栈面板已打开 || !工具面板句柄.五行板块栈列表框 || !工具面板句柄.阴阳层级栈列表框) return;
    if (!IsWindow(工具面板句柄.五行板块栈列表框) || !IsWindow(工具面板句柄.阴阳层级栈列表框)) return;
    调试面板_填列表(工具面板句柄.五行板块栈列表框, 五行栈列表项(调试状态.五行板块栈));
    调试面板_填列表(工具面板句柄.阴阳层级栈列表框, 五行栈列表项(调试状态.阴阳层级栈));
}

// ---- Call stack ---------------------------------------------------------------------------------

void ZQIDE::打开调用栈面板() {
    // An open panel is only focused and its call stack refreshed; the variable categories are not
    // refreshed on this path.
    if (工具面板句柄.调用栈面板 && IsWindow(工具面板句柄.调用栈面板)) {
        SetFocus(工具面板句柄.调用栈面板);
        刷新调用栈();
        return;
    }
    HINSTANCE 实例 = GetModuleHandleW(nullptr);
    WNDCLASSEXW 类 = {};
    类.cbSize = sizeof 类;
    类.lpfnWndProc = &调试面板_调用栈类过程;
    类.hInstance = 实例;
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = HBRUSH(INT_PTR(COLOR_BTNFACE + 1));
    类.lpszClassName = L"ZQ调用栈面板类";
    // Registration runs on every open; once the class name exists, a later registration fails, the
    // failure is ignored and the class from the first registration stays in use.
    RegisterClassExW(&类);
    HWND 面板 = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, L"ZQ调用栈面板类", L"跨模块调用栈面板",
                                WS_POPUPWINDOW | WS_CAPTION, 450, 150, 700, 540, 主窗口句柄.主窗口, nullptr, 实例, nullptr);
    // On failure no handle is stored, so the next open tries again from the start.
    if (!面板) return;
    工具面板句柄.调用栈面板 = 面板;
    调试面板_子窗口(面板, L"STATIC", "=== 跨模块函数调用栈(命中断点时自动展示) ===", SS_CENTER, 0, 20, 10, 660, 25, 0, nullptr);
    工具面板句柄.调用栈文本框 = 调试面板_子窗口(面板, L"EDIT", "", 调试面板_文本框样式, WS_EX_CLIENTEDGE, 20, 40, 660, 240, 2020, 主窗口句柄.编辑器字体);
    调试面板_子窗口(面板, L"STATIC", "=== 变量分类(模块私有/项目全局/函数局部) ===", SS_CENTER, 0, 20, 290, 660, 25, 0, nullptr);
    // This box's handle is not kept; 刷新变量分类 finds it again by its id 2009 through GetDlgItem.
    调试面板_子窗口(面板, L"EDIT", "", 调试面板_文本框样式, WS_EX_CLIENTEDGE, 20, 320, 660, 180, 2009, 主窗口句柄.编辑器字体);
    调试面板_子窗口(面板, L"BUTTON", "关闭面板", BS_PUSHBUTTON, 0, 580, 510, 100, 25, 1004, nullptr);
    ShowWindow(面板, SW_SHOW);
    UpdateWindow(面板);
    刷新调用栈();
    刷新变量分类();
}

void ZQIDE::刷新调用栈() {
    // Only the call stack box's handle is checked, not whether the panel window still exists.
    if (工具面板句柄.调用栈文本框) 置控件文本(工具面板句柄.调用栈文本框, 调用栈文本(调试状态.调用栈帧列表));
}

void ZQIDE::刷新变量分类() {
    if (!工具面板句柄.调用栈面板) return;
    if (HWND 框 = GetDlgItem(工具面板句柄.调用栈面板, 2009)) 置控件文本(框, 变量分类文本(调试状态.分类变量列表));
}

消息结果 ZQIDE::调用栈面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    // The close button (1004) and WM_CLOSE both destroy the stored panel and forget both handles;
    // returning 0 keeps DefWindowProcW from handling WM_CLOSE a second time, and with no IDE
    // instance the message is simply swallowed.
    if ((消息 == WM_COMMAND && LOWORD(w) == 1004) || 消息 == WM_CLOSE) {
        ZQIDE* 界面 = 主窗口实例;
        if (!界面) return 0;
        if (界面->工具面板句柄.调用栈面板) DestroyWindow(界面->工具面板句柄.调用栈面板);
        界面->工具面板句柄.调用栈面板 = nullptr;
        界面->工具面板句柄.调用栈文本框 = nullptr;
        return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}

// ---- Project log --------------------------------------------------------------------------------

void ZQIDE::打开全局日志面板() {
    // 工具面板 pairs the panel's two handles so that 工具面板已打开 can decide whether a panel is up.
    工具面板 面板{工具面板句柄.日志面板, 工具面板句柄.日志面板文本框};
    if (!工具面板已打开(面板)) {
        工具面板规格 规格;
        规格.类名 = "ZQ全局日志面板类";
        规格.标题 = "工程分类全局日志面板";
        规格.位置 = {200, 100, 900, 600};
        规格.文本框 = {20, 50, 860, 490};
        规格.文本框标识 = 2022;
        规格.关闭按钮 = {780, 550, 100, 30};
        规格.关闭按钮文本 = "关闭面板";
        规格.过程 = reinterpret_cast<窗口过程指针>(&调试面板_日志类过程);
        规格.字体 = 主窗口句柄.编辑器字体;
        规格.对话框边框 = true;
        // The buttons' ids are handled by 日志面板命令 through this panel's procedure; the two STATIC
        // captions carry id 0.
        规格.子控件 = {{"BUTTON", "编译日志", 2123, {20, 10, 120, 30}, BS_PUSHBUTTON},
                       {"BUTTON", "运行日志", 2124, {150, 10, 120, 30}, BS_PUSHBUTTON},
                       {"STATIC", "模块过滤:", 0, {290, 15, 70, 20}, 0},
                       {"BUTTON", "全部", 1215, {360, 10, 50, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "金", 1216, {415, 10, 40, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "木", 1217, {460, 10, 40, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "水", 1218, {505, 10, 40, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "火", 1219, {550, 10, 40, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "土", 1220, {595, 10, 40, 25}, BS_PUSHBUTTON},
                       {"STATIC", "等级:", 0, {645, 15, 40, 20}, 0},
                       {"BUTTON", "信息", 1221, {685, 10, 50, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "警告", 1222, {740, 10, 50, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "错误", 1223, {795, 10, 50, 25}, BS_PUSHBUTTON},
                       {"BUTTON", "清空日志", 1214, {20, 550, 100, 30}, BS_PUSHBUTTON}};
        // A failed open returns before the refresh and leaves the stored handles unchanged.
        if (!打开工具面板(面板, 规格, 主窗口句柄.主窗口)) return;
        工具面板句柄.日志面板 = 面板.窗口;
        工具面板句柄.日志面板文本框 = 面板.文本框;
        ShowWindow(工具面板句柄.日志面板, SW_SHOW);
        UpdateWindow(工具面板句柄.日志面板);
    } else {
        // With an empty spec the open panel is only brought forward; the log text is then
        // refreshed on either path.
        打开工具面板(面板, {}, 主窗口句柄.主窗口);
    }
    刷新全局日志面板();
}

void ZQIDE::关闭全局日志面板() {
    if (工具面板句柄.日志面板 && IsWindow(工具面板句柄.日志面板)) DestroyWindow(工具面板句柄.日志面板);
    工具面板句柄.日志面板 = nullptr;
    工具面板句柄.日志面板文本框 = nullptr;
}

消息结果 ZQIDE::全局日志面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    if (消息 == WM_CLOSE && 界面) {
        界面->关闭全局日志面板();
        return 0;
    }
    // Commands that 日志面板命令 does not take (it returns false) fall through to DefWindowProcW.
    if (消息 == WM_COMMAND && 界面 && 界面->日志面板命令(LOWORD(w))) return 0;
    return DefWindowProcW(窗口, 消息, w, l);
}

// ---- Memory monitor -------------------------------------------------------------------------------

void ZQIDE::打开内存监控面板() {
    工具面板 面板{工具面板句柄.内存监控面板, 工具面板句柄.内存文本框};
    // An open panel is only focused: the monitor's running state and its timer are left untouched.
    if (工具面板已打开(面板)) {
        打开工具面板(面板, {}, 主窗口句柄.主窗口);  // focused only; the text stays
        return;
    }
    工具面板规格 规格;
    规格.类名 = "ZQ内存监控面板类";
    规格.标题 = "工程内存占用监控面板";
    规格.位置 = {250, 150, 700, 500};
    规格.文本框 = {20, 40, 660, 120};
    规格.文本框标识 = 2026;
    规格.关闭按钮 = {580, 435, 100, 30};
    规格.关闭按钮文本 = "关闭面板";
    规格.过程 = reinterpret_cast<窗口过程指针>(&调试面板_内存类过程);
    规格.字体 = 主窗口句柄.编辑器字体;
    规格.对话框边框 = true;
    规格.子控件 = {{"STATIC", "=== 内存占用实时监控(30分钟阈值50MB) ===", 0, {20, 10, 660, 25}, SS_CENTER},
                   {"STATIC", "", 2025, {20, 170, 660, 250}, SS_GRAYFRAME},
                   {"BUTTON", "导出快照", 1225, {20, 435, 110, 30}, BS_PUSHBUTTON},
                   {"BUTTON", "重置基线", 1226, {140, 435, 110, 30}, BS_PUSHBUTTON}};
    if (!打开工具面板(面板, 规格, 主窗口句柄.主窗口)) return;
    工具面板句柄.内存监控面板 = 面板.窗口;
    工具面板句柄.内存文本框 = 面板.文本框;
    // The curve frame is the grey-framed STATIC with id 2025, found by id; its client edge is
    // added after creation because the spec carries only a style.
    工具面板句柄.内存曲线框 = GetDlgItem(工具面板句柄.内存监控面板, 2025);
    if (工具面板句柄.内存曲线框)
        SetWindowLongPtrW(工具面板句柄.内存曲线框, GWL_EXSTYLE, GetWindowLongPtrW(工具面板句柄.内存曲线框, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    // The monitor starts only when it is not already running: the baseline is reset, then timer 1
    // fires on the panel every 5,000 ms and each WM_TIMER calls 内存监控定时.
    if (!内存监控状态.监控运行中) {
        重置内存基线();
        内存监控状态.采样定时器 = SetTimer(工具面板句柄.内存监控面板, 1, 5000, nullptr);
        内存监控状态.监控运行中 = true;
    }
    ShowWindow(工具面板句柄.内存监控面板, SW_SHOW);
    UpdateWindow(工具面板句柄.内存监控面板);
    刷新内存监控文本();
}

void ZQIDE::关闭内存监控面板() {
    // The timer is killed only when both a timer and a panel exist; the running flag below is
    // cleared even when no panel was open.
    if (内存监控状态.采样定时器 && 工具面板句柄.内存监控面板) {
        KillTimer(工具面板句柄.内存监控面板, 1);
        内存监控状态.采样定时器 = 0;
    }
    if (工具面板句柄.内存监控面板) {
        if (IsWindow(工具面板句柄.内存监控面板)) DestroyWindow(工具面板句柄.内存监控面板);
        工具面板句柄.内存监控面板 = 工具面板句柄.内存文本框 = 工具面板句柄.内存曲线框 = nullptr;
    }
    内存监控状态.监控运行中 = false;
}

void ZQIDE::重绘内存监控面板() {
    // The whole client area is invalidated with erasing, so the next WM_PAINT redraws the curve
    // through 绘制内存曲线.
    if (工具面板句柄.内存监控面板 && IsWindow(工具面板句柄.内存监控面板)) InvalidateRect(工具面板句柄.内存监控面板, nullptr, TRUE);
}

void ZQIDE::绘制内存曲线(设备句柄 设备) {
    if (!工具面板句柄.内存曲线框 || !工具面板句柄.内存监控面板) return;
    RECT 区 = {};
    GetClientRect(工具面板句柄.内存曲线框, &区);
    // The painting uses the panel's DC, so the frame's client rectangle is mapped into panel
    // coordinates: its origin (0, 0) moves to the frame's inner corner just past (20, 170).
    MapWindowPoints(工具面板句柄.内存曲线框, 工具面板句柄.内存监控面板, reinterpret_cast<POINT*>(&区), 2);
    const 内存曲线几何 几何 = 计算内存曲线(区.left, 区.top, 区.right, 区.bottom, 内存监控状态.内存采样列表, 内存监控状态.内存基线);
    // FillRect does not select the brush, so it can be deleted at once; the grid pen stays
    // selected, and the old pen is kept so it can be put back before the grid pen is deleted.
    HBRUSH 底 = CreateSolidBrush(RGB(30, 30, 30));
    FillRect(设备, &区, 底);
    DeleteObject(底);
    HPEN 网格 = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    HGDIOBJ 旧笔 = SelectObject(设备, 网格);
    for (int32_t x : 几何.竖线x) {
        MoveToEx(设备, x, 区.top, nullptr);
        LineTo(设备, x, 区.bottom);
    }
    for (int32_t y : 几何.横线y) {
        MoveToEx(设备, 区.left, y, nullptr);
        LineTo(设备, 区.right, y);
    }
    SetTextColor(设备, RGB(200, 200, 200));
    SetBkMode(设备, TRANSPARENT);
    if (几何.等待采样) {
        std::wstring 等待 = utf8转宽字符串("等待采样数据...(至少2个采样点)");
        DrawTextW(设备, 等待.c_str(), -1, &区, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        HPEN 曲线 = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
        SelectObject(设备, 曲线);
        // This branch reads 点[0], relying on 计算内存曲线 giving points whenever 等待采样 is false.
        MoveToEx(设备, 几何.点[0].first, 几何.点[0].second, nullptr);
        for (size_t i = 1; i < 几何.点.size(); ++i) LineTo(设备, 几何.点[i].first, 几何.点[i].second);
        // The grid pen is selected again before the curve pen is deleted, because a pen cannot be
        // deleted while a DC still holds it.
        SelectObject(设备, 网格);
        DeleteObject(曲线);
        if (几何.有基线) {
            HPEN 基线笔 = CreatePen(PS_DOT, 1, RGB(255, 100, 100));
            SelectObject(设备, 基线笔);
            MoveToEx(设备, 区.left, 几何.基线y, nullptr);
            LineTo(设备, 区.right, 几何.基线y);
            SelectObject(设备, 网格);
            DeleteObject(基线笔);
        }
        // The label goes in a strip 20 pixels high, inset 5 pixels from the area's top-left
        // corner.
        RECT 标注区 = {区.left + 5, 区.top + 5, 区.right, 区.top + 25};
        std::wstring 标注 = utf8转宽字符串(几何.标注);
        DrawTextW(设备, 标注.c_str(), -1, &标注区, DT_LEFT | DT_SINGLELINE);
    }
    SelectObject(设备, 旧笔);
    DeleteObject(网格);
}

消息结果 ZQIDE::内存监控面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    switch (消息) {
    case WM_COMMAND:
        if (!界面) break;
        switch (LOWORD(w)) {
        // Only ids 1004 (close), 1225 (export a snapshot) and 1226 (reset the baseline) are
        // handled; any other command goes on to DefWindowProcW.
        case 1004: 界面->关闭内存监控面板(); return 0;
        case 1225: 界面->导出内存快照(); return 0;
        case 1226: 界面->重置内存基线(); return 0;
        default: break;
        }
        break;
    case WM_CLOSE:
        if (界面) 界面->关闭内存监控面板();
        return 0;
    case WM_PAINT: {
        // BeginPaint and EndPaint are paired even without an IDE instance, so the update region is
        // validated and WM_PAINT is not sent again and again.
        PAINTSTRUCT 绘 = {};
        HDC 设备 = BeginPaint(窗口, &绘);
        if (界面) 界面->绘制内存曲线(设备);
        EndPaint(窗口, &绘);
        return 0;
    }
    case WM_TIMER:
        // The panel has only timer 1, so the timer id is not checked before sampling.
        if (界面) 界面->内存监控定时();
        return 0;
    default: break;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
