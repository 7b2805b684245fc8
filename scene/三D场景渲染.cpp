/*
 * Draws one 3D scene per call. Each visible object's triangles are moved into camera space,
 * clipped at the near plane z = 1, projected, and ordered far to near by mean depth. When the
 * output accepts a raster pass, ground shadows, opaque triangles near to far and translucent ones
 * far to near go to per-pixel Phong shading. Otherwise the same list is painted flat with Gouraud
 * gradients, an offset shadow and pulse rings. All drawing goes through a replaceable output
 * object, per-thread scratch vectors are reused between frames, and stage timings are averaged
 * over 60 frames into a diagnostic log.
 */
#include "core/线程对象.h"
#include "scene/三D场景渲染.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <sstream>
#include "core/数值转换.h"
#include "core/平台.h"
#include "scene/三D内置.h"
#include "scene/三D运动.h"
#include "window/图形状态.h"

namespace {

// The default output, forwarding every call to the render manager singleton; 设置三D渲染出口 can replace
// it.
class 管理器出口 final : public 三D渲染出口 {
public:
    渲染管理器& 管() { return 渲染管理器::获取实例(); }
    bool 已初始化() override { return 管().是否已初始化(); }
    void 设置相机旋转(double y, double p) override { 管().设置相机旋转(y, p); }
    bool 开始场景光栅() override { return 管().开始场景光栅(); }
    void 设置辅助光源(const std::vector<光源数据>& 列表) override { 管().设置辅助光源(列表); }
    void 提交阴影三角形(const double xs[3], const double ys[3], double 量) override { 管().提交阴影三角形(xs, ys, 量); }
    void 提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double lx, double ly, double lz, double cx, double cy,
                        double cz, double 透明, double 主光强, double 投影距离) override {
        管().提交Phong三角形(v, 料, lx, ly, lz, cx, cy, cz, 透明, 主光强, 投影距离);
    }
    void 结束场景光栅() override { 管().结束场景光栅(); }
    void 画渐变三角形(double x1, double y1, uint32_t c1, double x2, double y2, uint32_t c2, double x3, double y3,
                      uint32_t c3) override {
        管().画渐变三角形(x1, y1, c1, x2, y2, c2, x3, y3, c3);
    }
    void 画半透明三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色,
                        float 透明度) override {
        管().画半透明三角形(x1, y1, x2, y2, x3, y3, 颜色, 透明度);
    }
    void 画抗锯齿圆(double cx, double cy, double r, uint32_t 颜色, float 线宽) override {
        管().画抗锯齿圆(cx, cy, r, 颜色, 线宽);
    }
    void 画平滑线条(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) override {
        管().画平滑线条(x1, y1, x2, y2, 颜色, 线宽);
    }
};

// Null selects the default output. The pointer is not owned here.
三D渲染出口* 装入出口 = nullptr;
// A function-local static, empty until 设置三D画布查询 assigns it; while empty, 取三D画布尺寸 fails.
三D画布查询& 画布查询() {
    static 三D画布查询 查询;
    return 查询;
}

// One triangle ready to draw. It carries raster vertices for the Phong path, plus rounded screen
// points and vertex colours for the fallback. 料 points into the scene's object, so a record is
// only meaningful while that scene is unchanged.
struct 变换三角形 {
    int32_t 点X[3] = {0, 0, 0}, 点Y[3] = {0, 0, 0};
    double 平均深度 = 0;
    uint32_t 平均颜色 = 0;
    uint32_t 顶点颜色[3] = {0, 0, 0};
    bool 有颜色 = false;
    bool 有效 = true;
    double 透明度 = 1;
    光栅顶点 顶点[3];
    const 材质* 料 = nullptr;
    int32_t 物体 = 0, 序 = 0;  // tie-breakers of the sort
};

// Sines and cosines are computed once per frame, and a flag skips a rotation whose angle is
// exactly 0. cy is the yaw cosine; the screen centre's y is cyy.
struct 相机态 {
    三D向量 位置;
    double cy = 1, sy = 0, cp = 1, sp = 0;
    bool 有偏航 = false, 有俯仰 = false;
    double 焦距 = 800;
    int32_t cx = 0, cyy = 0;

    // Translates by the camera position, rotates by yaw in x–z, then by pitch in y–z. This order
    // matches 三D投影到屏幕浮点, so both projections agree.
    void 到相机(double wx, double wy, double wz, double& x, double& y, double& z) const {
        x = wx - 位置.x;
        y = wy - 位置.y;
        z = wz - 位置.z;
        if (有偏航) {
            const double nx = x * cy - z * sy, nz = x * sy + z * cy;
            x = nx;
            z = nz;
        }
        if (有俯仰) {
            const double ny = y * cp - z * sp, nz = y * sp + z * cp;
            y = ny;
            z = nz;
        }
    }
};

