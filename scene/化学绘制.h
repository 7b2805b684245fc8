// Drawing of the experiment's pieces on the script window's GDI canvas bitmap (whichever path the
// canvas builtins take). Each call draws only when a canvas with a memory device context exists,
// and makes and deletes its own pens, brushes and fonts. Without a GDI canvas (and natively) the
// calls draw nothing.
#pragma once
#include <cstdint>
#include <string>

void 化学画电极(double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签);
void 化学画试管(double x, double y, double 宽, double 高, int32_t 液体颜色);
void 化学画水分子(double x, double y, double 缩放);
void 化学画气体分子(double x, double y, const std::u32string& 气体);
void 化学画气泡(double x, double y, double 半径, int32_t 颜色);
