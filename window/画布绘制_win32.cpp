// The canvas drawing builtins: on the canvas's GDI bitmap, or through the render manager inside the
// frame 画布_清屏 begins and 请求重绘 ends. Every call holds the graphics lock while it draws.
// Script coordinates reach GDI held to the range it handles (图元计算::GDI坐标) and pen widths to
// 1024 pixels; lines, polygons and curves beyond a few ten thousand pixels are cut to the canvas
// first (render/GDI安全几何.h), since GDI would walk or fill them whole.
#include <windows.h>
#include <cmath>
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "library/输出与转换.h"
#include "render/GDI安全几何.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"

using 图元计算::GDI坐标;

namespace {

int32_t 整(const 值列表& 参数, size_t i) { return 数字转整数(参数[i].取数字()); }
// A colour: the number truncated to 64 bits, its low 32 bits 0x00BBGGRR.
uint32_t 色(const 值列表& 参数, size_t i) { return static_cast<uint32_t>(饱和i64(参数[i].取数字())); }

// What a drawing call works with, taken under the graphics lock it holds for its whole run.
struct 绘制上下文 {
    // This member is declared first, so the lock is taken before the canvas and mode are read and
    // is held until the context is destroyed.
    图形锁守卫 守{图形状态().图形锁};
    // A shared copy: the canvas stays alive for this call even if 画布对象 is replaced meanwhile.
    std::shared_ptr<ZQ画布对象> 画布 = 图形状态().画布对象;
    bool GDI = 画布走GDI路径();
    HDC dc = 画布 ? static_cast<HDC>(画布->内存DC) : nullptr;
    渲染管理器& 管理器 = 渲染管理器::获取实例();

    // The canvas widened by what a pen of the width can reach: where big shapes are cut.
    图元计算::视区 视区(int32_t 线宽 = 1) const { return 图元计算::画布视区(画布->宽, 画布->高, 线宽); }
};

// Selects a GDI object for the scope, then selects the previous one back and deletes the new one
// (a stock object is not deleted).
class 选入 {
public:
    // Selects only when both the context and the object exist, so a failed Create call leaves the
    // context untouched.
    选入(HDC dc, HGDIOBJ 物, bool 删除 = true) : dc_(dc), 物_(物), 删除_(删除) {
        旧_ = dc && 物 ? SelectObject(dc, 物) : nullptr;
    }
    // The old object is selected back first, because a GDI object must not be deleted while it is
    // still selected into a context.
    ~选入() {
        if (旧_) SelectObject(dc_, 旧_);
        if (物_ && 删除_) DeleteObject(物_);
    }
    选入(const 选入&) = delete;
    选入& operator=(const 选入&) = delete;

private:
    HDC dc_;
    HGDIOBJ 物_;
    HGDIOBJ 旧_ = nullptr;
    bool 删除_;
};

// The width passes through 图元计算::GDI线宽 before GDI sees it.
HPEN 笔(int 宽, uint32_t 颜色) { return CreatePen(PS_SOLID, 图元计算::GDI线宽(宽), 颜色); }

// Takes 64-bit values so x + w cannot overflow before GDI坐标 clamps each edge.
void 填矩形(HDC dc, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t 颜色) {
    RECT r{GDI坐标(x), GDI坐标(y), GDI坐标(x + w), GDI坐标(y + h)};
    HBRUSH 刷 = CreateSolidBrush(颜色);
    FillRect(dc, &r, 刷);
    DeleteObject(刷);
}

// The brush and pen leave scope in reverse order, pen first, after GDI安全椭圆 has drawn with both.
void 画椭圆GDI(const 绘制上下文& 上, double l, double t, double r, double b, uint32_t 填, uint32_t 边) {
    选入 刷(上.dc, CreateSolidBrush(填));
    选入 边笔(上.dc, 笔(1, 边));
    图元计算::GDI安全椭圆(上.dc, l, t, r, b, 上.视区());
}

}  // namespace

值 画布_清屏(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布) return 值();
    // The colour is argument 1 only when it is a number; otherwise the canvas clears to black. On
    // the render path this call opens the frame that 请求重绘 ends.
    const uint32_t 颜色 = 参数.size() >= 2 && 参数[1].类型 == 值类型枚举::数字 ? 色(参数, 1) : 0;
    if (上.GDI) {
        if (上.dc) 填矩形(上.dc, 0, 0, 上.画布->宽, 上.画布->高, 颜色);
    } else {
        上.管理器.开始渲染();
        上.管理器.清屏(颜色);
    }
    return 值();
}

