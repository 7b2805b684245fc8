/*
 * Creates and fills the tool panels as Win32 windows. 打开工具面板 registers the class, then creates the
 * popup, its read-only text box, the extra children and the close button in that order. It records
 * the window and the text box in the 工具面板 only once the popup exists. 置工具面板文本 replaces the box's
 * text after converting line ends, and 工具面板默认过程 destroys the popup when the close button is
 * pressed.
 */
#include "ide/base/工具面板.h"
#include "core/文本转换.h"
#include <windows.h>

namespace {

std::wstring 面板_换行(const std::string& 文本) {
    std::string 结果;
    结果.reserve(文本.size());
    for (size_t i = 0; i < 文本.size(); ++i) {
        // A lone LF gets a CR in front, because the edit control breaks lines only at CRLF:
        // "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (文本[i] == '\n' && (i == 0 || 文本[i - 1] != '\r')) 结果.push_back('\r');
        结果.push_back(文本[i]);
    }
    return utf8转宽字符串(结果);
}

}  // namespace

bool 工具面板已打开(const 工具面板& 面板) { return 面板.窗口 && IsWindow(面板.窗口); }

bool 打开工具面板(工具面板& 面板, const 工具面板规格& 规格, 窗口句柄 所有者) {
    // An open panel is only shown and focused; the spec is not applied again.
    if (工具面板已打开(面板)) {
        ShowWindow(面板.窗口, SW_SHOW);
        SetForegroundWindow(面板.窗口);
        SetFocus(面板.窗口);
        return true;
    }
    const std::wstring 类名 = utf8转宽字符串(规格.类名);
    HINSTANCE 实例 = GetModuleHandleW(nullptr);
    WNDCLASSEXW 类 = {};
    类.cbSize = sizeof 类;
    类.lpfnWndProc = 规格.过程 ? reinterpret_cast<WNDPROC>(规格.过程) : reinterpret_cast<WNDPROC>(&工具面板默认过程);
    类.hInstance = 实例;
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = HBRUSH(INT_PTR(COLOR_BTNFACE + 1));
    类.lpszClassName = 类名.c_str();
    RegisterClassExW(&类);  // again at each opening: an existing class simply stays
    const 面板矩形& 位 = 规格.位置;
    const DWORD 扩展 = WS_EX_TOPMOST | (规格.对话框边框 ? WS_EX_DLGMODALFRAME : WS_EX_TOOLWINDOW);
    HWND 窗口 = CreateWindowExW(扩展, 类名.c_str(), utf8转宽字符串(规格.标题).c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 位.x, 位.y, 位.宽, 位.高, 所有者,
                                nullptr, 实例, nullptr);
    if (!窗口) return false;
    const 面板矩形& 框 = 规格.文本框;
    HWND 文本框 = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                  框.x, 框.y, 框.宽, 框.高, 窗口, HMENU(INT_PTR(规格.文本框标识)), 实例, nullptr);
    // A zero limit lifts the edit control's default text limit, since every change rewrites the
    // whole text.
    if (文本框) SendMessageW(文本框, EM_SETLIMITTEXT, 0, 0);
    for (const 面板子控件& 子 : 规格.子控件) {
        const 面板矩形& 位 = 子.位置;
        CreateWindowExW(0, utf8转宽字符串(子.类名).c_str(), utf8转宽字符串(子.文本).c_str(), WS_CHILD | WS_VISIBLE | 子.样式,
                        位.x, 位.y, 位.宽, 位.高, 窗口, HMENU(INT_PTR(子.标识)), 实例, nullptr);
    }
    const 面板矩形& 钮 = 规格.关闭按钮;
    HWND 按钮 = CreateWindowExW(0, L"BUTTON", utf8转宽字符串(规格.关闭按钮文本).c_str(),
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 钮.x, 钮.y, 钮.宽, 钮.高, 窗口,
                                HMENU(INT_PTR(1004)), 实例, nullptr);
    // Only the text box and the close button get the font; the extra children keep the system's
    // font.
    if (规格.字体)
        for (HWND 子 : {文本框, 按钮})
            if (子) SendMessageW(子, WM_SETFONT, WPARAM(规格.字体), TRUE);
    面板.窗口 = 窗口;
    面板.文本框 = 文本框;
    return true;
}

void 置工具面板文本(工具面板& 面板, const std::string& 文本) {
    if (面板.文本框 && IsWindow(面板.文本框)) SetWindowTextW(面板.文本框, 面板_换行(文本).c_str());
}

消息结果 工具面板默认过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    if (消息 == WM_COMMAND && LOWORD(w) == 1004) {
        DestroyWindow(窗口);
        return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
