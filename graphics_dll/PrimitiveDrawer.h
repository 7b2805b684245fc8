// Pen, brush and font settings of one canvas, and every shape and text operation on it. Pens,
// brushes and fonts are made afresh for each call from the current settings.
#pragma once
#include <string>
#include <vector>
#include "graphics_dll/GraphicsTypes.h"

class CanvasRenderer;
namespace Gdiplus {
class Pen;
class SolidBrush;
class Font;
class StringFormat;
}

class PrimitiveDrawer {
public:
    CanvasRenderer* renderer = nullptr;  // not owned
    int lineWidth = 1;
    ColorValue penColor{0, 0, 0, 255};
    ColorValue brushColor{255, 255, 255, 255};
    std::string fontName = "Microsoft YaHei";
    float fontSize = 12.0f;
    int fontStyle = 0;
    ColorValue textColor{0, 0, 0, 255};
    bool bound = false;

    PrimitiveDrawer() = default;
    ~PrimitiveDrawer();
    PrimitiveDrawer(const PrimitiveDrawer&) = delete;
    PrimitiveDrawer& operator=(const PrimitiveDrawer&) = delete;

    int bindRenderer(CanvasRenderer* renderer);
    int unbind();

    // Each made from the current settings; the caller deletes it.
    Gdiplus::Pen* createPen() const;
    Gdiplus::SolidBrush* createBrush() const;
    Gdiplus::Font* createFont() const;
    Gdiplus::StringFormat* createStringFormat() const;

    // 0, or -9 when not bound to a canvas that has a graphics object.
    int drawPoint(PointCoord p, ColorValue c);
    int drawLine(PointCoord from, PointCoord to);
    int drawPolyline(const std::vector<PointCoord>& points);
    int drawRectOutline(const RectRegion& r);
    int drawRectFilled(const RectRegion& r, ColorValue c);
    int drawCircleOutline(PointCoord centre, double radius);
    int drawCircleFilled(PointCoord centre, double radius, ColorValue c);
    int drawEllipseOutline(const RectRegion& r);
    int drawEllipseFilled(const RectRegion& r, ColorValue c);
    int drawText(PointCoord at, const std::string& text);
    int measureText(const std::string& text, int& width, int& height);

    int setLineWidth(int width);
    int setFont(const std::string& name, float size, int style);

    // Bound to a canvas that has a graphics object.
    bool ready() const;
};
