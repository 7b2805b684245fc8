// Find and replace on the editor's text as the control stores it (UTF-16 units).
#pragma once
#include <cstdint>
#include "ide/editor/宽文本.h"

// The first occurrence of 目标 at or after 起点, or -1 (no wrap-around). Without case, both sides
// are lowered one unit at a time first.
int64_t 查找文本(宽视图 文本, 宽视图 目标, int64_t 起点, bool 区分大小写);

// Find next: the first occurrence at or after 起点; when the end is reached without one, once
// more from the beginning (回绕 tells so). 位置 -1 when the text holds none.
struct 查找结果 {
    int64_t 位置 = -1;
    bool 回绕 = false;
    bool operator==(const 查找结果&) const = default;
};
查找结果 查找下一处(宽视图 文本, 宽视图 目标, int64_t 起点, bool 区分大小写);

// Every occurrence of 目标 (exact units) replaced, the search going on after each inserted
// replacement, so a replacement is never searched again. 次数 is the number replaced.
宽字符串 全部替换(宽视图 文本, 宽视图 目标, 宽视图 替换, int64_t& 次数);

// The per-unit lower case used by the search without case: ASCII, Latin-1, Greek, Cyrillic and
// the full-width Latin letters.
宽字符 小写字符(宽字符 c);
