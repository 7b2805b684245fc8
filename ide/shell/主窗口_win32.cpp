// The main window: its controls and their layout, the keys, the posted compile-log texts, the
// click on the tab band, closing.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"
#include "ide/shell/界面控件_win32.h"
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

// The AI panel is a static control: it hands its buttons' commands on to the main window.
LRESULT CALLBACK AI面板过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    auto* 原 = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(窗口, GWLP_USERDATA));
    if (消息 == WM_COMMAND) return SendMessageW(GetParent(窗口), WM_COMMAND, w, l);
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

void 主窗_布局(ZQIDE& 界面, int W, int H) {
    const int E = (H - 84) * 75 / 100;
    const int L = H - E - 88;
    const int T = int(unsigned(W) / 3u);
    auto 放 = [](HWND 窗口, int x, int y, int 宽, int 高) {
        if (窗口) MoveWindow(窗口, x, y, 宽, 高, TRUE);
    };
    放(界面.工具栏, 0, 0, W, 36);
    放(界面.标签栏, 0, 36, W, 26);
    放(界面.AI面板, 0, 62, 140, E);
    放(界面.文件树, 140, 62, 200, E);
    // The gutter is wider than 56 only when its line numbers need it; the editor starts after it.
    放(界面.行号栏, 340, 62, 界面.行号栏宽, E);
    放(界面.编辑器, 340 + 界面.行号栏宽, 62, W - 340 - 界面.行号栏宽, E);
    放(界面.编译日志标题, 0, E + 48, T, 18);
    放(界面.运行输出标题, T, E + 48, T, 18);
    放(界面.报错日志标题, 2 * T, E + 48, W - 2 * T, 18);
    放(界面.编译日志框, 0, E + 66, T, L);
    放(界面.运行输出框, T, E + 66, T, L);
    放(界面.报错日志框, 2 * T, E + 66, W - 2 * T, L);
    if (界面.调试侧栏) {
        if (界面.调试中) {
            放(界面.调试侧栏, W - 200, 62, 200, E);
            ShowWindow(界面.调试侧栏, SW_SHOW);
        } else {
            ShowWindow(界面.调试侧栏, SW_HIDE);
        }
    }
    放(界面.状态栏, 0, H - 22, W, 22);
    if (界面.隐藏输出框) ShowWindow(界面.隐藏输出框, SW_HIDE);
    界面.刷新行号栏();
}

// The tab bar's click log, in the IDE's folder; each call opens, appends and closes.
void 记录点击(ZQIDE& 界面, const std::string& 行) { 平台_追加写入(界面.IDE目录() + "标签栏点击调试.log", 行 + "\n"); }

}  // namespace

窗口句柄 ZQIDE::创建工具栏(窗口句柄 窗口) {
    HWND 条 = 主窗_子窗口(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 36, 窗口, 2004, nullptr);
    HFONT 字体 = 主窗_字体(L"微软雅黑", 16, false);
    struct 按钮 { const wchar_t* 文本; int 标识, x, 宽; };
    const 按钮 表[] = {{L"保存", 1703, 5, 60}, {L"运行", 1704, 70, 60}, {L"检查", 1705, 135, 60},
                       {L"停止", 1706, 200, 60}, {L"连线调试", 1707, 265, 80}, {L"格式化", 1708, 350, 70}};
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
                       1801, 状态栏字体);
}

int ZQIDE::设置子窗口字体(窗口句柄 子窗口, 消息参数L 字体) {
    SendMessageW(子窗口, WM_SETFONT, WPARAM(字体), TRUE);
    return TRUE;
}

