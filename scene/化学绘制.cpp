/*
 * Turns each experiment piece into pen calls. Each 化学画... entry point takes the graphics lock,
 * asks for the current canvas's pen and, when there is one, hands it to the matching 化学部件 shape
 * function. Those shape functions only convert coordinates and pick colours, so any 化学画笔
 * implementation receives the same calls.
 */
#include "scene/化学绘制.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"

namespace {

int 化学坐标(double v) { return 图元计算::GDI坐标(v); }

// Colours use GDI's 0x00BBGGRR order, so 0x0000FF is red.
constexpr uint32_t 化学白 = 0xFFFFFF, 化学红 = 0x0000FF, 化学黑 = 0;

// Runs 画 with the current canvas's pen under the graphics lock, which the window's paint copy and
// the canvas builtins take too; without a canvas nothing is drawn.
template <class F>
void 在画布上画(F&& 画) {
    // The pen is created and used under one lock hold, so the canvas it was made for stays current
    // while drawing.
    图形锁守卫 守(图形状态().图形锁);
    const std::unique_ptr<化学画笔> 笔 = 创建画布化学画笔();
    if (笔) 画(*笔);
}

}  // namespace

namespace 化学部件 {

void 画电极(化学画笔& 笔, double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签) {
    const int tx = 化学坐标(x), ty = 化学坐标(y);
    笔.填充矩形(tx, ty, 化学坐标(x + 宽), 化学坐标(y + 高), static_cast<uint32_t>(颜色));
    // The label's y adds 高 and 4 to the already truncated top: y = 10.7 and 高 = 50 give 64.
    笔.文本(tx + 4, 化学坐标(ty + 高 + 4), 标签, 化学白, 16);
}

void 画试管(化学画笔& 笔, double x, double y, double 宽, double 高, int32_t 液体颜色) {
    笔.边框(化学坐标(x), 化学坐标(y), 化学坐标(x + 宽), 化学坐标(y + 高), 化学白, 2);
    笔.填充矩形(化学坐标(x + 2), 化学坐标(y + 0.5 * 高), 化学坐标(x + 宽 - 2), 化学坐标(y + 高 - 2),
               static_cast<uint32_t>(液体颜色));
}

void 画水分子(化学画笔& 笔, double x, double y, double 缩放) {
    const int tx = 化学坐标(x), ty = 化学坐标(y);
    // Sizes are scaled, then truncated: scale 0.5 gives radii 7 and 4 and an offset of 10.
    const int R = 化学坐标(15 * 缩放), r = 化学坐标(8 * 缩放), m = 化学坐标(20 * 缩放);
    笔.椭圆(tx - R, ty - R, tx + R, ty + R, 化学红, std::nullopt);
    笔.椭圆(tx - m - r, ty - m - r, tx - m + r, ty - m + r, 化学白, std::nullopt);
    笔.椭圆(tx + m - r, ty - m - r, tx + m + r, ty - m + r, 化学白, std::nullopt);
}

void 画气体分子(化学画笔& 笔, double x, double y, const std::u32string& 气体) {
    const int tx = 化学坐标(x), ty = 化学坐标(y);
    const bool 氧 = 气体 == U"氧气";
    // Gas molecules use fixed pixel sizes and are not scaled.
    const int a = 氧 ? 12 : 8, d = 氧 ? 14 : 10;
    const uint32_t 色 = 氧 ? 化学红 : 化学白;
    笔.椭圆(tx - d - a, ty - a, tx - d + a, ty + a, 色, 化学黑);
    笔.椭圆(tx + d - a, ty - a, tx + d + a, ty + a, 色, 化学黑);
}

void 画气泡(化学画笔& 笔, double x, double y, double 半径, int32_t 颜色) {
    笔.椭圆(化学坐标(x - 半径), 化学坐标(y - 半径), 化学坐标(x + 半径), 化学坐标(y + 半径),
            static_cast<uint32_t>(颜色), 化学白);
}

}  // namespace 化学部件

void 化学画电极(double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签) {
    在画布上画([&](化学画笔& 笔) { 化学部件::画电极(笔, x, y, 宽, 高, 颜色, 标签); });
}

void 化学画试管(double x, double y, double 宽, double 高, int32_t 液体颜色) {
    在画布上画([&](化学画笔& 笔) { 化学部件::画试管(笔, x, y, 宽, 高, 液体颜色); });
}

void 化学画水分子(double x, double y, double 缩放) {
    在画布上画([&](化学画笔& 笔) { 化学部件::画水分子(笔, x, y, 缩放); });
}

void 化学画气体分子(double x, double y, const std::u32string& 气体) {
    在画布上画([&](化学画笔& 笔) { 化学部件::画气体分子(笔, x, y, 气体); });
}

void 化学画气泡(double x, double y, double 半径, int32_t 颜色) {
    在画布上画([&](化学画笔& 笔) { 化学部件::画气泡(笔, x, y, 半径, 颜色); });
}
