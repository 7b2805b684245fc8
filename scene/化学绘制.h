// Drawing of the experiment's pieces on the script window's canvas, on the path the canvas
// builtins take (GDI on its bitmap, or the render manager inside the frame 画布_清屏 begins), so a
// piece drawn between them shows where the script put it. Each call draws only when a canvas with a
// memory device context exists; natively the calls draw nothing.
#pragma once
#include <cstdint>
#include <string>
#include "scene/化学画笔.h"

void 化学画电极(double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签);
void 化学画试管(double x, double y, double 宽, double 高, int32_t 液体颜色);
void 化学画水分子(double x, double y, double 缩放);
void 化学画气体分子(double x, double y, const std::u32string& 气体);
void 化学画气泡(double x, double y, double 半径, int32_t 颜色);

// The pieces' shapes given to a pen. Coordinates are truncated toward zero and held to the range
// GDI handles (NaN and huge values saturate).
namespace 化学部件 {
// The electrode filled in its colour, no outline; its label in white 4 pixels right of its left
// edge and 4 below its bottom.
void 画电极(化学画笔& 笔, double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签);
// The tube's outline with a 2-pixel white pen; its lower half filled with the liquid, 2 pixels
// inside the outline on the left, right and bottom.
void 画试管(化学画笔& 笔, double x, double y, double 宽, double 高, int32_t 液体颜色);
// A red oxygen atom of radius 15·s at (x, y), white hydrogen atoms of radius 8·s up-left and
// up-right of it (20·s off on each axis), outlined with the canvas's pen.
void 画水分子(化学画笔& 笔, double x, double y, double 缩放);
// Two atoms outlined in black: red, radius 12, centres 14 left and right of (x, y) for "氧气";
// white, radius 8, centres 10 off for any other gas.
void 画气体分子(化学画笔& 笔, double x, double y, const std::u32string& 气体);
// A circle of the radius filled in the colour, outlined in white.
void 画气泡(化学画笔& 笔, double x, double y, double 半径, int32_t 颜色);
}  // namespace 化学部件
