// Writer of a JSON值 as JSON text: compact, or indented with a number of spaces per level.
// It cannot fail. Numbers that JSON cannot express (NaN, infinities) are written as null, and
// containers nested deeper than the reader accepts are written as null, so that the writer's
// recursion stays bounded and whatever it writes reads back.
#pragma once
#include <string>
#include "core/JSON值.h"

class 轻量JSON生成器 {
public:
    static std::string 生成(const JSON值& 值);
    // An indent of 0 or less gives the compact text.
    static std::string 生成带缩进(const JSON值& 值, int 缩进);
    // Appends the text of 值 as it stands at nesting depth 深度 (which sets the indentation).
    static void 生成到字符串(const JSON值& 值, std::string& 输出, int 深度, int 缩进);
    // Appends the escaped bytes, without the surrounding quotes.
    static void 生成字符串转义(const std::string& 字节, std::string& 输出);
    // The text of a number as JSON writes it, into 缓冲, returning its end: whole numbers within
    // ±9e15 in full, others with six significant digits; nullptr for NaN and infinities (null).
    static char* 数字文本(double 数, char (&缓冲)[32]);
};
