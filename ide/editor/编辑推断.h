// What a typed key, a paste or a replacement of the selection did to the editor's text, told
// from the selection and the text length before and after it, so that a copy of the text can
// follow the edit without reading the whole text back from the control.
#pragma once
#include <cstdint>
#include <optional>

// A selection as the control reports it: 起 <= 止.
struct 推断选区 {
    int64_t 起 = 0;
    int64_t 止 = 0;
};

// Units 起点 .. 旧终点 of the text before became units 起点 .. 新终点 after.
struct 编辑跨度 {
    int64_t 起点 = 0;
    int64_t 旧终点 = 0;
    int64_t 新终点 = 0;
    bool operator==(const 编辑跨度&) const = default;
};

// Such an edit replaces a span that holds the whole old selection, starts at or before both
// selections and ends where the new selection ends (the caret after what was typed or pasted; a
// deletion leaves the caret where the span starts). Nothing when the figures fit no such edit.
std::optional<编辑跨度> 推断编辑(推断选区 前, int64_t 前长, 推断选区 后, int64_t 后长);
