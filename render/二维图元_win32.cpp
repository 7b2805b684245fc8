// The Direct2D and GDI routines behind the 2D primitives. Every call makes its own brush, pen,
// geometry or font and releases it before returning; nothing is cached between calls.
#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>
#include <algorithm>
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "render/GDI安全几何.h"
#include "render/渲染管理器.h"

using 图元计算::GDI坐标;

namespace {
// Red is in the low byte, green next and blue in bits 16..23, the COLORREF layout. The top byte is
// ignored and alpha comes from a.
D2D1_COLOR_F 二维色(uint32_t c, float a = 1.0f) {
    return D2D1::ColorF((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, a);
}
COLORREF 色参(uint32_t c) { return static_cast<COLORREF>(c & 0xFFFFFF); }
float 浮(double v) { return static_cast<float>(v); }

// A COM object released at the end of the scope.
template <class T>
struct COM守 {
    T* p = nullptr;
    ~COM守() {
        if (p) p->Release();
    }
    // The guard must still be empty when its slot is passed as an out-parameter, because a pointer
    // it already holds would be overwritten without Release.
    T** 址() { return &p; }
    T* operator->() const { return p; }
};

// A GDI object selected into a context for the scope, then deselected and deleted.
struct GDI选入 {
    HDC dc;
    HGDIOBJ 物, 旧;
    // If the object is null (a failed Create* call), nothing is selected and the destructor does
    // nothing. Drawing then uses whatever object the DC already had selected.
    GDI选入(HDC d, HGDIOBJ o) : dc(d), 物(o), 旧(o ? SelectObject(d, o) : nullptr) {}
    // Guards unwind in reverse declaration order, so each SelectObject restores the object that
    // was current when that guard was made.
    ~GDI选入() {
        if (!物) return;
        SelectObject(dc, 旧);
        DeleteObject(物);
    }
};

// The caller wraps the pen in a GDI选入, which deletes it.
HPEN 实线笔(float 线宽, uint32_t 颜色) { return CreatePen(PS_SOLID, 图元计算::GDI线宽(线宽), 色参(颜色)); }
}  // namespace

// ---- Direct2D ----

// Runs 画(target, brush) with a solid brush of the colour, when the target is ready.
#define 带画刷(颜色, 透明, 画)                                                                    \
    do {                                                                                         \
        if (!确保D2D就绪()) return;                                                              \
        COM守<ID2D1SolidColorBrush> 刷;                                                         \
        if (FAILED(渲染目标->CreateSolidColorBrush(二维色(颜色, 透明), 刷.址())) || !刷.p) return; \
        画;                                                                                      \
    } while (0)

void 渲染管理器::D2D清屏(uint32_t 颜色) {
    // Each Direct2D routine returns without drawing when the target cannot be made ready.
    if (!确保D2D就绪()) return;
    渲染目标->Clear(二维色(颜色));
}

void 渲染管理器::D2D画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    // Direct2D rectangles are given by corners, so x + 宽 and y + 高 are summed in double before
    // narrowing to float.
    带画刷(颜色, 1.0f, 渲染目标->DrawRectangle(D2D1::RectF(浮(x), 浮(y), 浮(x + 宽), 浮(y + 高)), 刷.p, 线宽));
}

void 渲染管理器::D2D画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色) {
    带画刷(颜色, 1.0f, 渲染目标->FillRectangle(D2D1::RectF(浮(x), 浮(y), 浮(x + 宽), 浮(y + 高)), 刷.p));
}

void 渲染管理器::D2D画圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽) {
    带画刷(颜色, 1.0f,
           渲染目标->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(浮(cx), 浮(cy)), 浮(半径), 浮(半径)), 刷.p, 线宽));
}

// The box (x, y, 宽, 高) becomes centre (x + 宽/2, y + 高/2) with radii 宽/2 and 高/2.
void 渲染管理器::D2D画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    带画刷(颜色, 1.0f,
           渲染目标->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(浮(x + 宽 / 2), 浮(y + 高 / 2)), 浮(宽 / 2), 浮(高 / 2)),
                                 刷.p, 线宽));
}

void 渲染管理器::D2D画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色) {
    带画刷(颜色, 1.0f,
           渲染目标->FillEllipse(D2D1::Ellipse(D2D1::Point2F(浮(x + 宽 / 2), 浮(y + 高 / 2)), 浮(宽 / 2), 浮(高 / 2)),
                                 刷.p));
}

void 渲染管理器::D2D画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) {
    带画刷(颜色, 1.0f, 渲染目标->DrawLine(D2D1::Point2F(浮(x1), 浮(y1)), D2D1::Point2F(浮(x2), 浮(y2)), 刷.p, 线宽));
}

