/*
 * Maps the rules' light-theme colours to the dark theme. A fixed table of pairs is tried first.
 * Any other colour is lightened until its contrast against the dark background reaches 4.5.
 * Contrast uses the relative luminance of the channels read from 0x00BBGGRR, where the low byte is
 * red.
 */
#include "ide/editor/着色配色.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include "ide/editor/着色规则.h"

namespace {

double 配色_通道(uint32_t 值) {
    const double c = double(值 & 0xFF) / 255.0;
    // Uses only the low byte, so callers shift the wanted channel down; values up to 0.03928 are
    // divided by 12.92, larger ones follow the 2.4 power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Each colour the rules use (table A, table B, the groups, the other rules, the bracket match)
// and its dark counterpart, lighter and a little softer.
constexpr 着色颜色对 配色_深色表[] = {
    {颜色RGB(34, 139, 34), 颜色RGB(110, 205, 110)},   {颜色RGB(218, 165, 32), 颜色RGB(230, 190, 80)},
    {颜色RGB(220, 20, 60), 颜色RGB(255, 120, 140)},   {颜色RGB(30, 144, 255), 颜色RGB(110, 185, 255)},
    {颜色RGB(160, 82, 45), 颜色RGB(220, 160, 120)},   {颜色RGB(0, 0, 255), 颜色RGB(130, 160, 255)},
    {颜色RGB(199, 37, 78), 颜色RGB(245, 120, 155)},   {颜色RGB(111, 66, 193), 颜色RGB(185, 160, 245)},
    {颜色RGB(173, 20, 87), 颜色RGB(245, 120, 175)},   {颜色RGB(0, 134, 49), 颜色RGB(90, 205, 125)},
    {颜色RGB(178, 118, 178), 颜色RGB(215, 165, 215)}, {颜色RGB(122, 139, 153), 颜色RGB(165, 180, 195)},
    {颜色RGB(0, 68, 187), 颜色RGB(120, 165, 255)},    {颜色RGB(0, 140, 140), 颜色RGB(80, 205, 205)},
    {颜色RGB(220, 60, 120), 颜色RGB(250, 130, 175)},  {颜色RGB(170, 40, 130), 颜色RGB(230, 130, 205)},
    {注释颜色, 颜色RGB(150, 150, 150)},               {字符串颜色, 颜色RGB(235, 140, 120)},
    {注解颜色, 颜色RGB(245, 165, 85)},                {数字颜色, 颜色RGB(255, 175, 85)},
    {声明函数颜色, 颜色RGB(245, 175, 95)},            {声明变量颜色, 颜色RGB(125, 205, 125)},
    {括号匹配颜色, 颜色RGB(105, 175, 255)},
};

// Halfway towards white, as often as it takes (a few steps at most).
uint32_t 配色_提亮(uint32_t 颜色, uint32_t 背景) {
    // Each step sets a channel to the rounded-up mean with 255, so 0 becomes 128, then 192. The
    // loop stops after eight steps even if 4.5 is not reached.
    for (int i = 0; i < 8 && 对比度(颜色, 背景) < 4.5; ++i) {
        uint32_t 出 = 0;
        for (int 移 = 0; 移 < 24; 移 += 8) {
            const uint32_t c = (颜色 >> 移) & 0xFF;
            出 |= ((c + 255 + 1) / 2) << 移;
        }
        颜色 = 出;
    }
    return 颜色;
}

}  // namespace

double 相对亮度(uint32_t 颜色) {
    return 0.2126 * 配色_通道(颜色) + 0.7152 * 配色_通道(颜色 >> 8) + 0.0722 * 配色_通道(颜色 >> 16);
}

double 对比度(uint32_t 甲, uint32_t 乙) {
    const double a = 相对亮度(甲), b = 相对亮度(乙);
    // Adding 0.05 to both sides keeps the ratio finite, and argument order does not matter; it
    // runs from 1 to 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t 主题着色颜色(uint32_t 浅色颜色, int32_t 主题) {
    // The top byte is dropped before comparing, so only the colour bits decide the table match.
    浅色颜色 &= 0xFFFFFF;
    if (主题 != 深色主题号) return 浅色颜色;
    // Black, the untouched default, becomes the dark editor's text colour instead of being
    // lightened.
    if (浅色颜色 == 0) return 深色编辑器文字;
    for (const 着色颜色对& 对 : 配色_深色表)
        if (对.浅色 == 浅色颜色) return 对.深色;
    return 配色_提亮(浅色颜色, 深色编辑器背景);
}

const 着色颜色对* 深色着色表(size_t& 数) {
    数 = std::size(配色_深色表);
    return 配色_深色表;
}