struct 相机点 {
    double x, y, z;  // camera space
    double wx, wy, wz, nx, ny, nz;
    double sx, sy;  // window position, made once per vertex when it lies before the near plane
};

// Copies the precomputed screen position. It is only called for points with z > 1, where 收集物体 has
// set sx and sy.
光栅顶点 投影(const 相机态&, const 相机点& p) {
    光栅顶点 v;
    v.屏幕X = p.sx;
    v.屏幕Y = p.sy;
    v.视深 = p.z;
    v.世界X = p.wx;
    v.世界Y = p.wy;
    v.世界Z = p.wz;
    v.法线X = p.nx;
    v.法线Y = p.ny;
    v.法线Z = p.nz;
    return v;
}

bool 有限(double a) { return std::isfinite(a); }

void 填记录(变换三角形& t, const 光栅顶点& a, const 光栅顶点& b, const 光栅顶点& c, const 三D物体V3& 物, int32_t 序) {
    t.顶点[0] = a;
    t.顶点[1] = b;
    t.顶点[2] = c;
    // The mean view depth is the sort key. 序 is the mesh triangle number.
    t.平均深度 = (a.视深 + b.视深 + c.视深) / 3;
    t.透明度 = 物.材质.透明度;
    t.料 = &物.材质;
    t.物体 = 物.编号;
    t.序 = 序;
}

// Each vertex colour blends the Phong colour with a tint by 0.25. The tint's weight runs from 0 at
// a downward normal to 1 at an upward one. The average colour is taken per channel, low byte
// first; for example, 30, 60 and 90 give 60.
void 算颜色(变换三角形& t, const 三D向量& L, const 三D向量& 相机) {
    uint32_t 和[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const 光栅顶点& v = t.顶点[i];
        uint32_t p = 计算Phong光照(*t.料, v.法线X, v.法线Y, v.法线Z, L.x, L.y, L.z, v.世界X - 相机.x, v.世界Y - 相机.y,
                                   v.世界Z - 相机.z);
        uint32_t h = 混合颜色(0x3C4650, 0xD2BEB4, (1 + v.法线Y) * 0.5);
        t.顶点颜色[i] = 混合颜色(p, h, 0.25);
        for (int k = 0; k < 3; ++k) 和[k] += (t.顶点颜色[i] >> (8 * k)) & 0xFF;
    }
    t.平均颜色 = (和[0] / 3) | ((和[1] / 3) << 8) | ((和[2] / 3) << 16);
    t.有颜色 = true;
}

// Frame statics.
int32_t 光栅帧计数 = 0, 降级帧计数 = 0, 分帧 = 0;
// Running sums of the five stage times, reset after every 60th raster frame.
double 累集 = 0, 累收 = 0, 累影 = 0, 累丰 = 0, 累合 = 0;
// The fallback path's time origin in milliseconds for the pulse-ring phase; −1 until the first
// fallback frame sets it.
int64_t 上次时间 = -1;
三D分段耗时 上帧耗时;

// Converts a performance-counter interval to milliseconds. Example: at a frequency of 10,000,000,
// a difference of 50,000 is 5 ms.
double 毫秒差(int64_t a, int64_t b) {
    return static_cast<double>(b - a) * 1000.0 / static_cast<double>(平台_性能计数器频率());
}

