// The editor's and the gutter's window procedures and the gutter's painting through its back
// buffer. The rules they apply are ide/editor's; lines are paragraphs, so a wrapped line keeps
// one number and one breakpoint. The editor's procedure tells the controls' copy of its text about
// each message, takes up the selection changes the control reported during it (the status line)
// and colours text scrolled into view; the gutter reads its lines from the ledger, not from the
// whole text.
#include "ide/shell/ZQIDE.h"
#include "ide/editor/编辑规则.h"
#include "ide/editor/行号栏.h"
#include "ide/shell/界面控件_win32.h"
#include <windows.h>
#include <richedit.h>
#include <imm.h>

namespace {

// The editor's timer that colours what scrolled into view.
constexpr UINT_PTR 编辑器_着色定时器 = 0x5A51;

// The client y of a character (rich edit's form: the point comes back through wParam), read as a
// signed 16-bit number.
int32_t 编辑器_字符y(HWND 编辑器, int64_t 位置) {
    POINTL 点 = {};
    SendMessageW(编辑器, EM_POSFROMCHAR, WPARAM(&点), LPARAM(位置));
    return int32_t(int16_t(点.y));
}

// The first character the editor shows (the first visible display line's).
int64_t 编辑器_首可见字符(HWND 编辑器) {
    const LRESULT 首行 = SendMessageW(编辑器, EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT 位 = SendMessageW(编辑器, EM_LINEINDEX, WPARAM(首行), 0);
    return 位 < 0 ? 0 : int64_t(位);
}

// The client y of the tops of lines 首行, 首行 + 1, … (0-based) while they are not below 底 and
// the text has them. Each asked of the editor costs it a walk through its paragraphs, so while no
// line wraps (as many rows as lines) the rows are spaced evenly from the first two, and only the
// last one is asked to confirm it.
std::vector<int32_t> 编辑器_行顶(HWND 编辑器, const 着色账本& 账, int32_t 首行, int32_t 底) {
    std::vector<int32_t> 顶;
    const int32_t 行数 = 账.行数();
    if (首行 < 0 || 首行 >= 行数) return 顶;
    const int32_t y0 = 编辑器_字符y(编辑器, 账.行首(首行));
    if (SendMessageW(编辑器, EM_GETLINECOUNT, 0, 0) == 行数 && 首行 + 1 < 行数) {
        const int32_t 距 = 编辑器_字符y(编辑器, 账.行首(首行 + 1)) - y0;
        if (距 > 0) {
            for (int32_t 行 = 首行; 行 < 行数; ++行) {
                const int32_t y = y0 + (行 - 首行) * 距;
                if (y > 底) break;
                顶.push_back(y);
            }
            if (顶.empty() || 编辑器_字符y(编辑器, 账.行首(首行 + int32_t(顶.size()) - 1)) == 顶.back()) return 顶;
            顶.clear();
        }
    }
    for (int32_t 行 = 首行; 行 < 行数; ++行) {
        const int32_t y = 行 == 首行 ? y0 : 编辑器_字符y(编辑器, 账.行首(行));
        if (y > 底) break;
        顶.push_back(y);
    }
    return 顶;
}

}  // namespace

消息结果 ZQIDE::编辑器过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    if (界面 && (消息 == WM_KEYDOWN || 消息 == WM_SYSKEYDOWN)) {
        const bool 控制 = GetKeyState(VK_CONTROL) < 0;
        if (消息 == WM_KEYDOWN && 控制 && (w == 'Z' || w == 'Y')) {
            // An undo that changed the text may have brought back the file's own.
            if (界面->控件().编辑器撤销(w == 'Y' || GetKeyState(VK_SHIFT) < 0))
                界面->标签有未保存修改(界面->标签页状态.当前标签序号);
            界面->刷新行号栏();
            界面->刷新语法高亮();
            return 0;
        }
        // The command table's keys (sent here straight, past the message loop) go to the main window.
        if (当前按键命令(w)) return SendMessageW(界面->主窗口句柄.主窗口, 消息, w, l);
    }
    if (界面 && 消息 == WM_CHAR && w == L',') {
        CHARRANGE 选区 = {};
        SendMessageW(窗口, EM_EXGETSEL, 0, LPARAM(&选区));
        if (逗号在字符串内(界面->控件().取编辑器原文(), 选区.cpMin)) {
            SendMessageW(窗口, EM_REPLACESEL, TRUE, LPARAM(L"\uFF0C"));
            界面->标记已修改();
            return 0;
        }
    }
    if (界面 && 消息 == WM_TIMER && w == 编辑器_着色定时器) {
        KillTimer(窗口, 编辑器_着色定时器);
        if (窗口 == 界面->主窗口句柄.编辑器) 界面->着色可见区();
        return 0;
    }
    const WNDPROC 原 = 界面 ? reinterpret_cast<WNDPROC>(界面->主窗口句柄.编辑器原过程) : nullptr;
    if (界面) {
        编辑器消息前(界面->控件(), 窗口, 消息, w);
        ++界面->主窗口句柄.编辑器消息深度;
    }
    const LRESULT 结果 = 原 ? CallWindowProcW(原, 窗口, 消息, w, l) : DefWindowProcW(窗口, 消息, w, l);
    if (界面) {
        --界面->主窗口句柄.编辑器消息深度;
        编辑器消息后(界面->控件(), 窗口);
        // The selection change the control reported during the message (a key's, a click's, a
        // command's), now that the text copy has followed the edit; before the follow-ups below,
        // which write their own status. A drag of the mouse (the control holds the capture) is
        // taken up once, when the button is released: each of its moves would read a long text
        // anew.
        if (界面->主窗口句柄.编辑器消息深度 == 0 && 界面->主窗口句柄.编辑器选区待报 && GetCapture() != 窗口) {
            界面->主窗口句柄.编辑器选区待报 = false;
            界面->编辑器选区已变();
        }
    }
    // The user's edits mark the tab modified (an IME's result string and an undo or redo that did
    // something included); the IDE's own formatting and loading do not.
    if (界面 && !(GetWindowLongPtrW(窗口, GWL_STYLE) & ES_READONLY)) {
        const bool 改 = (消息 == WM_CHAR && 字符改变文本(uint32_t(w))) ||
                        (消息 == WM_KEYDOWN && 按键改变文本(uint32_t(w), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0)) ||
                        消息 == WM_PASTE || 消息 == WM_CUT || 消息 == WM_CLEAR || 消息 == WM_IME_CHAR ||
                        (消息 == WM_IME_COMPOSITION && (l & GCS_RESULTSTR)) ||
                        ((消息 == WM_UNDO || 消息 == EM_UNDO || 消息 == EM_REDO) && 结果 != 0);
        if (改) 界面->标记已修改();
    }
    // A colouring pass's own selection and format messages cause no follow-up work, and neither
    // does a modifier key alone (it changes neither the text nor the caret; after a shortcut its
    // release would write the caret line over the status the command left).
    if (!界面 || 界面->编辑器状态.高亮进行中) return 结果;
    if ((消息 == WM_KEYDOWN || 消息 == WM_KEYUP) && (w == VK_SHIFT || w == VK_CONTROL || w == VK_MENU)) return 结果;
    switch (消息) {
    case EM_UNDO: case WM_UNDO: case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_LBUTTONUP: case WM_PASTE:
        界面->刷新行号栏();
        界面->刷新光标状态();
        // Colouring before the bracket highlight: a pass sets the lines it colours to their plain
        // colours first, which would take the highlight away again.
        if (消息 == WM_KEYUP || 消息 == WM_PASTE || 消息 == EM_UNDO || 消息 == WM_UNDO) 界面->限频刷新高亮();
        if (消息 == WM_KEYUP || 消息 == WM_LBUTTONUP) {
            界面->括号匹配();
            界面->刷新上下文提示();
        }
        break;
    case EM_SCROLL: case EM_LINESCROLL: case WM_VSCROLL: case WM_MOUSEWHEEL:
        界面->刷新行号栏();
        break;
    default: break;
    }
    // Text that scrolled into view is coloured once the scrolling rests: a timer of its own, so a
    // dragged scroll box does not colour every screen it passes.
    switch (消息) {
    case EM_SCROLL: case EM_LINESCROLL: case WM_VSCROLL: case WM_MOUSEWHEEL: case EM_SCROLLCARET: case EM_SETSEL:
    case EM_EXSETSEL: case WM_KEYDOWN: case WM_LBUTTONUP: case WM_SIZE:
        if (窗口 == 界面->主窗口句柄.编辑器) SetTimer(窗口, 编辑器_着色定时器, 30, nullptr);
        break;
    default: break;
    }
    return 结果;
}

