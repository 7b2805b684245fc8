// Small text rules of running and building: which sources run as a graphical child, the two
// context lines under an error, one line of a text.
#pragma once
#include <cstdint>
#include <string>

// True when the source names a window, canvas, input or timer builtin, or one of 游戏 画布 渲染
// (those three only in a source of at least 6 bytes): a plain byte search, comments included.
bool 是图形程序(const std::string& 源码);

// Line N (from 1) of the text without its LF and one CR before it; empty for N <= 0 or past the end.
std::string 取文本行(const std::string& 文本, int32_t 行号);

// "    " + the line (tabs as four blanks) + CR LF + "    " + blanks up to the caret + "^" CR LF;
// empty when the line is empty or out of range. The caret offset counts a tab 4, a character
// above U+007F 2, any other 1, over the first 列号 - 1 characters.
std::string 生成错误上下文(const std::string& 源码, int32_t 行号, int32_t 列号);
