// The escape of a text for a JSON string literal, shared by the texts the system builds by hand
// (the assistant's request body, the language server's answers).
#pragma once
#include <string>
#include <string_view>

// The text escaped for a JSON string literal, byte by byte: tab, line feed, carriage return,
// quote and backslash by their short escapes, other bytes below 32 as \u00xx, the rest unchanged
// (0x7F and every byte of a multi-byte character included). No surrounding quotes.
std::string 转义JSON字符串(std::string_view 文本);
