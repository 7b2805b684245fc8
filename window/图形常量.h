// The key-code and colour constants of graphical scripts, published as ordinary global variables.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class 解释器;

// Key name (键_A, 键_左, ...) to Windows virtual-key code; 106 names.
const std::map<std::u32string, int32_t>& 键码表();
// Colour name (红色, ...) to 0x00BBGGRR; 18 names.
const std::map<std::u32string, uint32_t>& 颜色表();
inline constexpr double 图形圆周率 = 3.141592653589793;

// The colours, the keys and 圆周率 as globals of the interpreter, replacing variables of those names.
void 注册图形常量(解释器& 解);
