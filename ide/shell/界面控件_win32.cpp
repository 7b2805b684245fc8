// The main window's real controls behind 界面控件: texts move between UTF-8 (LF paragraph ends
// for the editor) and the controls' UTF-16, appends go through the selection, compile-log texts
// from other threads are posted to the UI thread.
#include "ide/shell/ZQIDE.h"
#include "ide/shell/界面控件_win32.h"
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <richole.h>
#include <shellapi.h>
#include <tom.h>
#include <algorithm>
#include <cstring>
#include <atomic>
#include <optional>
#include "ide/editor/编辑推断.h"

namespace {

std::atomic<long> 待取投递数{0};
std::atomic<long long> 着色消息计数{0};

// ITextDocument's interface id (the import libraries do not all carry it).
const GUID 文本文档接口 = {0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

LRESULT 着色_发送(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    ++着色消息计数;
    return SendMessageW(窗口, 消息, w, l);
}

CHARFORMAT2W 字符格式(DWORD 掩码, COLORREF 颜色, DWORD 效果) {
    CHARFORMAT2W 格式 = {};
    格式.cbSize = sizeof 格式;
    格式.dwMask = 掩码;
    格式.dwEffects = 效果;
    格式.crTextColor = 颜色;
    return 格式;
}

bool 是富文本(HWND 窗口) {
    wchar_t 类名[32] = {};
    GetClassNameW(窗口, 类名, 32);
    return lstrcmpiW(类名, L"RICHEDIT50W") == 0;
}

std::wstring 控件_读宽文本(HWND 窗口) {
    if (是富文本(窗口)) {
        GETTEXTLENGTHEX 长参 = {GTL_NUMCHARS | GTL_PRECISE, 1200};
        const LRESULT 长 = SendMessageW(窗口, EM_GETTEXTLENGTHEX, WPARAM(&长参), 0);
        if (长 <= 0) return {};
        std::wstring 文本(size_t(长) + 1, L'\0');
        GETTEXTEX 参 = {};
        参.cb = DWORD((size_t(长) + 1) * sizeof(wchar_t));
        参.flags = GT_DEFAULT;
        参.codepage = 1200;
        const LRESULT 得 = SendMessageW(窗口, EM_GETTEXTEX, WPARAM(&参), LPARAM(文本.data()));
        文本.resize(size_t(得 < 0 ? 0 : 得));
        return 文本;
    }
    const int 长 = GetWindowTextLengthW(窗口);
    if (长 <= 0) return {};
    std::wstring 文本(size_t(长) + 1, L'\0');
    文本.resize(size_t(GetWindowTextW(窗口, 文本.data(), 长 + 1)));
    return 文本;
}

// Characters as the control counts them (a paragraph end of a rich edit is one).
LONG 控件_长度(HWND 窗口) {
    if (是富文本(窗口)) {
        GETTEXTLENGTHEX 长参 = {GTL_NUMCHARS | GTL_PRECISE, 1200};
        return LONG(SendMessageW(窗口, EM_GETTEXTLENGTHEX, WPARAM(&长参), 0));
    }
    return GetWindowTextLengthW(窗口);
}

void 控件_选区(HWND 窗口, LONG 起, LONG 止) {
    if (是富文本(窗口)) {
        CHARRANGE 区 = {起, 止};
        SendMessageW(窗口, EM_EXSETSEL, 0, LPARAM(&区));
    } else {
        SendMessageW(窗口, EM_SETSEL, WPARAM(起), LPARAM(止));
    }
}

// The editor's text as the control keeps it: each line end (CR LF, LF or CR) one CR.
std::wstring 编辑器形式(const std::string& 文本) {
    const std::wstring 宽 = utf8转宽字符串(文本);
    std::wstring 出;
    出.reserve(宽.size());
    for (size_t i = 0; i < 宽.size(); ++i) {
        if (宽[i] == L'\r' && i + 1 < 宽.size() && 宽[i + 1] == L'\n') continue;
        出 += 宽[i] == L'\n' ? L'\r' : 宽[i];
    }
    return 出;
}

struct 流入源 {
    const std::wstring* 文本;
    size_t 已读 = 0;  // bytes
};

DWORD CALLBACK 控件_读流(DWORD_PTR 参, LPBYTE 缓冲, LONG 要, LONG* 得) {
    auto* 源 = reinterpret_cast<流入源*>(参);
    const size_t 总 = 源->文本->size() * sizeof(wchar_t);
    const size_t 数 = std::min(size_t(要), 总 - 源->已读);
    std::memcpy(缓冲, reinterpret_cast<const char*>(源->文本->data()) + 源->已读, 数);
    源->已读 += 数;
    *得 = LONG(数);
    return 0;
}

// Streams plain UTF-16 text in: over the selection as one undoable step, or over the whole text
// (not undoable). The control reads it in blocks, so a long text costs time in proportion to its
// length, where one replacement message of it costs far more.
void 控件_流入(HWND 窗口, const std::wstring& 文本, bool 替换选区) {
    流入源 源{&文本};
    EDITSTREAM 流 = {DWORD_PTR(&源), 0, 控件_读流};
    SendMessageW(窗口, EM_STREAMIN, SF_TEXT | SF_UNICODE | (替换选区 ? SFF_SELECTION : 0), LPARAM(&流));
}

// Messages to the editor by what they do to its text: nothing; an edit at the selection that the
// selection and length around it tell; anything else, after which the text is read again.
enum class 镜像类别 { 只读, 可推断, 重读 };

镜像类别 编辑器消息类别(UINT 消息, WPARAM w) {
    switch (消息) {
    case WM_CHAR: case WM_UNICHAR: case WM_IME_CHAR: case WM_PASTE: case WM_CUT: case WM_CLEAR: case EM_REPLACESEL:
        return 镜像类别::可推断;
    case WM_KEYDOWN: {
        // Moving, selecting, copying and the function keys leave the text alone.
        const bool 控制 = GetKeyState(VK_CONTROL) < 0, 上档 = GetKeyState(VK_SHIFT) < 0;
        if ((w >= VK_PRIOR && w <= VK_DOWN) || (w >= VK_SHIFT && w <= VK_CAPITAL) || w == VK_ESCAPE ||
            (w >= VK_F1 && w <= VK_F24) || w == VK_NUMLOCK || w == VK_SCROLL || w == VK_LWIN || w == VK_RWIN ||
            w == VK_APPS || (w == VK_INSERT && !上档) || (控制 && (w == 'A' || w == 'C')))
            return 镜像类别::只读;
        return 镜像类别::可推断;
    }
    case WM_MOUSEMOVE:
        // A drag of the selection moves text inside the control's own handling of the mouse.
        return (w & MK_LBUTTON) ? 镜像类别::重读 : 镜像类别::只读;
    case WM_UNDO: case EM_UNDO: case EM_REDO: case WM_SETTEXT: case EM_SETTEXTEX: case EM_STREAMIN:
    case EM_SETTEXTMODE: case WM_IME_COMPOSITION: case WM_IME_ENDCOMPOSITION: case WM_SYSKEYDOWN: case WM_SYSCHAR:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: case WM_DROPFILES:
        return 镜像类别::重读;
    default:
        return 镜像类别::只读;
    }
}

class Win32界面控件 final : public 界面控件 {
public:
    explicit Win32界面控件(ZQIDE& 界面) : 句柄_(界面.主窗口句柄) {}
    ~Win32界面控件() override {
        for (HFONT* 字体 : {&句柄_.编辑器字体, &句柄_.行号字体, &句柄_.界面字体, &句柄_.状态栏字体, &句柄_.日志字体})
            if (*字体) {
                DeleteObject(*字体);
                *字体 = nullptr;
            }
        if (背景画刷_) DeleteObject(背景画刷_);
    }

    bool 有主窗口() override { return 句柄_.主窗口 && IsWindow(句柄_.主窗口); }
    bool 存在(控件枚举 控件) override {
        HWND 窗口 = 句柄(控件);
        return 窗口 && IsWindow(窗口);
    }
    std::string 取文本(控件枚举 控件) override {
        if (!存在(控件)) return {};
        if (控件 == 控件枚举::编辑器) return 统一换行(宽字符串转utf8(取编辑器原文()));
        return 宽字符串转utf8(控件_读宽文本(句柄(控件)));
    }
    void 置文本(控件枚举 控件, const std::string& 文本) override {
        if (!存在(控件)) return;
        if (控件 == 控件枚举::编辑器) return 置编辑器全文(文本);
        const std::wstring 宽 = utf8转宽字符串(面板换行(文本));
        HWND 窗口 = 句柄(控件);
        if (控件 == 控件枚举::报错日志框) 报错着色_.clear();
        if (是富文本(窗口)) {
            // No repaint while the whole text is replaced: the control would lay out and paint
            // after each paragraph.
            SendMessageW(窗口, WM_SETREDRAW, FALSE, 0);
            SETTEXTEX 参 = {ST_DEFAULT, 1200};
            SendMessageW(窗口, EM_SETTEXTEX, WPARAM(&参), LPARAM(宽.c_str()));
            SendMessageW(窗口, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(窗口, nullptr, TRUE);
        } else {
            SetWindowTextW(窗口, 宽.c_str());
        }
    }
    void 追加文本(控件枚举 控件, const std::string& 文本) override {
        if (存在(控件)) 控件_追加(句柄(控件), utf8转宽字符串(文本));
    }
    void 追加着色文本(控件枚举 控件, const std::string& 文本, uint32_t 颜色) override {
        if (!存在(控件)) return;
        HWND 窗口 = 句柄(控件);
        const LONG 起 = 控件_长度(窗口);
        控件_追加(窗口, utf8转宽字符串(文本));
        const LONG 止 = 控件_长度(窗口);
        控件_选区(窗口, 起, 止);
        CHARFORMAT2W 格式 = {};
        格式.cbSize = sizeof 格式;
        格式.dwMask = CFM_COLOR;
        格式.dwEffects = 0;  // clears the automatic colour
        格式.crTextColor = 颜色;
        SendMessageW(窗口, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
        控件_选区(窗口, 止, 止);
        SendMessageW(窗口, EM_SCROLLCARET, 0, 0);
        // Kept so that a change of theme gives the range its colour in the new theme.
        if (控件 == 控件枚举::报错日志框) 报错着色_.push_back({起, 止, 颜色});
    }
    编辑选区 取选区(控件枚举 控件) override {
        if (!存在(控件)) return {};
        CHARRANGE 区 = {};
        SendMessageW(句柄(控件), EM_EXGETSEL, 0, LPARAM(&区));
        return {区.cpMin, 区.cpMax};
    }
    void 置选区(控件枚举 控件, int64_t 起点, int64_t 终点) override {
        if (存在(控件)) 控件_选区(句柄(控件), LONG(起点), LONG(终点));
    }
    void 替换选区(控件枚举 控件, const std::string& 文本, bool 可撤销) override {
        if (存在(控件))
            SendMessageW(句柄(控件), EM_REPLACESEL, 可撤销, LPARAM(utf8转宽字符串(面板换行(文本)).c_str()));
    }
    bool 编辑器撤销(bool 重做) override {
        return 存在(控件枚举::编辑器) && SendMessageW(句柄_.编辑器, 重做 ? EM_REDO : EM_UNDO, 0, 0) != 0;
    }
    void 置编辑器只读(bool 只读) override {
        if (存在(控件枚举::编辑器)) SendMessageW(句柄_.编辑器, EM_SETREADONLY, 只读, 0);
    }
    std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) override {
        std::vector<int32_t> 宽(段.size(), 0);
        HWND 标签栏 = 句柄_.标签栏;
        if (!标签栏) return 宽;
        HDC 设备 = GetDC(标签栏);
        if (!设备) return 宽;
        HGDIOBJ 旧 = SelectObject(设备, 句柄_.界面字体 ? HGDIOBJ(句柄_.界面字体) : GetStockObject(DEFAULT_GUI_FONT));
        for (size_t i = 0; i < 段.size(); ++i) {
            const std::wstring 文 = utf8转宽字符串(段[i]);
            SIZE 尺寸 = {};
            GetTextExtentPoint32W(设备, 文.c_str(), int(文.size()), &尺寸);
            宽[i] = 尺寸.cx;
        }
        SelectObject(设备, 旧);
        ReleaseDC(标签栏, 设备);
        return 宽;
    }
    bool 在界面线程() override {
        return !句柄_.主窗口 || GetWindowThreadProcessId(句柄_.主窗口, nullptr) == GetCurrentThreadId();
    }
    bool 投递编译日志(const std::string& 文本) override { return 投递宽文本(句柄_.主窗口, utf8转宽字符串(文本)); }
    bool 投递界面作业(std::function<void()> 作业) override {
        auto* 副本 = new (std::nothrow) std::function<void()>(std::move(作业));
        if (!副本) return false;
        // Ownership passes with the message; a post that fails leaves it here.
        if (句柄_.主窗口 && PostMessageW(句柄_.主窗口, 界面作业消息, 0, LPARAM(副本))) return true;
        delete 副本;
        return false;
    }
    void 关闭主窗口() override {
        if (句柄_.主窗口) PostMessageW(句柄_.主窗口, WM_CLOSE, 0, 0);
    }
    void 置菜单勾选(int32_t 命令号, bool 勾选) override {
        if (!有主窗口()) return;
        CheckMenuItem(GetMenu(句柄_.主窗口), UINT(命令号), MF_BYCOMMAND | (勾选 ? MF_CHECKED : MF_UNCHECKED));
        DrawMenuBar(句柄_.主窗口);
    }
    void 应用主题(const 主题配色& 配色) override {
        const 主题配色 旧 = 配色_;
        配色_ = 配色;
        HBRUSH 新 = CreateSolidBrush(配色.窗口.背景);
        SetClassLongPtrW(句柄_.主窗口, GCLP_HBRBACKGROUND, LONG_PTR(新));
        if (背景画刷_) DeleteObject(背景画刷_);
        背景画刷_ = 新;
        // The rich edits: background, default text, and the error log's coloured ranges.
        CHARFORMAT2W 格式 = 字符格式(CFM_COLOR, 配色.编辑器.文字, 0);
        if (存在(控件枚举::编辑器)) {
            SendMessageW(句柄_.编辑器, EM_SETBKGNDCOLOR, 0, LPARAM(配色.编辑器.背景));
            SendMessageW(句柄_.编辑器, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&格式));
        }
        if (存在(控件枚举::报错日志框)) 报错日志换色(旧, 配色);
        if (存在(控件枚举::文件树)) {
            SendMessageW(句柄_.文件树, TVM_SETBKCOLOR, 0, LPARAM(配色.面板.背景));
            SendMessageW(句柄_.文件树, TVM_SETTEXTCOLOR, 0, LPARAM(配色.面板.文字));
            SendMessageW(句柄_.文件树, TVM_SETLINECOLOR, 0, LPARAM(配色.面板.文字));
        }
        // The statics and edit panels ask the main window for their colours as they repaint.
        RedrawWindow(句柄_.主窗口, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    void 置全屏(bool 进入) override {
        const LONG_PTR 框架 = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        LONG_PTR 样式 = GetWindowLongPtrW(句柄_.主窗口, GWL_STYLE);
        样式 = 进入 ? (样式 & ~框架) : (样式 | 框架);
        SetWindowLongPtrW(句柄_.主窗口, GWL_STYLE, 样式);
        SetWindowPos(句柄_.主窗口, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ShowWindow(句柄_.主窗口, 进入 ? SW_MAXIMIZE : SW_RESTORE);
    }
    void 重新布局() override {
        RECT 区 = {};
        if (!句柄_.主窗口 || !GetClientRect(句柄_.主窗口, &区)) return;
        SendMessageW(句柄_.主窗口, WM_SIZE, SIZE_RESTORED, MAKELPARAM(区.right - 区.left, 区.bottom - 区.top));
    }
    void 填满工作区() override {
        RECT 区 = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &区, 0);
        SetWindowPos(句柄_.主窗口, nullptr, 区.left, 区.top, 区.right - 区.left, 区.bottom - 区.top, SWP_NOZORDER);
    }

    // The editor's text from the copy that follows its edits; read from the control only when
    // the copy is not known to be current (an undo, a new text, a length that disagrees).
    宽字符串 取编辑器原文() override {
        if (!存在(控件枚举::编辑器)) return {};
        核对镜像();
        return 镜像_;
    }
    uint64_t 编辑器文本版本() override {
        if (!存在(控件枚举::编辑器)) return 0;
        核对镜像();
        return 版本_;
    }
    void 替换编辑器区间(int64_t 起点, int64_t 终点, const std::string& 文本) override {
        if (!存在(控件枚举::编辑器)) return;
        控件_选区(句柄_.编辑器, LONG(起点), LONG(终点));
        控件_流入(句柄_.编辑器, 编辑器形式(文本), true);
    }
    编辑选区 取编辑器可见范围() override {
        if (!存在(控件枚举::编辑器)) return {};
        HWND 窗口 = 句柄_.编辑器;
        const LRESULT 首行 = SendMessageW(窗口, EM_GETFIRSTVISIBLELINE, 0, 0);
        const LRESULT 首 = SendMessageW(窗口, EM_LINEINDEX, WPARAM(首行), 0);
        RECT 区 = {};
        GetClientRect(窗口, &区);
        POINTL 点 = {std::max(区.right - 1, 0L), std::max(区.bottom - 1, 0L)};
        const LRESULT 末 = SendMessageW(窗口, EM_CHARFROMPOS, 0, LPARAM(&点));
        const int64_t 起点 = 首 < 0 ? 0 : int64_t(首);
        return {起点, std::max<int64_t>(起点, int64_t(末))};
    }
    void 编辑器撤销记录(bool 恢复) override {
        if (恢复) {
            if (暂停深度_ > 0 && --暂停深度_ == 0 && 文本文档_) {
                文本文档_->Undo(tomResume, nullptr);
                文本文档_->Release();
                文本文档_ = nullptr;
            }
            return;
        }
        if (暂停深度_++ > 0 || !存在(控件枚举::编辑器)) return;
        IRichEditOle* 对象 = nullptr;
        if (!SendMessageW(句柄_.编辑器, EM_GETOLEINTERFACE, 0, LPARAM(&对象)) || !对象) return;
        void* 文档 = nullptr;
        if (SUCCEEDED(对象->QueryInterface(文本文档接口, &文档)) && 文档) {
            文本文档_ = static_cast<ITextDocument*>(文档);
            文本文档_->Undo(tomSuspend, nullptr);
        }
        对象->Release();
    }
    void 编辑器着色(const std::vector<着色块>& 块) override {
        if (!存在(控件枚举::编辑器) || 块.empty()) return;
        HWND 窗口 = 句柄_.编辑器;
        CHARRANGE 原选区 = {};
        POINT 原滚动 = {};
        着色_发送(窗口, EM_EXGETSEL, 0, LPARAM(&原选区));
        着色_发送(窗口, EM_GETSCROLLPOS, 0, LPARAM(&原滚动));
        const LRESULT 原首行 = 着色_发送(窗口, EM_GETFIRSTVISIBLELINE, 0, 0);
        着色_发送(窗口, WM_SETREDRAW, FALSE, 0);
        CHARFORMAT2W 格式 = 字符格式(CFM_COLOR | CFM_BOLD | CFM_ITALIC, 配色_.编辑器.文字, 0);
        for (const 着色块& b : 块) {
            // The block in the default colour and plain first: a range that matched before and no
            // longer does loses its colour.
            CHARRANGE 范围 = {LONG(b.起点), LONG(b.终点)};
            着色_发送(窗口, EM_EXSETSEL, 0, LPARAM(&范围));
            格式.crTextColor = 配色_.编辑器.文字;
            格式.dwEffects = 0;
            着色_发送(窗口, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
            for (const 着色区段& 区 : b.段) {
                范围 = {区.起点, 区.终点};
                着色_发送(窗口, EM_EXSETSEL, 0, LPARAM(&范围));
                格式.crTextColor = 区.颜色;
                格式.dwEffects = 区.粗体 ? CFE_BOLD : 0;
                着色_发送(窗口, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
            }
        }
        着色_发送(窗口, WM_SETREDRAW, TRUE, 0);
        着色_发送(窗口, EM_EXSETSEL, 0, LPARAM(&原选区));
        着色_发送(窗口, EM_SETSCROLLPOS, 0, LPARAM(&原滚动));
        // A text taller than 65,535 pixels has its scroll position read back scaled to 16 bits:
        // put the first row back that was shown.
        const LRESULT 现首行 = 着色_发送(窗口, EM_GETFIRSTVISIBLELINE, 0, 0);
        if (现首行 != 原首行) 着色_发送(窗口, EM_LINESCROLL, 0, LPARAM(原首行 - 现首行));
        InvalidateRect(窗口, nullptr, FALSE);
    }
    void 设置编辑器格式(int64_t 起点, int64_t 终点, uint32_t 颜色, bool 粗体, bool 斜体) override {
        if (!存在(控件枚举::编辑器)) return;
        编辑器撤销记录(false);
        控件_选区(句柄_.编辑器, LONG(起点), LONG(终点));
        CHARFORMAT2W 格式 =
            字符格式(CFM_COLOR | CFM_BOLD | CFM_ITALIC, 颜色, (粗体 ? CFE_BOLD : 0) | (斜体 ? CFE_ITALIC : 0));
        SendMessageW(句柄_.编辑器, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
        编辑器撤销记录(true);
    }
    void 设置选区背景(uint32_t 颜色) override {
        if (!存在(控件枚举::编辑器)) return;
        编辑器撤销记录(false);
        CHARFORMAT2W 格式 = 字符格式(CFM_BACKCOLOR, 0, 0);
        格式.crBackColor = 颜色;
        SendMessageW(句柄_.编辑器, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
        编辑器撤销记录(true);
    }
    std::pair<int32_t, int32_t> 行号栏字宽() override {
        HWND 行号栏 = 句柄_.行号栏;
        if (!行号栏 || !IsWindow(行号栏)) return {0, 0};
        HDC 设备 = GetDC(行号栏);
        if (!设备) return {0, 0};
        HGDIOBJ 旧 = 句柄_.行号字体 ? SelectObject(设备, 句柄_.行号字体) : nullptr;
        const auto 宽 = [&](const wchar_t* 文) {
            SIZE 尺寸 = {};
            GetTextExtentPoint32W(设备, 文, int(wcslen(文)), &尺寸);
            return int32_t(尺寸.cx);
        };
        // The widest digit: a proportional font's digits need not all be as wide.
        int32_t 数字 = 0;
        for (const wchar_t* d : {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}) 数字 = std::max(数字, 宽(d));
        const int32_t 标记 = std::max(宽(L"\u25B6"), 宽(L"\u25CF"));
        if (旧) SelectObject(设备, 旧);
        ReleaseDC(行号栏, 设备);
        return {数字, 标记};
    }

    // ---- The editor's text copy, kept by the editor's window procedure ----
    void 消息前(HWND 窗口, UINT 消息, WPARAM w) {
        if (窗口 != 句柄_.编辑器) return;
        const 镜像类别 类 = 编辑器消息类别(消息, w);
        if (类 == 镜像类别::只读) return;
        // An edit inside another: the outer one's figures no longer tell what it did alone.
        for (前态& 外 : 栈_) 外.有内层 = true;
        CHARRANGE 选 = {};
        SendMessageW(窗口, EM_EXGETSEL, 0, LPARAM(&选));
        栈_.push_back({窗口, 类, 选, 控件_长度(窗口), false});
    }
    void 消息后(HWND 窗口) {
        if (栈_.empty() || 栈_.back().窗口 != 窗口) return;
        const 前态 前 = 栈_.back();
        栈_.pop_back();
        if (窗口 != 句柄_.编辑器) return;
        CHARRANGE 选 = {};
        SendMessageW(窗口, EM_EXGETSEL, 0, LPARAM(&选));
        const LONG 长 = 控件_长度(窗口);
        if (前.类 == 镜像类别::可推断 && !前.有内层 && 选.cpMin == 前.选.cpMin && 选.cpMax == 前.选.cpMax && 长 == 前.长)
            return;  // nothing happened
        ++版本_;
        if (!镜像有效_) return;
        const std::optional<编辑跨度> 跨 =
            前.类 == 镜像类别::可推断 && !前.有内层 && LONG(镜像_.size()) == 前.长
                ? 推断编辑({前.选.cpMin, 前.选.cpMax}, 前.长, {选.cpMin, 选.cpMax}, 长)
                : std::nullopt;
        if (!跨) {
            镜像有效_ = false;
            return;
        }
        std::wstring 片段(size_t(跨->新终点 - 跨->起点) + 1, L'\0');
        TEXTRANGEW 范围 = {{LONG(跨->起点), LONG(跨->新终点)}, 片段.data()};
        片段.resize(size_t(std::max<LRESULT>(SendMessageW(窗口, EM_GETTEXTRANGE, 0, LPARAM(&范围)), 0)));
        镜像_.replace(size_t(跨->起点), size_t(跨->旧终点 - 跨->起点), 片段);
        if (LONG(镜像_.size()) != 长) 镜像有效_ = false;
    }
    void 显示编辑器光标() override {
        if (!存在(控件枚举::编辑器)) return;
        SendMessageW(句柄_.编辑器, EM_SCROLLCARET, 0, 0);
        SetFocus(句柄_.编辑器);
    }
    void 编辑器取焦点() override {
        if (存在(控件枚举::编辑器)) SetFocus(句柄_.编辑器);
    }

    void 树_清空() override {
        if (存在(控件枚举::文件树)) SendMessageW(句柄_.文件树, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    }
    树项句柄 树_插入(树项句柄 父项, const std::string& 标签) override {
        if (!存在(控件枚举::文件树)) return nullptr;
        std::wstring 文 = utf8转宽字符串(标签);
        TVINSERTSTRUCTW 插 = {};
        插.hParent = 父项 ? 父项 : TVI_ROOT;
        插.hInsertAfter = TVI_LAST;
        插.item.mask = TVIF_TEXT;
        插.item.pszText = 文.data();
        return reinterpret_cast<树项句柄>(SendMessageW(句柄_.文件树, TVM_INSERTITEMW, 0, LPARAM(&插)));
    }
    std::string 树_标签(树项句柄 项) override {
        if (!项 || !存在(控件枚举::文件树)) return {};
        wchar_t 文[261] = {};
        TVITEMW 条 = {};
        条.mask = TVIF_TEXT;
        条.hItem = 项;
        条.pszText = 文;
        条.cchTextMax = 261;
        if (!SendMessageW(句柄_.文件树, TVM_GETITEMW, 0, LPARAM(&条))) return {};
        return 宽字符串转utf8(文);
    }
    树项句柄 树_父项(树项句柄 项) override {
        if (!项 || !存在(控件枚举::文件树)) return nullptr;
        return reinterpret_cast<树项句柄>(SendMessageW(句柄_.文件树, TVM_GETNEXTITEM, TVGN_PARENT, LPARAM(项)));
    }
    void 树_展开(树项句柄 项) override {
        if (项 && 存在(控件枚举::文件树)) SendMessageW(句柄_.文件树, TVM_EXPAND, TVE_EXPAND, LPARAM(项));
    }
    void 树_删除(树项句柄 项) override {
        if (项 && 存在(控件枚举::文件树)) SendMessageW(句柄_.文件树, TVM_DELETEITEM, 0, LPARAM(项));
    }
    void 树_选中(树项句柄 项) override {
        if (项 && 存在(控件枚举::文件树)) SendMessageW(句柄_.文件树, TVM_SELECTITEM, TVGN_CARET, LPARAM(项));
    }
    void 树_编辑标签(树项句柄 项) override {
        if (!项 || !存在(控件枚举::文件树)) return;
        SetFocus(句柄_.文件树);
        SendMessageW(句柄_.文件树, TVM_EDITLABELW, 0, LPARAM(项));
    }
    int32_t 弹出菜单(const std::vector<菜单项>& 项, int32_t x, int32_t y) override {
        HMENU 菜单 = CreatePopupMenu();
        if (!菜单) return 0;
        for (const 菜单项& 条 : 项) {
            if (条.前置分隔) AppendMenuW(菜单, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(菜单, MF_STRING, UINT_PTR(条.命令号), utf8转宽字符串(条.文本).c_str());
        }
        const int32_t 选 = int32_t(TrackPopupMenu(菜单, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, x, y, 0,
                                                  句柄_.主窗口, nullptr));
        DestroyMenu(菜单);
        return 选;
    }
    bool 置剪贴板文本(const std::string& 文本) override {
        const std::wstring 宽 = utf8转宽字符串(文本);
        if (!OpenClipboard(句柄_.主窗口)) return false;
        EmptyClipboard();
        bool 成功 = false;
        if (HGLOBAL 块 = GlobalAlloc(GMEM_MOVEABLE, (宽.size() + 1) * sizeof(wchar_t))) {
            if (void* 址 = GlobalLock(块)) {
                std::copy(宽.c_str(), 宽.c_str() + 宽.size() + 1, static_cast<wchar_t*>(址));
                GlobalUnlock(块);
                成功 = SetClipboardData(CF_UNICODETEXT, 块) != nullptr;
            }
            if (!成功) GlobalFree(块);  // the clipboard owns it only once it took it
        }
        CloseClipboard();
        return 成功;
    }
    bool 用记事本打开(const std::string& 路径) override {
        // notepad.exe from the Windows folder, never one found by search in the current directory;
        // the path quoted, so blanks in it stay one argument.
        wchar_t 目录[MAX_PATH] = {};
        const UINT 长 = GetWindowsDirectoryW(目录, MAX_PATH);
        if (长 == 0 || 长 >= MAX_PATH || 路径.find('"') != std::string::npos) return false;
        const std::wstring 程序 = std::wstring(目录) + L"\\notepad.exe";
        const std::wstring 参数 = L"\"" + utf8转宽字符串(路径) + L"\"";
        const INT_PTR 结果 = INT_PTR(ShellExecuteW(句柄_.主窗口, L"open", 程序.c_str(), 参数.c_str(), nullptr, SW_SHOWNORMAL));
        return 结果 > 32;
    }

private:
    HWND 句柄(控件枚举 控件) const {
        switch (控件) {
        case 控件枚举::编辑器: return 句柄_.编辑器;
        case 控件枚举::隐藏输出框: return 句柄_.隐藏输出框;
        case 控件枚举::行号栏: return 句柄_.行号栏;
        case 控件枚举::标签栏: return 句柄_.标签栏;
        case 控件枚举::文件树: return 句柄_.文件树;
        case 控件枚举::编译日志框: return 句柄_.编译日志框;
        case 控件枚举::运行输出框: return 句柄_.运行输出框;
        case 控件枚举::报错日志框: return 句柄_.报错日志框;
        case 控件枚举::调试侧栏: return 句柄_.调试侧栏;
        case 控件枚举::状态栏: return 句柄_.状态栏;
        case 控件枚举::AI输出框: return 句柄_.AI输出框;
        }
        return nullptr;
    }
    static void 控件_追加(HWND 窗口, const std::wstring& 文本) {
        const LONG 长 = 控件_长度(窗口);
        控件_选区(窗口, 长, 长);
        SendMessageW(窗口, EM_REPLACESEL, FALSE, LPARAM(文本.c_str()));
    }

    // The copy is current unless marked otherwise or its length disagrees with the control's.
    void 核对镜像() {
        if (镜像有效_ && LONG(镜像_.size()) == 控件_长度(句柄_.编辑器)) return;
        镜像_ = 控件_读宽文本(句柄_.编辑器);
        镜像有效_ = true;
        ++版本_;
    }

    // A new text for the editor, streamed in: one message that costs time in proportion to the
    // text. A long text already there is not deleted (the control takes far longer to delete
    // many paragraphs than to make a new control): the control is made anew in its place.
    void 置编辑器全文(const std::string& 文本) {
        const std::wstring 宽 = 编辑器形式(文本);
        HWND 窗口 = 控件_长度(句柄_.编辑器) > 4096 ? 重建编辑器() : 句柄_.编辑器;
        SendMessageW(窗口, WM_SETREDRAW, FALSE, 0);
        // The default format in the theme's text colour and plain, as the colouring takes it, set
        // here once while the text is short: the control lays the whole text out again after each
        // change of it.
        CHARFORMAT2W 默认 = 字符格式(CFM_COLOR | CFM_BOLD | CFM_ITALIC, 配色_.编辑器.文字, 0);
        SendMessageW(窗口, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&默认));
        控件_流入(窗口, 宽, false);
        // The caret after the text, where replacing the whole text has always left it.
        控件_选区(窗口, LONG(宽.size()), LONG(宽.size()));
        SendMessageW(窗口, EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageW(窗口, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(窗口, nullptr, TRUE);
        镜像_ = 宽;
        镜像有效_ = 控件_长度(窗口) == LONG(宽.size());
        ++版本_;
    }

    // A new editor control in the old one's place, with its styles, font, settings, colours and
    // window procedure. The old one is destroyed with its text.
    HWND 重建编辑器() {
        HWND 旧 = 句柄_.编辑器;
        HWND 父 = GetParent(旧);
        RECT 区 = {};
        GetWindowRect(旧, &区);
        MapWindowPoints(nullptr, 父, reinterpret_cast<POINT*>(&区), 2);
        const DWORD 样式 = DWORD(GetWindowLongPtrW(旧, GWL_STYLE)), 扩展 = DWORD(GetWindowLongPtrW(旧, GWL_EXSTYLE));
        HWND 新 = CreateWindowExW(扩展, L"RICHEDIT50W", L"", 样式, 区.left, 区.top, 区.right - 区.left, 区.bottom - 区.top,
                                  父, HMENU(INT_PTR(GetDlgCtrlID(旧))), GetModuleHandleW(nullptr), nullptr);
        if (!新) return 旧;
        if (句柄_.编辑器字体) SendMessageW(新, WM_SETFONT, WPARAM(句柄_.编辑器字体), FALSE);
        编辑器控件初设(新);
        SendMessageW(新, EM_SETEVENTMASK, 0, SendMessageW(旧, EM_GETEVENTMASK, 0, 0));
        SendMessageW(新, EM_SETOPTIONS, ECOOP_SET, SendMessageW(旧, EM_GETOPTIONS, 0, 0));
        // The background colour comes back as the previous one when another is set.
        SendMessageW(新, EM_SETBKGNDCOLOR, 0, SendMessageW(旧, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255)));
        CHARFORMAT2W 默认 = {};
        默认.cbSize = sizeof 默认;
        SendMessageW(旧, EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&默认));
        SendMessageW(新, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&默认));
        SetWindowLongPtrW(新, GWLP_WNDPROC, GetWindowLongPtrW(旧, GWLP_WNDPROC));
        SetWindowPos(新, 旧, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const bool 有焦点 = GetFocus() == 旧;
        句柄_.编辑器 = 新;
        if (有焦点) SetFocus(新);
        栈_.clear();
        DestroyWindow(旧);
        return 新;
    }

    struct 前态 {
        HWND 窗口;
        镜像类别 类;
        CHARRANGE 选;
        LONG 长;
        bool 有内层;
    };

    // The error log's ranges in the new theme's colours: each kept range whose colour is one of
    // the old theme's four takes the new theme's of the same kind.
    void 报错日志换色(const 主题配色& 旧, const 主题配色& 新) {
        HWND 窗口 = 句柄_.报错日志框;
        SendMessageW(窗口, EM_SETBKGNDCOLOR, 0, LPARAM(新.面板.背景));
        CHARFORMAT2W 格式 = 字符格式(CFM_COLOR, 新.面板.文字, 0);
        SendMessageW(窗口, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&格式));
        const uint32_t 旧色[4] = {旧.错误, 旧.警告, 旧.分段, 旧.普通}, 新色[4] = {新.错误, 新.警告, 新.分段, 新.普通};
        CHARRANGE 原选区 = {};
        SendMessageW(窗口, EM_EXGETSEL, 0, LPARAM(&原选区));
        SendMessageW(窗口, WM_SETREDRAW, FALSE, 0);
        for (报错着色段& 段 : 报错着色_) {
            for (int i = 0; i < 4; ++i)
                if (段.颜色 == 旧色[i]) {
                    段.颜色 = 新色[i];
                    break;
                }
            控件_选区(窗口, 段.起, 段.止);
            格式.crTextColor = 段.颜色;
            SendMessageW(窗口, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
        }
        SendMessageW(窗口, EM_EXSETSEL, 0, LPARAM(&原选区));
        SendMessageW(窗口, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(窗口, nullptr, TRUE);
    }

    struct 报错着色段 {
        LONG 起, 止;
        uint32_t 颜色;
    };

    // The main window's controls and fonts, which the object keeps.
    主窗口句柄& 句柄_;
    HBRUSH 背景画刷_ = nullptr;
    主题配色 配色_ = 主题配色表(0);
    std::vector<报错着色段> 报错着色_;
    ITextDocument* 文本文档_ = nullptr;  // held while the undo recording is suspended
    int 暂停深度_ = 0;
    std::wstring 镜像_;
    bool 镜像有效_ = false;
    uint64_t 版本_ = 1;
    std::vector<前态> 栈_;  // the editor's messages under way that may change its text
};

}  // namespace

bool 投递宽文本(HWND 目标, const std::wstring& 文本) {
    wchar_t* 副本 = new (std::nothrow) wchar_t[文本.size() + 1];
    if (副本) {
        std::copy(文本.begin(), 文本.end(), 副本);
        副本[文本.size()] = L'\0';
        ++待取投递数;
    }
    // Ownership passes with the message; a post that fails leaves it here, so it is freed here.
    if (!PostMessageW(目标, 编译日志消息, WPARAM(副本), 0)) {
        if (副本) {
            delete[] 副本;
            --待取投递数;
        }
        return false;
    }
    return true;
}

void 收下投递文本(HWND 编译日志框, WPARAM 参数) {
    wchar_t* 文本 = reinterpret_cast<wchar_t*>(参数);
    if (!文本) return;
    if (编译日志框 && IsWindow(编译日志框)) {
        const LONG 长 = 控件_长度(编译日志框);
        控件_选区(编译日志框, 长, 长);
        SendMessageW(编译日志框, EM_REPLACESEL, FALSE, LPARAM(文本));
    }
    delete[] 文本;
    --待取投递数;
}

long 未取投递文本数() { return 待取投递数.load(); }

long long 编辑器着色消息数() { return 着色消息计数.load(); }

void 编辑器控件初设(HWND 编辑器) {
    SendMessageW(编辑器, EM_SETTARGETDEVICE, 0, 0);
    SendMessageW(编辑器, EM_SETUNDOLIMIT, 4096, 0);
    SendMessageW(编辑器, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Its selection changes are reported to the main window, whose status line follows the caret.
    SendMessageW(编辑器, EM_SETEVENTMASK, 0, SendMessageW(编辑器, EM_GETEVENTMASK, 0, 0) | ENM_SELCHANGE);
}

void 编辑器消息前(界面控件& 控件, HWND 窗口, UINT 消息, WPARAM w) {
    if (auto* 实 = dynamic_cast<Win32界面控件*>(&控件)) 实->消息前(窗口, 消息, w);
}

void 编辑器消息后(界面控件& 控件, HWND 窗口) {
    if (auto* 实 = dynamic_cast<Win32界面控件*>(&控件)) 实->消息后(窗口);
}

std::unique_ptr<界面控件> 创建系统界面控件(ZQIDE& 界面) { return std::make_unique<Win32界面控件>(界面); }