// Opens, appends and closes for each line, so every line reaches the file at once. Nothing happens
// when no path is set or the file cannot be opened.
void 追加诊断日志(const std::string& 行) {
    if (诊断日志路径.empty()) return;
    std::FILE* f = 平台_打开文件(诊断日志路径, "ab");
    if (!f) return;
    std::fwrite(行.data(), 1, 行.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

void 收集物体(const 三D场景& s, const 三D物体V3& 物, const 相机态& c, bool 要颜色, const 三D向量& L,
              std::vector<变换三角形>& 列表) {
    // Particle boards are screen-aligned quads. They are skipped unless at least 10 ahead of the
    // camera in z, and a NaN fails that test too. Size scales by 视距 / dz: with 视距 800, dz 200 and
    // width 50, the half-width is 50 × 0.5 × 4 = 100 pixels.
    if (物.种类 == 种类_粒子板) {
        const double dz = 物.位置.z - s.相机位置.z;
        if (!(dz >= 10)) return;
        double sx, sy;
        三D投影到屏幕浮点(物.位置, s.相机位置, s.视距, c.cx, c.cyy, sx, sy);
        const double k = s.视距 / dz;
        const double hw = 物.尺寸.x * 0.5 * k, hh = 物.尺寸.y * 0.5 * k;
        // Boards under half a pixel on a side, or with a non-finite centre, are dropped.
        if (!(hw >= 0.5) || !(hh >= 0.5) || !有限(sx) || !有限(sy)) return;
        光栅顶点 角[4];
        const double xs[4] = {sx - hw, sx + hw, sx + hw, sx - hw}, ys[4] = {sy - hh, sy - hh, sy + hh, sy + hh};
        for (int i = 0; i < 4; ++i) {
            角[i].屏幕X = xs[i];
            角[i].屏幕Y = ys[i];
            角[i].视深 = dz;
            角[i].世界X = 物.位置.x;
            角[i].世界Y = 物.位置.y;
            角[i].世界Z = 物.位置.z;
            角[i].法线X = 0;
            角[i].法线Y = 0;
            角[i].法线Z = -1;
        }
        // Two triangles, (0,1,2) and (0,2,3). 序 0 and 1 keep their order among equal depths.
        for (int k2 = 0; k2 < 2; ++k2) {
            变换三角形& t = 列表.emplace_back();
            填记录(t, 角[0], 角[1 + k2], 角[2 + k2], 物, k2);
            t.平均深度 = dz;
            // The fallback draws a board flat in its own colour.
            t.平均颜色 = 物.材质.颜色;
            for (uint32_t& 色 : t.顶点颜色) 色 = 物.材质.颜色;
            t.有颜色 = true;
        }
        return;
    }
    if (!物.网格) return;
    const 网格数据& 网 = *物.网格;
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<相机点> 点;
    };
    // Reused per thread to avoid reallocating each frame. sx and sy are written only when z > 1
    // and read only for such points, so values left from an earlier object are never used.
    auto& 点 = 本线程对象<暂存类>().点;
    点.resize(网.顶点.size());
    for (size_t i = 0; i < 网.顶点.size(); ++i) {
        const 网格顶点& v = 网.顶点[i];
        相机点& p = 点[i];
        矩阵变换点(物.世界矩阵, v.x, v.y, v.z, p.wx, p.wy, p.wz);
        矩阵变换法线(物.世界矩阵, v.nx, v.ny, v.nz, p.nx, p.ny, p.nz);
        c.到相机(p.wx, p.wy, p.wz, p.x, p.y, p.z);
        if (p.z > 1) {
            p.sx = p.x * c.焦距 / p.z + c.cx;
            p.sy = c.cyy - p.y * c.焦距 / p.z;
        }
    }
    const size_t 顶点数 = 点.size();
    int32_t 序 = -1;
    for (const 三角面片& f : 网.三角形) {
        ++序;
        // An index outside the vertex list is never read: the triangle is skipped.
        if (f.i0 < 0 || f.i1 < 0 || f.i2 < 0 || static_cast<size_t>(f.i0) >= 顶点数 ||
            static_cast<size_t>(f.i1) >= 顶点数 || static_cast<size_t>(f.i2) >= 顶点数)
            continue;
        const 相机点* p[3] = {&点[f.i0], &点[f.i1], &点[f.i2]};
        bool 坏 = false;
        for (const 相机点* q : p)
            if (!有限(q->wx) || !有限(q->wy) || !有限(q->wz) || !有限(q->x) || !有限(q->y) || !有限(q->z)) 坏 = true;
        if (坏) continue;
        // The face normal is the mean of the vertex normals, normalised unless its length is near
        // zero.
        double nx = (p[0]->nx + p[1]->nx + p[2]->nx) / 3, ny = (p[0]->ny + p[1]->ny + p[2]->ny) / 3,
               nz = (p[0]->nz + p[1]->nz + p[2]->nz) / 3;
        const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (nl > 1e-9) {
            nx /= nl;
            ny /= nl;
            nz /= nl;
        }
        const double mx = (p[0]->wx + p[1]->wx + p[2]->wx) / 3 - s.相机位置.x,
                     my = (p[0]->wy + p[1]->wy + p[2]->wy) / 3 - s.相机位置.y,
                     mz = (p[0]->wz + p[1]->wz + p[2]->wz) / 3 - s.相机位置.z;
        // Back-face test. A triangle whose normal points away from the camera, or lies edge-on to
        // it, has a non-negative dot with the vector from the camera to its centre and is culled.
        if (mx * nx + my * ny + mz * nz >= 0) continue;
        // Counts the vertices in front of the near plane. None means culled; all three means the
        // triangle is emitted unclipped.
        const int 前 = (p[0]->z > 1) + (p[1]->z > 1) + (p[2]->z > 1);
        if (前 == 0) continue;
        if (前 == 3) {
            变换三角形& t = 列表.emplace_back();
            填记录(t, 投影(c, *p[0]), 投影(c, *p[1]), 投影(c, *p[2]), 物, 序);
            if (要颜色) 算颜色(t, L, s.相机位置);
            continue;
        }
        // Clipping walks each edge, keeping the front vertex and adding the crossing point where
        // the edge changes sides. One front vertex yields three points and two yield four.
        // Example: a at z = 3 and b at z = 0 give t = (1 − 3) / (0 − 3) = 2/3, where z is 1.
        光栅顶点 出[4];
        int 数 = 0;
        for (int i = 0; i < 3; ++i) {
            const 相机点& a = *p[i];
            const 相机点& b = *p[(i + 1) % 3];
            if (a.z > 1) 出[数++] = 投影(c, a);
            if ((a.z > 1) != (b.z > 1)) {
                const double t = (1 - a.z) / (b.z - a.z);
                auto 插 = [t](double u, double v) { return u + (v - u) * t; };
                const double x = 插(a.x, b.x), y = 插(a.y, b.y);
                光栅顶点& v = 出[数++];
                // On the plane z = 1 the perspective divide is by 1, so the screen position is
                // just the scaled camera x and y.
                v.屏幕X = c.cx + x * c.焦距;
                v.屏幕Y = c.cyy - y * c.焦距;
                v.视深 = 1;
                v.世界X = 插(a.wx, b.wx);
                v.世界Y = 插(a.wy, b.wy);
                v.世界Z = 插(a.wz, b.wz);
                v.法线X = 插(a.nx, b.nx);
                v.法线Y = 插(a.ny, b.ny);
                v.法线Z = 插(a.nz, b.nz);
            }
        }
        // A fan from the first point: three points make one triangle, and four make two.
        for (int k = 1; k + 1 < 数; ++k) {
            变换三角形& t = 列表.emplace_back();
            填记录(t, 出[0], 出[k], 出[k + 1], 物, 序);
            if (要颜色) 算颜色(t, L, s.相机位置);
        }
    }
}

// Far to near by mean depth: a stable radix sort of the depths' bits (all positive, so their bit
// patterns order like the numbers). Records are collected by ascending object and triangle number,
// and stability keeps that order among equal depths. A frame holds hundreds of thousands.
void 远到近排序(const std::vector<变换三角形>& 列表, std::vector<变换三角形*>& 顺序) {
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<uint64_t> 键, 键2;
        std::vector<uint32_t> 号, 号2;
        std::vector<uint32_t> 桶;
    };
    暂存类& 暂存 = 本线程对象<暂存类>();
    auto& 键 = 暂存.键;
    auto& 键2 = 暂存.键2;
    auto& 号 = 暂存.号;
    auto& 号2 = 暂存.号2;
    auto& 桶 = 暂存.桶;
    const size_t n = 列表.size();
    顺序.resize(n);
    for (size_t i = 0; i < n; ++i) 顺序[i] = const_cast<变换三角形*>(&列表[i]);
    // Below 4096 records, a comparison stable_sort is used instead of the radix passes.
    if (n < 4096) {
        std::stable_sort(顺序.begin(), 顺序.end(),
                         [](const 变换三角形* a, const 变换三角形* b) { return a->平均深度 > b->平均深度; });
        return;
    }
    键.resize(n);
    键2.resize(n);
    号.resize(n);
    号2.resize(n);
    桶.assign(65536, 0);
    for (size_t i = 0; i < n; ++i) {
        uint64_t b;
        std::memcpy(&b, &列表[i].平均深度, sizeof b);
        // For positive doubles, inverting the bits turns ascending order into descending. An
        // ascending radix sort of 键 therefore puts far before near: depth 5 has a larger pattern
        // than 2, so ~5 sorts first.
        键[i] = ~b;  // descending
        号[i] = static_cast<uint32_t>(i);
    }
    // Four passes of 16 bits, least significant first. Each pass is stable, so together they order
    // by all 64 bits and keep ties in collection order.
    for (int 位 = 0; 位 < 64; 位 += 16) {
        std::fill(桶.begin(), 桶.end(), 0u);
        for (size_t i = 0; i < n; ++i) ++桶[(键[i] >> 位) & 0xFFFF];
        // If the first key's bucket holds all n keys, they all share this digit, and the pass is
        // skipped.
        if (n > 0 && 桶[(键[0] >> 位) & 0xFFFF] == n) continue;  // one digit for all: nothing moves
        // An exclusive prefix sum turns counts into each digit's first output slot. Example:
        // counts 2, 0, 3 become 0, 2, 2.
        uint32_t 和 = 0;
        for (uint32_t& c : 桶) {
            const uint32_t t = c;
            c = 和;
            和 += t;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t j = 桶[(键[i] >> 位) & 0xFFFF]++;
            键2[j] = 键[i];
            号2[j] = 号[i];
        }
        // Swapped rather than copied; after the last pass 号 holds the original indices in sorted
        // order.
        键.swap(键2);
        号.swap(号2);
    }
    for (size_t i = 0; i < n; ++i) 顺序[i] = const_cast<变换三角形*>(&列表[号[i]]);
}

