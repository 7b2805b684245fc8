// The main window's layout for a client size: where each control stands. The editor's column
// carries its caption above the gutter and the editor, the three log captions stand between the
// upper panes and the log panels, and during a debug session the side panel takes the editor's
// right edge, so no control covers another.
#pragma once
#include <cstdint>

struct 布局矩形 {
    int32_t x = 0, y = 0, 宽 = 0, 高 = 0;
    bool operator==(const 布局矩形&) const = default;
};

struct 主窗口布局 {
    布局矩形 工具栏, 标签栏, AI面板, 文件树, 编辑区标题, 行号栏, 编辑器;
    布局矩形 编译日志标题, 运行输出标题, 报错日志标题, 编译日志框, 运行输出框, 报错日志框;
    布局矩形 调试侧栏;  // zero-sized unless a debug session runs
    布局矩形 状态栏;
};

// E = (H − 84) × 75 / 100 is where the log captions start (at E + 48) and the log panels (at E + 66,
// H − E − 88 high); the upper panes end at the captions. The gutter is 行号栏宽 wide (56 until its
// line numbers need more) and the editor starts after it. Sizes never go below 0.
主窗口布局 计算主窗口布局(int32_t 宽, int32_t 高, bool 调试中, int32_t 行号栏宽 = 56);
