// Shapes with script coordinates made safe for GDI. GDI implementations walk a curve's whole
// outline point by point (an arc whose box is 2^27 pixels wide takes minutes, an ellipse of a
// few million pixels faults) and build a filled polygon's region over its whole height. So a
// shape with a coordinate beyond ±直画界 never reaches GDI as it is: it is cut to the view (the
// canvas widened by what a pen can reach), and curves are sampled as polygons or polylines, finely
// only where they pass near the view. What GDI then gets spans a few thousand pixels, and what
// shows on the canvas is the same shape.
#pragma once
#include <cstdint>
#include <vector>

namespace 图元计算 {

// Shapes whose every coordinate lies within ±直画界 are handed to GDI as they are.
inline constexpr int64_t 直画界 = int64_t{1} << 15;

struct 平面点 {
    double x = 0, y = 0;
};
struct 整点 {
    int32_t x = 0, y = 0;
};

// The canvas of 宽 × 高 pixels widened on every side by a margin past what a pen of the line width
// can paint, so edges made by the cut (and the ends of cut lines) never show.
struct 视区 {
    double 左 = 0, 上 = 0, 右 = 0, 下 = 0;
};
视区 画布视区(int32_t 宽, int32_t 高, int32_t 线宽);

bool 在直画界内(double v);

// A pen width for GDI: truncated, negative and NaN as 0 (GDI's one-pixel pen), held at 1024 pixels
// (a pen millions of pixels wide takes GDI minutes for one short line).
int32_t GDI线宽(double 线宽);

// The segment cut to the view; false when no part of it is inside.
bool 裁剪线段(平面点& a, 平面点& b, const 视区& 区);

// The polygon cut to the view (one edge of the view at a time), rounded to whole pixels. Inside the
// view every point keeps its winding number, so both fill rules give the same pixels there.
std::vector<整点> 裁剪多边形(const std::vector<平面点>& 点, const 视区& 区);

// The ellipse inscribed in the box (corners in either order) as a closed polygon cut to the view:
// its outline within a quarter pixel wherever it is near the view.
std::vector<整点> 椭圆多边形(double 左, double 上, double 右, double 下, const 视区& 区);

// The arc of that ellipse from the ray through the start point to the ray through the end point,
// counter-clockwise on the screen (the whole ellipse when both rays agree), as the polylines of
// its parts inside the view.
std::vector<std::vector<整点>> 椭圆弧折线(double 左, double 上, double 右, double 下, 平面点 起, 平面点 止,
                                         const 视区& 区);

// ---- Windows: the shapes drawn with the device context's current pen and brush ----
// (GDI安全几何_win32.cpp; dc is an HDC. Coordinates are whole numbers, as the callers truncate them.)
void GDI安全线段(void* dc, double x1, double y1, double x2, double y2, const 视区& 区);
void GDI安全多边形(void* dc, const std::vector<平面点>& 点, const 视区& 区);
void GDI安全椭圆(void* dc, double 左, double 上, double 右, double 下, const 视区& 区);
void GDI安全弧(void* dc, double 左, double 上, double 右, double 下, 平面点 起, 平面点 止, const 视区& 区);

}  // namespace 图元计算