// The phase is the time since 上次时间 times the frequency, wrapped to [0, 1). The ring grows from 1
// to 光圈放大 times the size while its weight fades from 光圈强度 to 0, then restarts. Example: frequency
// 2 at 1.3 s gives phase 0.6 and fade 0.4 × strength.
void 画光圈(三D渲染出口& 出, const 三D场景& s, const 相机态& c) {
    const int64_t 现在 = 平台_性能计数器() * 1000 / 平台_性能计数器频率();
    const double t = static_cast<double>(现在 - 上次时间) / 1000.0;
    for (const auto& [号, 物] : s.物体表) {
        if (!物.光圈开启 || !物.可见) continue;
        const double 相 = std::fmod(t * 物.光圈频率, 1.0);
        const double 淡 = (1 - 相) * 物.光圈强度;
        const double k = 1 + (物.光圈放大 - 1) * 相;
        const double dz = 物.位置.z - s.相机位置.z;
        const uint32_t 色 = 物.光圈颜色;
        auto 投 = [&](double x, double y, double z, double& sx, double& sy) {
            三D投影到屏幕浮点({x, y, z}, s.相机位置, s.视距, c.cx, c.cyy, sx, sy);
        };
        // The screen radius shrinks with distance. dz is held at least 1, so an object level with
        // or behind the camera neither divides by zero nor flips sign.
        const double 半径 = s.视距 * 物.尺寸.x * k / std::max(1.0, dz);
        const 三D向量& p = 物.位置;
        if (物.种类 == 种类_球体 || 物.种类 == 种类_粒子) {
            double sx, sy;
            投(p.x, p.y, p.z, sx, sy);
            出.画抗锯齿圆(sx, sy, 半径, 色, static_cast<float>(5 * 淡));
        } else if (物.种类 == 种类_立方体) {
            const double hx = 物.尺寸.x * k * 0.5, hy = 物.尺寸.y * k * 0.5, hz = 物.尺寸.z * k * 0.5;
            double X[8], Y[8];
            // Bits 0, 1 and 2 of i choose the x, y and z signs. 边 joins corners that differ in one
            // bit, which gives the 12 cube edges.
            for (int i = 0; i < 8; ++i)
                投(p.x + (i & 1 ? hx : -hx), p.y + (i & 2 ? hy : -hy), p.z + (i & 4 ? hz : -hz), X[i], Y[i]);
            static const int 边[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            for (const auto& e : 边) 出.画平滑线条(X[e[0]], Y[e[0]], X[e[1]], Y[e[1]], 色, static_cast<float>(3 * 淡));
        } else if (物.种类 == 种类_圆柱体) {
            // Draws two rings at the ends and four vertical lines spaced by a quarter turn around
            // the radius.
            const double h = 物.尺寸.y * k * 0.5, r = 物.尺寸.x * k;
            for (double 向 : {-1.0, 1.0}) {
                double sx, sy;
                投(p.x, p.y + 向 * h, p.z, sx, sy);
                出.画抗锯齿圆(sx, sy, 半径, 色, static_cast<float>(5 * 淡));
            }
            for (int i = 0; i < 4; ++i) {
                const double a = i * 3.14159265358979 / 2;
                double x1, y1, x2, y2;
                投(p.x + r * std::cos(a), p.y - h, p.z + r * std::sin(a), x1, y1);
                投(p.x + r * std::cos(a), p.y + h, p.z + r * std::sin(a), x2, y2);
                出.画平滑线条(x1, y1, x2, y2, 色, static_cast<float>(3 * 淡));
            }
        }
    }
}

}  // namespace

