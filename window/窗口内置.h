// The builtins of the script window family (interpreter signature). Those that need a window or a
// canvas exist only in the Windows build; the rest run natively too.
#pragma once
#include "core/值类型.h"

class 解释器;

// Callback setters, the timer and the key and mouse state.
值 内置_设置按键函数(解释器& 解, 值列表& 参数);
值 内置_设置字符输入函数(解释器& 解, 值列表& 参数);
值 内置_设置绘制函数(解释器& 解, 值列表& 参数);
值 内置_设置鼠标移动函数(解释器& 解, 值列表& 参数);
值 内置_设置鼠标按下函数(解释器& 解, 值列表& 参数);
值 内置_设置鼠标释放函数(解释器& 解, 值列表& 参数);
值 内置_设置定时器(解释器& 解, 值列表& 参数);
值 内置_销毁定时器(解释器& 解, 值列表& 参数);
值 内置_按键按下(解释器& 解, 值列表& 参数);
值 内置_鼠标横(解释器& 解, 值列表& 参数);
值 内置_鼠标纵(解释器& 解, 值列表& 参数);
值 内置_鼠标左键按下(解释器& 解, 值列表& 参数);

// Message loop, redraw and shut-down.
值 内置_启动消息循环(解释器& 解, 值列表& 参数);
值 内置_请求重绘(解释器& 解, 值列表& 参数);
// The redraw; with 只经虚拟机 (the bytecode VM's binding) the draw callback runs only when a VM owns
// the window, never through an interpreter.
值 请求重绘_核心(bool 只经虚拟机);
值 内置_程序退出(解释器& 解, 值列表& 参数);
值 内置_关闭窗口(解释器& 解, 值列表& 参数);

// What the window shows, as a 24-bit BMP file; hands the request to the render thread when one runs.
值 内置_保存渲染画面(解释器& 解, 值列表& 参数);

#ifdef _WIN32
值 内置_创建窗口(解释器& 解, 值列表& 参数);
// The window creation of both engines: 解 becomes the callbacks' owner (null for the bytecode VM,
// which records itself afterwards); with 离屏即降级 the diagnostics line names the GDI fallback
// whenever an off-screen canvas was made before, whatever the render manager's mode.
值 创建窗口_核心(解释器* 解, 值列表& 参数, bool 离屏即降级);
值 内置_显示窗口(解释器& 解, 值列表& 参数);
值 内置_ZQ画布(解释器& 解, 值列表& 参数);
值 内置_创建离屏画布(解释器& 解, 值列表& 参数);
值 内置_保存帧(解释器& 解, 值列表& 参数);
值 保存帧_核心(值列表& 参数);
值 画布_清屏(解释器& 解, 值列表& 参数);
值 画布_画矩形(解释器& 解, 值列表& 参数);
值 画布_画文本(解释器& 解, 值列表& 参数);
值 画布_画线(解释器& 解, 值列表& 参数);
值 画布_画点(解释器& 解, 值列表& 参数);
值 画布_画圆(解释器& 解, 值列表& 参数);
值 画布_画填充圆(解释器& 解, 值列表& 参数);
值 画布_画椭圆(解释器& 解, 值列表& 参数);
值 画布_画多边形(解释器& 解, 值列表& 参数);
值 画布_画弧线(解释器& 解, 值列表& 参数);
值 画布_画箭头(解释器& 解, 值列表& 参数);
值 画布_画图片(解释器& 解, 值列表& 参数);
值 画布_设置背景色(解释器& 解, 值列表& 参数);
值 画布_画填充矩形(解释器& 解, 值列表& 参数);
// Test seam: while set, window creation fails as when the system refuses it.
void 设置窗口创建拒绝(bool 拒绝);
#endif
