// The five-element module a source file belongs to, from the folders named in its path.
#pragma once
#include <cstdint>
#include <string_view>

// 0 金, 1 木, 2 水, 3 火, 4 土 for the first of "/金/", "/木/", "/水/", "/火/", "/土/" (tested in
// this order, anywhere in the path, a backslash read as "/") that the path holds; 5 otherwise.
int32_t 判定路径五行模块(std::string_view 路径);

// The element character of a module 0-5 as labels show it: 金 木 水 火 土, and 根 for the root.
std::string_view 五行模块字符(int32_t 模块);