void 渲染管理器::D2D画文本(double x, double y, const std::string& 文本, uint32_t 颜色, int32_t 字号) {
    if (!确保D2D就绪()) return;
    // Text that converts to nothing draws nothing, and no brush or format is created.
    const 宽字符串 宽 = utf8转宽字符串(文本);
    if (宽.empty()) return;
    COM守<ID2D1SolidColorBrush> 刷;
    if (FAILED(渲染目标->CreateSolidColorBrush(二维色(颜色), 刷.址())) || !刷.p) return;
    COM守<IDWriteTextFormat> 格式;
    // A fresh text format using 宋体 at 字号 DIPs is built on every call. Without the DirectWrite
    // factory, no text is drawn.
    if (!DWrite工厂 ||
        FAILED(DWrite工厂->CreateTextFormat(L"宋体", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                            DWRITE_FONT_STRETCH_NORMAL, static_cast<float>(字号), L"zh-cn",
                                            格式.址())) ||
        !格式.p)
        return;
    // The layout box is 1000 wide and 字号 + 10 tall from (x, y); DirectWrite's default wrapping
    // breaks lines at that width.
    渲染目标->DrawText(宽.data(), static_cast<UINT32>(宽.size()), 格式.p,
                       D2D1::RectF(浮(x), 浮(y), 浮(x + 1000), 浮(y + 字号 + 10)), 刷.p, D2D1_DRAW_TEXT_OPTIONS_NONE,
                       DWRITE_MEASURING_MODE_NATURAL);
}

namespace {
// A two-stop linear gradient brush (gamma 2.2, clamped) from a to b; null when it cannot be made.
bool 建渐变刷(ID2D1HwndRenderTarget* 目标, D2D1_POINT_2F a, D2D1_POINT_2F b, uint32_t 色0, uint32_t 色1,
              COM守<ID2D1GradientStopCollection>& 停, COM守<ID2D1LinearGradientBrush>& 刷) {
    // The stop collection comes back in its own guard, so it stays alive alongside the brush made
    // from it.
    const D2D1_GRADIENT_STOP 停点[2] = {{0.0f, 二维色(色0)}, {1.0f, 二维色(色1)}};
    if (FAILED(目标->CreateGradientStopCollection(停点, 2, D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, 停.址())) || !停.p)
        return false;
    return SUCCEEDED(目标->CreateLinearGradientBrush(D2D1::LinearGradientBrushProperties(a, b), 停.p, 刷.址())) &&
           刷.p;
}

// One filled, closed triangle as a path geometry; false when it cannot be made.
bool 建三角形(ID2D1Factory* 工厂, const double xs[3], const double ys[3], COM守<ID2D1PathGeometry>& 几何) {
    if (!工厂 || FAILED(工厂->CreatePathGeometry(几何.址())) || !几何.p) return false;
    COM守<ID2D1GeometrySink> 槽;
    if (FAILED(几何->Open(槽.址())) || !槽.p) return false;
    槽->BeginFigure(D2D1::Point2F(浮(xs[0]), 浮(ys[0])), D2D1_FIGURE_BEGIN_FILLED);
    槽->AddLine(D2D1::Point2F(浮(xs[1]), 浮(ys[1])));
    槽->AddLine(D2D1::Point2F(浮(xs[2]), 浮(ys[2])));
    槽->EndFigure(D2D1_FIGURE_END_CLOSED);
    // The geometry is usable only after Close succeeds; on failure the caller draws nothing.
    return SUCCEEDED(槽->Close());
}
}  // namespace

void 渲染管理器::D2D画渐变矩形(double x, double y, double 宽, double 高, const 渐变描述& g) {
    if (!确保D2D就绪()) return;
    COM守<ID2D1GradientStopCollection> 停;
    COM守<ID2D1LinearGradientBrush> 刷;
    if (!建渐变刷(渲染目标, D2D1::Point2F(浮(g.起点X), 浮(g.起点Y)), D2D1::Point2F(浮(g.终点X), 浮(g.终点Y)), g.颜色0,
                  g.颜色1, 停, 刷))
        return;
    // The gradient endpoints are in target coordinates, independent of x and y.
    渲染目标->FillRectangle(D2D1::RectF(浮(x), 浮(y), 浮(x + 宽), 浮(y + 高)), 刷.p);
}

void 渲染管理器::D2D画透明矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 透明度) {
    带画刷(颜色, 透明度, 渲染目标->FillRectangle(D2D1::RectF(浮(x), 浮(y), 浮(x + 宽), 浮(y + 高)), 刷.p));
}

void 渲染管理器::D2D画填充三角形(const double xs[3], const double ys[3], uint32_t 颜色) {
    // A filled triangle is the semi-transparent path drawn at full opacity.
    D2D画半透明三角形(xs, ys, 颜色, 1.0f);
}

