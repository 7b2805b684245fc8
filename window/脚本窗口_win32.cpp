// 创建窗口 and 显示窗口.
#include <windows.h>
#include <cstdio>
#include "core/文本转换.h"
#include "library/输出与转换.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/画布对象_win32.h"
#include "window/窗口内置.h"
#include "window/窗口平台.h"

LRESULT CALLBACK ZQ窗口过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l);

namespace {

bool g拒绝创建 = false;

constexpr DWORD 窗口样式 = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const wchar_t* const 窗口类名 = L"ZQLumo窗口";

void 写出(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fflush(stdout);
}

void 注册窗口类() {
    static bool 已注册 = false;
    if (已注册) return;
    WNDCLASSEXW 类{};
    类.cbSize = sizeof 类;
    类.lpfnWndProc = ZQ窗口过程;
    类.hInstance = GetModuleHandleW(nullptr);
    类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    类.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    类.lpszClassName = 窗口类名;
    RegisterClassExW(&类);
    已注册 = true;
}

// Destroys the previous window on this thread and removes the quit message its destruction posted,
// so that it cannot end the next message loop.
void 销毁旧窗口(图形状态记录& 状态, HWND 旧) {
    if (状态.系统定时器 != 0) {
        KillTimer(旧, static_cast<UINT_PTR>(状态.系统定时器));
        状态.系统定时器 = 0;
    }
    平台_关闭窗口(旧);
    状态.消息循环运行 = false;
    MSG 消息{};
    while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
        if (消息.message == WM_QUIT) break;
        TranslateMessage(&消息);
        DispatchMessageW(&消息);
    }
}

}  // namespace

值 创建窗口_核心(解释器* 解, 值列表& 参数, bool 离屏即降级) {
    if (参数.size() < 3) return 值();
    const 宽字符串 标题 = utf8转宽字符串(utf32转utf8(参数[0].转文本()));
    const int32_t 宽 = 数字转整数(参数[1].取数字()), 高 = 数字转整数(参数[2].取数字());
    注册窗口类();
    // The client area is the canvas: the outer size adds the caption and the frame.
    RECT 外框{0, 0, 宽, 高};
    AdjustWindowRectEx(&外框, 窗口样式, FALSE, 0);
    HWND 窗口 = g拒绝创建 ? nullptr : CreateWindowExW(0, 窗口类名, 标题.c_str(), 窗口样式, CW_USEDEFAULT, CW_USEDEFAULT,
                                外框.right - 外框.left, 外框.bottom - 外框.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!窗口) {
        写出("[创建窗口] 失败:系统拒绝创建窗口\n");
        return 值();
    }
    图形状态记录& 状态 = 图形状态();
    HWND 旧 = nullptr;
    {
        图形锁守卫 守(状态.图形锁);
        旧 = static_cast<HWND>(状态.窗口句柄);
        状态.窗口句柄 = nullptr;
    }
    // The manager leaves the previous window or canvas (its render thread, its Direct2D target)
    // before the old window goes: a target that outlives its window can bring the process down at
    // exit.
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    管理器.释放();
    if (旧) 销毁旧窗口(状态, 旧);

    图形锁守卫 守(状态.图形锁);
    状态.窗口句柄 = 窗口;
    状态.窗口线程 = GetCurrentThreadId();
    状态.所属解释器 = 解;
    状态.所属虚拟机 = nullptr;  // the last 创建窗口 of either engine owns the callbacks
    std::shared_ptr<ZQ画布对象> 画布 = 新建GDI画布(窗口, 宽, 高);
    if (!画布) {
        // A canvas that cannot be made (a size the system refuses) still gives an empty record, so
        // that the drawing builtins see a canvas that draws nothing, as GDI would.
        画布 = std::make_shared<ZQ画布对象>();
        画布->窗口 = 窗口;
        画布->宽 = 宽;
        画布->高 = 高;
    }
    状态.画布对象 = 画布;

    // In GDI mode the manager draws into this canvas's bitmap, which the window's paint copies;
    // with Direct2D it draws on the window itself.
    管理器.初始化(窗口);
    if (管理器.获取渲染模式() != 1 && 画布->内存DC) {
        管理器.释放();
        管理器.初始化离屏(宽, 高, 画布->内存DC);
    }
    状态.渲染绑定画布 = 画布;
    const bool 硬件 = 管理器.获取渲染模式() == 1 && !(离屏即降级 && 状态.离屏模式);
    写出(硬件 ? "[诊断] 渲染模式:硬件加速\n" : "[诊断] 渲染模式:兼容降级\n");
    return 值::从对象(nullptr, U"窗口", static_cast<double>(reinterpret_cast<uintptr_t>(窗口)));
}

值 内置_创建窗口(解释器& 解, 值列表& 参数) { return 创建窗口_核心(&解, 参数, false); }

void 设置窗口创建拒绝(bool 拒绝) { g拒绝创建 = 拒绝; }

值 内置_显示窗口(解释器&, 值列表&) {
    HWND 窗口;
    {
        图形状态记录& 状态 = 图形状态();
        图形锁守卫 守(状态.图形锁);
        窗口 = static_cast<HWND>(状态.窗口句柄);
    }
    if (窗口) {
        ShowWindow(窗口, SW_SHOW);
        UpdateWindow(窗口);
    }
    return 值();
}
