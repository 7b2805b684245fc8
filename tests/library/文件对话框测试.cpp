// The file dialogs: registered on Windows only; a cancelled dialog gives the empty text. A helper
// thread cancels the dialog as soon as it shows (and notes its title); where no display exists
// the dialog cannot open and the call gives the empty text all the same.
#include "tests/interpreter/库测试辅助.h"

using namespace 库测试;

#ifndef _WIN32

TEST(文件对话框, 本机版本不登记) {
    解释器 解;
    EXPECT_EQ(解.查找函数(U"打开文件对话框"), nullptr);
    EXPECT_EQ(解.查找函数(U"保存文件对话框"), nullptr);
}

#else

#include <atomic>
#include <mutex>
#include <thread>
#include <windows.h>

namespace {

struct 关闭者 {
    DWORD 线程号 = GetCurrentThreadId();
    std::atomic<bool> 结束{false};
    std::mutex 锁;
    std::wstring 标题;
    std::thread 线程{[this] { 运行(); }};

    ~关闭者() {
        结束 = true;
        线程.join();
    }
    static BOOL CALLBACK 每窗口(HWND 窗口, LPARAM 参) {
        auto* 自 = reinterpret_cast<关闭者*>(参);
        wchar_t 类名[64] = {};
        GetClassNameW(窗口, 类名, 64);
        if (std::wstring(类名) != L"#32770" || !IsWindowVisible(窗口)) return TRUE;
        wchar_t 文字[256] = {};
        GetWindowTextW(窗口, 文字, 256);
        {
            std::lock_guard 锁(自->锁);
            自->标题 = 文字;
        }
        PostMessageW(窗口, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    void 运行() {
        while (!结束) {
            EnumThreadWindows(线程号, 每窗口, reinterpret_cast<LPARAM>(this));
            Sleep(20);
        }
    }
    std::wstring 所见标题() {
        std::lock_guard 锁(this->锁);
        return 标题;
    }
};

}  // namespace

TEST(文件对话框, 取消得空文本) {
    const struct { const char32_t* 名称; 值列表 参数; const wchar_t* 标题; } 表格[] = {
        {U"打开文件对话框", {}, L"选择文件"},
        {U"保存文件对话框", {}, L"保存文件"},
        {U"保存文件对话框", {值(U"导出"), 值(U"结果.txt")}, L"导出"},
    };
    解释器 解;
    for (const auto& c : 表格) {
        关闭者 关;
        值列表 参数 = c.参数;
        值 结果 = 解.调用函数值(解.查找函数(c.名称), 参数);
        EXPECT_EQ(描述(结果), "«»");
        const std::wstring 标题 = 关.所见标题();
        // Seen only where the dialog could open.
        if (!标题.empty()) EXPECT_EQ(标题, c.标题);
    }
}

#endif