值 画布_设置背景色(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.empty()) return 值();
    if (上.GDI) {
        if (上.dc) 填矩形(上.dc, 0, 0, 上.画布->宽, 上.画布->高, 色(参数, 0));
    } else {
        // Unlike 画布_清屏, the render path clears here without opening a frame.
        上.管理器.清屏(色(参数, 0));
    }
    return 值();
}

值 画布_画点(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 4) return 值();
    const int32_t x = 整(参数, 1), y = 整(参数, 2);
    // A point is one pixel: SetPixel under GDI, or a 1 × 1 filled rectangle through the manager.
    if (上.GDI) SetPixel(上.dc, GDI坐标(x), GDI坐标(y), 色(参数, 3));
    else 上.管理器.画填充矩形(x, y, 1, 1, 色(参数, 3));
    return 值();
}

值 画布_画线(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 7) return 值();
    // Arguments 1..4 are the two ends, 5 is the colour and 6 is the pen width.
    const int32_t x1 = 整(参数, 1), y1 = 整(参数, 2), x2 = 整(参数, 3), y2 = 整(参数, 4), 宽 = 整(参数, 6);
    if (上.GDI) {
        选入 线笔(上.dc, 笔(宽, 色(参数, 5)));
        图元计算::GDI安全线段(上.dc, x1, y1, x2, y2, 上.视区(宽));
    } else {
        上.管理器.画线(x1, y1, x2, y2, 色(参数, 5), static_cast<float>(宽));
    }
    return 值();
}

值 画布_画矩形(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 7) return 值();
    const int64_t x = 整(参数, 1), y = 整(参数, 2), w = 整(参数, 3), h = 整(参数, 4);
    if (上.GDI) {
        填矩形(上.dc, x, y, w, h, 色(参数, 5));
        // The fill is drawn first. The hollow brush then keeps Rectangle from filling over it, so
        // Rectangle adds only the one-pixel border.
        选入 边笔(上.dc, 笔(1, 色(参数, 6)));
        选入 空刷(上.dc, GetStockObject(HOLLOW_BRUSH), false);
        Rectangle(上.dc, GDI坐标(x), GDI坐标(y), GDI坐标(x + w), GDI坐标(y + h));
    } else {
        上.管理器.画填充矩形(x, y, w, h, 色(参数, 5));
        上.管理器.画矩形(x, y, w, h, 色(参数, 6), 1.0f);
    }
    return 值();
}

值 画布_画填充矩形(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 6) return 值();
    const int64_t x = 整(参数, 1), y = 整(参数, 2), w = 整(参数, 3), h = 整(参数, 4);
    if (上.GDI) 填矩形(上.dc, x, y, w, h, 色(参数, 5));
    else 上.管理器.画填充矩形(x, y, w, h, 色(参数, 5));
    return 值();
}

值 画布_画圆(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 6) return 值();
    const int64_t cx = 整(参数, 1), cy = 整(参数, 2), r = 整(参数, 3);
    if (上.GDI) {
        // The bounding box is the centre ± the radius, computed in doubles.
        画椭圆GDI(上, double(cx) - r, double(cy) - r, double(cx) + r, double(cy) + r, 色(参数, 4), 色(参数, 5));
    } else {
        上.管理器.画填充圆(cx, cy, r, 色(参数, 4));
        上.管理器.画圆(cx, cy, r, 色(参数, 5), 1.0f);
    }
    return 值();
}

值 画布_画填充圆(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 5) return 值();
    // Saturated, NaN as 0: a centre or radius out of range must not wrap to the other side.
    const int64_t cx = 脚本整数(参数[1].取数字()), cy = 脚本整数(参数[2].取数字()), r = 脚本整数(参数[3].取数字());
    // Fill and edge both use argument 4, so this circle has no separate border colour.
    if (上.GDI) 画椭圆GDI(上, double(cx) - r, double(cy) - r, double(cx) + r, double(cy) + r, 色(参数, 4), 色(参数, 4));
    else 上.管理器.画填充圆(cx, cy, r, 色(参数, 4));
    return 值();
}

值 画布_画椭圆(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 7) return 值();
    const int64_t x = 整(参数, 1), y = 整(参数, 2), w = 整(参数, 3), h = 整(参数, 4);
    if (上.GDI) {
        // Arguments 3 and 4 are the width and height of the bounding box, not a second corner.
        画椭圆GDI(上, x, y, x + w, y + h, 色(参数, 5), 色(参数, 6));
    } else {
        上.管理器.画填充椭圆(x, y, w, h, 色(参数, 5));
        上.管理器.画椭圆(x, y, w, h, 色(参数, 6), 1.0f);
    }
    return 值();
}

