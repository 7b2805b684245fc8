// The key-code and colour constants of graphical scripts, published as ordinary global variables.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

class 解释器;

template <class 码类型>
struct 命名常量 {
    std::u32string_view 名;
    码类型 码;
};
// Key name (键_A, 键_左, ...) to Windows virtual-key code; 106 names, in the order of their texts.
std::span<const 命名常量<int32_t>> 键码表();
// Colour name (红色, ...) to 0x00BBGGRR; 18 names, in the order of their texts.
std::span<const 命名常量<uint32_t>> 颜色表();
inline constexpr double 图形圆周率 = 3.141592653589793;

// The colours, the keys and 圆周率 as globals of the interpreter, replacing variables of those names.
void 注册图形常量(解释器& 解);
