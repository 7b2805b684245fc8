// The tool panels' one pattern (breakpoints, project log, memory monitor, call stack): a topmost,
// non-resizable popup owned by the main window, its class registered again at each opening, a
// fixed screen position and size, a read-only multi-line text box whose whole text is rebuilt on
// every change, a close button with id 1004. Opening an open panel focuses it. Windows only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/base/窗口类型.h"

struct 面板矩形 {
    int32_t x = 0, y = 0, 宽 = 0, 高 = 0;
};

// A further child of a panel (a caption, a button) in the system's font: class, text, id (0: none)
// and client rectangle.
struct 面板子控件 {
    std::string 类名;
    std::string 文本;
    int32_t 标识 = 0;
    面板矩形 位置;
    uint32_t 样式 = 0;  // added to child and visible
};

struct 工具面板规格 {
    std::string 类名;
    std::string 标题;
    面板矩形 位置;            // screen position and outer size
    面板矩形 文本框;          // in the client area
    int32_t 文本框标识 = 1001;
    面板矩形 关闭按钮;        // id 1004
    std::string 关闭按钮文本 = "关闭";
    窗口过程指针 过程 = nullptr;  // the panel's procedure; it passes what it leaves to 工具面板默认过程
    字体句柄 字体 = nullptr;      // the text box's and the close button's
    bool 对话框边框 = false;      // a dialog frame instead of a tool window's small caption
    std::vector<面板子控件> 子控件;  // made after the text box, before the close button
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
