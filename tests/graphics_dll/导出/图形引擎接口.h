// The graphics engine DLL as a caller sees it: loaded by name from beside the test program, every
// export bound by ordinal (the calls go through these), plus helpers that read the screen back.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

using 窗口句柄 = void*;
using 画布句柄 = void*;

// In ordinal order, 1 to 37.
struct 图形引擎 {
    void* (*创建原生窗口)(const char*, int, int, int);
    int (*初始化图形引擎)();
    int (*刷新画布显示)(画布句柄);
    int (*开始绘制帧)(画布句柄);
    int (*显示原生窗口)(窗口句柄);
    int (*检测按键按下)(int);
    int (*检测退出请求)(窗口句柄);
    int (*检测鼠标按键)(int);
    void (*清理图形引擎)();
    int (*清空画布区域)(画布句柄, int, int, int, int);
    int (*窗口是否有效)(窗口句柄);
    void* (*绑定画布到窗口)(窗口句柄);
    int (*结束绘制帧)(画布句柄);
    int (*绘制单个点)(画布句柄, double, double, int, int, int);
    int (*绘制圆形边框)(画布句柄, double, double, double, int, int, int, int);
    int (*绘制实心圆形)(画布句柄, double, double, double, int, int, int, int);
    int (*绘制实心椭圆)(画布句柄, double, double, double, double, int, int, int, int);
    int (*绘制实心矩形)(画布句柄, double, double, double, double, int, int, int, int);
    int (*绘制文本字符串)(画布句柄, double, double, const char*, const char*, double);
    int (*绘制椭圆边框)(画布句柄, double, double, double, double, int, int, int, int);
    int (*绘制矩形边框)(画布句柄, double, double, double, double, int, int, int, int);
    int (*绘制线段)(画布句柄, double, double, double, double, int, int, int, int);
    const char* (*获取图形引擎版本)();
    int (*获取窗口宽度)(窗口句柄);
    int (*获取窗口高度)(窗口句柄);
    double (*获取鼠标横坐标)(窗口句柄);
    double (*获取鼠标纵坐标)(窗口句柄);
    int (*设置字体属性)(画布句柄, const char*, double, int);
    int (*设置帧率限制)(画布句柄, int);
    int (*设置窗口位置)(窗口句柄, int, int);
    int (*设置窗口尺寸)(窗口句柄, int, int);
    int (*设置窗口标题)(窗口句柄, const char*);
    int (*设置线条宽度)(画布句柄, int);
    int (*运行窗口消息循环)(窗口句柄);
    void (*退出消息循环)();
    int (*销毁原生窗口)(窗口句柄);
    int (*隐藏原生窗口)(窗口句柄);
};
constexpr int 导出个数 = 37;
static_assert(sizeof(图形引擎) == 导出个数 * sizeof(void*));

extern const char* const 导出名[导出个数];  // UTF-8, by ordinal

// Loads the DLL once (and starts the guard that ends a hung run); fails the program when it cannot.
HMODULE 引擎模块();
const 图形引擎& 引擎();

// The native window of a library window, found by class and title as any other program would.
HWND 原生窗口(const wchar_t* 标题);
// Dispatches what is queued for this thread, so windows appear, move and paint.
void 处理消息();
// Creates a library window and finds its native window once it shows (a fatal failure when either
// is missing: callers return on HasFatalFailure or use ASSERT_NO_FATAL_FAILURE).
void 打开窗口(const char* 标题, int 宽, int 高, 窗口句柄& 窗口, HWND& 原生);

// The client area as the screen shows it: BitBlt of the window DC into a 32-bit DIB.
struct 截图 {
    int 宽 = 0, 高 = 0;
    std::vector<uint32_t> 像素;  // 0x00RRGGBB
    uint32_t 取(int x, int y) const { return 像素[static_cast<size_t>(y) * 宽 + x]; }
};
截图 抓取(HWND 窗口);
// Each channel within 容差 of the colour.
bool 颜色接近(uint32_t 像素, int 红, int 绿, int 蓝, int 容差 = 3);
std::string 颜色文本(uint32_t 像素);
