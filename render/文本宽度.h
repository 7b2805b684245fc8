// The pixel width of a text in the screen's 宋体 of a given cell height, independent of any window,
// canvas or the render manager's own text font.
#pragma once
#include <cstdint>
#include <string>

// Whole pixels; 0 for an empty text, without a screen device context, or natively.
double 测量文本像素宽度(const std::string& utf8文本, int32_t 高);
