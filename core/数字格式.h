// Numbers as text, the same on every platform: the general floating-point format with 6
// significant digits that a default-configured output stream uses, with "nan", "inf" and "-inf"
// for the values a stream prints differently from one C library to the next.
#pragma once
#include <string>

// Appends the 6-significant-digit general form of 数 (as "%g" writes it) to 输出.
void 追加通用格式数字(std::string& 输出, double 数);

// Appends 数 in decimal.
void 追加整数(std::string& 输出, long long 数);
