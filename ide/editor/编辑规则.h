// The editor's small rules over its text, positions as the control counts them (UTF-16 units, a
// paragraph end one unit). Lines are paragraphs: a line wrapped at the window edge stays one line,
// so the numbers the gutter shows, the breakpoints and the status line agree.
#pragma once
#include <cstdint>
#include <string>
#include "ide/editor/宽文本.h"

// The 0-based line holding a position (a position past the end is on the last line).
int32_t 所在行(宽视图 文本, int64_t 位置);
// The first position of the 0-based line; -1 when the text has no such line.
int64_t 行首位置(宽视图 文本, int32_t 行);

// A "," typed at 光标: true when the caret stands inside a string literal, judged on the line's
// first 2047 characters before it: an odd number of double quotes, leaving out a quote that
// directly follows a backslash.
bool 逗号在字符串内(宽视图 文本, int64_t 光标);

// Input that changes the editor's text and so leaves the document with unsaved edits: a typed
// character (printable, backspace, tab, return, Ctrl+Backspace's 0x7F), and the keys Delete,
// Ctrl+X, Ctrl+V and Shift+Insert (virtual key codes). Moving, selecting and copying do not.
bool 字符改变文本(uint32_t 字符);
bool 按键改变文本(uint32_t 虚键, bool 控制, bool 上档);

// What auto-indent inserts at 光标: the blanks that begin the previous line, four more when that
// line ends in "{"; empty on the first line or after an empty line.
宽字符串 自动缩进文本(宽视图 文本, int64_t 光标);

// The bracket matching the one just before 光标 ("(" ")" "[" "]" "{" "}"), -1 when there is none.
// Only brackets of the same kind count; quotes and comments are not considered.
int64_t 匹配括号位置(宽视图 文本, int64_t 光标);

// Line n's range (1-based; lines counted by paragraph ends), without its line end. False when the
// text has fewer lines.
bool 行范围(宽视图 文本, int32_t 行号, int64_t& 起点, int64_t& 终点);

// Where the caret stands in the program's structure: the nearest block line at or above its line
// ("金板块" … "土板块") and the nearest context line between them ("阳层", "阴层" or "测试"
// with a "{" on the same line). "无" and "全局" when there is none.
struct 光标上下文 {
    std::string 板块 = "无";
    std::string 上下文 = "全局";
};
光标上下文 计算光标上下文(宽视图 文本, int64_t 光标);
