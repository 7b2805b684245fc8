// The two themes' colours (0x00BBGGRR) as background and text pairs: which control each pair
// styles, the error log's four text colours, and the list of every pair a theme shows, which the
// tests hold to a contrast of 4.5:1. The syntax colours are the colouring's (ide/editor/着色配色.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct 配色对 {
    uint32_t 背景 = 0, 文字 = 0;
};

struct 主题配色 {
    配色对 窗口;    // the main window, the toolbar strip, the tab bar, the captions, the status bar
    配色对 编辑器;  // the editor's background and default text
    配色对 行号栏;  // the gutter's background and numbers
    配色对 光标行;  // the gutter's caret row: its band, its number and mark
    配色对 面板;    // compile log, run output, error log, debug side panel, AI output, project tree
    // The error log's texts by kind, on the panel background.
    uint32_t 错误 = 0, 警告 = 0, 分段 = 0, 普通 = 0;
};

// 0 light, 1 dark; any other number is the light theme.
const 主题配色& 主题配色表(int32_t 主题);

// The ten colours the IDE keeps as 主题颜色: the five pairs, background first (the first colour is
// the main window's background).
void 主题十色(const 主题配色& 配色, uint32_t (&十色)[10]);

struct 配色检查项 {
    std::string 名称;
    uint32_t 背景, 文字;
};
// Every background and text pair the theme shows; the dark theme adds each syntax colour on the
// editor background.
std::vector<配色检查项> 主题配色对(int32_t 主题);

// The error log's text kinds, told by the text's prefix (exact, case-sensitive): 错误 or Error,
// 警告 or Warning, three equals signs, anything else.
enum class 报错种类枚举 { 错误, 警告, 分段, 普通 };
报错种类枚举 报错日志种类(std::string_view 文本);
uint32_t 报错日志颜色(std::string_view 文本, const 主题配色& 配色);
