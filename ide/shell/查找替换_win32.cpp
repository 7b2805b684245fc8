// The find and replace window: a popup tool window (a static control whose procedure the IDE
// replaces) with the find and replace boxes, four buttons and the case option.
#include "ide/shell/ZQIDE.h"
#include <windows.h>

namespace {

// The window's font, kept with it and deleted when it goes.
constexpr const wchar_t* 查找_字体属性 = L"ZQ查找替换字体";

// Reads a box by id as UTF-8; a box with no text gives an empty string, which both callers take as
// nothing to do.
std::string 查找_框文本(HWND 窗口, int 标识) {
    wchar_t 文本[256] = {};  // at most 255 units: a longer text is cut
    GetDlgItemTextW(窗口, 标识, 文本, 256);
    return 宽字符串转utf8(文本);
}

// The IDE's pointer is cleared only while it still names this window, since each open call makes a
// new window and overwrites it.
void 查找_关闭(HWND 窗口) {
    DestroyWindow(窗口);
    if (ZQIDE::查找替换窗口 == 窗口) ZQIDE::查找替换窗口 = nullptr;
}

}  // namespace

void ZQIDE::打开查找替换() {
    RECT 主 = {};
    if (主窗口句柄.主窗口) GetWindowRect(主窗口句柄.主窗口, &主);
    // Centres the 380×180 window on the main window: a main window spanning left 100 to right 900
    // gives x = 100 + (800 − 380) / 2 = 310.
    const int x = 主.left + (主.right - 主.left - 380) / 2, y = 主.top + (主.bottom - 主.top - 180) / 2;
    HINSTANCE 实例 = GetModuleHandleW(nullptr);
    HWND 窗口 = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"查找替换", WS_POPUPWINDOW | WS_CAPTION | WS_VISIBLE, x, y,
                                380, 180, 主窗口句柄.主窗口, nullptr, 实例, nullptr);
    if (!窗口) return;
    HFONT 字体 = CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"微软雅黑");
    // The font rides on the window as a property so the WM_DESTROY branch can take it back and
    // delete it.
    SetPropW(窗口, 查找_字体属性, 字体);
    struct 子 { DWORD 扩展; const wchar_t* 类; const wchar_t* 文本; DWORD 样式; int 标识, x, y, 宽, 高; };
    // The procedure below goes by these ids: 1902 and 1904 are the find and replace boxes, 1909
    // the case option, 1905 to 1908 the buttons.
    const 子 表[] = {
        {0, L"STATIC", L"查找内容:", 0, 1901, 15, 15, 80, 20},
        {WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL, 1902, 100, 12, 260, 24},
        {0, L"STATIC", L"替换为:", 0, 1903, 15, 50, 80, 20},
        {WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL, 1904, 100, 47, 260, 24},
        {0, L"BUTTON", L"查找下一个", BS_PUSHBUTTON, 1905, 15, 90, 100, 30},
        {0, L"BUTTON", L"替换", BS_PUSHBUTTON, 1906, 125, 90, 80, 30},
        {0, L"BUTTON", L"全部替换", BS_PUSHBUTTON, 1907, 215, 90, 90, 30},
        {0, L"BUTTON", L"取消", BS_PUSHBUTTON, 1908, 315, 90, 50, 30},
        {0, L"BUTTON", L"区分大小写", BS_AUTOCHECKBOX, 1909, 15, 130, 120, 20},
        {0, L"STATIC", L"提示:查找后高亮显示,替换需先查找", 0, 1910, 150, 132, 220, 20},
    };
    for (const 子& 项 : 表) {
        HWND 控件 = CreateWindowExW(项.扩展, 项.类, 项.文本, WS_CHILD | WS_VISIBLE | 项.样式, 项.x, 项.y, 项.宽, 项.高,
                                    窗口, HMENU(INT_PTR(项.标识)), 实例, nullptr);
        if (控件 && 字体) SendMessageW(控件, WM_SETFONT, WPARAM(字体), TRUE);
    }
    // The window gets the IDE's procedure only once its children exist; from then on their
    // commands and its close and destroy reach it.
    SetWindowLongPtrW(窗口, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<WNDPROC>(&ZQIDE::查找替换窗口过程)));
    查找替换窗口 = 窗口;
    SetFocus(GetDlgItem(窗口, 1902));
}

消息结果 ZQIDE::查找替换窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    switch (消息) {
    case WM_CLOSE: 查找_关闭(窗口); return 0;
    case WM_DESTROY:
        if (HANDLE 字体 = RemovePropW(窗口, 查找_字体属性)) DeleteObject(HGDIOBJ(字体));
        // Breaks rather than returns so DefWindowProcW still handles the destroy.
        break;
    case WM_COMMAND: {
        ZQIDE* 界面 = 主窗口实例;
        const int 标识 = LOWORD(w);
        if (标识 == 1908) {
            查找_关闭(窗口);
        } else if (标识 == 1905) {
            const std::string 文本 = 查找_框文本(窗口, 1902);
            if (界面 && !文本.empty()) 界面->查找下一个(文本, IsDlgButtonChecked(窗口, 1909) == BST_CHECKED);
        } else if (标识 == 1906 || 标识 == 1907) {
            const std::string 查找 = 查找_框文本(窗口, 1902), 替换 = 查找_框文本(窗口, 1904);
            // The 替换 button (1906) passes false and the 全部替换 button (1907) passes true as the
            // third argument; both read the replace box, which may be empty.
            if (界面 && !查找.empty()) 界面->替换文本(查找, 替换, 标识 == 1907);
        }
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
