// The system's boxes and dialogs. Paths come back as UTF-8; a dialog's buffer holds 260 UTF-16
// units as the IDE's dialogs always had.
#include "ide/base/交互服务.h"
#include "core/文本转换.h"
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <vector>

namespace {

// Maps the icon choice to its MessageBox flag; 无 adds no icon.
UINT 交互_图标(框图标枚举 图标) {
    switch (图标) {
    case 框图标枚举::信息: return MB_ICONINFORMATION;
    case 框图标枚举::警告: return MB_ICONWARNING;
    case 框图标枚举::错误: return MB_ICONERROR;
    case 框图标枚举::问题: return MB_ICONQUESTION;
    default: return 0;
    }
}

// 确定 and any unlisted value give a single OK button.
UINT 交互_按钮(框按钮枚举 按钮) {
    switch (按钮) {
    case 框按钮枚举::确定取消: return MB_OKCANCEL;
    case 框按钮枚举::是否: return MB_YESNO;
    case 框按钮枚举::是否取消: return MB_YESNOCANCEL;
    default: return MB_OK;
    }
}

// "说明\0模式\0…\0\0", as the dialogs take their filters.
std::wstring 交互_筛选串(const std::vector<文件筛选>& 筛选) {
    std::wstring 串;
    for (const 文件筛选& 项 : 筛选) {
        串 += utf8转宽字符串(项.说明);
        串.push_back(L'\0');
        串 += utf8转宽字符串(项.模式);
        串.push_back(L'\0');
    }
    // The last pair's own NUL plus this one form the double NUL that ends the list: one filter
    // {"源码", "*.zq"} gives 源码\0*.zq\0\0.
    串.push_back(L'\0');
    return 串;
}

// The input box: a dialog built in memory, the text above a one-line field, OK and Cancel.
struct 交互_输入状态 {
    // 值 carries the field's starting text in and, after OK, carries out what was typed.
    std::wstring 文本, 标题, 值;
};

constexpr int 交互_文本号 = 100, 交互_输入号 = 101;

INT_PTR CALLBACK 交互_输入过程(HWND 框, UINT 消息, WPARAM w, LPARAM l) {
    // Until WM_INITDIALOG stores the pointer passed to DialogBoxIndirectParamW, DWLP_USER holds
    // null. Only the two handled messages touch 状态.
    auto* 状态 = reinterpret_cast<交互_输入状态*>(GetWindowLongPtrW(框, DWLP_USER));
    switch (消息) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(框, DWLP_USER, l);
        状态 = reinterpret_cast<交互_输入状态*>(l);
        SetWindowTextW(框, 状态->标题.c_str());
        SetDlgItemTextW(框, 交互_文本号, 状态->文本.c_str());
        SetDlgItemTextW(框, 交互_输入号, 状态->值.c_str());
        // The initial value is selected whole, so typing replaces it. FALSE is returned because
        // focus was already set here.
        SendDlgItemMessageW(框, 交互_输入号, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(框, 交互_输入号));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            // The buffer gets one extra unit for the terminator GetDlgItemTextW writes, then is
            // cut back to the text's length.
            const int 长 = GetWindowTextLengthW(GetDlgItem(框, 交互_输入号));
            std::wstring 值(static_cast<size_t>(长) + 1, L'\0');
            GetDlgItemTextW(框, 交互_输入号, 值.data(), 长 + 1);
            值.resize(static_cast<size_t>(长));
            状态->值 = std::move(值);
            EndDialog(框, IDOK);
            return TRUE;
        }
        if (LOWORD(w) == IDCANCEL) {
            EndDialog(框, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Appends one item of a DLGTEMPLATE (DWORD-aligned) with a predefined class atom and no text.
void 交互_加项(std::vector<WORD>& 模板, DWORD 样式, short x, short y, short 宽, short 高, WORD 号, WORD 类) {
    while (模板.size() % 2) 模板.push_back(0);
    // The fields, in order, are: style (always child and visible), no extended style, position,
    // size in dialog units, and id.
    DLGITEMTEMPLATE 项 = {样式 | WS_CHILD | WS_VISIBLE, 0, x, y, 宽, 高, 号};
    const WORD* 字 = reinterpret_cast<const WORD*>(&项);
    模板.insert(模板.end(), 字, 字 + sizeof 项 / sizeof(WORD));
    模板.insert(模板.end(), {0xFFFF, 类, 0, 0});  // class atom, empty text, no creation data
}

class 系统交互服务 final : public 交互服务 {
public:
    explicit 系统交互服务(std::function<void*()> 所有者) : 所有者_(std::move(所有者)) {}

    框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标,
                      框按钮枚举 按钮) override {
        // Any answer other than Yes, No or OK, including closing the box, is read as 取消.
        const int 答 = MessageBoxW(窗口(), utf8转宽字符串(文本).c_str(), utf8转宽字符串(标题).c_str(),
                                  交互_图标(图标) | 交互_按钮(按钮));
        switch (答) {
        case IDYES: return 框答复枚举::是;
        case IDNO: return 框答复枚举::否;
        case IDOK: return 框答复枚举::确定;
        default: return 框答复枚举::取消;
        }
    }

    std::string 选择打开文件(const std::vector<文件筛选>& 筛选, size_t 路径上限) override {
        return 文件对话框(筛选, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, false, 路径上限);
    }

    std::string 选择保存文件(const std::vector<文件筛选>& 筛选, const std::string& 默认扩展) override {
        const std::wstring 扩展 = utf8转宽字符串(默认扩展);
        // An empty 默认扩展 passes null, so no extension is added. Save dialogs always use a 260-unit
        // buffer.
        return 文件对话框(筛选, 扩展.empty() ? nullptr : 扩展.c_str(), OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                          true, 260);
    }

    std::string 选择文件夹(const std::string& 提示) override {
        const std::wstring 宽提示 = utf8转宽字符串(提示);
        BROWSEINFOW 信息 = {};
        信息.hwndOwner = 窗口();
        信息.lpszTitle = 宽提示.c_str();
        信息.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        // The folder browser with the new dialog style needs a single-threaded COM apartment.
        // CoUninitialize runs only when initialization succeeded, which includes S_FALSE on an
        // already initialized thread, so each successful call is balanced.
        const HRESULT 初始化 = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::string 路径;
        if (PIDLIST_ABSOLUTE 项 = SHBrowseForFolderW(&信息)) {
            // The chosen item's path is read into a MAX_PATH buffer; an item without a file-system
            // path leaves 路径 empty.
            wchar_t 缓冲[MAX_PATH] = {};
            if (SHGetPathFromIDListW(项, 缓冲)) 路径 = 宽字符串转utf8(缓冲);
            CoTaskMemFree(项);
        }
        if (SUCCEEDED(初始化)) CoUninitialize();
        return 路径;
    }

    bool 输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) override {
        交互_输入状态 状态{utf8转宽字符串(文本), utf8转宽字符串(标题), utf8转宽字符串(值)};
        std::vector<WORD> 模板;
        // The item count 4 must match the four 交互_加项 calls below. The box is 320 by 270 dialog
        // units.
        DLGTEMPLATE 头 = {DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 4,
                          0, 0, 320, 270};
        const WORD* 字 = reinterpret_cast<const WORD*>(&头);
        模板.insert(模板.end(), 字, 字 + sizeof 头 / sizeof(WORD));
        模板.insert(模板.end(), {0, 0, 0, 9});  // no menu, default class, no title, 9-point font
        for (const wchar_t c : std::wstring(L"MS Shell Dlg")) 模板.push_back(static_cast<WORD>(c));
        模板.push_back(0);
        // The items use the predefined class atoms 0x0082 static, 0x0081 edit and 0x0080 button.
        // The caption is 210 units tall and sits above the 14-unit field.
        交互_加项(模板, SS_LEFT, 7, 7, 306, 210, 交互_文本号, 0x0082);
        交互_加项(模板, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 222, 306, 14, 交互_输入号, 0x0081);
        交互_加项(模板, BS_DEFPUSHBUTTON | WS_TABSTOP, 206, 246, 50, 16, IDOK, 0x0080);
        交互_加项(模板, BS_PUSHBUTTON | WS_TABSTOP, 263, 246, 50, 16, IDCANCEL, 0x0080);
        // The address of 状态 reaches the procedure as WM_INITDIALOG's LPARAM. It stays valid
        // because the call is modal and returns only after the dialog ends.
        const INT_PTR 答 = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(模板.data()), 窗口(),
                                                   交互_输入过程, reinterpret_cast<LPARAM>(&状态));
        // Cancel and a failed dialog (-1) both leave 值 unchanged.
        if (答 != IDOK) return false;
        值 = 宽字符串转utf8(状态.值);
        return true;
    }

private:
    // An empty owner function and one that answers null both give an unowned window.
    HWND 窗口() const { return 所有者_ ? static_cast<HWND>(所有者_()) : nullptr; }

