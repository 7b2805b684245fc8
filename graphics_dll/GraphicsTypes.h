// Value types of the drawing interface: points and rectangles in client pixels (origin top-left,
// y downwards) and 8-bit RGBA colours, plus the defined number conversions the drawing code uses.
#pragma once
#include <cfloat>
#include <cstdint>
#include "core/数值转换.h"

struct PointCoord {
    double x = 0.0;
    double y = 0.0;
};

struct RectRegion {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct ColorValue {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    // Callers pass ints; only their low 8 bits count.
    static ColorValue fromInts(int r, int g, int b, int a) {
        return {static_cast<uint8_t>(r & 0xFF), static_cast<uint8_t>(g & 0xFF), static_cast<uint8_t>(b & 0xFF),
                static_cast<uint8_t>(a & 0xFF)};
    }
    uint32_t argb() const {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | blue;
    }
};

// Caller coordinates may be NaN, infinite or huge: truncate toward zero, saturating at ±2^20
// pixels. Far beyond any canvas, and small enough that GDI+ never works on a shape of billions of
// pixels (an outline of a saturated 2^31 ellipse takes GDI+ minutes).
constexpr int32_t kPixelLimit = 1 << 20;
inline int32_t toPixel(double v) { return 饱和取整<int32_t>(v, -kPixelLimit, kPixelLimit); }

// A double narrowed to float; a finite value beyond float's range saturates instead of being undefined.
inline float toFloat(double v) {
    if (v > FLT_MAX && v <= DBL_MAX) return FLT_MAX;
    if (v < -FLT_MAX && v >= -DBL_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}
