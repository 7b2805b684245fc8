/*
 * Turns the drawer's settings and caller coordinates into GDI+ calls on the bound renderer's
 * graphics object. Each shape method passes a lambda to stroke or fill. These check ready(), make
 * a pen from the current colour and width or a brush of the given colour, and run the lambda. The
 * text methods build a font the same way. Coordinates are narrowed with toPixel or toFloat first,
 * so NaN, infinite or huge input reaches GDI+ as bounded numbers. bindRenderer must run before any
 * drawing, and unbind, also run by the destructor, makes the drawer answer -9 again.
 */
#include "graphics_dll/PrimitiveDrawer.h"
#include "graphics_dll/CanvasRenderer.h"
#include "graphics_dll/WindowManager.h"
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <memory>

namespace {

// The integer box of a rectangle given by its corners: left and top truncated, width and height
// the truncated differences, all saturating.
Gdiplus::Rect boxOf(const RectRegion& r) {
    // Width and height come from the corner differences, so right below left gives a negative
    // size; left 10.9 and right 20.2 give x 10 and width toPixel(9.3) = 9.
    return Gdiplus::Rect(toPixel(r.left), toPixel(r.top), toPixel(r.right - r.left), toPixel(r.bottom - r.top));
}

Gdiplus::Rect boxOfCircle(PointCoord c, double radius) {
    // The square box around the circle: centre x 50 with radius 5.5 gives x toPixel(44.5) = 44 and
    // width toPixel(11) = 11.
    return Gdiplus::Rect(toPixel(c.x - radius), toPixel(c.y - radius), toPixel(2 * radius), toPixel(2 * radius));
}

// int(v) - 1 without overflow at the bottom of the range.
int pixelBefore(double v) {
    int p = toPixel(v);
    return p == INT32_MIN ? p : p - 1;
}

}  // namespace

// The renderer is not owned, so destruction only drops the pointer.
PrimitiveDrawer::~PrimitiveDrawer() { unbind(); }

int PrimitiveDrawer::bindRenderer(CanvasRenderer* r) {
    // A null renderer leaves the current binding unchanged and answers -1.
    if (!r) return -1;
    renderer = r;
    bound = true;
    return 0;
}

int PrimitiveDrawer::unbind() {
    renderer = nullptr;
    bound = false;
    return 0;
}

// All three are needed: a bound renderer without a graphics object still makes every drawing call
// answer -9.
bool PrimitiveDrawer::ready() const { return bound && renderer && renderer->graphics; }

Gdiplus::Pen* PrimitiveDrawer::createPen() const {
    return new Gdiplus::Pen(Gdiplus::Color(penColor.argb()), static_cast<Gdiplus::REAL>(lineWidth));
}

Gdiplus::SolidBrush* PrimitiveDrawer::createBrush() const {
    return new Gdiplus::SolidBrush(Gdiplus::Color(brushColor.argb()));
}

Gdiplus::Font* PrimitiveDrawer::createFont() const {
    std::wstring family = utf8ToWide(fontName.c_str());
    Gdiplus::FontFamily fontFamily(family.c_str());
    // fontSize is in points, not pixels, and fontStyle reaches GDI+ as its style value unchanged.
    return new Gdiplus::Font(&fontFamily, fontSize, fontStyle, Gdiplus::UnitPoint);
}

Gdiplus::StringFormat* PrimitiveDrawer::createStringFormat() const {
    auto* format = new Gdiplus::StringFormat(0, 0);
    format->SetAlignment(Gdiplus::StringAlignmentNear);
    format->SetLineAlignment(Gdiplus::StringAlignmentNear);
    return format;
}

namespace {

// The shape operations: -9 when the drawer is not ready, else the shape drawn with a fresh pen of
// the current settings, or filled with a solid brush of the given colour, and 0 (GDI+ keeps any
// failure as the graphics object's last status).
template <class Draw>
int stroke(const PrimitiveDrawer& d, Draw draw) {
    if (!d.ready()) return -9;
    std::unique_ptr<Gdiplus::Pen> pen(d.createPen());
    // The pen is deleted when stroke returns, after GDI+ has used it.
    draw(*d.renderer->graphics, pen.get());
    return 0;
}

template <class Draw>
int fill(const PrimitiveDrawer& d, ColorValue c, Draw draw) {
    if (!d.ready()) return -9;
    Gdiplus::SolidBrush brush(Gdiplus::Color(c.argb()));
    draw(*d.renderer->graphics, &brush);
    return 0;
}

}  // namespace

int PrimitiveDrawer::drawPoint(PointCoord p, ColorValue c) {
    return fill(*this, c, [&](Gdiplus::Graphics& g, Gdiplus::Brush* b) {
        // A 3 by 3 square starting one pixel before the point, so the point is its centre: x 10.7
        // truncates to 10, and the square covers columns 9 to 11.
        g.FillRectangle(b, pixelBefore(p.x), pixelBefore(p.y), 3, 3);
    });
}

