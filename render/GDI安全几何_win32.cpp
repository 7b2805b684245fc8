// The safe shapes on a GDI device context: within ±直画界 GDI draws them itself, beyond it gets
// only their parts near the view.
#include <windows.h>
#include <cmath>
#include <initializer_list>
#include "render/GDI安全几何.h"

namespace 图元计算 {

namespace {

// A NaN fails both comparisons in 在直画界内, so it counts as outside the limit and takes the cut path.
bool 全在直画界内(std::initializer_list<double> 值们) {
    for (double v : 值们)
        if (!在直画界内(v)) return false;
    return true;
}

std::vector<POINT> 成POINT(const std::vector<整点>& 点) {
    std::vector<POINT> 出;
    出.reserve(点.size());
    for (整点 p : 点) 出.push_back(POINT{p.x, p.y});
    return 出;
}

// 裁剪多边形 returns nothing for a polygon that lies wholly outside the view; such a polygon, like any
// with fewer than three points, draws nothing.
void 画多边形(HDC dc, const std::vector<整点>& 点) {
    if (点.size() < 3) return;
    const std::vector<POINT> 点们 = 成POINT(点);
    Polygon(dc, 点们.data(), static_cast<int>(点们.size()));
}

}  // namespace

void GDI安全线段(void* dc, double x1, double y1, double x2, double y2, const 视区& 区) {
    HDC h = static_cast<HDC>(dc);
    平面点 a{x1, y1}, b{x2, y2};
    // Inside the limit the segment is drawn whole. Beyond it, only the part inside the view is
    // drawn, and nothing at all when 裁剪线段 finds no such part.
    if (!全在直画界内({x1, y1, x2, y2}) && !裁剪线段(a, b, 区)) return;
    const 整点 甲{static_cast<int32_t>(std::lround(a.x)), static_cast<int32_t>(std::lround(a.y))};
    const 整点 乙{static_cast<int32_t>(std::lround(b.x)), static_cast<int32_t>(std::lround(b.y))};
    MoveToEx(h, 甲.x, 甲.y, nullptr);
    LineTo(h, 乙.x, 乙.y);
}

void GDI安全多边形(void* dc, const std::vector<平面点>& 点, const 视区& 区) {
    bool 界内 = true;
    // A single point beyond the limit sends the whole polygon through the cut, which rounds its
    // points to the nearest pixel.
    for (const 平面点& p : 点) 界内 = 界内 && 在直画界内(p.x) && 在直画界内(p.y);
    if (!界内) return 画多边形(static_cast<HDC>(dc), 裁剪多边形(点, 区));
    std::vector<整点> 原样;
    原样.reserve(点.size());
    // Within the limit, points are truncated; this leaves the whole-number coordinates that
    // callers pass unchanged.
    for (const 平面点& p : 点) 原样.push_back({static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)});
    画多边形(static_cast<HDC>(dc), 原样);
}

void GDI安全椭圆(void* dc, double 左, double 上, double 右, double 下, const 视区& 区) {
    HDC h = static_cast<HDC>(dc);
    if (全在直画界内({左, 上, 右, 下}))
        Ellipse(h, static_cast<int>(左), static_cast<int>(上), static_cast<int>(右), static_cast<int>(下));
    else
        画多边形(h, 椭圆多边形(左, 上, 右, 下, 区));
}

void GDI安全弧(void* dc, double 左, double 上, double 右, double 下, 平面点 起, 平面点 止, const 视区& 区) {
    HDC h = static_cast<HDC>(dc);
    if (全在直画界内({左, 上, 右, 下, 起.x, 起.y, 止.x, 止.y})) {
        Arc(h, static_cast<int>(左), static_cast<int>(上), static_cast<int>(右), static_cast<int>(下),
            static_cast<int>(起.x), static_cast<int>(起.y), static_cast<int>(止.x), static_cast<int>(止.y));
        return;
    }
    // Each part inside the view gets its own Polyline call, so the stretches outside the view are
    // not bridged by a straight line.
    for (const std::vector<整点>& 线 : 椭圆弧折线(左, 上, 右, 下, 起, 止, 区)) {
        const std::vector<POINT> 点们 = 成POINT(线);
        Polyline(h, 点们.data(), static_cast<int>(点们.size()));
    }
}

}  // namespace 图元计算
