// The editor's keyword colouring as a function of its text: the ranges the rules give, in the
// rules' order (header block, main scan, keyword groups, declared functions, declared variables),
// and the runs of equal final format that a pass applies after resetting the text to black.
// Positions count UTF-16 units; every paragraph end (CR in the control, LF in a file) is one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "ide/editor/宽文本.h"

// A colour as the control takes it: 0x00BBGGRR.
constexpr uint32_t 颜色RGB(uint32_t 红, uint32_t 绿, uint32_t 蓝) { return 红 | (绿 << 8) | (蓝 << 16); }

struct 着色区段 {
    int32_t 起点 = 0;  // first unit
    int32_t 终点 = 0;  // one past the last
    uint32_t 颜色 = 0;
    bool 粗体 = false;
    bool operator==(const 着色区段&) const = default;
};

// Every range the rules colour, before merging: the later of two ranges over a character wins.
std::vector<着色区段> 计算着色区段(宽视图 文本);

// Where a line starts in the rules' scan: still in the header block of "#" lines (only from the
// first line on), in plain text, or inside a string literal that an earlier line opened. Nothing
// else reaches over a line end, so a line's colours follow from its own units and this state.
enum class 行入口 : uint8_t { 头部, 普通, 串内 };

// One line's ranges, in the rules' order, as 计算着色区段 gives them for that line's units (a
// string running on past the line is cut at its end). 行起 .. 行止 is the line with its line end,
// if it has one. Appends to 出 unless it is null; returns the state the next line starts in.
行入口 计算行着色区段(宽视图 文本, size_t 行起, size_t 行止, 行入口 入口, std::vector<着色区段>* 出);

// The ranges merged: each maximal run of characters whose last range gives one format, in text
// order, in the theme's colours (0 light, 1 dark: 着色配色.h); characters no range touches (they
// keep the default text colour, not bold) are left out.
std::vector<着色区段> 合并着色区段(size_t 文本长度, const std::vector<着色区段>& 区段, int32_t 主题 = 0);
// The same for the ranges of one line 行起 .. 行止 (absolute positions), appended to 出.
void 合并行区段(size_t 行起, size_t 行止, const std::vector<着色区段>& 区段, std::vector<着色区段>& 出,
               int32_t 主题 = 0);

// Keyword table A: the class 1-5 of a word, 0 when it is none.
int32_t 关键字类别(宽视图 词);
// Keyword table B: the class 1-7 of a word, 0 when it is none.
int32_t 扩展关键字类别(宽视图 词);

// Colours the rules use beside the tables.
inline constexpr uint32_t 注释颜色 = 颜色RGB(128, 128, 128);
inline constexpr uint32_t 字符串颜色 = 颜色RGB(170, 34, 34);
inline constexpr uint32_t 引入颜色 = 颜色RGB(0, 0, 255);
inline constexpr uint32_t 注解颜色 = 颜色RGB(230, 126, 34);
inline constexpr uint32_t 数字颜色 = 颜色RGB(255, 140, 0);
inline constexpr uint32_t 声明函数颜色 = 颜色RGB(204, 102, 0);
inline constexpr uint32_t 声明变量颜色 = 颜色RGB(34, 119, 34);
inline constexpr uint32_t 括号匹配颜色 = 颜色RGB(0, 92, 197);
