#include <gtest/gtest.h>
#include <cmath>
#include "render/Mesh网格系统.h"

namespace {
struct 三 { double x, y, z; };
三 变换(const 变换矩阵& M, 三 p) { 三 r; 矩阵变换点(M, p.x, p.y, p.z, r.x, r.y, r.z); return r; }
void 近似(三 a, 三 b, double 容差 = 1e-12) {
    EXPECT_NEAR(a.x, b.x, 容差);
    EXPECT_NEAR(a.y, b.y, 容差);
    EXPECT_NEAR(a.z, b.z, 容差);
}

// Every generated triangle winds against its vertices' normals: (B − A) × (C − A) points into the
// solid. Degenerate triangles (the sphere's poles, the caps' last fan triangle) are skipped.
void 检查绕向(const 网格数据& 网, const char* 名) {
    for (const auto& t : 网.三角形) {
        const auto &A = 网.顶点[t.i0], &B = 网.顶点[t.i1], &C = 网.顶点[t.i2];
        const 三 e1{B.x - A.x, B.y - A.y, B.z - A.z}, e2{C.x - A.x, C.y - A.y, C.z - A.z};
        const 三 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        if (std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) < 1e-9) continue;
        const double 点积 = n.x * (A.nx + B.nx + C.nx) + n.y * (A.ny + B.ny + C.ny) + n.z * (A.nz + B.nz + C.nz);
        EXPECT_LT(点积, 0) << 名 << " triangle " << t.i0 << "," << t.i1 << "," << t.i2;
    }
}

void 检查下标(const 网格数据& 网) {
    for (const auto& t : 网.三角形)
        for (int32_t i : {t.i0, t.i1, t.i2}) {
            ASSERT_GE(i, 0);
            ASSERT_LT(static_cast<size_t>(i), 网.顶点.size());
        }
}
}  // namespace

TEST(矩阵, 乘积先用右边的变换) {
    // Translation on the left of a rotation: the point is rotated first, then moved.
    const 变换矩阵 M = 矩阵相乘(矩阵平移(10, 0, 0), 矩阵旋转Z(1.570796326794895));
    近似(变换(M, {1, 0, 0}), {10, 1, 0});
    近似(变换(矩阵相乘(矩阵旋转Z(1.570796326794895), 矩阵平移(10, 0, 0)), {1, 0, 0}), {0, 11, 0});
    近似(变换(矩阵旋转X(1.570796326794895), {0, 1, 0}), {0, 0, 1});
    近似(变换(矩阵旋转Y(1.570796326794895), {0, 0, 1}), {1, 0, 0});
    近似(变换(矩阵缩放(2, 3, 4), {1, 1, 1}), {2, 3, 4});
    近似(变换(矩阵单位(), {5, -6, 7}), {5, -6, 7});
}

TEST(矩阵, 点变换不读底行_法线变换归一) {
    变换矩阵 M = 矩阵平移(1, 2, 3);
    M.m[3][0] = 9;
    M.m[3][3] = 5;
    近似(变换(M, {1, 1, 1}), {2, 3, 4});
    三 n;
    矩阵变换法线(矩阵缩放(2, 1, 1), 1, 1, 0, n.x, n.y, n.z);
    近似(n, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 0});
    矩阵变换法线(矩阵平移(5, 5, 5), 0, 0, 0, n.x, n.y, n.z);
    近似(n, {0, 0, 0});
}

TEST(网格, 生成器的顶点数与三角形数) {
    struct 例 { const char* 名; 网格数据 网; size_t 顶点, 三角形; };
    const 例 表[] = {
        {"sphere 3x2", 生成球体网格(1, 3, 2), 12, 12},
        {"sphere 16x8", 生成球体网格(5, 16, 8), 17 * 9, 2 * 16 * 8},
        {"sphere 2 segments", 生成球体网格(1, 2, 5), 0, 0},
        {"sphere 1 ring", 生成球体网格(1, 5, 1), 0, 0},
        {"sphere radius 0", 生成球体网格(0, 5, 5), 0, 0},
        {"sphere NaN radius", 生成球体网格(std::nan(""), 5, 5), 0, 0},
        {"sphere too many", 生成球体网格(1, 100000, 100000), 0, 0},
        {"cylinder 3", 生成圆柱体网格(1, 2, 3), 16, 10},
        {"cylinder 2", 生成圆柱体网格(1, 2, 2), 0, 0},
        {"cylinder flat", 生成圆柱体网格(1, 0, 8), 0, 0},
        {"tube 12", 生成试管网格(1, 2, 12), 52, 46},
        {"plane", 生成平面网格(2, 3), 4, 2},
        {"box", 生成立方体网格(1, 2, 3), 24, 12},
        {"beaker", 生成烧杯网格(1, 2, 3), 20, 10},
        {"bevel box", 生成倒角立方体网格(10, 10, 10, 1), 96, 44},
        {"bevel box flat", 生成倒角立方体网格(10, 0, 10, 1), 0, 0},
    };
    for (const auto& e : 表) {
        EXPECT_EQ(e.网.顶点.size(), e.顶点) << e.名;
        EXPECT_EQ(e.网.三角形.size(), e.三角形) << e.名;
        检查下标(e.网);
    }
}

