// The gutter's rows: which mark a row shows and which line a click hits.
#pragma once
#include <cstdint>
#include <vector>

// "▶" on the caret line (it hides a breakpoint's mark), else "●" for an enabled breakpoint, else "".
const char* 行号栏标记(bool 光标行, bool 有启用断点);

// The line (1-based) a click at y hits. 行顶[i] is the top of the visible line 首行号 + i, for as
// many lines as have a position; the hit is the last of them whose top is not below y, 0 when the
// click lies above the first one or there is none.
int32_t 行号栏点击行(const std::vector<int32_t>& 行顶, int32_t 首行号, int32_t y);
