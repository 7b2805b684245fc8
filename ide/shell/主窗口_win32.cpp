// The main window: its controls and their layout, the keys, the posted compile-log texts, the
// click on the tab band, closing.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"
#include "ide/shell/命令表.h"
#include "ide/shell/界面控件_win32.h"
#include "ide/shell/窗口布局.h"
#include "ide/shell/系统库_win32.h"
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

static_assert(sizeof(消息结果) == sizeof(LRESULT) && sizeof(消息参数W) == sizeof(WPARAM));

namespace {

HFONT 主窗_字体(const wchar_t* 字样, int 高, bool 等宽) {
    return CreateFontW(高, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, (等宽 ? FIXED_PITCH : DEFAULT_PITCH) | FF_MODERN, 字样);
}

HWND 主窗_子窗口(DWORD 扩展, const wchar_t* 类, const wchar_t* 文本, DWORD 样式, int x, int y, int 宽, int 高,
                 HWND 父, int 标识, HFONT 字体) {
    HWND 窗口 = CreateWindowExW(扩展, 类, 文本, 样式, x, y, 宽, 高, 父, HMENU(INT_PTR(标识)), GetModuleHandleW(nullptr),
                                nullptr);
    if (窗口 && 字体) SendMessageW(窗口, WM_SETFONT, WPARAM(字体), TRUE);
    return 窗口;
}

constexpr DWORD 日志样式 = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE;

// The AI panel is a static control: it hands its buttons' commands and its children's colour
// questions on to the main window.
LRESULT CALLBACK AI面板过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    auto* 原 = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(窗口, GWLP_USERDATA));
    if (消息 == WM_COMMAND || 消息 == WM_CTLCOLORSTATIC || 消息 == WM_CTLCOLOREDIT)
        return SendMessageW(GetParent(窗口), 消息, w, l);
    return 原 ? CallWindowProcW(原, 窗口, 消息, w, l) : DefWindowProcW(窗口, 消息, w, l);
}

// Lifts a control's text limit: a rich edit or edit control otherwise stops at 32,767 characters.
void 主窗_解除长度限制(HWND 窗口, bool 富文本) {
    if (!窗口) return;
    if (富文本) SendMessageW(窗口, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    else SendMessageW(窗口, EM_SETLIMITTEXT, 0, 0);
}

const char* const 默认程序 =
    "// ZQLumo V10.0.1\n"
    "// 作者: Lumo工具链\n"
    "\n"
    "函数 主() {\n"
    "    输出 \"你好,ZQLumo!\"\n"
    "    变量 结果 = 1 + 2 * 3\n"
    "    输出 \"计算结果: \"\n"
    "    输出 结果\n"
    "}\n";

constexpr int 编辑区标题标识 = 2010;

void 主窗_布局(ZQIDE& 界面, int W, int H) {
    const 主窗口布局 布 = 计算主窗口布局(W, H, 界面.调试状态.调试中, 界面.编辑器状态.行号栏宽);
    const 主窗口句柄& 句柄 = 界面.主窗口句柄;
    auto 放 = [](HWND 窗口, const 布局矩形& 区) {
        if (窗口) MoveWindow(窗口, 区.x, 区.y, 区.宽, 区.高, TRUE);
    };
    放(句柄.工具栏, 布.工具栏);
    放(句柄.标签栏, 布.标签栏);
    放(句柄.AI面板, 布.AI面板);
    放(句柄.文件树, 布.文件树);
    放(GetDlgItem(句柄.主窗口, 编辑区标题标识), 布.编辑区标题);
    放(句柄.行号栏, 布.行号栏);
    放(句柄.编辑器, 布.编辑器);
    放(句柄.编译日志标题, 布.编译日志标题);
    放(句柄.运行输出标题, 布.运行输出标题);
    放(句柄.报错日志标题, 布.报错日志标题);
    放(句柄.编译日志框, 布.编译日志框);
    放(句柄.运行输出框, 布.运行输出框);
    放(句柄.报错日志框, 布.报错日志框);
    if (句柄.调试侧栏) {
        if (界面.调试状态.调试中) {
            放(句柄.调试侧栏, 布.调试侧栏);
            ShowWindow(句柄.调试侧栏, SW_SHOW);
        } else {
            ShowWindow(句柄.调试侧栏, SW_HIDE);
        }
    }
    放(句柄.状态栏, 布.状态栏);
    if (句柄.隐藏输出框) ShowWindow(句柄.隐藏输出框, SW_HIDE);
    界面.刷新行号栏();
}

// Brushes of the theme's backgrounds, made once per colour and kept for the process (a few).
HBRUSH 主窗_画刷(COLORREF 颜色) {
    static std::vector<std::pair<COLORREF, HBRUSH>> 已有;
    for (const auto& [色, 刷] : 已有)
        if (色 == 颜色) return 刷;
    HBRUSH 刷 = CreateSolidBrush(颜色);
    已有.push_back({颜色, 刷});
    return 刷;
}

// The panels take the theme's panel colours; every other static (captions, tab bar, status bar,
// toolbar strip, the AI panel) the window's.
bool 主窗_是面板(const ZQIDE& 界面, HWND 窗口) {
    const 主窗口句柄& 句柄 = 界面.主窗口句柄;
    return 窗口 && (窗口 == 句柄.编译日志框 || 窗口 == 句柄.运行输出框 || 窗口 == 句柄.调试侧栏 ||
                    窗口 == 句柄.隐藏输出框 || 窗口 == 句柄.AI输出框);
}

// The tab bar's click log, in the IDE's folder; each call opens, appends and closes.
void 记录点击(ZQIDE& 界面, const std::string& 行) { 平台_追加写入(界面.IDE目录() + "标签栏点击调试.log", 行 + "\n"); }

}  // namespace