void ZQIDE::创建子控件(窗口句柄 窗口) {
    编辑器字体 = 主窗_字体(L"Consolas", 22, true);
    行号字体 = 主窗_字体(L"Consolas", 22, true);
    界面字体 = 主窗_字体(L"微软雅黑", 18, false);
    状态栏字体 = 主窗_字体(L"微软雅黑", 16, false);
    日志字体 = 主窗_字体(L"Consolas", 20, true);

    工具栏 = 创建工具栏(窗口);
    标签栏 = 主窗_子窗口(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 36, 1000, 26, 窗口, 2004, 界面字体);
    if (标签栏)
        标签栏原过程 = reinterpret_cast<窗口过程指针>(
            SetWindowLongPtrW(标签栏, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::标签栏过程))));
    文件树 = 主窗_子窗口(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                         WS_CHILD | WS_VISIBLE | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS | TVS_EDITLABELS, 0,
                         62, 200, 600, 窗口, 2005, 界面字体);
    行号栏 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"STATIC", L"1", WS_CHILD | WS_VISIBLE, 200, 62, 56, 400, 窗口, 2003, 行号字体);
    // The gutter paints itself through its back buffer; the static's own procedure is not kept.
    if (行号栏) SetWindowLongPtrW(行号栏, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::行号栏过程)));
    载入系统库(L"msftedit.dll");
    主窗_子窗口(0, L"STATIC", L"代码编辑区", WS_CHILD | WS_VISIBLE, 256, 44, 1024, 18, 窗口, 2010, 编辑器字体);
    编辑器 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"RICHEDIT50W", L"",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL |
                             ES_AUTOVSCROLL | ES_MULTILINE,
                         256, 62, 1024, 400, 窗口, 2001, 编辑器字体);
    if (编辑器) {
        SendMessageW(编辑器, EM_SETTARGETDEVICE, 0, 0);
        SendMessageW(编辑器, EM_SETUNDOLIMIT, 4096, 0);
        主窗_解除长度限制(编辑器, true);
        编辑器原过程 = reinterpret_cast<窗口过程指针>(
            SetWindowLongPtrW(编辑器, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::编辑器过程))));
    }
    编译日志标题 = 主窗_子窗口(0, L"STATIC", L"编译日志", WS_CHILD | WS_VISIBLE, 0, 482, 400, 18, 窗口, 2011, 编辑器字体);
    编译日志框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 0, 500, 400, 200, 窗口, 2006, 日志字体);
    运行输出标题 = 主窗_子窗口(0, L"STATIC", L"运行输出", WS_CHILD | WS_VISIBLE, 400, 482, 400, 18, 窗口, 2012, 编辑器字体);
    运行输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 400, 500, 400, 200, 窗口, 2007, 日志字体);
    报错日志标题 = 主窗_子窗口(0, L"STATIC", L"报错日志", WS_CHILD | WS_VISIBLE, 800, 482, 480, 18, 窗口, 2013, 编辑器字体);
    报错日志框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"RICHEDIT50W", L"", 日志样式, 800, 500, 480, 200, 窗口, 2008, 日志字体);
    调试侧栏 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式 & ~WS_VISIBLE, 0, 0, 200, 400, 窗口, 2009, 编辑器字体);
    隐藏输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 0, 428, 1000, 200, 窗口, 2002, 编辑器字体);
    if (隐藏输出框) ShowWindow(隐藏输出框, SW_HIDE);
    主窗_解除长度限制(编译日志框, false);
    主窗_解除长度限制(运行输出框, false);
    主窗_解除长度限制(报错日志框, true);
    主窗_解除长度限制(调试侧栏, false);
    主窗_解除长度限制(隐藏输出框, false);
    状态栏 = 创建状态栏(窗口);

    AI面板 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 62, 140, 600, 窗口, 2050, nullptr);
    if (AI面板) {
        SetWindowLongPtrW(AI面板, GWLP_USERDATA, GetWindowLongPtrW(AI面板, GWLP_WNDPROC));
        SetWindowLongPtrW(AI面板, GWLP_WNDPROC, LONG_PTR(&AI面板过程));
        主窗_子窗口(0, L"STATIC", L"AI智能编码辅助", WS_CHILD | WS_VISIBLE | SS_CENTER, 5, 5, 130, 18, AI面板, 2027,
                    界面字体);
        const wchar_t* 按钮文本[4] = {L"AI代码生成", L"AI代码纠错", L"AI代码重构", L"AI代码解释"};
        for (int i = 0; i < 4; ++i)
            AI按钮[i] = 主窗_子窗口(0, L"BUTTON", 按钮文本[i], WS_CHILD | WS_VISIBLE, 5, 30 + 32 * i, 130, 28, AI面板,
                                    2051 + i, 界面字体);
        AI输出框 = 主窗_子窗口(WS_EX_CLIENTEDGE, L"EDIT", L"", 日志样式, 5, 160, 130, 435, AI面板, 2055, 界面字体);
        主窗_解除长度限制(AI输出框, false);
        if (AI输出框) SetWindowTextW(AI输出框, L"AI工具箱就绪\r\n点击按钮开始使用");
    }

    新建标签页("新文件.zq");
    置编辑器文本(默认程序);
    刷新行号栏();
    创建行号栏缓冲();
    if (行号栏缓冲.就绪) 绘制行号栏();
    初始化自动化脚本系统();
    刷新界面模式菜单();
}

