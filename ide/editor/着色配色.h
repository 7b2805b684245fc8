// The colouring's palette per theme, and the contrast measure the themes are held to. The rules
// (着色规则.h) give the light theme's colours; the dark theme gives each of them a counterpart
// that reads on the dark editor background. Every pass, whole or partial, and every single range
// (bracket match, metadata colours) takes its colour through 主题着色颜色, the one place the
// choice is made.
#pragma once
#include <cstdint>

// WCAG relative luminance of a colour 0x00BBGGRR, 0 (black) to 1 (white).
double 相对亮度(uint32_t 颜色);
// WCAG contrast ratio of two colours, 1 to 21.
double 对比度(uint32_t 甲, uint32_t 乙);

// Themes: 0 light, 1 dark (the IDE's 主题序号).
inline constexpr int32_t 浅色主题号 = 0, 深色主题号 = 1;
// The editor's background and default text in the dark theme.
inline constexpr uint32_t 深色编辑器背景 = 0x282828, 深色编辑器文字 = 0xDCDCDC;

// The colour a rule's (light) colour shows in a theme. The light theme keeps it; the dark theme
// takes the colour's counterpart from its table, black becomes the dark default text, and a colour
// the table does not know (the metadata engine's own) is lightened until it reads (4.5:1).
uint32_t 主题着色颜色(uint32_t 浅色颜色, int32_t 主题);

// The dark table's pairs (light colour, dark counterpart), for the tests that measure them.
struct 着色颜色对 {
    uint32_t 浅色, 深色;
};
const 着色颜色对* 深色着色表(size_t& 数);
