// One open editor tab, and the tab bar's text and hit test. The main window and the tab bar
// measure the same segments (widths come from the caller, who owns the font), so both resolve a
// click to the same tab.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/base/窗口类型.h"

// How a file ended its lines when it was opened; saving writes them back the same way.
enum class 行尾风格枚举 { LF, CRLF };

struct 标签页记录 {
    窗口句柄 编辑器 = nullptr;
    窗口句柄 行号栏 = nullptr;
    std::string 文件路径;
    std::string 标题;
    bool 已修改 = false;
    std::string 文本;  // paragraph ends as LF
    行尾风格枚举 行尾 = 行尾风格枚举::LF;
};

// Each tab's segment: "[标题]" for the current one, " 标题 " for the others, every segment but
// the last followed by " | ".
std::vector<std::string> 标签栏段(const std::vector<标签页记录>& 标签, int32_t 当前);
std::string 标签栏文本(const std::vector<标签页记录>& 标签, int32_t 当前);
// The first segment whose span [累计, 累计 + 宽) holds x, or -1.
int32_t 标签栏命中(const std::vector<int32_t>& 段宽, int32_t x);
