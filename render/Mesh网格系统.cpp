// Matrices and the procedural mesh generators.
#include "render/Mesh网格系统.h"
#include <algorithm>
#include <cmath>

namespace {
// The generators use these decimal values exactly, so meshes are the same on every platform.
constexpr double 圆周率 = 3.14159265358979;
// 半圆周率 puts ring 0 of the sphere at latitude −π/2, which is the bottom pole. 二倍圆周率 is the full
// turn, so the seam column j = S lands back on the position of j = 0.
constexpr double 半圆周率 = 1.570796326794895;
constexpr double 二倍圆周率 = 6.28318530717958;

// 减, 叉 and 点 give the difference, cross product and dot product that the winding tests and the
// corner normals use.
struct 向量 { double x, y, z; };
向量 减(向量 a, 向量 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
向量 叉(向量 a, 向量 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double 点(向量 a, 向量 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The index of the new vertex is 下一号 read just before this call, so shapes record that value first
// and build their triangles as offsets from it.
void 加顶点(网格数据& 网, 向量 p, 向量 n, double u, double v) {
    网.顶点.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}
void 加三角(网格数据& 网, int32_t a, int32_t b, int32_t c) { 网.三角形.push_back({a, b, c}); }
// Generators that take counts check 网格顶点上限 before building, which keeps this cast within int32.
int32_t 下一号(const 网格数据& 网) { return static_cast<int32_t>(网.顶点.size()); }

// A quad of four corners with one normal, turned so that it keeps the winding rule whatever
// order the caller passes.
void 添加四边形(网格数据& 网, 向量 c0, 向量 c1, 向量 c2, 向量 c3, 向量 n) {
    // When (c1−c0)×(c2−c0) points along n, the corners run counter-clockwise seen from outside.
    // Swapping c1 and c3 reverses the loop to c0,c3,c2,c1, so the cross product points into the
    // solid. The UVs follow the corner order after the swap.
    if (点(叉(减(c1, c0), 减(c2, c0)), n) > 0) std::swap(c1, c3);
    const int32_t k = 下一号(网);
    加顶点(网, c0, n, 0, 0);
    加顶点(网, c1, n, 1, 0);
    加顶点(网, c2, n, 1, 1);
    加顶点(网, c3, n, 0, 1);
    加三角(网, k, k + 1, k + 2);
    加三角(网, k, k + 2, k + 3);
}

// No winding test is done here, so the caller's order is kept. The chamfered box's corners choose
// that order themselves.
void 添加三角(网格数据& 网, 向量 a, 向量 b, 向量 c, 向量 n) {
    const int32_t k = 下一号(网);
    加顶点(网, a, n, 0, 0);
    加顶点(网, b, n, 1, 0);
    加顶点(网, c, n, 0.5, 1);
    加三角(网, k, k + 1, k + 2);
}

// The faces of the box in their fixed order: normal and four corners as signs of the half-sizes.
struct 盒面 { 向量 法线; int 角[4][3]; };
// Corner order sets the winding. For the back face, (2,0,0)×(2,2,0) = (0,0,4), which is opposite
// its normal (0,0,−1).
constexpr 盒面 盒面表[6] = {
    {{0, 0, -1}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},  // back
    {{0, 0, 1}, {{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}},      // front
    {{-1, 0, 0}, {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}}, // left
    {{1, 0, 0}, {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}},      // right
    {{0, 1, 0}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},      // top
    {{0, -1, 0}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}}, // bottom
};

// The box's faces (skipping one when 跳过 names it) with half-sizes A, B, C; a face takes UV
// (0,0), (1,0), (1,1), (0,1) in corner order and triangles (k, k+1, k+2), (k, k+2, k+3).
网格数据 盒子(double w, double h, double d, int 跳过) {
    const double A = w / 2, B = h / 2, C = d / 2;
    static constexpr double 角U[4] = {0, 1, 1, 0}, 角V[4] = {0, 0, 1, 1};
    网格数据 网;
    for (int f = 0; f < 6; ++f) {
        // 跳过 = −1 keeps all six faces. 生成烧杯网格 passes 4, the top face, which leaves the box open
        // upward.
        if (f == 跳过) continue;
        const int32_t k = 下一号(网);
        for (int c = 0; c < 4; ++c) {
            const auto& s = 盒面表[f].角[c];
            加顶点(网, {s[0] * A, s[1] * B, s[2] * C}, 盒面表[f].法线, 角U[c], 角V[c]);
        }
        加三角(网, k, k + 1, k + 2);
        加三角(网, k, k + 2, k + 3);
    }
    return 网;
}
}  // namespace

变换矩阵 矩阵单位() {
    变换矩阵 M;
    // M starts all zero, so setting the diagonal also gives the (0,0,0,1) bottom row that the
    // other constructors inherit.
    for (int i = 0; i < 4; ++i) M.m[i][i] = 1;
    return M;
}

变换矩阵 矩阵平移(double tx, double ty, double tz) {
    变换矩阵 M = 矩阵单位();
    M.m[0][3] = tx;
    M.m[1][3] = ty;
    M.m[2][3] = tz;
    return M;
}

// With 角 = π/2, (0,1,0) maps to (0,0,1).
变换矩阵 矩阵旋转X(double 角) {
    const double c = std::cos(角), s = std::sin(角);
    变换矩阵 M = 矩阵单位();
    M.m[1][1] = c; M.m[1][2] = -s;
    M.m[2][1] = s; M.m[2][2] = c;
    return M;
}

// The sine signs are mirrored compared with X and Z: with 角 = π/2, (1,0,0) maps to (0,0,−1).
变换矩阵 矩阵旋转Y(double 角) {
    const double c = std::cos(角), s = std::sin(角);
    变换矩阵 M = 矩阵单位();
    M.m[0][0] = c; M.m[0][2] = s;
    M.m[2][0] = -s; M.m[2][2] = c;
    return M;
}

变换矩阵 矩阵旋转Z(double 角) {
    const double c = std::cos(角), s = std::sin(角);
    变换矩阵 M = 矩阵单位();
    M.m[0][0] = c; M.m[0][1] = -s;
    M.m[1][0] = s; M.m[1][1] = c;
    return M;
}

变换矩阵 矩阵缩放(double sx, double sy, double sz) {
    变换矩阵 M = 矩阵单位();
    M.m[0][0] = sx;
    M.m[1][1] = sy;
    M.m[2][2] = sz;
    return M;
}

// This is the plain row-by-column product. Example: 矩阵相乘(矩阵平移(1,0,0), 矩阵缩放(2,2,2)) sends (1,0,0)
// first to (2,0,0) and then to (3,0,0).
变换矩阵 矩阵相乘(const 变换矩阵& A, const 变换矩阵& B) {
    变换矩阵 R;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += A.m[i][k] * B.m[k][j];
            R.m[i][j] = s;
        }
    return R;
}

// The bottom row is never read and there is no divide by w, so the result is the affine part
// M·(x,y,z,1).
void 矩阵变换点(const 变换矩阵& M, double x, double y, double z, double& ox, double& oy, double& oz) {
    const auto& m = M.m;
    ox = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    oy = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    oz = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
}

// Column 3 is left out, so translation never moves a direction. A scale of (2,1,1) applied to
// (1,1,0) gives (2,1,0)/√5.
void 矩阵变换法线(const 变换矩阵& M, double x, double y, double z, double& ox, double& oy, double& oz) {
    const auto& m = M.m;
    ox = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    oy = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    oz = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    const double 长 = std::sqrt(ox * ox + oy * oy + oz * oz);
    if (长 > 1e-9) { ox /= 长; oy /= 长; oz /= 长; }
}

网格数据 生成球体网格(double r, int S, int R) {
    网格数据 网;
    // The negated comparison also rejects a NaN radius. Fewer than 3 segments or fewer than 2
    // rings give the empty mesh.
    if (!(r > 0) || S <= 2 || R <= 1) return 网;
    // The seam column and both pole rows are duplicated, giving (R+1)(S+1) vertices, counted in 64
    // bits. R = S = 2047 gives exactly 2^22 and passes; R = 2048 does not.
    if ((int64_t{R} + 1) * (int64_t{S} + 1) > 网格顶点上限) return 网;
    网.顶点.reserve(static_cast<size_t>(R + 1) * static_cast<size_t>(S + 1));
    网.三角形.reserve(static_cast<size_t>(R) * static_cast<size_t>(S) * 2);
    for (int i = 0; i <= R; ++i) {
        // Ring i = 0 is the bottom pole (y = −r) and i = R is the top; v = i/R rises with it.
        const double φ = 圆周率 * i / R - 半圆周率;
        for (int j = 0; j <= S; ++j) {
            const double θ = j * 二倍圆周率 / S;
            const 向量 n{std::cos(φ) * std::cos(θ), std::sin(φ), std::cos(φ) * std::sin(θ)};
            加顶点(网, {r * n.x, r * n.y, r * n.z}, n, static_cast<double>(j) / S, static_cast<double>(i) / R);
        }
    }
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < S; ++j) {
            // a and b lie on ring i, c and d on ring i+1. With S = 3, i = 1, j = 0 this gives a =
            // 4, b = 5, c = 8, d = 9.
            const int32_t a = i * (S + 1) + j, b = a + 1, c = a + S + 1, d = c + 1;
            加三角(网, a, b, c);
            加三角(网, b, d, c);
        }
    return 网;
}

网格数据 生成平面网格(double w, double d) {
    网格数据 网;
    const 向量 上{0, 1, 0};
    // For corners 0,1,2 the cross product is (0,−wd,0), pointing against the up normal, which is
    // the same winding as the other generators.
    加顶点(网, {-w / 2, 0, -d / 2}, 上, 0, 0);
    加顶点(网, {w / 2, 0, -d / 2}, 上, 1, 0);
    加顶点(网, {w / 2, 0, d / 2}, 上, 1, 1);
    加顶点(网, {-w / 2, 0, d / 2}, 上, 0, 1);
    加三角(网, 0, 1, 2);
    加三角(网, 0, 2, 3);
    return 网;
}

网格数据 生成立方体网格(double w, double h, double d) { return 盒子(w, h, d, -1); }

网格数据 生成烧杯网格(double w, double h, double d) { return 盒子(w, h, d, 4); }

网格数据 生成圆柱体网格(double r, double 高, int S) {
    网格数据 网;
    // 4(S+1) counts the side's 2(S+1) vertices plus two caps of S+1 each.
    if (!(r > 0) || !(高 > 0) || S <= 2) return 网;
    if (4 * (int64_t{S} + 1) > 网格顶点上限) return 网;
    const double H = 高 / 2;
    网.顶点.reserve(4 * static_cast<size_t>(S + 1));
    网.三角形.reserve(4 * static_cast<size_t>(S));
    for (int i = 0; i <= S; ++i) {
        const double θ = i * 二倍圆周率 / S, c = std::cos(θ), s = std::sin(θ);
        const 向量 n{c, 0, s};
        加顶点(网, {r * c, -H, r * s}, n, static_cast<double>(i) / S, 0);
        加顶点(网, {r * c, H, r * s}, n, static_cast<double>(i) / S, 1);
    }
    for (int i = 0; i < S; ++i) {
        // Side vertices are interleaved, with 2i at the bottom and 2i+1 at the top. So d and d+2
        // are neighbouring bottom corners, and d+1 and d+3 are the tops above them.
        const int32_t d = 2 * i;
        加三角(网, d, d + 2, d + 1);
        加三角(网, d + 2, d + 3, d + 1);
    }
    // Two caps, each a fan from its rim vertex at angle 0 (no centre vertex).
    for (int 顶 = 1; 顶 >= 0; --顶) {
        // Each cap gets its own ring with a flat ±y normal, because the side ring's normals point
        // outward. The cap UV maps the circle into the unit square.
        const int32_t T = 下一号(网);
        for (int i = 0; i <= S; ++i) {
            const double θ = i * 二倍圆周率 / S, c = std::cos(θ), s = std::sin(θ);
            加顶点(网, {r * c, 顶 ? H : -H, r * s}, {0, 顶 ? 1.0 : -1.0, 0}, (c + 1) / 2, (s + 1) / 2);
        }
        // k runs from 1 to S−1, giving S−1 triangles. T+S duplicates T at θ = 2π and is never
        // indexed. The bottom cap swaps the last two indexes because it is seen from below.
        for (int k = 1; k < S; ++k) {
            if (顶) 加三角(网, T, T + k, T + k + 1);
            else 加三角(网, T, T + k + 1, T + k);
        }
    }
    return 网;
}

网格数据 生成试管网格(double r, double 高, int S) { return 生成圆柱体网格(r, 高, S); }

网格数据 生成倒角立方体网格(double w, double h, double d, double 倒角) {
    网格数据 网;
    const double A = w / 2, B = h / 2, C = d / 2;
    if (!(A > 0) || !(B > 0) || !(C > 0)) return 网;
    // Example: A = B = C = 2 with 倒角 = 0.3 gives min(0.9, 0.3) = 0.3, then max(0.5, 0.3) = 0.5.
    const double e = std::max(0.5, std::min(0.45 * std::min({A, B, C}), 倒角));
    const double a = A - e, b = B - e, c = C - e;
    // This is 1/√2, so (k,k,0) is the unit normal of a bevel at 45° between two axes.
    constexpr double k = 0.70710678;

    // Six flat faces, inset by e on the axes that lie in the face.
    for (int f = 0; f < 6; ++f) {
        const 向量 n = 盒面表[f].法线;
        向量 角[4];
        for (int i = 0; i < 4; ++i) {
            const auto& s = 盒面表[f].角[i];
            角[i] = {s[0] * (n.x != 0 ? A : a), s[1] * (n.y != 0 ? B : b), s[2] * (n.z != 0 ? C : c)};
        }
        添加四边形(网, 角[0], 角[1], 角[2], 角[3], n);
    }
    static constexpr int 号[2] = {-1, 1};
    for (int sx : 号)  // edges along Z
        for (int sy : 号)
            添加四边形(网, {sx * a, sy * B, -c}, {sx * A, sy * b, -c}, {sx * A, sy * b, c}, {sx * a, sy * B, c},
                       {sx * k, sy * k, 0});
    for (int sx : 号)  // edges along Y
        for (int sz : 号)
            添加四边形(网, {sx * a, -b, sz * C}, {sx * A, -b, sz * c}, {sx * A, b, sz * c}, {sx * a, b, sz * C},
                       {sx * k, 0, sz * k});
    for (int sy : 号)  // edges along X
        for (int sz : 号)
            添加四边形(网, {-a, sy * B, sz * c}, {-a, sy * b, sz * C}, {a, sy * b, sz * C}, {a, sy * B, sz * c},
                       {0, sy * k, sz * k});
    for (int sx : 号)  // corners
        for (int sy : 号)
            for (int sz : 号) {
                // P, Q and R are where the three bevels meeting at this corner end. Each has the
                // full half-size on one axis and the inset on the other two.
                const 向量 P{sx * A, sy * b, sz * c}, Q{sx * a, sy * b, sz * C}, R{sx * a, sy * B, sz * c};
                const 向量 m{sx * k, sy * k, sz * k};
                // (k,k,k) has length k√3 ≈ 1.22, so it is rescaled to unit length.
                const double 长 = std::sqrt(点(m, m));
                const 向量 n{m.x / 长, m.y / 长, m.z / 长};
                // Mirroring an odd number of axes flips handedness, so Q and R are swapped when
                // sx·sy·sz < 0 to keep the same winding.
                if (sx * sy * sz > 0) 添加三角(网, P, Q, R, n);
                else 添加三角(网, P, R, Q, n);
            }
    return 网;
}