    std::string 文件对话框(const std::vector<文件筛选>& 筛选, const wchar_t* 默认扩展, DWORD 标志, bool 保存,
                          size_t 路径上限) {
        const std::wstring 筛选串 = 交互_筛选串(筛选);
        // The buffer is zero-filled so the dialog starts with no file name; nMaxFile counts the
        // terminator too.
        std::vector<wchar_t> 缓冲(路径上限, L'\0');
        OPENFILENAMEW 参数 = {};
        参数.lStructSize = sizeof 参数;
        参数.hwndOwner = 窗口();
        参数.lpstrFilter = 筛选串.c_str();
        参数.nFilterIndex = 1;
        参数.lpstrFile = 缓冲.data();
        参数.nMaxFile = static_cast<DWORD>(缓冲.size());
        参数.lpstrDefExt = 默认扩展;
        // The dialogs leave the current directory alone: the IDE's own files (the debug log, the
        // click log, the examples beside it) stay where start-up found them.
        参数.Flags = 标志 | OFN_NOCHANGEDIR;
        const BOOL 选了 = 保存 ? GetSaveFileNameW(&参数) : GetOpenFileNameW(&参数);
        // A cancelled or failed dialog gives an empty string.
        return 选了 ? 宽字符串转utf8(缓冲.data()) : std::string();
    }

    std::function<void*()> 所有者_;
};

}  // namespace

std::unique_ptr<交互服务> 创建系统交互服务(std::function<void*()> 所有者) {
    return std::make_unique<系统交互服务>(std::move(所有者));
}