// An installed output wins. The default is a function-local static, so it outlives its callers.
三D渲染出口& 当前三D渲染出口() {
    static 管理器出口 默认;
    return 装入出口 ? *装入出口 : 默认;
}
void 设置三D渲染出口(三D渲染出口* 出口) { 装入出口 = 出口; }

void 设置三D画布查询(三D画布查询 查询) { 画布查询() = std::move(查询); }
// False when no query is set or when the query itself reports no canvas.
bool 取三D画布尺寸(int32_t& 宽, int32_t& 高) {
    const 三D画布查询& q = 画布查询();
    return q && q(宽, 高);
}

// The current frame's camera angles, written by 渲染三D场景V3 before collecting, so that 三D投影到屏幕浮点
// rotates like 相机态::到相机.
double& 渲染帧偏航弧度() {
    static double 角 = 0;
    return 角;
}
double& 渲染帧俯仰弧度() {
    static double 角 = 0;
    return 角;
}

void 三D投影到屏幕浮点(const 三D向量& 点, const 三D向量& 相机, double 焦距, int32_t cx, int32_t cy, double& sx,
                      double& sy) {
    double dx = 点.x - 相机.x, dy = 点.y - 相机.y, dz = 点.z - 相机.z;
    const double y = 渲染帧偏航弧度(), p = 渲染帧俯仰弧度();
    if (y != 0) {
        const double nx = dx * std::cos(y) - dz * std::sin(y), nz = dx * std::sin(y) + dz * std::cos(y);
        dx = nx;
        dz = nz;
    }
    if (p != 0) {
        const double ny = dy * std::cos(p) - dz * std::sin(p), nz = dy * std::sin(p) + dz * std::cos(p);
        dy = ny;
        dz = nz;
    }
    // Depth is held at 1 for points at or behind the near plane, which avoids a zero divide but
    // drops perspective for them. Example: focal length 800, with a point 100 right and 400 ahead
    // and centre x 320, gives sx = 100 × 800 / 400 + 320 = 520.
    const double 深 = dz > 1 ? dz : 1;
    sx = dx * 焦距 / 深 + cx;
    sy = cy - dy * 焦距 / 深;
}

