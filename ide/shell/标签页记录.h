// One open editor tab, and the tab bar's text and hit test. The main window and the tab bar
// measure the same segments (widths come from the caller, who owns the font), so both resolve a
// click to the same tab.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/editor/文件字节.h"

struct 标签页记录 {
    std::string 文件路径;
    std::string 标题;
    bool 已修改 = false;
    std::string 文本;  // paragraph ends as LF
    // The text as the tab's file holds it (as opened or last saved; what the tab was given when it
    // has no file): the tab has unsaved changes exactly when its text differs from it.
    std::string 基准文本;
    // The file's byte-order mark and line ends, so saving writes back the bytes it read.
    文件原貌 原貌;
    // Why the file opened read-only (the editor could not hold it exactly); empty: editable.
    std::string 只读原因;
};

// Each tab's segment: "[标题]" for the current one, " 标题 " for the others, every segment but
// the last followed by " | "; a modified tab's title carries a trailing "*" (the current tab's
// flag is 当前已修改, the others' their records').
std::vector<std::string> 标签栏段(const std::vector<标签页记录>& 标签, int32_t 当前, bool 当前已修改);
std::string 标签栏文本(const std::vector<标签页记录>& 标签, int32_t 当前, bool 当前已修改);
// The first segment whose span [累计, 累计 + 宽) holds x, or -1.
int32_t 标签栏命中(const std::vector<int32_t>& 段宽, int32_t x);
