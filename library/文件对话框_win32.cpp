// The open and save dialogs through comdlg32. The dialog is modal to the calling thread's active
// window, when it has one, and runs its message loop on the calling thread.
#include "library/文件对话框.h"
#include <algorithm>
#include <cstring>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/目录与路径.h"
#include <windows.h>
#include <commdlg.h>

namespace {

constexpr DWORD 缓冲长 = 1024;

值 显示对话框(值列表& 参数, bool 保存) {
    const std::wstring 标题 = 参数.empty() ? std::wstring(保存 ? L"保存文件" : L"选择文件")
                                           : utf8转宽字符串(utf32转utf8(参数[0].转文本()));
    wchar_t 文件[缓冲长] = {};
    if (保存 && 参数.size() >= 2) {
        const std::wstring 默认 = 扩展_宽路径(参数[1].转文本());
        const size_t n = std::min<size_t>(默认.size(), 缓冲长 - 1);
        std::memcpy(文件, 默认.data(), n * sizeof(wchar_t));
    }
    static const wchar_t 过滤[] = L"所有文件 (*.*)\0*.*\0";
    OPENFILENAMEW 记录{};
    记录.lStructSize = sizeof 记录;
    记录.hwndOwner = GetActiveWindow();
    记录.lpstrFilter = 过滤;
    记录.lpstrFile = 文件;
    记录.nMaxFile = 缓冲长;
    记录.lpstrTitle = 标题.c_str();
    记录.Flags = 保存 ? (OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT)
                      : (OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL 选定 = 保存 ? GetSaveFileNameW(&记录) : GetOpenFileNameW(&记录);
    if (!选定) return 值(U"");
    文件[缓冲长 - 1] = L'\0';
    return 值(utf8转utf32(宽字符串转utf8(文件)));
}

}  // namespace

值 扩展_打开文件对话框(值列表& 参数) { return 显示对话框(参数, false); }
值 扩展_保存文件对话框(值列表& 参数) { return 显示对话框(参数, true); }

值 内置_打开文件对话框(解释器&, 值列表& 参数) { return 扩展_打开文件对话框(参数); }
值 内置_保存文件对话框(解释器&, 值列表& 参数) { return 扩展_保存文件对话框(参数); }
