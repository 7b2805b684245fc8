// The platform parts of the script window: the message pump and the window's own thread.
// 窗口平台_win32.cpp implements them with Win32; 窗口平台_posix.cpp has no window and only waits
// on the running flag.
#pragma once
#include <cstdint>

// Pumps the calling thread's messages until 消息循环运行 is cleared (noticed within 100 ms) or a
// quit message arrives.
void 平台_泵消息();
// Wakes a pump that waits, so that it sees a cleared flag at once.
void 平台_唤醒消息泵();
// Closes a window: destroyed at once on its own thread, otherwise handed to that thread, which
// destroys it from its pump or when its message loop ends (平台_处理待销毁窗口).
void 平台_关闭窗口(void* 窗口);
// Destroys a window another thread handed over, when the calling thread owns it.
void 平台_处理待销毁窗口();
// Has the window copy the canvas now: invalidate, then update (from another thread this waits
// until the window's thread has painted).
void 平台_刷新窗口(void* 窗口);
// Kills a timer of the window (the bytecode VM's timer).
void 平台_停止系统定时器(void* 窗口, uint64_t 标识);
// Handles messages other threads sent to the calling thread's windows (a paint the logic thread
// waits for), leaving posted ones queued; used while that thread waits for the logic thread.
void 平台_处理发来消息();
// Raises the calling thread to the highest normal priority (the logic thread).
void 平台_提高线程优先级();
// Copies the window's client area into a 24-bit BMP file; false without a window or on any failure.
#include <string>
bool 平台_保存窗口位图(void* 窗口, const std::string& utf8路径);