值 画布_画多边形(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 4) return 值();
    const auto& 表 = 参数[1].取列表();
    if (参数[1].类型 != 值类型枚举::列表 || !表 || 表->size() < 3) return 值();
    std::vector<POINT> 点;
    for (const 值& 项 : *表) {
        const auto& 对 = 项.取列表();
        // Items that are not lists of at least two numbers are skipped; if fewer than three points
        // survive, nothing is drawn.
        if (项.类型 != 值类型枚举::列表 || !对 || 对->size() < 2) continue;
        点.push_back(POINT{数字转整数((*对)[0].取数字()), 数字转整数((*对)[1].取数字())});
    }
    if (点.size() < 3) return 值();
    const uint32_t 填 = 色(参数, 2), 边 = 色(参数, 3);
    if (上.GDI) {
        选入 刷(上.dc, CreateSolidBrush(填));
        选入 边笔(上.dc, 笔(1, 边));
        std::vector<图元计算::平面点> 平面;
        平面.reserve(点.size());
        for (const POINT& p : 点) 平面.push_back({double(p.x), double(p.y)});
        图元计算::GDI安全多边形(上.dc, 平面, 上.视区());
    } else {
        const size_t n = 点.size();
        // The fill is a fan from the first point: five points give triangles (0,1,2), (0,2,3) and
        // (0,3,4).
        for (size_t i = 1; i + 1 < n; ++i)
            上.管理器.画填充三角形(点[0].x, 点[0].y, 点[i].x, 点[i].y, 点[i + 1].x, 点[i + 1].y, 填);
        for (size_t i = 0; i < n; ++i) {
            const POINT& a = 点[i];
            const POINT& b = 点[(i + 1) % n];
            上.管理器.画线(a.x, a.y, b.x, b.y, 边, 1.0f);
        }
    }
    return 值();
}

值 画布_画弧线(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 11) return 值();
    const int64_t 左 = 整(参数, 1), 上边 = 整(参数, 2), w = 整(参数, 3), h = 整(参数, 4);
    const int64_t 起x = 整(参数, 5), 起y = 整(参数, 6), 止x = 整(参数, 7), 止y = 整(参数, 8);
    const uint32_t 颜色 = 色(参数, 9);
    const int32_t 线宽 = 整(参数, 10);
    if (上.GDI) {
        选入 弧笔(上.dc, 笔(线宽, 颜色));
        选入 空刷(上.dc, GetStockObject(HOLLOW_BRUSH), false);
        // The box and the start and end points go to GDI安全弧 as given; the render path below
        // computes its segments itself.
        图元计算::GDI安全弧(上.dc, 左, 上边, 左 + w, 上边 + h, {double(起x), double(起y)}, {double(止x), double(止y)},
                           上.视区(线宽));
        return 值();
    }
    const double rx = static_cast<double>(w) * 0.5, ry = static_cast<double>(h) * 0.5;
    // A box narrower or shorter than one pixel, including one with a negative size, draws nothing.
    if (rx < 0.5 || ry < 0.5) return 值();
    const double cx = static_cast<double>(左) + rx, cy = static_cast<double>(上边) + ry;
    // Angles are taken on the circle the box is scaled to, so an end point off the ellipse still
    // gets its direction from the centre.
    const double a0 = std::atan2((static_cast<double>(起y) - cy) / ry, (static_cast<double>(起x) - cx) / rx);
    double a1 = std::atan2((static_cast<double>(止y) - cy) / ry, (static_cast<double>(止x) - cx) / rx);
    while (a1 > a0) a1 -= 6.283185307179586;
    // a1 has been lowered by whole turns until it is at most a0, so the sweep lies in (−2π, 0];
    // with y growing downwards, the arc runs counterclockwise on screen. For example, box
    // 0,0,100,100 with start (100,50) and end (50,0) gives a0 = 0 and a1 = −π/2: a quarter arc
    // from the right to the top.
    const double 扫 = a1 - a0;
    double 前x = cx + rx * std::cos(a0), 前y = cy + ry * std::sin(a0);
    // The arc is always drawn as 24 straight segments, whatever its size.
    for (int k = 1; k <= 24; ++k) {
        const double a = a0 + k * 扫 / 24;
        const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
        上.管理器.画线(前x, 前y, x, y, 颜色, static_cast<float>(线宽));
        前x = x;
        前y = y;
    }
    return 值();
}

