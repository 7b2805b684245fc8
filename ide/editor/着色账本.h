// The editor text's colouring kept line by line, so that a pass touches only what changed: each
// line's entry state for the rules, and whether the control shows the line's colours as the rules
// give them now. An edit leaves stale the lines it touched and the lines after it whose entry
// state it changed (a string it opened or closed, the header block it ended or extended); a pass
// colours the stale lines it can see, and scrolling brings the others in when they show.
#pragma once
#include <cstdint>
#include <vector>
#include "ide/editor/着色规则.h"

// Lines 首 .. 末 (末 excluded), counted from 0.
struct 行范围 {
    int32_t 首 = 0;
    int32_t 末 = 0;
    bool 空() const { return 末 <= 首; }
    bool operator==(const 行范围&) const = default;
};

class 着色账本 {
public:
    着色账本();

    // Takes the text as it is now. The span that differs from the text held is found from both
    // ends; its lines and the following lines whose entry state changed become stale. Returns
    // those lines (empty when nothing changed).
    行范围 同步(宽视图 文本);
    // Every line stale: the control's formats are not known (a new text, other colours on it).
    void 全部作废();
    // The lines holding any unit of 起点 .. 终点 (the line of 起点 when they are equal) stale: the
    // IDE formatted them otherwise (the bracket highlight).
    void 作废区间(int64_t 起点, int64_t 终点);
    // The stale lines among 首行 .. 末行, in runs of consecutive lines; from now they count as
    // showing their colours.
    std::vector<行范围> 领取待着色(int32_t 首行, int32_t 末行);
    // Line 行's colours as merged runs (absolute positions) in the theme's colours, appended to 出.
    void 行着色段(int32_t 行, std::vector<着色区段>& 出, int32_t 主题 = 0) const;

    const 宽字符串& 文本() const { return 文本_; }
    int32_t 行数() const { return int32_t(行首_.size()); }
    int64_t 行首(int32_t 行) const { return 行首_[size_t(行)]; }
    // One past the line's line end; the text's end for the last line.
    int64_t 行止(int32_t 行) const;
    // The line holding a position (clamped into the text; the end is on the last line).
    int32_t 所在行(int64_t 位置) const;
    行入口 入口(int32_t 行) const { return 入口_[size_t(行)]; }
    bool 已着色(int32_t 行) const { return 已着色_[size_t(行)] != 0; }
    // Units the rules have scanned so far, each line's scan counting its length: the work the
    // edits and resets cost.
    uint64_t 已扫描单元() const { return 已扫描_; }

private:
    行入口 扫描行(int32_t 行, 行入口 入口);

    宽字符串 文本_;
    std::vector<int64_t> 行首_;
    std::vector<行入口> 入口_;
    std::vector<uint8_t> 已着色_;
    uint64_t 已扫描_ = 0;
};
