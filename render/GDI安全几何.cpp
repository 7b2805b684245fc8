// Cutting shapes to the view and sampling curves near it.
#include "render/GDI安全几何.h"
#include <algorithm>
#include <cmath>
#include "core/数值转换.h"

namespace 图元计算 {

namespace {

constexpr double 整圈 = 6.283185307179586;
// How far a chord near the view may stray from the curve, in pixels.
constexpr double 容差 = 0.25;
constexpr int 初始段数 = 64;

struct 椭圆参数 {
    double cx, cy, rx, ry;
};

// The ellipse GDI inscribes in the box: corners in either order, right and bottom edges excluded.
椭圆参数 框内椭圆(double 左, double 上, double 右, double 下) {
    if (右 < 左) std::swap(左, 右);
    if (下 < 上) std::swap(上, 下);
    右 = std::max(左, 右 - 1);
    下 = std::max(上, 下 - 1);
    return {(左 + 右) / 2, (上 + 下) / 2, (右 - 左) / 2, (下 - 上) / 2};
}

平面点 椭圆上(const 椭圆参数& e, double t) { return {e.cx + e.rx * std::cos(t), e.cy + e.ry * std::sin(t)}; }

// The parameter of the point where the ray from the centre through p meets the ellipse.
double 射线参数(const 椭圆参数& e, 平面点 p) {
    const double dx = p.x - e.cx, dy = p.y - e.cy;
    return std::atan2(e.ry > 0 ? dy / e.ry : dy, e.rx > 0 ? dx / e.rx : dx);
}

// Whether the box around a and b, widened by 宽 on every side, meets the view.
bool 近视区(平面点 a, 平面点 b, double 宽, const 视区& 区) {
    return std::max(a.x, b.x) + 宽 >= 区.左 && std::min(a.x, b.x) - 宽 <= 区.右 &&
           std::max(a.y, b.y) + 宽 >= 区.上 && std::min(a.y, b.y) - 宽 <= 区.下;
}

整点 取整(平面点 p) { return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))}; }

// Walks the ellipse from parameter t0 over 扫 (negative: counter-clockwise on the screen) and hands
// every chord, in order, to 出(a, b, 近). A chord that comes near the view strays at most 容差 from
// the curve; the others stand for curve that lies, like them, wholly outside the view. The curve
// between two points of parameter distance Δ lies within max(rx, ry)·(1 − cos(Δ/2)) of their
// chord (an affine image of a circle's sagitta), so that is how far a chord's box is widened.
template <class 出边>
void 采样椭圆(const 椭圆参数& e, double t0, double 扫, const 视区& 区, 出边&& 出) {
    struct 段 {
        double ta, tb;
        平面点 a, b;
    };
    const double 半径 = std::max(e.rx, e.ry);
    std::vector<段> 栈;
    平面点 后 = 椭圆上(e, t0 + 扫);
    for (int i = 初始段数; i > 0; --i) {  // pushed last piece first, so they come off in order
        const double ta = t0 + 扫 * (i - 1) / 初始段数, tb = t0 + 扫 * i / 初始段数;
        const 平面点 前 = 椭圆上(e, ta);
        栈.push_back({ta, tb, 前, 后});
        后 = 前;
    }
    while (!栈.empty()) {
        const 段 s = 栈.back();
        栈.pop_back();
        const double 半角 = std::abs(s.tb - s.ta) / 2;
        const double 偏 = 半径 * 2 * std::sin(半角 / 2) * std::sin(半角 / 2);  // 1 − cos, without cancelling
        if (!近视区(s.a, s.b, 偏, 区)) {
            出(s.a, s.b, false);
        } else if (偏 <= 容差 || 半角 < 1e-12) {
            出(s.a, s.b, true);
        } else {
            const double tm = (s.ta + s.tb) / 2;
            const 平面点 m = 椭圆上(e, tm);
            栈.push_back({tm, s.tb, m, s.b});
            栈.push_back({s.ta, tm, s.a, m});
        }
    }
}

}  // namespace

