// The gutter's rows: which mark a row shows, which line a click hits, and how wide the gutter
// must be for its numbers.
#pragma once
#include <cstdint>
#include <vector>

// "▶" on the caret line (it hides a breakpoint's mark), else "●" for an enabled breakpoint, else "".
const char* 行号栏标记(bool 光标行, bool 有启用断点);

// The line (1-based) a click at y hits. 行顶[i] is the top of the visible line 首行号 + i, for as
// many lines as have a position; the hit is the last of them whose top is not below y, 0 when the
// click lies above the first one or there is none.
int32_t 行号栏点击行(const std::vector<int32_t>& 行顶, int32_t 首行号, int32_t y);

// The gutter's width as laid out (56 pixels) unless its last line number needs more: a margin of
// 2, the mark, a gap of 2, the number's digits, the right margin of 3 and the sunken edge's 2 on
// each side, in the widths of the gutter's font.
inline constexpr int32_t 行号栏默认宽 = 56;
int32_t 行号栏宽度(int32_t 行数, int32_t 数字宽, int32_t 标记宽);
// Decimal digits of a number (1 for 0; the sign not counted).
int32_t 十进制位数(int64_t 数);