窗口句柄 ZQIDE::创建工具栏(窗口句柄 窗口) {
    HWND 条 = 主窗_子窗口(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 36, 窗口, 2004, nullptr);
    HFONT 字体 = 主窗_字体(L"微软雅黑", 16, false);
    struct 按钮 { const wchar_t* 文本; int 标识, x, 宽; };
    const 按钮 表[] = {{L"保存", 命令号值(命令号::工具栏保存), 5, 60},
                       {L"运行", 命令号值(命令号::工具栏运行), 70, 60},
                       {L"检查", 命令号值(命令号::工具栏检查), 135, 60},
                       {L"停止", 命令号值(命令号::工具栏停止), 200, 60},
                       {L"连线调试", 命令号值(命令号::工具栏连线调试), 265, 80},
                       {L"格式化", 命令号值(命令号::工具栏格式化), 350, 70}};
    for (const 按钮& 项 : 表) {
        HWND 键 = 主窗_子窗口(0, L"BUTTON", 项.文本, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, 项.x, 4, 项.宽, 28,
                              窗口, 项.标识, 字体);
        if (键) InvalidateRect(键, nullptr, TRUE);
    }
    if (条) InvalidateRect(条, nullptr, TRUE);
    RECT 区 = {0, 0, 1280, 36};
    InvalidateRect(窗口, &区, TRUE);
    return 条;
}

窗口句柄 ZQIDE::创建状态栏(窗口句柄 窗口) {
    return 主窗_子窗口(0, L"STATIC", utf8转宽字符串(启动状态文本()).c_str(), WS_CHILD | WS_VISIBLE, 0, 760, 1280, 22, 窗口,
                       1801, 主窗口句柄.状态栏字体);
}

int ZQIDE::设置子窗口字体(窗口句柄 子窗口, 消息参数L 字体) {
    SendMessageW(子窗口, WM_SETFONT, WPARAM(字体), TRUE);
    return TRUE;
}