TEST(网格, 生成的面从外看顺时针) {
    检查绕向(生成球体网格(2, 12, 6), "sphere");
    检查绕向(生成圆柱体网格(2, 3, 10), "cylinder");
    检查绕向(生成平面网格(2, 3), "plane");
    检查绕向(生成立方体网格(1, 2, 3), "box");
    检查绕向(生成烧杯网格(1, 2, 3), "beaker");
    检查绕向(生成倒角立方体网格(10, 12, 14, 1), "bevel box");
}

TEST(网格, 球体的极点与接缝) {
    const 网格数据 网 = 生成球体网格(2, 4, 2);
    const auto& 南 = 网.顶点[0];
    EXPECT_NEAR(南.y, -2, 1e-12);
    EXPECT_EQ(南.u, 0);
    EXPECT_EQ(南.v, 0);
    const auto& 接缝 = 网.顶点[4];  // j = S repeats j = 0 with u = 1
    EXPECT_EQ(接缝.u, 1);
    EXPECT_NEAR(接缝.x, 南.x, 1e-12);
    EXPECT_NEAR(网.顶点.back().y, 2, 1e-12);
    const auto& t = 网.三角形[0];
    EXPECT_EQ(t.i0, 0);
    EXPECT_EQ(t.i1, 1);
    EXPECT_EQ(t.i2, 5);
}

TEST(网格, 立方体的面序与负尺寸) {
    const 网格数据 网 = 生成立方体网格(-2, 2, 2);
    // Face 3 (left) has normal (−1, 0, 0) and, with the width mirrored, lies at x = +1.
    const auto& 左 = 网.顶点[8];
    EXPECT_EQ(左.nx, -1);
    EXPECT_EQ(左.x, 1);
    const 网格数据 杯 = 生成烧杯网格(2, 2, 2);
    EXPECT_EQ(杯.顶点[16].ny, -1);  // the bottom face follows the right face directly
    EXPECT_EQ(杯.三角形.back().i0, 16);
    const auto& 角 = 网.顶点[2];
    EXPECT_EQ(角.u, 1);
    EXPECT_EQ(角.v, 1);
}

TEST(网格, 倒角尺寸的界限) {
    // e = max(0.5, min(0.45 × smallest half-size, bevel)).
    const 网格数据 大 = 生成倒角立方体网格(10, 10, 10, 100);  // e = 2.25
    EXPECT_NEAR(大.顶点[0].x, -(5 - 2.25), 1e-12);
    EXPECT_NEAR(大.顶点[0].z, -5, 1e-12);
    const 网格数据 小 = 生成倒角立方体网格(1, 1, 1, 0.1);  // e = 0.5: flat faces shrink to points
    EXPECT_EQ(小.顶点[0].x, 0);
    EXPECT_EQ(小.顶点[2].x, 0);
    // The corner triangles have unit normals, the edge strips 0.70710678 per axis.
    EXPECT_NEAR(大.顶点[24].nx, -0.70710678, 0);
    const auto& 角 = 大.顶点.back();
    EXPECT_NEAR(角.nx * 角.nx + 角.ny * 角.ny + 角.nz * 角.nz, 1, 1e-12);
}

TEST(网格, 圆柱的盖是无中心的扇) {
    const 网格数据 网 = 生成圆柱体网格(1, 2, 3);
    const int32_t T = 8;  // 2(S + 1)
    EXPECT_EQ(网.三角形[6].i0, T);
    EXPECT_EQ(网.三角形[6].i1, T + 1);
    EXPECT_EQ(网.三角形[6].i2, T + 2);
    EXPECT_EQ(网.三角形[8].i0, 12);  // bottom cap fan runs the other way
    EXPECT_EQ(网.三角形[8].i1, 14);
    EXPECT_EQ(网.三角形[8].i2, 13);
    EXPECT_EQ(网.顶点[T].ny, 1);
    EXPECT_NEAR(网.顶点[T].u, 1, 1e-12);
    EXPECT_NEAR(网.顶点[T].v, 0.5, 1e-12);
}
