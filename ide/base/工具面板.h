// The tool panels' one pattern (breakpoints, project log, memory monitor, call stack): a topmost,
// non-resizable popup owned by the main window, its class registered again at each opening, a
// fixed screen position and size, a read-only multi-line text box whose whole text is rebuilt on
// every change, a close button with id 1004. Opening an open panel focuses it. Windows only.
#pragma once
#include <cstdint>
#include <string>
#include "ide/base/窗口类型.h"

struct 面板矩形 {
    int32_t x = 0, y = 0, 宽 = 0, 高 = 0;
};

struct 工具面板规格 {
    std::string 类名;
    std::string 标题;
    面板矩形 位置;            // screen position and outer size
    面板矩形 文本框;          // in the client area
    int32_t 文本框标识 = 1001;
    面板矩形 关闭按钮;        // id 1004, text "关闭"
    窗口过程指针 过程 = nullptr;  // the panel's procedure; it passes what it leaves to 工具面板默认过程
    字体句柄 字体 = nullptr;
};

struct 工具面板 {
    窗口句柄 窗口 = nullptr;
    窗口句柄 文本框 = nullptr;
};

// Opens the panel, or focuses it when it is open; false when it could not be created.
bool 打开工具面板(工具面板& 面板, const 工具面板规格& 规格, 窗口句柄 所有者);
// Replaces the whole text of the panel's box (LF line ends shown as lines).
void 置工具面板文本(工具面板& 面板, const std::string& 文本);
bool 工具面板已打开(const 工具面板& 面板);
// What a panel's procedure leaves: the close button (1004) destroys the panel; the rest is the
// default window procedure's.
消息结果 工具面板默认过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
