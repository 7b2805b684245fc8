// The one-click packaging's settings panel: a popup of the system's static class owned by the main
// window, its edits and checkboxes filled from the record. The static class handles no buttons, so
// the panel is subclassed: 2016 runs the one-click, 2017 and the close box close it. The panel
// keeps its controls' handles itself (its user data), made with it and freed when it goes.
#include "ide/shell/打包配置面板_win32.h"
#include "ide/shell/ZQIDE.h"

namespace {

// The static class's procedure, saved when a panel is subclassed; every message the panel does not
// handle goes on to it.
WNDPROC 面板_原过程 = nullptr;

LRESULT CALLBACK 面板_过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    ZQIDE* 界面 = ZQIDE::主窗口实例;
    // Clicks reach the panel because the buttons are its children; only 2016 and 2017 are handled,
    // and only while the main window instance exists.
    if (消息 == WM_COMMAND && 界面 && HIWORD(w) == BN_CLICKED) {
        if (LOWORD(w) == 2016) {
            界面->一键打包导出();
            return 0;
        }
        if (LOWORD(w) == 2017) {
            界面->关闭打包配置面板();
            return 0;
        }
    }
    if (消息 == WM_CLOSE && 界面) {
        界面->关闭打包配置面板();
        return 0;
    }
    // WM_NCDESTROY is the last message the panel gets, so the controls record in its user data is
    // freed here, and the slot cleared, before the message is passed on.
    if (消息 == WM_NCDESTROY) delete reinterpret_cast<打包配置面板控件*>(SetWindowLongPtrW(窗口, GWLP_USERDATA, 0));
    return CallWindowProcW(面板_原过程, 窗口, 消息, w, l);
}

