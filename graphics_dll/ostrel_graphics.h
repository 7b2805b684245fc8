// The library's exported C functions, the records behind its opaque handles and the two handle
// tables. Handles are values the library issues: never reused, never shared by the two tables,
// so a stale or foreign handle is simply absent. One lock guards the tables and every record
// reached through them; it is never held across the message loop or a call that may wait on
// another thread's window.
#pragma once
#include <map>
#include <mutex>
#include <vector>
#include "graphics_dll/CanvasRenderer.h"
#include "graphics_dll/EventHandler.h"
#include "graphics_dll/PrimitiveDrawer.h"
#include "graphics_dll/WindowManager.h"

struct CanvasHandleData {
    CanvasRenderer* renderer = nullptr;
    PrimitiveDrawer* drawer = nullptr;
};

struct WindowHandleData {
    WindowManager* window = nullptr;     // owned
    CanvasHandleData* canvas = nullptr;  // owned: the canvas bound last
    EventHandler* events = nullptr;      // owned; nothing attaches one
    // Every canvas bound to the window, oldest first: all are released with it.
    std::vector<void*> canvasHandles;
};

extern std::map<void*, WindowHandleData> g_windowHandles;
extern std::map<void*, CanvasHandleData> g_canvasHandles;
extern std::mutex g_handleLock;

extern "C" {
void* 创建原生窗口(const char* title, int width, int height, int unused);
int 初始化图形引擎();
int 刷新画布显示(void* canvas);
int 开始绘制帧(void* canvas);
int 显示原生窗口(void* window);
int 检测按键按下(int virtualKey);
int 检测退出请求(void* window);
int 检测鼠标按键(int button);
void 清理图形引擎();
int 清空画布区域(void* canvas, int red, int green, int blue, int alpha);
int 窗口是否有效(void* window);
void* 绑定画布到窗口(void* window);
int 结束绘制帧(void* canvas);
int 绘制单个点(void* canvas, double x, double y, int red, int green, int blue);
int 绘制圆形边框(void* canvas, double cx, double cy, double radius, int red, int green, int blue, int lineWidth);
int 绘制实心圆形(void* canvas, double cx, double cy, double radius, int red, int green, int blue, int alpha);
int 绘制实心椭圆(void* canvas, double left, double top, double right, double bottom, int red, int green, int blue,
                 int alpha);
int 绘制实心矩形(void* canvas, double x, double y, double width, double height, int red, int green, int blue,
                 int alpha);
int 绘制文本字符串(void* canvas, double x, double y, const char* text, const char* fontName, double fontSize);
int 绘制椭圆边框(void* canvas, double left, double top, double right, double bottom, int red, int green, int blue,
                 int lineWidth);
int 绘制矩形边框(void* canvas, double left, double top, double right, double bottom, int red, int green, int blue,
                 int lineWidth);
int 绘制线段(void* canvas, double x1, double y1, double x2, double y2, int red, int green, int blue, int lineWidth);
const char* 获取图形引擎版本();
int 获取窗口宽度(void* window);
int 获取窗口高度(void* window);
double 获取鼠标横坐标(void* window);
double 获取鼠标纵坐标(void* window);
int 设置字体属性(void* canvas, const char* fontName, double size, int style);
int 设置帧率限制(void* canvas, int fps);
int 设置窗口位置(void* window, int x, int y);
int 设置窗口尺寸(void* window, int width, int height);
int 设置窗口标题(void* window, const char* title);
int 设置线条宽度(void* canvas, int width);
int 运行窗口消息循环(void* window);
void 退出消息循环();
int 销毁原生窗口(void* window);
int 隐藏原生窗口(void* window);
}