// ---- The gutter ---------------------------------------------------------------------------------------

void ZQIDE::创建行号栏缓冲() {
    HWND 行号栏 = 主窗口句柄.行号栏;
    if (!行号栏 || !IsWindow(行号栏)) return;
    RECT 区 = {};
    GetClientRect(行号栏, &区);
    if (区.right <= 0 || 区.bottom <= 0) return;
    HDC 设备 = GetDC(行号栏);
    if (!设备) return;
    HDC 内存 = CreateCompatibleDC(设备);
    HBITMAP 位图 = 内存 ? CreateCompatibleBitmap(设备, 区.right, 区.bottom) : nullptr;
    ReleaseDC(行号栏, 设备);
    if (!位图) {
        if (内存) DeleteDC(内存);
        return;
    }
    auto& 缓冲 = 主窗口句柄.行号栏缓冲;
    缓冲.设备 = 内存;
    缓冲.位图 = 位图;
    缓冲.旧位图 = SelectObject(内存, 位图);
    缓冲.旧字体 = 主窗口句柄.行号字体 ? SelectObject(内存, 主窗口句柄.行号字体) : nullptr;
    缓冲.宽 = 区.right;
    缓冲.高 = 区.bottom;
    缓冲.就绪 = true;
}

void ZQIDE::释放行号栏缓冲() {
    auto& 缓冲 = 主窗口句柄.行号栏缓冲;
    if (缓冲.设备) {
        if (缓冲.旧字体) SelectObject(缓冲.设备, HGDIOBJ(缓冲.旧字体));
        if (缓冲.旧位图) SelectObject(缓冲.设备, HGDIOBJ(缓冲.旧位图));
    }
    if (缓冲.位图) DeleteObject(缓冲.位图);
    if (缓冲.设备) DeleteDC(缓冲.设备);
    缓冲 = {};
}