视区 画布视区(int32_t 宽, int32_t 高, int32_t 线宽) {
    const double 边 = GDI线宽(线宽) / 2.0 + 2;
    return {-边, -边, 宽 + 边, 高 + 边};
}

bool 在直画界内(double v) { return v >= -直画界 && v <= 直画界; }

int32_t GDI线宽(double 线宽) { return 饱和取整<int32_t>(线宽, 0, 1024); }

bool 裁剪线段(平面点& a, 平面点& b, const 视区& 区) {
    // Liang–Barsky: the part of a + t·(b − a), 0 ≤ t ≤ 1, on the inner side of each edge.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    auto 边 = [&](double p, double q) {  // keeps the t with p·t ≤ q
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!边(-dx, a.x - 区.左) || !边(dx, 区.右 - a.x) || !边(-dy, a.y - 区.上) || !边(dy, 区.下 - a.y)) return false;
    const 平面点 原 = a;
    if (t1 < 1) b = {原.x + t1 * dx, 原.y + t1 * dy};  // an end inside stays exactly as it was
    if (t0 > 0) a = {原.x + t0 * dx, 原.y + t0 * dy};
    return true;
}

std::vector<整点> 裁剪多边形(const std::vector<平面点>& 点, const 视区& 区) {
    std::vector<平面点> 入 = 点, 出;
    // One edge of the view: 内 tells the inner side, 交 the crossing of an edge that changes side.
    auto 裁 = [&](auto 内, auto 交) {
        出.clear();
        for (size_t i = 0; i < 入.size(); ++i) {
            const 平面点 a = 入[i], b = 入[(i + 1) % 入.size()];
            const bool 甲 = 内(a), 乙 = 内(b);
            if (甲) 出.push_back(a);
            if (甲 != 乙) 出.push_back(交(a, b));
        }
        入.swap(出);
    };
    auto 竖交 = [](double x) {
        return [x](平面点 a, 平面点 b) { return 平面点{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)}; };
    };
    auto 横交 = [](double y) {
        return [y](平面点 a, 平面点 b) { return 平面点{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y}; };
    };
    裁([&](平面点 p) { return p.x >= 区.左; }, 竖交(区.左));
    裁([&](平面点 p) { return p.x <= 区.右; }, 竖交(区.右));
    裁([&](平面点 p) { return p.y >= 区.上; }, 横交(区.上));
    裁([&](平面点 p) { return p.y <= 区.下; }, 横交(区.下));
    std::vector<整点> 结果;
    if (入.size() < 3) return 结果;
    结果.reserve(入.size());
    for (const 平面点& p : 入) 结果.push_back(取整(p));
    return 结果;
}

std::vector<整点> 椭圆多边形(double 左, double 上, double 右, double 下, const 视区& 区) {
    const 椭圆参数 e = 框内椭圆(左, 上, 右, 下);
    std::vector<平面点> 点;
    采样椭圆(e, 0, 整圈, 区, [&](平面点 a, 平面点, bool) { 点.push_back(a); });
    return 裁剪多边形(点, 区);
}

std::vector<std::vector<整点>> 椭圆弧折线(double 左, double 上, double 右, double 下, 平面点 起, 平面点 止,
                                         const 视区& 区) {
    const 椭圆参数 e = 框内椭圆(左, 上, 右, 下);
    const double a0 = 射线参数(e, 起);
    double a1 = 射线参数(e, 止);
    while (a1 >= a0) a1 -= 整圈;  // equal rays: the whole ellipse
    std::vector<std::vector<整点>> 折线;
    bool 连着 = false;  // whether the last chord ended inside the view, where the next one starts
    采样椭圆(e, a0, a1 - a0, 区, [&](平面点 a, 平面点 b, bool 近) {
        const 平面点 原b = b;
        if (!近 || !裁剪线段(a, b, 区)) {
            连着 = false;
            return;
        }
        if (!连着) 折线.push_back({取整(a)});
        折线.back().push_back(取整(b));
        连着 = b.x == 原b.x && b.y == 原b.y;
    });
    return 折线;
}

}  // namespace 图元计算