值 画布_画箭头(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 7) return 值();
    const int64_t x1 = 整(参数, 1), y1 = 整(参数, 2), x2 = 整(参数, 3), y2 = 整(参数, 4);
    const uint32_t 颜色 = 色(参数, 5);
    const int32_t 线宽 = 整(参数, 6);
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    const double 长 = std::sqrt(dx * dx + dy * dy);
    // The negated test also rejects NaN; shafts shorter than one pixel draw nothing.
    if (!(长 >= 1)) return 值();
    // The wing length grows with the pen: width 3 gives L = 16 pixels.
    const double L = 2.0 * 线宽 + 10, c = 0.8775825618903728, s = 0.479425538604203;
    const double ux = dx / 长, uy = dy / 长;
    // Each wing end lies L back from the tip along the shaft, turned to one side by the fixed c, s
    // pair; the second point turns to the other side.
    const int64_t ax = 数字转整数(x2 - L * (ux * c + uy * s)), ay = 数字转整数(y2 - L * (uy * c - ux * s));
    const int64_t bx = 数字转整数(x2 - L * (ux * c - uy * s)), by = 数字转整数(y2 - L * (uy * c + ux * s));
    if (上.GDI) {
        选入 线笔(上.dc, 笔(线宽, 颜色));
        const 图元计算::视区 区 = 上.视区(线宽);
        图元计算::GDI安全线段(上.dc, x1, y1, x2, y2, 区);
        图元计算::GDI安全线段(上.dc, x2, y2, ax, ay, 区);
        图元计算::GDI安全线段(上.dc, x2, y2, bx, by, 区);
    } else {
        const float 宽 = static_cast<float>(线宽);
        上.管理器.画线(x1, y1, x2, y2, 颜色, 宽);
        上.管理器.画线(x2, y2, ax, ay, 颜色, 宽);
        上.管理器.画线(x2, y2, bx, by, 颜色, 宽);
    }
    return 值();
}

值 画布_画文本(解释器&, 值列表& 参数) {
    绘制上下文 上;
    if (!上.画布 || 参数.size() < 6) return 值();
    // 字号 is passed as the font height. Argument 3 is turned into display text, so numbers draw
    // too.
    const int32_t x = 整(参数, 1), y = 整(参数, 2), 字号 = 整(参数, 5);
    const std::string 文本 = utf32转utf8(参数[3].转文本());
    const uint32_t 颜色 = 色(参数, 4);
    if (!上.GDI) {
        上.管理器.画文本(x, y, 文本, 颜色, 字号);
        return 值();
    }
    const 宽字符串 宽 = utf8转宽字符串(文本);
    选入 字体(上.dc, CreateFontW(字号, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, L"微软雅黑"));
    // Transparent background mode leaves the pixels around the glyphs unchanged.
    SetTextColor(上.dc, 颜色);
    SetBkMode(上.dc, TRANSPARENT);
    TextOutW(上.dc, GDI坐标(x), GDI坐标(y), 宽.c_str(), static_cast<int>(宽.size()));
    return 值();
}

值 画布_画图片(解释器&, 值列表& 参数) {
    绘制上下文 上;
    // The memory context is needed even on the render path, because the image is always copied
    // onto the GDI bitmap.
    if (!上.画布 || !上.dc || 参数.size() < 4) return 值();
    const 宽字符串 路径 = utf8转宽字符串(utf32转utf8(参数[3].转文本()));
    // LoadImageW with IMAGE_BITMAP and LR_LOADFROMFILE reads bitmap files only; any other file
    // leaves 图 null and nothing is drawn.
    HBITMAP 图 = static_cast<HBITMAP>(LoadImageW(nullptr, 路径.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!图) return 值();
    HDC 源 = CreateCompatibleDC(上.dc);
    if (源) {
        HGDIOBJ 旧 = SelectObject(源, 图);
        BITMAP 信息{};
        GetObjectW(图, sizeof 信息, &信息);
        // Only the destination corner is clamped; the source is copied whole at its natural size.
        BitBlt(上.dc, GDI坐标(整(参数, 1)), GDI坐标(整(参数, 2)), 信息.bmWidth, 信息.bmHeight, 源, 0, 0, SRCCOPY);
        // The old object is restored before DeleteDC, and the bitmap is deleted afterwards, once
        // no context holds it.
        SelectObject(源, 旧);
        DeleteDC(源);
    }
    DeleteObject(图);
    return 值();
}
