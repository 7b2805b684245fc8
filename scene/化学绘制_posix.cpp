#include "scene/化学绘制.h"

// No GDI canvas exists natively: the pieces are only registered.
void 化学画电极(double, double, double, double, int32_t, const std::u32string&) {}
void 化学画试管(double, double, double, double, int32_t) {}
void 化学画水分子(double, double, double) {}
void 化学画气体分子(double, double, const std::u32string&) {}
void 化学画气泡(double, double, double, int32_t) {}