消息结果 ZQIDE::主窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    switch (消息) {
    case WM_CREATE: {
        auto* 创建 = reinterpret_cast<CREATESTRUCTW*>(l);
        界面 = static_cast<ZQIDE*>(创建->lpCreateParams);
        主窗口实例 = 界面;
        界面->主窗口 = 窗口;
        界面->创建子控件(窗口);
        InvalidateRect(窗口, nullptr, TRUE);
        return 0;
    }
    case WM_SIZE:
        if (界面 && 界面->编辑器) 主窗_布局(*界面, LOWORD(l), HIWORD(l));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT 绘 = {};
        HDC 设备 = BeginPaint(窗口, &绘);
        RECT 区 = {};
        GetClientRect(窗口, &区);
        HDC 内存 = CreateCompatibleDC(设备);
        HBITMAP 位图 = CreateCompatibleBitmap(设备, std::max<LONG>(区.right, 1), std::max<LONG>(区.bottom, 1));
        HGDIOBJ 旧 = SelectObject(内存, 位图);
        HBRUSH 刷 = CreateSolidBrush(0xF0F0F0);
        FillRect(内存, &区, 刷);
        DeleteObject(刷);
        BitBlt(设备, 0, 0, 区.right, 区.bottom, 内存, 0, 0, SRCCOPY);
        SelectObject(内存, 旧);
        DeleteObject(位图);
        DeleteDC(内存);
        EndPaint(窗口, &绘);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE:
        if (界面) 界面->解绑全部分析服务();
        DestroyWindow(窗口);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_COMMAND:
        if (界面) 界面->执行命令(w);
        return 0;
    case 编译日志消息:
        收下投递文本(界面 ? 界面->编译日志框 : nullptr, w);
        return 0;
    case 界面作业消息: {
        std::unique_ptr<std::function<void()>> 作业(reinterpret_cast<std::function<void()>*>(l));
        if (作业 && *作业) (*作业)();
        return 0;
    }
    case WM_SYSKEYDOWN:
        // F10 arrives as a system key: it steps over instead of opening the menu bar.
        if (w == VK_F10 && 界面) {
            if (!(l & (1 << 30))) 界面->执行命令(1203);
            return 0;
        }
        break;
    case WM_KEYDOWN: {
        if (!界面 || (l & (1 << 30))) break;
        const bool 控制 = GetKeyState(VK_CONTROL) < 0, 上档 = GetKeyState(VK_SHIFT) < 0;
        switch (w) {
        case VK_F5: 界面->执行命令(1005); return 0;
        case VK_F6: 界面->执行命令(1006); return 0;
        case VK_F7: 界面->执行命令(上档 ? 1105 : 1104); return 0;
        case VK_F9: 界面->执行命令(1201); return 0;
        case VK_F10: 界面->执行命令(1203); return 0;
        default: break;
        }
        if (!控制) break;
        switch (w) {
        case 'F': 界面->执行命令(1601); return 0;
        case 'N': 界面->执行命令(1001); return 0;
        case 'O': 界面->执行命令(1002); return 0;
        case 'S': 界面->执行命令(1003); return 0;
        case 'Y':
        case 'Z':
            界面->控件().编辑器撤销(w == 'Y' || 上档);
            界面->刷新行号栏();
            界面->刷新语法高亮();
            return 0;
        default: break;
        }
        break;
    }
    case WM_NOTIFY: {
        // The tree takes its own right-button messages and reports the click: the item under the
        // cursor becomes the selection and gets its menu there.
        const auto* 通知 = reinterpret_cast<const NMHDR*>(l);
        if (界面 && 通知 && 通知->hwndFrom == 界面->文件树 && 通知->code == NM_RCLICK) {
            const DWORD 点 = GetMessagePos();
            TVHITTESTINFO 命中 = {};
            命中.pt = {short(LOWORD(点)), short(HIWORD(点))};
            ScreenToClient(界面->文件树, &命中.pt);
            HTREEITEM 项 = TreeView_HitTest(界面->文件树, &命中);
            if (!项) 项 = TreeView_GetSelection(界面->文件树);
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
                行 += "  命中标签=" + std::to_string(命中) + " 标签数=" + std::to_string(界面->标签页列表.size());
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
        const std::vector<std::string> 段 = 标签栏段(界面->标签页列表, 界面->当前标签序号);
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
    return 界面->标签栏原过程 ? CallWindowProcW(reinterpret_cast<WNDPROC>(界面->标签栏原过程), 窗口, 消息, w, l)
                               : DefWindowProcW(窗口, 消息, w, l);
}
