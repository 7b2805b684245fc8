// The editor tabs and the document the editor shows (ZQIDE_标签页.cpp, ZQIDE_文件.cpp): one
// editor control, a record per tab that keeps its text while another tab is shown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/shell/标签页记录.h"

class ZQIDE;

struct 标签页状态 {
    std::string 当前文件路径;
    // The user changed the current tab's text since it was loaded or saved: its mark in the tab
    // bar. The questions before text is let go compare the text itself (标签有未保存修改).
    bool 已修改 = false;
    std::vector<标签页记录> 标签页列表;
    int32_t 当前标签序号 = -1;

private:
    friend class ZQIDE;
    // A save dialog is open, and when the last one closed (ticks in milliseconds): a save within
    // 800 ms of it opens none, unless it answers a question.
    bool 保存对话框打开中 = false;
    uint32_t 上次保存时刻 = 0;
    // A save question is open: a second one (a close arriving meanwhile) is not asked.
    bool 保存询问中 = false;
};
