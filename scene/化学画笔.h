// What the experiment's pieces are drawn with: GDI on the canvas bitmap, or the render manager when
// the canvas builtins draw through it (then that bitmap is not what the window shows), or a test's
// recorder. Boxes are in canvas pixels as GDI takes them: (左, 上) inside, (右, 下) just outside.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class 化学画笔 {
public:
    virtual ~化学画笔() = default;
    virtual void 填充矩形(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色) = 0;
    // The box's outline with a pen of the width; the inside stays as it is.
    virtual void 边框(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色, int32_t 线宽) = 0;
    // The ellipse inscribed in the box, filled and outlined one pixel wide; without an outline
    // colour, with the pen the canvas holds (black, since every drawing call selects its own back).
    virtual void 椭圆(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 填色, std::optional<uint32_t> 边色) = 0;
    // One line of text with its top-left corner at (x, y), on a transparent background.
    virtual void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) = 0;
};

// The pen of the current canvas, by the path the canvas builtins take; null without a canvas with
// a memory device context (always natively). Called under the graphics lock.
std::unique_ptr<化学画笔> 创建画布化学画笔();
