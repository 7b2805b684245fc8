// The script window on Windows: its class and procedure, the message pump, and the window's own
// thread doing what only it may (destroying the window).
#include <windows.h>
#include <atomic>
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/窗口平台.h"
#include "window/逻辑线程.h"

namespace {

// Sent by another thread to have the window's own thread destroy it.
constexpr UINT 消息_销毁窗口 = WM_APP + 1;

// The thread that pumps at the moment (0 when none), for waking it.
std::atomic<DWORD> g泵线程{0};

int32_t 低16(LPARAM l) { return static_cast<int16_t>(static_cast<uint16_t>(l & 0xFFFF)); }
int32_t 高16(LPARAM l) { return static_cast<int16_t>(static_cast<uint16_t>((l >> 16) & 0xFFFF)); }

void 复制画布(HWND 窗口) {
    PAINTSTRUCT 绘{};
    HDC dc = BeginPaint(窗口, &绘);
    if (dc && 渲染管理器::获取实例().获取渲染模式() != 1) {
        图形状态记录& 状态 = 图形状态();
        // Never while the logic thread draws on the canvas.
        图形锁守卫 守(状态.图形锁);
        const auto& 画布 = 状态.画布对象;
        if (画布 && 画布->内存DC)
            BitBlt(dc, 0, 0, 画布->宽, 画布->高, static_cast<HDC>(画布->内存DC), 0, 0, SRCCOPY);
    }
    EndPaint(窗口, &绘);
}

}  // namespace

LRESULT CALLBACK ZQ窗口过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    图形状态记录& 状态 = 图形状态();
    switch (消息) {
        case WM_KEYDOWN: 封送输入事件(1, static_cast<int32_t>(w), 0); return 0;
        case WM_KEYUP: 封送输入事件(6, static_cast<int32_t>(w), 0); return 0;
        case WM_CHAR: 封送输入事件(5, static_cast<int32_t>(w), 0); return 0;
        case WM_MOUSEMOVE: 封送输入事件(2, 低16(l), 高16(l)); return 0;
        case WM_LBUTTONDOWN: 封送输入事件(3, 低16(l), 高16(l)); return 0;
        case WM_LBUTTONUP: 封送输入事件(4, 低16(l), 高16(l)); return 0;
        case WM_PAINT: 复制画布(窗口); return 0;
        case WM_TIMER: return 0;
        case WM_CLOSE:
            状态.消息循环运行 = false;
            DestroyWindow(窗口);
            return 0;
        case WM_DESTROY:
            状态.消息循环运行 = false;
            PostQuitMessage(0);
            return 0;
        case 消息_销毁窗口: {
            void* 期望 = 窗口;
            状态.待销毁窗口.compare_exchange_strong(期望, nullptr);
            DestroyWindow(窗口);
            return 0;
        }
        default: return DefWindowProcW(窗口, 消息, w, l);
    }
}

ZQ画布对象::~ZQ画布对象() {
    HDC dc = static_cast<HDC>(内存DC);
    if (dc) {
        if (旧位图) SelectObject(dc, static_cast<HGDIOBJ>(旧位图));
        DeleteDC(dc);
    }
    if (位图) DeleteObject(static_cast<HGDIOBJ>(位图));
    if (窗口DC) ReleaseDC(static_cast<HWND>(窗口), static_cast<HDC>(窗口DC));
}

void 平台_泵消息() {
    图形状态记录& 状态 = 图形状态();
    g泵线程 = GetCurrentThreadId();
    while (状态.消息循环运行.load()) {
        平台_处理待销毁窗口();
        MSG 消息{};
        if (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
            if (消息.message == WM_QUIT) break;
            TranslateMessage(&消息);
            DispatchMessageW(&消息);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        }
    }
    g泵线程 = 0;
}

void 平台_唤醒消息泵() {
    if (const DWORD 线程 = g泵线程.load()) PostThreadMessageW(线程, WM_NULL, 0, 0);
}

void 平台_关闭窗口(void* 窗口) {
    HWND h = static_cast<HWND>(窗口);
    if (!h) return;
    if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) {
        DestroyWindow(h);
        return;
    }
    // Only the window's thread may destroy it: it does so from its pump, or when its message loop
    // has ended.
    图形状态().待销毁窗口 = h;
    PostMessageW(h, 消息_销毁窗口, 0, 0);
}

void 平台_处理待销毁窗口() {
    图形状态记录& 状态 = 图形状态();
    void* 窗口 = 状态.待销毁窗口.load();
    if (!窗口) return;
    HWND h = static_cast<HWND>(窗口);
    if (!IsWindow(h)) {
        状态.待销毁窗口.compare_exchange_strong(窗口, nullptr);
        return;
    }
    if (GetWindowThreadProcessId(h, nullptr) != GetCurrentThreadId()) return;
    if (状态.待销毁窗口.compare_exchange_strong(窗口, nullptr)) DestroyWindow(h);
}

void 平台_刷新窗口(void* 窗口) {
    HWND h = static_cast<HWND>(窗口);
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

void 平台_停止系统定时器(void* 窗口, uint64_t 标识) { KillTimer(static_cast<HWND>(窗口), static_cast<UINT_PTR>(标识)); }

void 平台_处理发来消息() {
    MSG 消息{};
    PeekMessageW(&消息, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void 平台_提高线程优先级() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST); }

bool 平台_保存窗口位图(void* 窗口句柄, const std::string& utf8路径) {
    return 渲染管理器::保存窗口画面(窗口句柄, utf8路径);
}