void ZQIDE::绘制行号栏() {
    const auto& 句柄 = 主窗口句柄;
    if (!句柄.行号栏 || !句柄.编辑器 || !IsWindow(句柄.行号栏) || !IsWindow(句柄.编辑器)) return;
    // Every digit of the last line number fits before anything is drawn.
    调整行号栏宽度();
    RECT 区 = {};
    GetClientRect(句柄.行号栏, &区);
    const auto& 缓冲 = 句柄.行号栏缓冲;
    if (!缓冲.就绪 || 缓冲.宽 != 区.right || 缓冲.高 != 区.bottom) {
        释放行号栏缓冲();
        创建行号栏缓冲();
    }
    if (!缓冲.就绪) return;
    HDC 内存 = 缓冲.设备;
    const int 宽 = 缓冲.宽, 高 = 缓冲.高;
    RECT 全 = {0, 0, 宽, 高};
    const 主题配色& 配色 = 主题配色表(外观状态.主题序号);
    HBRUSH 背景 = CreateSolidBrush(配色.行号栏.背景);
    FillRect(内存, &全, 背景);
    DeleteObject(背景);
    SetBkMode(内存, TRANSPARENT);
    SetTextColor(内存, 配色.行号栏.文字);

    const 着色账本& 账 = 同步编辑器账本();
    CHARRANGE 选区 = {};
    SendMessageW(句柄.编辑器, EM_EXGETSEL, 0, LPARAM(&选区));
    const int32_t 光标行 = 账.所在行(选区.cpMin) + 1;
    const int32_t 首行 = 账.所在行(编辑器_首可见字符(句柄.编辑器));
    TEXTMETRICW 度量 = {};
    GetTextMetricsW(内存, &度量);
    int 行高 = 度量.tmHeight + 度量.tmExternalLeading;
    if (行高 <= 0) 行高 = 22;
    const std::vector<int32_t> 行顶 = 编辑器_行顶(句柄.编辑器, 账, 首行, 高);
    for (size_t k = 0; k < 行顶.size(); ++k) {
        const int32_t i = 首行 + int32_t(k) + 1, y = 行顶[k];
        if (k > 0 && y - 行顶[k - 1] > 0) 行高 = y - 行顶[k - 1];
        const bool 光标处 = i == 光标行;
        const char* 标记 = 行号栏标记(光标处, 行有启用断点(标签页状态.当前文件路径, i));
        if (光标处) {
            RECT 带 = {0, y, 宽, y + 行高};
            HBRUSH 刷 = CreateSolidBrush(配色.光标行.背景);
            FillRect(内存, &带, 刷);
            DeleteObject(刷);
        }
        SetTextColor(内存, 光标处 ? 配色.光标行.文字 : 配色.行号栏.文字);
        const std::wstring 号 = std::to_wstring(i);
        RECT 字区 = {0, y, 宽 - 3, y + 行高};
        DrawTextW(内存, 号.c_str(), int(号.size()), &字区, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        if (*标记) {
            const std::wstring 标 = utf8转宽字符串(标记);
            TextOutW(内存, 2, y, 标.c_str(), int(标.size()));
        }
    }
    HDC 设备 = GetDC(句柄.行号栏);
    if (设备) {
        BitBlt(设备, 0, 0, 宽, 高, 内存, 0, 0, SRCCOPY);
        ReleaseDC(句柄.行号栏, 设备);
    }
}

消息结果 ZQIDE::行号栏过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    if (!界面) return DefWindowProcW(窗口, 消息, w, l);
    if (消息 == WM_PAINT) {
        PAINTSTRUCT 绘 = {};
        BeginPaint(窗口, &绘);
        界面->绘制行号栏();
        EndPaint(窗口, &绘);
        return 0;
    }
    if (消息 == WM_LBUTTONUP) {
        HWND 编辑器 = 界面->主窗口句柄.编辑器;
        if (!编辑器 || !IsWindow(编辑器)) return 0;
        const int32_t 点击y = int32_t(HIWORD(l));
        const 着色账本& 账 = 界面->同步编辑器账本();
        const int32_t 首行 = 账.所在行(编辑器_首可见字符(编辑器));
        const std::vector<int32_t> 行顶 = 编辑器_行顶(编辑器, 账, 首行, 点击y);
        if (const int32_t 行 = 行号栏点击行(行顶, 首行 + 1, 点击y)) {
            界面->切换断点(界面->标签页状态.当前文件路径, 行);
            界面->刷新行号栏();
        }
        return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
