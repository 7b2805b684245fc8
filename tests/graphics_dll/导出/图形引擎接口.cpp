/*
 * Loads the engine DLL once, binds every export by ordinal into one table of function pointers,
 * and gives tests the helpers to find, pump and capture windows. 引擎() goes through 引擎模块(), whose
 * first call also starts a guard thread, so any run that touches the engine is bounded in time.
 * 打开窗口 creates a window through the table, pumps messages so it appears, then finds its native
 * window by class and title; 抓取 reads that window's client area back as 0x00RRGGBB pixels for 颜色接近
 * and 颜色文本 to judge and print.
 */
#include "图形引擎接口.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Kept in ordinal order, the same order as the fields of 图形引擎: entry i is ordinal i + 1.
const char* const 导出名[导出个数] = {
    "创建原生窗口", "初始化图形引擎", "刷新画布显示", "开始绘制帧", "显示原生窗口", "检测按键按下",
    "检测退出请求", "检测鼠标按键", "清理图形引擎", "清空画布区域", "窗口是否有效", "绑定画布到窗口",
    "结束绘制帧", "绘制单个点", "绘制圆形边框", "绘制实心圆形", "绘制实心椭圆", "绘制实心矩形",
    "绘制文本字符串", "绘制椭圆边框", "绘制矩形边框", "绘制线段", "获取图形引擎版本", "获取窗口宽度",
    "获取窗口高度", "获取鼠标横坐标", "获取鼠标纵坐标", "设置字体属性", "设置帧率限制", "设置窗口位置",
    "设置窗口尺寸", "设置窗口标题", "设置线条宽度", "运行窗口消息循环", "退出消息循环", "销毁原生窗口",
    "隐藏原生窗口",
};

namespace {

// A run that hangs (a message loop that never ends) fails instead of waiting for CTest's timeout.
DWORD WINAPI 看守(void*) {
    Sleep(240000);
    std::fprintf(stderr, "guard: the graphics tests ran over 240 s\n");
    std::fflush(stderr);
    // Exit code 99 ends the whole process, whatever test is running at the time.
    TerminateProcess(GetCurrentProcess(), 99);
    return 0;
}

}  // namespace

HMODULE 引擎模块() {
    // The static initialiser runs once; the guard's handle is closed at once because nothing waits
    // on it, and the thread keeps running.
    static HMODULE 模块 = [] {
        CloseHandle(CreateThread(nullptr, 0, 看守, nullptr, 0, nullptr));
        HMODULE m = LoadLibraryW(L"Tarvio图形引擎.dll");
        if (!m) {
            std::fprintf(stderr, "cannot load Tarvio图形引擎.dll (error %lu)\n", GetLastError());
            std::exit(2);
        }
        return m;
    }();
    return 模块;
}

const 图形引擎& 引擎() {
    static const 图形引擎 接口 = [] {
        图形引擎 e{};
        FARPROC 表[导出个数];
        for (int i = 0; i < 导出个数; ++i) {
            // MAKEINTRESOURCEA turns ordinal i + 1 into the name argument, so field i gets ordinal
            // i + 1.
            表[i] = GetProcAddress(引擎模块(), MAKEINTRESOURCEA(i + 1));
            if (!表[i]) {
                std::fprintf(stderr, "ordinal %d is not exported\n", i + 1);
                std::exit(2);
            }
        }
        // The table is copied whole into the struct, which holds only these pointers in the same
        // order.
        std::memcpy(&e, 表, sizeof e);
        return e;
    }();
    return 接口;
}

HWND 原生窗口(const wchar_t* 标题) { return FindWindowW(L"OstrelGraphicsWindowClass", 标题); }

void 处理消息() {
    MSG m;
    for (int 轮 = 0; 轮 < 3; ++轮) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // Skipped rather than ending the pump, so the remaining messages still get dispatched.
            if (m.message == WM_QUIT) continue;  // posted by a destroyed window; nobody loops here
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(20);
    }
}

void 打开窗口(const char* 标题, int 宽, int 高, 窗口句柄& 窗口, HWND& 原生) {
    原生 = nullptr;
    窗口 = 引擎().创建原生窗口(标题, 宽, 高, 0);
    ASSERT_NE(窗口, nullptr) << 标题;
    处理消息();
    wchar_t 宽标题[256] = {};
    MultiByteToWideChar(CP_UTF8, 0, 标题, -1, 宽标题, 256);
    原生 = 原生窗口(宽标题);
    ASSERT_NE(原生, nullptr) << 标题;
}

截图 抓取(HWND 窗口) {
    截图 图;
    RECT 客户区{};
    GetClientRect(窗口, &客户区);
    图.宽 = 客户区.right;
    图.高 = 客户区.bottom;
    if (图.宽 <= 0 || 图.高 <= 0) return 图;
    HDC 窗口DC = GetDC(窗口);
    HDC 内存 = CreateCompatibleDC(窗口DC);
    BITMAPINFO 信息{};
    信息.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    信息.bmiHeader.biWidth = 图.宽;
    // A negative height makes the DIB top-down, so row 0 is the top row, as 取(x, y) expects.
    信息.bmiHeader.biHeight = -图.高;
    信息.bmiHeader.biPlanes = 1;
    信息.bmiHeader.biBitCount = 32;
    信息.bmiHeader.biCompression = BI_RGB;
    void* 位 = nullptr;
    HBITMAP 位图 = CreateDIBSection(内存, &信息, DIB_RGB_COLORS, &位, nullptr, 0);
    HGDIOBJ 旧 = SelectObject(内存, 位图);
    BitBlt(内存, 0, 0, 图.宽, 图.高, 窗口DC, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(位);
    图.像素.assign(p, p + static_cast<size_t>(图.宽) * 图.高);
    // Drops the top byte, so comparisons see only the colour channels.
    for (auto& v : 图.像素) v &= 0xFFFFFF;
    SelectObject(内存, 旧);
    DeleteObject(位图);
    DeleteDC(内存);
    ReleaseDC(窗口, 窗口DC);
    return 图;
}

bool 颜色接近(uint32_t 像素, int 红, int 绿, int 蓝, int 容差) {
    int r = (像素 >> 16) & 0xFF, g = (像素 >> 8) & 0xFF, b = 像素 & 0xFF;
    return std::abs(r - 红) <= 容差 && std::abs(g - 绿) <= 容差 && std::abs(b - 蓝) <= 容差;
}

std::string 颜色文本(uint32_t 像素) {
    char 文[32];
    std::snprintf(文, sizeof 文, "(%u, %u, %u)", (像素 >> 16) & 0xFF, (像素 >> 8) & 0xFF, 像素 & 0xFF);
    return 文;
}