void ZQIDE::创建子控件(窗口句柄 窗口) {
    auto& 句柄 = 主窗口句柄;
    句柄.编辑器字体 = 主窗_字体(L"Consolas", 22, true);
    句柄.行号字体 = 主窗_字体(L"Consolas", 22, true);
    句柄.界面字体 = 主窗_字体(L"微软雅黑", 18, false);
    句柄.状态栏字体 = 主窗_字体(L"微软雅黑", 16, false);
    句柄.日志字体 = 主窗_字体(L"Consolas", 20, true);

    句柄.工具栏 = 创建工具栏(窗口);
    句柄.标签栏 = 主窗_子窗口(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 36, 1000, 26, 窗口, 2004, 句柄.界面字体);
    if (句柄.标签栏)
        句柄.标签栏原过程 = reinterpret_cast<窗口过程指针>(
            SetWindowLongPtrW(句柄.标签栏, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::标签栏过程))));
    句柄.文件树 = 主窗_子窗口(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS | TVS_EDITLABELS, 0,
                            62, 200, 600, 窗口, 2005, 句柄.界面字体);
    句柄.行号栏 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"STATIC", L"1", WS_CHILD | WS_VISIBLE, 200, 62, 56, 400, 窗口, 2003, 句柄.行号字体);
    // The gutter paints itself through its back buffer; the static's own procedure is not kept.
    if (句柄.行号栏) SetWindowLongPtrW(句柄.行号栏, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::行号栏过程)));
    载入系统库(L"msftedit.dll");
    // Above the gutter and the editor (the layout moves it with them), not over the tab bar.
    主窗_子窗口(0, L"STATIC", L"代码编辑区", WS_CHILD | WS_VISIBLE, 340, 62, 940, 18, 窗口, 编辑区标题标识, 句柄.编辑器字体);
    句柄.编辑器 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"RICHEDIT50W", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL |
                                ES_AUTOVSCROLL | ES_MULTILINE,
                            256, 62, 1024, 400, 窗口, 2001, 句柄.编辑器字体);
    if (句柄.编辑器) {
        编辑器控件初设(句柄.编辑器);
        句柄.编辑器原过程 = reinterpret_cast<窗口过程指针>(
            SetWindowLongPtrW(句柄.编辑器, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::编辑器过程))));
    }
    句柄.编译日志标题 = 主窗_子窗口(0, L"STATIC", L"编译日志", WS_CHILD | WS_VISIBLE, 0, 482, 400, 18, 窗口, 2011, 句柄.编辑器字体);
    句柄.编译日志框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 0, 500, 400, 200, 窗口, 2006, 句柄.日志字体);
    句柄.运行输出标题 = 主窗_子窗口(0, L"STATIC", L"运行输出", WS_CHILD | WS_VISIBLE, 400, 482, 400, 18, 窗口, 2012, 句柄.编辑器字体);
    // A program's lines are not wrapped: an edit control wraps a long line in time that grows with
    // the square of its length (one line of 100,000 characters held the window for a minute).
    句柄.运行输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式 | WS_HSCROLL | ES_AUTOHSCROLL, 400, 500, 400, 200,
                                  窗口, 2007, 句柄.日志字体);
    句柄.报错日志标题 = 主窗_子窗口(0, L"STATIC", L"报错日志", WS_CHILD | WS_VISIBLE, 800, 482, 480, 18, 窗口, 2013, 句柄.编辑器字体);
    句柄.报错日志框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"RICHEDIT50W", L"", 日志样式, 800, 500, 480, 200, 窗口, 2008, 句柄.日志字体);
    句柄.调试侧栏 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式 & ~WS_VISIBLE, 0, 0, 200, 400, 窗口, 2009, 句柄.编辑器字体);
    句柄.隐藏输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 0, 428, 1000, 200, 窗口, 2002, 句柄.编辑器字体);
    if (句柄.隐藏输出框) ShowWindow(句柄.隐藏输出框, SW_HIDE);
    主窗_解除长度限制(句柄.编译日志框, false);
    主窗_解除长度限制(句柄.运行输出框, false);
    主窗_解除长度限制(句柄.报错日志框, true);
    主窗_解除长度限制(句柄.调试侧栏, false);
    主窗_解除长度限制(句柄.隐藏输出框, false);
    句柄.状态栏 = 创建状态栏(窗口);

    句柄.AI面板 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 62, 140, 600, 窗口, 2050, nullptr);
    if (句柄.AI面板) {
        SetWindowLongPtrW(句柄.AI面板, GWLP_USERDATA, GetWindowLongPtrW(句柄.AI面板, GWLP_WNDPROC));
        SetWindowLongPtrW(句柄.AI面板, GWLP_WNDPROC, LONG_PTR(&AI面板过程));
        主窗_子窗口(0, L"STATIC", L"AI智能编码辅助", WS_CHILD | WS_VISIBLE | SS_CENTER, 5, 5, 130, 18, 句柄.AI面板, 2027,
                    句柄.界面字体);
        const wchar_t* 按钮文本[4] = {L"AI代码生成", L"AI代码纠错", L"AI代码重构", L"AI代码解释"};
        const 命令号 按钮命令[4] = {命令号::AI代码生成, 命令号::AI代码纠错, 命令号::AI代码重构, 命令号::AI代码解释};
        for (int i = 0; i < 4; ++i)
            句柄.AI按钮[i] = 主窗_子窗口(0, L"BUTTON", 按钮文本[i], WS_CHILD | WS_VISIBLE, 5, 30 + 32 * i, 130, 28, 句柄.AI面板,
                                       命令号值(按钮命令[i]), 句柄.界面字体);
        句柄.AI输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 5, 160, 130, 435, 句柄.AI面板, 2055, 句柄.界面字体);
        主窗_解除长度限制(句柄.AI输出框, false);
        if (句柄.AI输出框) SetWindowTextW(句柄.AI输出框, L"AI工具箱就绪\r\n点击按钮开始使用");
    }

    新建标签页("新文件.zq");
    置编辑器文本(默认程序);
    // The program the IDE gives is nothing to save: only changes to it are.
    标签页状态.标签页列表.back().基准文本 = 取编辑器文本();
    刷新行号栏();
    创建行号栏缓冲();
    if (句柄.行号栏缓冲.就绪) 绘制行号栏();
    初始化自动化脚本系统();
    刷新界面模式菜单();
    // The theme chosen before the window existed (the constructor's) reaches the controls now.
    应用背景画刷();
}

