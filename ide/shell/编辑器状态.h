// The editor's colouring and gutter bookkeeping and the caret's context (ZQIDE_着色.cpp,
// ZQIDE_编辑.cpp, ZQIDE_编辑器_win32.cpp). Tick counts are in milliseconds.
#pragma once
#include <cstdint>
#include <string>
#include "ide/editor/着色账本.h"

class ZQIDE;

struct 编辑器状态 {
    // The rate-limited colouring pass runs at most every 100 ms, and no pass inside another.
    uint32_t 上次高亮时刻 = 0;
    bool 高亮进行中 = false;
    // The gutter's width as laid out: 56 pixels unless its line numbers need more.
    int32_t 行号栏宽 = 56;
    // The gutter is rebuilt at most every 50 ms, never inside a rebuild or a colouring pass.
    bool 行号栏刷新中 = false;
    uint32_t 上次行号栏时刻 = 0;
    // Where the caret stands: its five-element module and its context, for the status bar.
    std::string 当前板块 = "无";
    std::string 当前上下文 = "全局";

private:
    friend class ZQIDE;
    bool 行号栏宽度调整中 = false;
    // The AI keyword lint's last message: the error log gets each new one once.
    std::string 上次AI检查消息;
    // The editor's text by lines with what each line's colours are, as of the control's text
    // version 账本版本.
    着色账本 编辑器账本;
    uint64_t 账本版本 = 0;
    // The lines the metadata engine's colours were last put on, and the text's version then.
    行范围 元数据已着色行;
    uint64_t 元数据已着色版本 = 0;
};