void 渲染管理器::D2D画半透明三角形(const double xs[3], const double ys[3], uint32_t 颜色, float 透明度) {
    if (!确保D2D就绪()) return;
    // NaN and negative values become 0 because the negated test is true for NaN. Values above 1
    // become 1, so 1.7 gives 1.
    const float a = !(透明度 >= 0.0f) ? 0.0f : std::min(透明度, 1.0f);
    COM守<ID2D1SolidColorBrush> 刷;
    if (FAILED(渲染目标->CreateSolidColorBrush(二维色(颜色, a), 刷.址())) || !刷.p) return;
    COM守<ID2D1PathGeometry> 几何;
    if (!建三角形(D2D工厂, xs, ys, 几何)) return;
    渲染目标->FillGeometry(几何.p, 刷.p);
}

void 渲染管理器::D2D画渐变三角形(const double xs[3], const double ys[3], const uint32_t 颜色[3]) {
    if (!确保D2D就绪()) return;
    // The gradient runs from the darkest vertex to the brightest, so the remaining vertex's colour
    // is not used.
    const 图元计算::渐变端点 端 = 图元计算::选择渐变端点(颜色[0], 颜色[1], 颜色[2]);
    COM守<ID2D1GradientStopCollection> 停;
    COM守<ID2D1LinearGradientBrush> 刷;
    if (!建渐变刷(渲染目标, D2D1::Point2F(浮(xs[端.起]), 浮(ys[端.起])), D2D1::Point2F(浮(xs[端.止]), 浮(ys[端.止])),
                  颜色[端.起], 颜色[端.止], 停, 刷))
        return;
    COM守<ID2D1PathGeometry> 几何;
    if (!建三角形(D2D工厂, xs, ys, 几何)) return;
    渲染目标->FillGeometry(几何.p, 刷.p);
}

#undef 带画刷

// ---- GDI ----

void 渲染管理器::GDI清屏(uint32_t 颜色) {
    if (!内存DC) return;
    HBRUSH 刷 = CreateSolidBrush(色参(颜色));
    if (!刷) return;
    RECT r{0, 0, 客户区宽, 客户区高};
    FillRect(static_cast<HDC>(内存DC), &r, 刷);
    // FillRect does not keep the brush, so it is deleted at once.
    DeleteObject(刷);
}

namespace {
// An outline (Rectangle or a safe ellipse) with a pen of the line width and the hollow brush.
template <class 画形>
void GDI轮廓(void* 内存DC, uint32_t 颜色, float 线宽, 画形&& 形) {
    if (!内存DC) return;
    HDC dc = static_cast<HDC>(内存DC);
    GDI选入 笔(dc, 实线笔(线宽, 颜色));
    // The stock hollow brush leaves the interior untouched; it is only deselected and never
    // deleted.
    HGDIOBJ 旧刷 = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    形(dc);
    // The old brush is put back before the pen guard restores the pen at the end of the scope.
    SelectObject(dc, 旧刷);
}

// Script values reach these through the render manager's callers: a huge ellipse is cut to the
// client area before GDI sees it.
int32_t 整宽(float 线宽) { return 图元计算::GDI线宽(线宽); }
}  // namespace

void 渲染管理器::GDI画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    // Each corner is clamped separately by GDI坐标, so a huge width pins only the far edge.
    GDI轮廓(内存DC, 颜色, 线宽,
            [&](HDC dc) { Rectangle(dc, GDI坐标(x), GDI坐标(y), GDI坐标(x + 宽), GDI坐标(y + 高)); });
}

void 渲染管理器::GDI画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色) {
    if (!内存DC) return;
    HBRUSH 刷 = CreateSolidBrush(色参(颜色));
    if (!刷) return;
    RECT r{GDI坐标(x), GDI坐标(y), GDI坐标(x + 宽), GDI坐标(y + 高)};
    FillRect(static_cast<HDC>(内存DC), &r, 刷);
    DeleteObject(刷);
}

void 渲染管理器::GDI画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    GDI轮廓(内存DC, 颜色, 线宽, [&](HDC dc) {
        // 饱和i32 passes the full-range box to the helper, together with the canvas size and the pen
        // width.
        图元计算::GDI安全椭圆(dc, 饱和i32(x), 饱和i32(y), 饱和i32(x + 宽), 饱和i32(y + 高),
                               图元计算::画布视区(客户区宽, 客户区高, 整宽(线宽)));
    });
}

void 渲染管理器::GDI画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色) {
    if (!内存DC) return;
    HDC dc = static_cast<HDC>(内存DC);
    GDI选入 刷(dc, CreateSolidBrush(色参(颜色)));
    // The pen and brush share one colour, so the outline GDI draws around the fill blends into it.
    GDI选入 笔(dc, CreatePen(PS_SOLID, 1, 色参(颜色)));
    图元计算::GDI安全椭圆(dc, 饱和i32(x), 饱和i32(y), 饱和i32(x + 宽), 饱和i32(y + 高),
                           图元计算::画布视区(客户区宽, 客户区高, 1));
}

