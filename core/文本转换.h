// The only bridges between UTF-8 (files, consoles, JSON, the wire), UTF-32 (the runtime's texts)
// and UTF-16 (Win32 calls). None of them fails: malformed input is converted leniently.
#pragma once
#include <string>
#include <string_view>

// UTF-16 code units: wchar_t on Windows (what Win32 takes), char16_t elsewhere, so that both
// platforms give the same units.
#ifdef _WIN32
using 宽字符 = wchar_t;
#else
using 宽字符 = char16_t;
#endif
using 宽字符串 = std::basic_string<宽字符>;

std::u32string utf8转utf32(const std::string& utf8);
std::string utf32转utf8(std::u32string_view utf32);
宽字符串 utf8转宽字符串(const std::string& utf8);
std::string 宽字符串转utf8(const 宽字符串& 宽);