消息结果 ZQIDE::主窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    switch (消息) {
    case WM_CREATE: {
        auto* 创建 = reinterpret_cast<CREATESTRUCTW*>(l);
        界面 = static_cast<ZQIDE*>(创建->lpCreateParams);
        主窗口实例 = 界面;
        界面->主窗口句柄.主窗口 = 窗口;
        界面->创建子控件(窗口);
        InvalidateRect(窗口, nullptr, TRUE);
        return 0;
    }
    case WM_SIZE:
        if (界面 && 界面->主窗口句柄.编辑器) 主窗_布局(*界面, LOWORD(l), HIWORD(l));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT 绘 = {};
        HDC 设备 = BeginPaint(窗口, &绘);
        RECT 区 = {};
        GetClientRect(窗口, &区);
        HDC 内存 = CreateCompatibleDC(设备);
        HBITMAP 位图 = CreateCompatibleBitmap(设备, std::max<LONG>(区.right, 1), std::max<LONG>(区.bottom, 1));
        HGDIOBJ 旧 = SelectObject(内存, 位图);
        FillRect(内存, &区, 主窗_画刷(界面 ? 界面->外观状态.主题颜色[0] : 0xF0F0F0));
        BitBlt(设备, 0, 0, 区.right, 区.bottom, 内存, 0, 0, SRCCOPY);
        SelectObject(内存, 旧);
        DeleteObject(位图);
        DeleteDC(内存);
        EndPaint(窗口, &绘);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE:
        // The object decides: held while a box or nested loop is up, unsaved tabs asked about.
        if (!界面 || 界面->请求关闭()) DestroyWindow(窗口);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_COMMAND:
        if (界面) 界面->执行命令(w);
        return 0;
    case 编译日志消息:
        收下投递文本(界面 ? 界面->主窗口句柄.编译日志框 : nullptr, w);
        return 0;
    case 界面作业消息: {
        std::unique_ptr<std::function<void()>> 作业(reinterpret_cast<std::function<void()>*>(l));
        if (作业 && *作业) (*作业)();
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Keys sent straight to the window (the loop runs the command table's keys before they
        // get here): the same table, the first press only. F10 arrives as a system key and steps
        // over instead of opening the menu bar.
        if (!界面) break;
        if (const int32_t 命令 = 当前按键命令(w)) {
            if (!(l & (1 << 30))) 界面->执行命令(消息参数W(命令));
            return 0;
        }
        // Undo and redo are the editor's own keys, no command: here they reach it from the window.
        if (消息 == WM_KEYDOWN && !(l & (1 << 30)) && GetKeyState(VK_CONTROL) < 0 && (w == 'Y' || w == 'Z')) {
            if (界面->控件().编辑器撤销(w == 'Y' || GetKeyState(VK_SHIFT) < 0))
                界面->标签有未保存修改(界面->标签页状态.当前标签序号);
            界面->刷新行号栏();
            界面->刷新语法高亮();
            return 0;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        if (!界面) break;
        const 主题配色& 配 = 主题配色表(界面->外观状态.主题序号);
        const 配色对& 对 = 主窗_是面板(*界面, HWND(l)) ? 配.面板 : 配.窗口;
        SetTextColor(HDC(w), 对.文字);
        SetBkColor(HDC(w), 对.背景);
        return LRESULT(主窗_画刷(对.背景));
    }
    case WM_ACTIVATE:
        // A box or dialog owned by the main window takes the focus away: the control that had it
        // (the editor where the user was typing) gets it back when the window is active again.
        if (!界面) break;
        if (LOWORD(w) == WA_INACTIVE) {
            HWND 焦点 = GetFocus();
            if (焦点 && IsChild(窗口, 焦点)) 界面->主窗口句柄.失活前焦点 = 焦点;
        } else if (!HIWORD(w)) {
            HWND 回到 = 界面->主窗口句柄.失活前焦点;
            if (!回到 || !IsWindow(回到) || !IsChild(窗口, 回到) || !IsWindowVisible(回到)) 回到 = 界面->主窗口句柄.编辑器;
            if (回到) SetFocus(回到);
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* 通知 = reinterpret_cast<const NMHDR*>(l);
        // The editor's selection moved (typing, a click, a command, a colouring pass): during one
        // of its messages the change is taken up when that is over (编辑器过程).
        if (界面 && 通知 && 通知->hwndFrom == 界面->主窗口句柄.编辑器 && 通知->code == EN_SELCHANGE) {
            if (界面->主窗口句柄.编辑器消息深度 > 0) 界面->主窗口句柄.编辑器选区待报 = true;
            else 界面->编辑器选区已变();
            return 0;
        }
        // The tree takes its own right-button messages and reports the click: the item under the
        // cursor becomes the selection and gets its menu there.
        if (界面 && 通知 && 通知->hwndFrom == 界面->主窗口句柄.文件树 && 通知->code == NM_RCLICK) {
            const DWORD 点 = GetMessagePos();
            TVHITTESTINFO 命中 = {};
            命中.pt = {short(LOWORD(点)), short(HIWORD(点))};
            ScreenToClient(界面->主窗口句柄.文件树, &命中.pt);
            HTREEITEM 项 = TreeView_HitTest(界面->主窗口句柄.文件树, &命中);
            if (!项) 项 = TreeView_GetSelection(界面->主窗口句柄.文件树);
            if (项) 界面->文件树右键菜单(项, short(LOWORD(点)), short(HIWORD(点)));
            return 1;
        }
        break;
    }
    case WM_LBUTTONUP:
        if (界面) {
            const int x = short(LOWORD(l)), y = short(HIWORD(l));
            const bool 在标签带 = y > 35 && y < 62;
            std::string 行 = "WM_LBUTTONUP 点击X=" + std::to_string(x) + " 点击Y=" + std::to_string(y);
            if (在标签带) {
                行 += " [在标签栏区域内]";
                const int32_t 命中 = 界面->标签命中(x);
                行 += "  命中标签=" + std::to_string(命中) + " 标签数=" + std::to_string(界面->标签页状态.标签页列表.size());
                记录点击(*界面, 行);
                if (命中 >= 0) 界面->切换标签页(命中);
            } else {
                记录点击(*界面, 行);
            }
        }
        break;
    default: break;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}

消息结果 ZQIDE::标签栏过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    if (消息 == WM_LBUTTONDOWN || 消息 == WM_LBUTTONUP || 消息 == WM_PAINT) {
        const char* 名 = 消息 == WM_LBUTTONDOWN ? "(WM_LBUTTONDOWN)" : 消息 == WM_LBUTTONUP ? "(WM_LBUTTONUP)" : "(WM_PAINT)";
        char 号[16];
        std::snprintf(号, sizeof 号, "%x", 消息);
        if (界面) 记录点击(*界面, std::string("消息=0x") + 号 + 名 + " 全局IDE实例=非空");
    }
    if (!界面) return DefWindowProcW(窗口, 消息, w, l);
    if (消息 == WM_LBUTTONUP) {
        const int x = short(LOWORD(l));
        const std::vector<std::string> 段 = 界面->标签栏各段();
        const std::vector<int32_t> 宽 = 界面->控件().测量标签段(段);
        std::string 日志 = "WM_LBUTTONUP 点击X=" + std::to_string(x) + " 标签数=" + std::to_string(段.size()) + "\n";
        int64_t 累计 = 0;
        int32_t 命中 = -1;
        for (size_t i = 0; i < 段.size(); ++i) {
            日志 += "  段" + std::to_string(i) + " 宽=" + std::to_string(宽[i]) + " 累计=" + std::to_string(累计) +
                    " 文本=" + 段[i] + "\n";
            if (累计 <= x && x < 累计 + 宽[i]) {
                命中 = int32_t(i);
                break;
            }
            累计 += 宽[i];
        }
        日志 += "  命中标签=" + std::to_string(命中);
        记录点击(*界面, 日志);
        if (命中 >= 0) 界面->切换标签页(命中);
        return 0;
    }
    return 界面->主窗口句柄.标签栏原过程 ? CallWindowProcW(reinterpret_cast<WNDPROC>(界面->主窗口句柄.标签栏原过程), 窗口, 消息, w, l)
                               : DefWindowProcW(窗口, 消息, w, l);
}