void 渲染管理器::GDI画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) {
    if (!内存DC) return;
    HDC dc = static_cast<HDC>(内存DC);
    GDI选入 笔(dc, 实线笔(线宽, 颜色));
    // GDI's LineTo stops short of the end pixel.
    MoveToEx(dc, GDI坐标(x1), GDI坐标(y1), nullptr);
    LineTo(dc, GDI坐标(x2), GDI坐标(y2));
}

void 渲染管理器::GDI画文本(double x, double y, const std::string& 文本, uint32_t 颜色, int32_t 字号) {
    if (!内存DC) return;
    HDC dc = static_cast<HDC>(内存DC);
    GDI选入 字体(dc, CreateFontW(字号, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
    SetTextColor(dc, 色参(颜色));
    // Transparent background mode keeps the glyph cells from being filled with the background
    // colour.
    SetBkMode(dc, TRANSPARENT);
    const 宽字符串 宽 = utf8转宽字符串(文本);
    // TextOutW takes an int length, so longer strings are not drawn.
    if (!宽.empty() && 宽.size() <= 0x7FFFFFFF)
        TextOutW(dc, GDI坐标(x), GDI坐标(y), 宽.data(), static_cast<int>(宽.size()));
}

namespace {
void 画GDI三角形(HDC dc, const double xs[3], const double ys[3], double 移x, double 移y, uint32_t 颜色) {
    GDI选入 刷(dc, CreateSolidBrush(色参(颜色)));
    GDI选入 笔(dc, CreatePen(PS_SOLID, 1, 色参(颜色)));
    POINT 点[3];
    // Each coordinate is clamped, shifted so that the temporary bitmap's (0,0) is the box corner,
    // then clamped again.
    for (int i = 0; i < 3; ++i) 点[i] = {GDI坐标(图元计算::GDI坐标(xs[i]) - 移x), GDI坐标(图元计算::GDI坐标(ys[i]) - 移y)};
    Polygon(dc, 点, 3);
}
}  // namespace

void 渲染管理器::GDI画填充三角形(const double xs[3], const double ys[3], uint32_t 颜色) {
    if (!内存DC) return;
    画GDI三角形(static_cast<HDC>(内存DC), xs, ys, 0, 0, 颜色);
}

void 渲染管理器::GDI画半透明三角形(const double xs[3], const double ys[3], uint32_t 颜色, float 透明度) {
    if (!内存DC) return;
    // Only the part of the bounding box on the bitmap is made and blended: a triangle with huge
    // coordinates costs no more than the canvas, and what shows is the same.
    图元计算::整数框 框;
    if (!图元计算::半透明三角形框(xs, ys, 客户区宽, 客户区高, 框)) return;
    HDC dc = static_cast<HDC>(内存DC);
    // The triangle is drawn opaque into a black bitmap the size of the clipped box. That bitmap is
    // then blended onto the canvas with one constant alpha.
    HDC 临时DC = CreateCompatibleDC(dc);
    if (!临时DC) return;
    // The bitmap is created from dc rather than 临时DC, so it takes the canvas's pixel format
    // instead of a new DC's monochrome default.
    HBITMAP 位图 = CreateCompatibleBitmap(dc, 框.宽, 框.高);
    if (!位图) {
        DeleteDC(临时DC);
        return;
    }
    HGDIOBJ 旧 = SelectObject(临时DC, 位图);
    RECT 全{0, 0, 框.宽, 框.高};
    FillRect(临时DC, &全, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    画GDI三角形(临时DC, xs, ys, 框.x, 框.y, 颜色);
    const float a = !(透明度 >= 0.0f) ? 0.0f : std::min(透明度, 1.0f);
    // With AlphaFormat 0, the source alpha channel is ignored and only SourceConstantAlpha
    // applies. 透明度 1 gives 255 and NaN gives 0.
    BLENDFUNCTION 混合{AC_SRC_OVER, 0, static_cast<BYTE>(饱和取整<int>(a * 255.0f, 0, 255)), 0};
    AlphaBlend(dc, 框.x, 框.y, 框.宽, 框.高, 临时DC, 0, 0, 框.宽, 框.高, 混合);
    // The bitmap is deselected first because a bitmap still selected into a DC cannot be deleted.
    SelectObject(临时DC, 旧);
    DeleteObject(位图);
    DeleteDC(临时DC);
}

void 渲染管理器::GDI画渐变三角形(const double xs[3], const double ys[3], const uint32_t 颜色[3]) {
    if (!内存DC) return;
    // GDI draws the three-colour triangle flat, using the per-channel average colour.
    画GDI三角形(static_cast<HDC>(内存DC), xs, ys, 0, 0, 图元计算::三色均值(颜色[0], 颜色[1], 颜色[2]));
}