HWND 面板_子(HWND 父, const wchar_t* 类, const std::string& 文本, DWORD 样式, int x, int y, int 宽, int 高, int 标识,
             DWORD 扩展 = 0) {
    return CreateWindowExW(扩展, 类, utf8转宽字符串(文本).c_str(), WS_CHILD | WS_VISIBLE | 样式, x, y, 宽, 高, 父,
                           reinterpret_cast<HMENU>(INT_PTR(标识)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

const 打包配置面板控件* 打包配置面板控件组(HWND 面板) {
    // Hands out the record only for a live window that still runs 面板_过程, so a stale or foreign
    // handle gives null rather than another window's user data.
    if (!面板 || !IsWindow(面板) || GetWindowLongPtrW(面板, GWLP_WNDPROC) != LONG_PTR(&面板_过程)) return nullptr;
    return reinterpret_cast<const 打包配置面板控件*>(GetWindowLongPtrW(面板, GWLP_USERDATA));
}

void ZQIDE::打开打包配置面板() {
    // At most one panel: opening again only focuses the existing one.
    if (工具面板句柄.打包配置面板 && IsWindow(工具面板句柄.打包配置面板)) {
        SetFocus(工具面板句柄.打包配置面板);
        return;
    }
    HWND 面板 = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, L"STATIC", L"", WS_POPUPWINDOW | WS_CAPTION, 300,
                                200, 500, 400, 主窗口句柄.主窗口, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!面板) return;
    面板_原过程 = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(面板, GWLP_WNDPROC, LONG_PTR(&面板_过程)));
    auto* 控 = new 打包配置面板控件;
    // From here until WM_NCDESTROY the panel owns the record; the children are made after it so
    // their handles can be stored in it.
    SetWindowLongPtrW(面板, GWLP_USERDATA, LONG_PTR(控));
    工具面板句柄.打包配置面板 = 面板;
    面板_子(面板, L"STATIC", "ZQLumo 打包配置", SS_CENTER, 50, 10, 400, 25, 0);
    面板_子(面板, L"STATIC", "图标路径:", 0, 20, 50, 80, 20, 0);
    面板_子(面板, L"STATIC", "版本号:", 0, 20, 85, 80, 20, 0);
    面板_子(面板, L"STATIC", "版权信息:", 0, 20, 120, 80, 20, 0);
    控->图标路径框 = 面板_子(面板, L"EDIT", 打包配置.图标路径, ES_AUTOHSCROLL, 110, 50, 300, 22, 2011, WS_EX_CLIENTEDGE);
    控->版本号框 = 面板_子(面板, L"EDIT", 打包配置.版本号, ES_AUTOHSCROLL, 110, 85, 200, 22, 2012, WS_EX_CLIENTEDGE);
    控->版权信息框 = 面板_子(面板, L"EDIT", 打包配置.版权信息, ES_AUTOHSCROLL, 110, 120, 350, 22, 2013, WS_EX_CLIENTEDGE);
    控->加密复选框 = 面板_子(面板, L"BUTTON", "启用PE资源段加密(保护源码)", BS_AUTOCHECKBOX, 20, 160, 350, 22, 2014);
    控->混淆复选框 = 面板_子(面板, L"BUTTON", "启用源码混淆(增加逆向难度)", BS_AUTOCHECKBOX, 20, 190, 350, 22, 2015);
    // The dependency checkbox has identifier 0, so it is reached only through its handle in the
    // record.
    控->依赖复选框 = 面板_子(面板, L"BUTTON", "打包前检查依赖完整性(推荐)", BS_AUTOCHECKBOX, 20, 220, 350, 22, 0);
    SendMessageW(控->加密复选框, BM_SETCHECK, 打包配置.启用加密 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(控->混淆复选框, BM_SETCHECK, 打包配置.启用混淆 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(控->依赖复选框, BM_SETCHECK, 打包配置.检查依赖 ? BST_CHECKED : BST_UNCHECKED, 0);
    面板_子(面板, L"STATIC", "提示: 打包后将生成绿色单文件EXE,可脱离IDE独立运行", 0, 20, 260, 450, 30, 0);
    面板_子(面板, L"BUTTON", "一键打包(&E)", BS_PUSHBUTTON, 150, 320, 100, 30, 2016);
    面板_子(面板, L"BUTTON", "取消(&C)", BS_PUSHBUTTON, 270, 320, 80, 30, 2017);
    HFONT 字体 = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"微软雅黑");
    for (HWND 子 = GetWindow(面板, GW_CHILD); 子; 子 = GetWindow(子, GW_HWNDNEXT))
        SendMessageW(子, WM_SETFONT, WPARAM(字体), TRUE);
    ShowWindow(面板, SW_SHOW);
    UpdateWindow(面板);
    追加编译日志("已打开打包配置面板\r\n");
}

// Copies the panel's fields back into the packaging record; without an open panel the record keeps
// its values.
void ZQIDE::读取打包面板() {
    const 打包配置面板控件* 控 = 打包配置面板控件组(工具面板句柄.打包配置面板);
    if (!控) return;
    打包配置.图标路径 = 取控件文本(控->图标路径框);
    打包配置.版本号 = 取控件文本(控->版本号框);
    打包配置.版权信息 = 取控件文本(控->版权信息框);
    打包配置.启用加密 = SendMessageW(控->加密复选框, BM_GETCHECK, 0, 0) == BST_CHECKED;
    打包配置.启用混淆 = SendMessageW(控->混淆复选框, BM_GETCHECK, 0, 0) == BST_CHECKED;
    打包配置.检查依赖 = SendMessageW(控->依赖复选框, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ZQIDE::关闭打包配置面板() {
    HWND 面板 = 工具面板句柄.打包配置面板;
    // Destroying the window runs WM_NCDESTROY in 面板_过程, which frees the record; the handle is then
    // cleared so the next open creates a new panel.
    if (面板 && IsWindow(面板)) DestroyWindow(面板);
    工具面板句柄.打包配置面板 = nullptr;
}

void ZQIDE::置打包面板图标路径(const std::string& 路径) {
    if (const 打包配置面板控件* 控 = 打包配置面板控件组(工具面板句柄.打包配置面板)) 置控件文本(控->图标路径框, 路径);
}

std::string ZQIDE::取控件文本(窗口句柄 控件) {
    if (!控件) return {};
    const int 长 = GetWindowTextLengthW(控件);
    if (长 <= 0) return {};
    std::wstring 文本(size_t(长) + 1, L'\0');
    // Sized for the reported length plus the terminating NUL, then cut to the count GetWindowTextW
    // reports it copied.
    文本.resize(size_t(GetWindowTextW(控件, 文本.data(), 长 + 1)));
    return 宽字符串转utf8(文本);
}

void ZQIDE::置控件文本(窗口句柄 控件, const std::string& 文本) {
    if (控件 && IsWindow(控件)) SetWindowTextW(控件, utf8转宽字符串(文本).c_str());
}
