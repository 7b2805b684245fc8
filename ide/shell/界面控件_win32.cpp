// The main window's real controls behind 界面控件: texts move between UTF-8 (LF paragraph ends
// for the editor) and the controls' UTF-16, appends go through the selection, compile-log texts
// from other threads are posted to the UI thread.
#include "ide/shell/ZQIDE.h"
#include "ide/shell/界面控件_win32.h"
#include <windows.h>
#include <richedit.h>
#include <atomic>

namespace {

std::atomic<long> 待取投递数{0};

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

class Win32界面控件 final : public 界面控件 {
public:
    explicit Win32界面控件(ZQIDE& 界面) : 界面_(界面) {}
    ~Win32界面控件() override {
        for (HFONT* 字体 : {&界面_.编辑器字体, &界面_.行号字体, &界面_.界面字体, &界面_.状态栏字体, &界面_.日志字体})
            if (*字体) {
                DeleteObject(*字体);
                *字体 = nullptr;
            }
        if (背景画刷_) DeleteObject(背景画刷_);
    }

    bool 有主窗口() override { return 界面_.主窗口 && IsWindow(界面_.主窗口); }
    bool 存在(控件枚举 控件) override {
        HWND 窗口 = 句柄(控件);
        return 窗口 && IsWindow(窗口);
    }
    std::string 取文本(控件枚举 控件) override {
        if (!存在(控件)) return {};
        std::string 文本 = 宽字符串转utf8(控件_读宽文本(句柄(控件)));
        return 控件 == 控件枚举::编辑器 ? 统一换行(文本) : 文本;
    }
    void 置文本(控件枚举 控件, const std::string& 文本) override {
        if (!存在(控件)) return;
        const std::wstring 宽 = utf8转宽字符串(面板换行(文本));
        HWND 窗口 = 句柄(控件);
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
    void 编辑器撤销(bool 重做) override {
        if (存在(控件枚举::编辑器)) SendMessageW(界面_.编辑器, 重做 ? EM_REDO : EM_UNDO, 0, 0);
    }
    std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) override {
        std::vector<int32_t> 宽(段.size(), 0);
        HWND 标签栏 = 界面_.标签栏;
        if (!标签栏) return 宽;
        HDC 设备 = GetDC(标签栏);
        if (!设备) return 宽;
        HGDIOBJ 旧 = SelectObject(设备, 界面_.界面字体 ? HGDIOBJ(界面_.界面字体) : GetStockObject(DEFAULT_GUI_FONT));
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
        return !界面_.主窗口 || GetWindowThreadProcessId(界面_.主窗口, nullptr) == GetCurrentThreadId();
    }
    bool 投递编译日志(const std::string& 文本) override { return 投递宽文本(界面_.主窗口, utf8转宽字符串(文本)); }
    void 关闭主窗口() override {
        if (界面_.主窗口) PostMessageW(界面_.主窗口, WM_CLOSE, 0, 0);
    }
    void 置菜单勾选(int32_t 命令号, bool 勾选) override {
        if (!有主窗口()) return;
        CheckMenuItem(GetMenu(界面_.主窗口), UINT(命令号), MF_BYCOMMAND | (勾选 ? MF_CHECKED : MF_UNCHECKED));
        DrawMenuBar(界面_.主窗口);
    }
    void 应用背景色(uint32_t 颜色) override {
        HBRUSH 新 = CreateSolidBrush(颜色);
        SetClassLongPtrW(界面_.主窗口, GCLP_HBRBACKGROUND, LONG_PTR(新));
        if (背景画刷_) DeleteObject(背景画刷_);
        背景画刷_ = 新;
        for (HWND 窗口 : {界面_.行号栏, 界面_.编译日志框, 界面_.运行输出框, 界面_.报错日志框, 界面_.调试侧栏})
            if (窗口) InvalidateRect(窗口, nullptr, TRUE);
        InvalidateRect(界面_.主窗口, nullptr, TRUE);
        UpdateWindow(界面_.主窗口);
    }
    void 置全屏(bool 进入) override {
        const LONG_PTR 框架 = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        LONG_PTR 样式 = GetWindowLongPtrW(界面_.主窗口, GWL_STYLE);
        样式 = 进入 ? (样式 & ~框架) : (样式 | 框架);
        SetWindowLongPtrW(界面_.主窗口, GWL_STYLE, 样式);
        SetWindowPos(界面_.主窗口, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ShowWindow(界面_.主窗口, 进入 ? SW_MAXIMIZE : SW_RESTORE);
    }
    void 填满工作区() override {
        RECT 区 = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &区, 0);
        SetWindowPos(界面_.主窗口, nullptr, 区.left, 区.top, 区.right - 区.left, 区.bottom - 区.top, SWP_NOZORDER);
    }

private:
    HWND 句柄(控件枚举 控件) const {
        switch (控件) {
        case 控件枚举::编辑器: return 界面_.编辑器;
        case 控件枚举::隐藏输出框: return 界面_.隐藏输出框;
        case 控件枚举::行号栏: return 界面_.行号栏;
        case 控件枚举::标签栏: return 界面_.标签栏;
        case 控件枚举::文件树: return 界面_.文件树;
        case 控件枚举::编译日志框: return 界面_.编译日志框;
        case 控件枚举::运行输出框: return 界面_.运行输出框;
        case 控件枚举::报错日志框: return 界面_.报错日志框;
        case 控件枚举::调试侧栏: return 界面_.调试侧栏;
        case 控件枚举::状态栏: return 界面_.状态栏;
        case 控件枚举::AI输出框: return 界面_.AI输出框;
        }
        return nullptr;
    }
    static void 控件_追加(HWND 窗口, const std::wstring& 文本) {
        const LONG 长 = 控件_长度(窗口);
        控件_选区(窗口, 长, 长);
        SendMessageW(窗口, EM_REPLACESEL, FALSE, LPARAM(文本.c_str()));
    }

    ZQIDE& 界面_;
    HBRUSH 背景画刷_ = nullptr;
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

std::unique_ptr<界面控件> 创建系统界面控件(ZQIDE& 界面) { return std::make_unique<Win32界面控件>(界面); }
