// The window builtins' calls on Windows.
#include <windows.h>
#include "ide/automation/系统窗口输入.h"

namespace {

HWND 窗(uint64_t 句柄) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(句柄)); }
uint64_t 号(HWND 句柄) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(句柄)); }

BOOL CALLBACK 枚举回调(HWND 句柄, LPARAM 参) {
    const auto& 访问 = *reinterpret_cast<const std::function<bool(uint64_t)>*>(参);
    return 访问(号(句柄)) ? TRUE : FALSE;
}

class Win32窗口输入 final : public 窗口输入接口 {
public:
    void 枚举顶层窗口(const std::function<bool(uint64_t)>& 访问) override {
        EnumWindows(枚举回调, reinterpret_cast<LPARAM>(&访问));
    }
    bool 窗口可见(uint64_t h) override { return IsWindowVisible(窗(h)) != FALSE; }
    宽字符串 窗口标题(uint64_t h) override {
        wchar_t 缓冲[512] = {};
        const int 长 = GetWindowTextW(窗(h), 缓冲, 512);
        return 宽字符串(缓冲, 长 > 0 ? static_cast<size_t>(长) : 0);
    }
    bool 是窗口(uint64_t h) override { return IsWindow(窗(h)) != FALSE; }
    uint64_t 下一个子窗口(uint64_t 父, uint64_t 之后) override {
        return 号(FindWindowExW(窗(父), 之后 ? 窗(之后) : nullptr, nullptr, nullptr));
    }
    bool 取窗口矩形(uint64_t h, 窗口矩形& 矩形) override {
        RECT r;
        if (!GetWindowRect(窗(h), &r)) return false;
        矩形 = {r.left, r.top, r.right, r.bottom};
        return true;
    }
    void 置前台(uint64_t h) override {
        SetForegroundWindow(窗(h));
        SetActiveWindow(窗(h));
    }
    void 闪烁(uint64_t h, bool 亮) override { FlashWindow(窗(h), 亮 ? TRUE : FALSE); }
    void 客户区到屏幕(int32_t& x, int32_t& y) override {
        HWND 前台 = GetForegroundWindow();
        if (!前台) return;
        POINT p{x, y};
        if (ClientToScreen(前台, &p)) x = p.x, y = p.y;
    }
    void 置光标(int32_t x, int32_t y) override { SetCursorPos(x, y); }
    void 鼠标事件(鼠标动作 动作) override {
        static constexpr DWORD 标志[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTDOWN,
                                        MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
        mouse_event(标志[static_cast<int>(动作)], 0, 0, 0, 0);
    }
    bool 发送按键(char16_t 单元, bool 抬起) override {
        INPUT 输入 = {};
        输入.type = INPUT_KEYBOARD;
        输入.ki.wScan = 单元;
        输入.ki.dwFlags = KEYEVENTF_UNICODE | (抬起 ? KEYEVENTF_KEYUP : 0);
        return SendInput(1, &输入, sizeof 输入) == 1;
    }
};

}  // namespace

窗口输入接口& 系统窗口输入() {
    static Win32窗口输入 输入;
    return 输入;
}