// Updated only by raster frames; fallback frames leave the previous timings.
const 三D分段耗时& 上帧分段耗时() { return 上帧耗时; }

void 渲染三D场景V3(int32_t 场景号) {
    三D场景* sp = 三D引擎().找场景(场景号);
    int32_t 宽 = 0, 高 = 0;
    // Returns without drawing when the scene is missing or no canvas size is known.
    if (!sp || !取三D画布尺寸(宽, 高)) return;
    图形状态().最后绘制场景.store(场景号, std::memory_order_relaxed);
    const 三D场景& s = *sp;
    三D渲染出口& 出 = 当前三D渲染出口();
    const int64_t t0 = 平台_性能计数器();

    相机态 c;
    c.cx = 宽 / 2;
    c.cyy = 高 / 2;
    c.位置 = s.相机位置;
    c.焦距 = s.视距;
    const double 偏航 = s.相机偏航 * 3.141592653589793 / 180;
    // Pitch is clamped to ±1.4835 radians; yaw is not limited.
    const double 俯仰 = std::clamp(s.相机俯仰 * 3.141592653589793 / 180, -1.4835, 1.4835);
    渲染帧偏航弧度() = 偏航;
    渲染帧俯仰弧度() = 俯仰;
    c.有偏航 = 偏航 != 0;
    c.有俯仰 = 俯仰 != 0;
    c.cy = std::cos(偏航);
    c.sy = std::sin(偏航);
    c.cp = std::cos(俯仰);
    c.sp = std::sin(俯仰);
    出.设置相机旋转(偏航, 俯仰);

    三D向量 L = s.光照方向;
    const double 长 = std::sqrt(L.x * L.x + L.y * L.y + L.z * L.z);
    // A zero-length light direction becomes the zero vector rather than being divided by zero.
    if (长 < 1e-9) L = {0, 0, 0};
    else L = {L.x / 长, L.y / 长, L.z / 长};

    // Vertex colours are computed up front only when the manager is not initialised. Otherwise the
    // fallback fills them later if the raster declines.
    const bool 要颜色 = !出.已初始化();
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<变换三角形> 列表;
        std::vector<变换三角形*> 顺序;  // far to near
    };
    暂存类& 暂存 = 本线程对象<暂存类>();
    auto& 列表 = 暂存.列表;
    // Cleared, not freed, so capacity from earlier frames is reused.
    列表.clear();
    for (const auto& [号, 物] : s.物体表)
        if (物.可见) 收集物体(s, 物, c, 要颜色, L, 列表);
    const int64_t t1 = 平台_性能计数器();
    auto& 顺序 = 暂存.顺序;
    远到近排序(列表, 顺序);
    const int64_t t2 = 平台_性能计数器();

    // 开始场景光栅 chooses the path: true means the raster pass, and false or an allocation failure
    // means the 2D fallback.
    bool 光栅 = false;
    try {
        光栅 = 出.开始场景光栅();
    } catch (const std::bad_alloc&) {
        光栅 = false;  // a canvas too large for the raster buffers: the 2D fallback draws
    }
    if (光栅) {
        // Printed on the first raster frame and every 60th after it.
        if (光栅帧计数++ % 60 == 0) 三D输出行("[诊断] 光栅化路径生效(逐像素Phong)");
        // Two fixed lights lead the list. The first uses the scene light's negated x and z with a
        // fixed y. The second sits at (0, 300, 0) with cone cosines and is enabled only when the
        // night spot factor exceeds 0.01. Enabled script lights follow.
        std::vector<光源数据> 光源(2);
        光源[0].方向[0] = -L.x;
        光源[0].方向[1] = -0.35;
        光源[0].方向[2] = -L.z;
        光源[0].颜色 = 0xE6BEAA;
        光源[0].强度 = 0.55 * 夜景补光系数();
        光源[0].启用 = 1;
        光源[0].类型 = 0;
        光源数据& 聚 = 光源[1];
        聚.颜色 = 0xDCF0FF;
        聚.强度 = 0.7 * 夜景聚光系数();
        聚.启用 = 夜景聚光系数() > 0.01;
        聚.类型 = 2;
        聚.位置[0] = 0;
        聚.位置[1] = 300;
        聚.位置[2] = 0;
        聚.衰减系数 = 0.0005;
        聚.内锥角余弦 = 0.92;
        聚.外锥角余弦 = 0.85;
        for (const 光源数据& 光 : 脚本光源池())
            if (光.启用) 光源.push_back(光);
        出.设置辅助光源(光源);

        // Each vertex is projected along the light onto the ground plane y = 0, with k = −y / L.y
        // the distance along L. Only a light with negative y casts shadows. Example: y = 50 and
        // L.y = −0.5 give k = 100.
        if (L.y <= -1e-6) {
            for (const 变换三角形* tp : 顺序) {
                const 变换三角形& t = *tp;
                // Only opaque triangles with a material cast shadows.
                if (!t.有效 || t.透明度 < 0.99 || !t.料) continue;
                double xs[3], ys[3];
                bool 留 = true;
                for (int i = 0; i < 3 && 留; ++i) {
                    const 光栅顶点& w = t.顶点[i];
                    const double k = -w.世界Y / L.y;
                    // A triangle is dropped whole when any vertex lies below ground (k < 0), is
                    // projected over 5000 along the light, or lands behind the near plane.
                    if (k < 0 || k > 5000) {
                        留 = false;
                        break;
                    }
                    double x, y, z;
                    c.到相机(w.世界X + L.x * k, 0, w.世界Z + L.z * k, x, y, z);
                    if (!(z > 1)) {
                        留 = false;
                        break;
                    }
                    xs[i] = x * c.焦距 / z + c.cx;
                    ys[i] = c.cyy - y * c.焦距 / z;
                }
                if (留) 出.提交阴影三角形(xs, ys, 0.42);
            }
        }
        const int64_t t3 = 平台_性能计数器();
        // Opaque triangles near to far, so the depth test rejects the most shading; translucent
        // ones far to near over them.
        // The far-to-near order walked backwards, runs of equal depth kept in their own order.
        for (size_t 尾 = 顺序.size(); 尾 > 0;) {
            size_t 头 = 尾 - 1;
            while (头 > 0 && 顺序[头 - 1]->平均深度 == 顺序[尾 - 1]->平均深度) --头;
            for (size_t i = 头; i < 尾; ++i) {
                const 变换三角形& t = *顺序[i];
                if (t.有效 && t.料 && t.透明度 >= 0.99)
                    出.提交Phong三角形(t.顶点, *t.料, L.x, L.y, L.z, s.相机位置.x, s.相机位置.y, s.相机位置.z, 1.0,
                                       s.光照强度, s.视距);
            }
            尾 = 头;
        }
        // Translucent triangles are submitted far to near, each with its own opacity.
        for (const 变换三角形* tp : 顺序) {
            const 变换三角形& t = *tp;
            if (t.有效 && t.料 && t.透明度 < 0.99)
                出.提交Phong三角形(t.顶点, *t.料, L.x, L.y, L.z, s.相机位置.x, s.相机位置.y, s.相机位置.z, t.透明度,
                                   s.光照强度, s.视距);
        }
        const int64_t t4 = 平台_性能计数器();
        // An allocation failure while compositing is swallowed; the frame still records its
        // timings.
        try {
            出.结束场景光栅();
        } catch (const std::bad_alloc&) {
        }
        const int64_t t5 = 平台_性能计数器();
        // The stages are collecting, sorting, shadows, Phong submission and compositing, each
        // averaged over 60 frames for the log.
        上帧耗时 = {毫秒差(t0, t1), 毫秒差(t1, t2), 毫秒差(t2, t3), 毫秒差(t3, t4), 毫秒差(t4, t5)};
        累集 += 上帧耗时.收集;
        累收 += 上帧耗时.排序;
        累影 += 上帧耗时.阴影;
        累丰 += 上帧耗时.提交;
        累合 += 上帧耗时.合成;
        if (++分帧 % 60 == 0) {
            std::ostringstream 行;
            行 << "[V3分段ms] 收集:" << 累集 / 60 << " 排序:" << 累收 / 60 << " 阴影提交:" << 累影 / 60
               << " Phong提交:" << 累丰 / 60 << " 合成:" << 累合 / 60;
            追加诊断日志(行.str());
            累集 = 累收 = 累影 = 累丰 = 累合 = 0;
        }
        return;
    }

    // Printed on the first fallback frame and every 60th after it.
    if (降级帧计数++ % 60 == 0) 三D输出行("[诊断] 降级路径(Gouraud渐变,光栅化未启用)");
    // Set once, on the first fallback frame, as the zero point of the pulse-ring phase.
    if (上次时间 < 0) 上次时间 = 平台_性能计数器() * 1000 / 平台_性能计数器频率();
    for (变换三角形& t : 列表) {
        // When the raster declined on an initialised manager the colours were not computed yet.
        if (!t.有颜色 && t.料) 算颜色(t, L, s.相机位置);
        // Screen points are saturated to int32 for the 2D primitives.
        for (int i = 0; i < 3; ++i) {
            // Clamped in double first: a far-off point must not overflow the conversion.
            t.点X[i] = 饱和i32(t.顶点[i].屏幕X);
            t.点Y[i] = 饱和i32(t.顶点[i].屏幕Y);
        }
    }
    // The shadow is every opaque triangle drawn again, shifted by a fixed offset derived from the
    // light, in colour 0 at 0.3 opacity, before the triangles themselves. Example: L = (0.6, −0.8,
    // 0) shifts by −18 in x and −19 in y.
    const double 影X = std::trunc(-L.x * 30), 影Y = std::trunc(L.y * 30 + 5);
    for (const 变换三角形* tp : 顺序) {
        const 变换三角形& t = *tp;
        if (t.有效 && t.透明度 >= 0.99)
            出.画半透明三角形(t.点X[0] + 影X, t.点Y[0] + 影Y, t.点X[1] + 影X, t.点Y[1] + 影Y, t.点X[2] + 影X,
                              t.点Y[2] + 影Y, 0, 0.3f);
    }
    // Opaque triangles are painted far to near, so nearer ones cover farther ones without a depth
    // buffer. Translucent ones follow in their average colour.
    for (const 变换三角形* tp : 顺序) {
        const 变换三角形& t = *tp;
        if (t.有效 && t.透明度 >= 0.99)
            出.画渐变三角形(t.点X[0], t.点Y[0], t.顶点颜色[0], t.点X[1], t.点Y[1], t.顶点颜色[1], t.点X[2], t.点Y[2],
                            t.顶点颜色[2]);
    }
    for (const 变换三角形* tp : 顺序) {
        const 变换三角形& t = *tp;
        if (t.有效 && t.透明度 < 0.99)
            出.画半透明三角形(t.点X[0], t.点Y[0], t.点X[1], t.点Y[1], t.点X[2], t.点Y[2], t.平均颜色,
                              static_cast<float>(t.透明度));
    }
    // Rings are drawn last, over the whole scene.
    画光圈(出, s, c);
}

namespace {
int32_t 渲染探帧 = 0;
double 累渲染毫秒 = 0;
}  // namespace

// Easing, physics and bones advance before the canvas check, so they step even when the draw is
// skipped. The call returns false without an argument or a canvas. Render time is averaged every
// 60 calls into the diagnostic log.
值 内置_渲染3D场景(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    const int32_t n = 参数整数(a, 0);
    if (三D场景* s = 三D引擎().找场景(n)) 场景缓动步进(*s);
    场景物理步进(n);
    场景骨骼步进(n);
    int32_t 宽 = 0, 高 = 0;
    if (!取三D画布尺寸(宽, 高)) return 值::从布尔(false);
    const int64_t 起 = 平台_性能计数器();
    渲染三D场景V3(n);
    累渲染毫秒 += 毫秒差(起, 平台_性能计数器());
    if (++渲染探帧 % 60 == 0) {
        std::ostringstream 行;
        行 << "[渲染3Dms均值] " << 累渲染毫秒 / 60;
        追加诊断日志(行.str());
        累渲染毫秒 = 0;
    }
    return 值::从布尔(true);
}