int PrimitiveDrawer::drawLine(PointCoord from, PointCoord to) {
    return stroke(*this, [&](Gdiplus::Graphics& g, Gdiplus::Pen* pen) {
        g.DrawLine(pen, toFloat(from.x), toFloat(from.y), toFloat(to.x), toFloat(to.y));
    });
}

int PrimitiveDrawer::drawPolyline(const std::vector<PointCoord>& points) {
    // Binding and emptiness are checked first and both answer -1, before stroke's ready() check
    // can give -9; the points are truncated to whole pixels, unlike drawLine's float endpoints.
    if (!bound || !renderer || points.empty()) return -1;
    std::vector<Gdiplus::Point> pts;
    pts.reserve(points.size());
    for (const PointCoord& p : points) pts.emplace_back(toPixel(p.x), toPixel(p.y));
    return stroke(*this, [&](Gdiplus::Graphics& g, Gdiplus::Pen* pen) {
        g.DrawLines(pen, pts.data(), static_cast<INT>(pts.size()));
    });
}

int PrimitiveDrawer::drawRectOutline(const RectRegion& r) {
    return stroke(*this, [&](Gdiplus::Graphics& g, Gdiplus::Pen* pen) { g.DrawRectangle(pen, boxOf(r)); });
}

int PrimitiveDrawer::drawRectFilled(const RectRegion& r, ColorValue c) {
    return fill(*this, c, [&](Gdiplus::Graphics& g, Gdiplus::Brush* b) { g.FillRectangle(b, boxOf(r)); });
}

int PrimitiveDrawer::drawCircleOutline(PointCoord centre, double radius) {
    return stroke(*this,
                  [&](Gdiplus::Graphics& g, Gdiplus::Pen* pen) { g.DrawEllipse(pen, boxOfCircle(centre, radius)); });
}

int PrimitiveDrawer::drawCircleFilled(PointCoord centre, double radius, ColorValue c) {
    return fill(*this, c,
                [&](Gdiplus::Graphics& g, Gdiplus::Brush* b) { g.FillEllipse(b, boxOfCircle(centre, radius)); });
}

int PrimitiveDrawer::drawEllipseOutline(const RectRegion& r) {
    return stroke(*this, [&](Gdiplus::Graphics& g, Gdiplus::Pen* pen) { g.DrawEllipse(pen, boxOf(r)); });
}

int PrimitiveDrawer::drawEllipseFilled(const RectRegion& r, ColorValue c) {
    return fill(*this, c, [&](Gdiplus::Graphics& g, Gdiplus::Brush* b) { g.FillEllipse(b, boxOf(r)); });
}

int PrimitiveDrawer::drawText(PointCoord at, const std::string& text) {
    if (!ready()) return -9;
    std::wstring wide = utf8ToWide(text.c_str());
    std::unique_ptr<Gdiplus::Font> font(createFont());
    Gdiplus::SolidBrush brush(Gdiplus::Color(textColor.argb()));
    // A layout box of zero width and height puts the text's top-left at the point without
    // wrapping; the null format means GDI+ defaults, not createStringFormat.
    Gdiplus::RectF layout(toFloat(at.x), toFloat(at.y), 0.0f, 0.0f);
    renderer->graphics->DrawString(wide.c_str(), -1, font.get(), layout, nullptr, &brush);
    return 0;
}

int PrimitiveDrawer::measureText(const std::string& text, int& width, int& height) {
    // Both outputs are zeroed first, so a caller sees 0 by 0 whenever the drawer is not ready.
    width = height = 0;
    if (!ready()) return -9;
    std::wstring wide = utf8ToWide(text.c_str());
    std::unique_ptr<Gdiplus::Font> font(createFont());
    Gdiplus::RectF layout(0.0f, 0.0f, 9999.0f, 9999.0f);
    Gdiplus::RectF box;
    renderer->graphics->MeasureString(wide.c_str(), -1, font.get(), layout, nullptr, &box);
    // The measured float box is truncated, so a width of 41.8 reports 41.
    width = toPixel(box.Width);
    height = toPixel(box.Height);
    return 0;
}

int PrimitiveDrawer::setLineWidth(int width) {
    // Zero or negative widths become 1.
    lineWidth = width > 0 ? width : 1;
    return 0;
}

int PrimitiveDrawer::setFont(const std::string& name, float size, int style) {
    // An empty name, or a size that is not positive (NaN included), falls back to the values the
    // members start with.
    fontName = name.empty() ? "Microsoft YaHei" : name;
    fontSize = size > 0 ? size : 12.0f;
    fontStyle = style;
    return 0;
}
