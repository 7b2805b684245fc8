// The status bar's message and how long it stays (ZQIDE_状态栏.cpp). The file and the caret's line
// and column are taken anew at every refresh; the message is the caret's own ("当前文件: … | 行: …
// 列: …") after a caret move or a tab switch, unless a command still under way left one of its own.
#pragma once
#include <cstdint>
#include <string>

class ZQIDE;

struct 状态栏状态 {
private:
    friend class ZQIDE;
    // The message shown between the file and the product label.
    std::string 消息;
    // A command under way left 消息: the caret moves and tab switches of that same command keep it
    // (a build's summary through its jump to the first error). Cleared when the command is over.
    bool 命令留言 = false;
    // Commands under way (one run from a box of another counts inside it).
    int32_t 命令深度 = 0;
    // The IDE moves the selection for its own work (a text being put in, a bracket being marked):
    // those moves are not the caret's and refresh nothing.
    bool 暂移选区 = false;
};
