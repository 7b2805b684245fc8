#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include "core/平台.h"
#include "render/Mesh网格系统.h"
#include "render/光栅内部.h"
#include "render/渲染管理器.h"

namespace {
// A vertex facing the camera (normal −z) at window position (x, y) and view depth w.
光栅顶点 顶(double x, double y, double w, double wx = 0, double wy = 0) {
    光栅顶点 v;
    v.屏幕X = x; v.屏幕Y = y; v.视深 = w;
    v.世界X = wx; v.世界Y = wy; v.世界Z = 0;
    v.法线X = 0; v.法线Y = 0; v.法线Z = -1;
    return v;
}

// A manager bound to a W × H window at quality 1 (raster scale 0.75) or 2 (scale 2), SSAO off.
// A manager of a test's own, for a scene rendered more than once: no output, quality 2, 宽×高
// pixels and 工作数 workers.
void 准备静默管理器(渲染管理器& n, int 宽, int 高, int 工作数) {
    n.设置输出([](const std::string&) {});
    n.设置渲染质量(2);
    n.绑定尺寸(宽, 高);
    n.设置工作线程数(工作数);
}

struct 光栅夹具 : ::testing::Test {
    渲染管理器 m;
    std::vector<std::string> 输出;
    void 绑定(int w, int h, int q = 2) {
        m.设置输出([this](const std::string& s) { 输出.push_back(s); });
        m.设置渲染质量(q);
        ASSERT_TRUE(m.绑定尺寸(w, h));
        m.设置SSAO(false, 16, 50, 0.7, 0.02);
    }
    // A full-window triangle pair at depth w with the given material and opacity.
    void 覆盖(double w, uint32_t 颜色, double 透明 = 1.0, double 宽 = 100, double 高 = 100) {
        材质 料;
        料.颜色 = 颜色;
        const 光栅顶点 a[3] = {顶(0, 0, w), 顶(宽 * 2, 0, w, 1), 顶(0, 高 * 2, w, 0, 1)};
        m.提交Phong三角形(a, 料, 0, 0, 1, 0, 0, -100, 透明, 1.2, 800);
    }
    uint32_t 像素(int x, int y) const { return m.光栅像素[static_cast<size_t>(y) * m.光栅宽 + x]; }
};
}  // namespace

TEST_F(光栅夹具, 缩放随质量与面积) {
    struct 例 { int w, h, q; int rw, rh; double s; };
    const 例 表[] = {
        {1000, 1000, 3, 3000, 3000, 3}, {1920, 1080, 3, 3840, 2160, 2}, {10, 10, 2, 20, 20, 2},
        {1920, 1080, 2, 1920, 1080, 1}, {10, 10, 1, 7, 7, 0.75}, {10, 10, 0, 7, 7, 0.75},
    };
    for (const auto& e : 表) {
        渲染管理器 n;
        n.设置渲染质量(e.q);
        ASSERT_TRUE(n.绑定尺寸(e.w, e.h));
        n.确保光栅缓冲();
        EXPECT_EQ(n.光栅宽, e.rw) << e.w << "x" << e.h << " q" << e.q;
        EXPECT_EQ(n.光栅高, e.rh);
        EXPECT_EQ(n.光栅缩放, e.s);
    }
    渲染管理器 未绑;
    EXPECT_FALSE(未绑.开始场景光栅());
    EXPECT_FALSE(未绑.绑定尺寸(0, 5));
}

TEST_F(光栅夹具, 深度测试先到者保留且半透明不写深度) {
    绑定(4, 4);
    ASSERT_TRUE(m.开始场景光栅());
    覆盖(100, 0x0000FF);  // red
    覆盖(100, 0x00FF00);  // green at the same depth: ties, the first keeps the pixel
    m.结束场景光栅();
    const uint32_t 红 = 像素(3, 3);
    EXPECT_EQ(红 >> 24, 0xFFu);
    EXPECT_GT((红 >> 16) & 0xFF, 0x80u);
    EXPECT_EQ((红 >> 8) & 0xFF, (红 & 0xFF));
    EXPECT_FLOAT_EQ(m.深度缓冲[3 * m.光栅宽 + 3], 0.01f);

    ASSERT_TRUE(m.开始场景光栅());
    覆盖(100, 0x0000FF);
    覆盖(200, 0x00FF00, 0.5);  // behind: nothing
    m.结束场景光栅();
    EXPECT_EQ(像素(3, 3), 红);
    ASSERT_TRUE(m.开始场景光栅());
    覆盖(100, 0x0000FF);
    覆盖(50, 0x00FF00, 0.5);  // in front: blended, depth unchanged
    m.结束场景光栅();
    EXPECT_NE(像素(3, 3), 红);
    EXPECT_GT((像素(3, 3) >> 8) & 0xFF, (红 >> 8) & 0xFF);
    EXPECT_FLOAT_EQ(m.深度缓冲[3 * m.光栅宽 + 3], 0.01f);
}

TEST_F(光栅夹具, 剔除每帧每个三角形计一次) {
    绑定(8, 8);
    m.设置工作线程数(8);  // 24 bands: a per-band count would show
    ASSERT_TRUE(m.开始场景光栅());
    const double 非数 = std::numeric_limits<double>::quiet_NaN(), 无穷 = std::numeric_limits<double>::infinity();
    材质 料;
    const 光栅顶点 边[3] = {顶(0, 0, 10), 顶(5, 5, 10), 顶(10, 10, 10)};        // edge-on
    const 光栅顶点 非[3] = {顶(0, 0, 10), 顶(非数, 5, 10), 顶(0, 10, 10)};      // NaN corner
    const 光栅顶点 远[3] = {顶(1e300, 0, 10), 顶(无穷, 5, 10), 顶(0, 10, 10)};  // infinite corner
    const 光栅顶点 零[3] = {顶(0, 0, 0), 顶(5, 0, 10), 顶(0, 5, 10)};           // zero view depth
    const 光栅顶点 外[3] = {顶(100, 100, 10), 顶(120, 100, 10), 顶(100, 120, 10)};  // off the raster
    for (const auto* t : {边, 非, 远, 零, 外}) m.提交Phong三角形(t, 料, 0, 0, 1, 0, 0, -100, 1, 1.2, 800);
    const double xs[3] = {非数, 1, 2}, ys[3] = {0, 1, 2};
    m.提交阴影三角形(xs, ys, 0.5);  // contact shadows are skipped uncounted
    m.结束场景光栅();
    EXPECT_EQ(光栅诊断.三角形, 5);
    EXPECT_EQ(光栅诊断.面积剔除, 4);
    EXPECT_EQ(光栅诊断.包围盒剔除, 1);
    EXPECT_EQ(光栅诊断.写入像素, 0);
    for (int i = 0; i < m.光栅宽 * m.光栅高; ++i) ASSERT_EQ(m.光栅像素[i], 0u);
}

TEST_F(光栅夹具, 接触阴影按量变暗) {
    绑定(4, 4);
    ASSERT_TRUE(m.开始场景光栅());
    const double xs[3] = {0, 100, 0}, ys[3] = {0, 0, 100};
    m.提交阴影三角形(xs, ys, 0.42);
    m.结束场景光栅();
    // Over transparent black only the alpha grows: ⌊0.42 × 255 + 0.5⌋ = 107.
    EXPECT_EQ(像素(0, 0), 107u << 24);
    EXPECT_EQ(光栅诊断.写入像素, 0);
}

TEST_F(光栅夹具, 结果与工作线程数无关) {
    // Every pass that runs in bands is on, with lights, shadows, fog and the environment map.
    auto 渲染 = [](int 工作数) {
        渲染管理器 n;
        准备静默管理器(n, 40, 30, 工作数);
        n.设置程序化天空(true, 0x1A0806, 0x485C96, 0.7, 1, 0.42, 0.55, 0.1);
        n.设置泛光(true, 0.3, 1);
        n.设置湿路反射(true, 0.3, 0.5, 0.95);
        n.设置SSR(true, 1, 500, 32);
        n.设置轮廓发光(true, 0xFFB400, 0.8, 2, 0.05);
        n.设置体积光束(true, 0xC8F0FF, 0.6, 0.05, 16, 0.95);
        n.设置雾效(true, 0x372D28, 50, 0.01);
        n.设置阴影贴图(true, 256);
        n.设置环境光照强度(0.5);
        光源数据 点;
        点.类型 = 1;
        点.位置[0] = 0; 点.位置[1] = 50; 点.位置[2] = -50;
        n.设置辅助光源({点});
        n.设置霓虹反射(1);
        EXPECT_TRUE(n.开始场景光栅());
        材质 地;
        地.颜色 = 0x808080;
        地.金属度 = 0.5;
        地.粗糙度 = 0.2;
        // A ground plane seen at an angle and a box face standing on it.
        光栅顶点 g[4];
        const double 角[4][4] = {{0, 30, 20, -60}, {40, 30, 20, 60}, {40, 15, 200, 60}, {0, 15, 200, -60}};
        for (int i = 0; i < 4; ++i) {
            g[i].屏幕X = 角[i][0]; g[i].屏幕Y = 角[i][1]; g[i].视深 = 角[i][2];
            g[i].世界X = 角[i][3]; g[i].世界Y = 0; g[i].世界Z = 角[i][2];
            g[i].法线X = 0; g[i].法线Y = 1; g[i].法线Z = 0;
        }
        const 光栅顶点 t1[3] = {g[0], g[1], g[2]}, t2[3] = {g[0], g[2], g[3]};
        n.提交Phong三角形(t1, 地, 0.3, -1, 0.4, 0, 40, -100, 1, 1.2, 800);
        n.提交Phong三角形(t2, 地, 0.3, -1, 0.4, 0, 40, -100, 1, 1.2, 800);
        材质 盒;
        盒.颜色 = 0xF0F0F0;
        盒.自发光 = 2;
        const 光栅顶点 b1[3] = {顶(15, 10, 60, -10, 30), 顶(25, 10, 60, 10, 30), 顶(25, 22, 60, 10, 0)};
        const 光栅顶点 b2[3] = {顶(15, 10, 60, -10, 30), 顶(25, 22, 60, 10, 0), 顶(15, 22, 60, -10, 0)};
        n.提交Phong三角形(b1, 盒, 0.3, -1, 0.4, 0, 40, -100, 1, 1.2, 800);
        n.提交Phong三角形(b2, 盒, 0.3, -1, 0.4, 0, 40, -100, 0.7, 1.2, 800);
        const double xs[3] = {12, 28, 20}, ys[3] = {22, 22, 26};
        n.提交阴影三角形(xs, ys, 0.42);
        // Small triangles one to three raster rows tall at every height, overlapping their
        // neighbours: each band boundary cuts some of them, and the later one loses depth ties.
        材质 点料;
        点料.颜色 = 0x30C0F0;
        for (int k = 0; k < 40; ++k) {
            const double x = 0.9 * k, y = 0.73 * k, hgt = 0.5 + 0.25 * (k % 5);
            const 光栅顶点 s[3] = {顶(x, y, 30), 顶(x + 3, y, 30), 顶(x, y + hgt, 30)};
            n.提交Phong三角形(s, 点料, 0.3, -1, 0.4, 0, 40, -100, k % 4 == 3 ? 0.6 : 1, 1.2, 800);
        }
        n.结束场景光栅();
        std::vector<uint32_t> 结果(n.光栅像素, n.光栅像素 + n.光栅宽 * n.光栅高);
        for (int32_t c : {光栅诊断.写入像素, 光栅诊断.半空间通过, 光栅诊断.倒深通过}) 结果.push_back(static_cast<uint32_t>(c));
        return 结果;
    };
    auto 一 = 渲染(1);
    ASSERT_EQ(一.size(), 80u * 60u + 3);
    for (int w : {2, 3, 8}) EXPECT_EQ(渲染(w), 一) << w << " workers";
    EXPECT_GT(一[80 * 60], 0u);  // pixels written
    一.resize(80 * 60);
    int 不透明 = 0;
    for (uint32_t p : 一) 不透明 += (p >> 24) == 0xFF;
    EXPECT_EQ(不透明, 80 * 60);  // the sky fills every pixel
}

TEST_F(光栅夹具, 不透明行带先测深度后着色与逐个绘制相同) {
    // Bands of opaque triangles test depth first and light each pixel once, by the triangle that
    // drew it last; a band with a translucent triangle draws one triangle after another. A hidden
    // translucent triangle behind everything changes no pixel but sends every band the second
    // way, so both ways must give the same picture, depth and counts.
    auto 渲染 = [](bool 藏半透明) {
        渲染管理器 n;
        准备静默管理器(n, 40, 30, 3);
        n.设置SSAO(false, 16, 50, 0.7, 0.02);
        光源数据 点;
        点.类型 = 1;
        点.位置[0] = 10; 点.位置[1] = 20; 点.位置[2] = -40;
        n.设置辅助光源({点});
        EXPECT_TRUE(n.开始场景光栅());
        材质 料;
        const 光栅顶点 底1[3] = {顶(0, 0, 500), 顶(40, 0, 500, 40), 顶(40, 30, 500, 40, 30)};
        const 光栅顶点 底2[3] = {顶(0, 0, 500), 顶(40, 30, 500, 40, 30), 顶(0, 30, 500, 0, 30)};
        n.提交Phong三角形(底1, 料, 0.3, -1, 0.4, 0, 0, -100, 1, 1.2, 800);
        n.提交Phong三角形(底2, 料, 0.3, -1, 0.4, 0, 0, -100, 1, 1.2, 800);
        // Overlapping triangles in front, some nearer than the ones before them and some farther,
        // some at the same depth (the first keeps the pixel); each with its own colour and slant.
        for (int k = 0; k < 24; ++k) {
            料.颜色 = 0x102030u * static_cast<uint32_t>(k + 1) & 0xFFFFFF;
            料.粗糙度 = 0.1 + 0.035 * k;  // below 0.5: reflections too
            const double x = (k * 7) % 33, y = (k * 5) % 25, d = 100 + 20 * (k % 5);
            const 光栅顶点 t[3] = {顶(x, y, d, x, y), 顶(x + 9, y + 2, d + 5 * (k % 3), x + 9, y), 顶(x + 2, y + 8, d, x, y + 8)};
            n.提交Phong三角形(t, 料, 0.3, -1, 0.4, 0, 0, -100, 1, 1.2, 800);
        }
        if (藏半透明) {
            const 光栅顶点 h[3] = {顶(-10, -10, 2000), 顶(90, -10, 2000), 顶(-10, 90, 2000)};
            n.提交Phong三角形(h, 料, 0.3, -1, 0.4, 0, 0, -100, 0.5, 1.2, 800);
        }
        n.结束场景光栅();
        std::vector<uint32_t> 结果(n.光栅像素, n.光栅像素 + n.光栅宽 * n.光栅高);
        for (float z : n.深度缓冲) 结果.push_back(std::bit_cast<uint32_t>(z));
        结果.push_back(static_cast<uint32_t>(光栅诊断.写入像素));
        结果.push_back(static_cast<uint32_t>(光栅诊断.倒深通过));
        return 结果;
    };
    const auto 先测 = 渲染(false), 逐个 = 渲染(true);
    ASSERT_EQ(先测.size(), 2 * 80u * 60u + 2);
    EXPECT_GT(先测.back(), 80u * 60u);  // depth passes beyond one per pixel: hidden pixels existed
    EXPECT_EQ(先测, 逐个);
}

TEST_F(光栅夹具, 成组着色与逐像素着色相同) {
    // Opaque pixels are lit several at a time where the material allows it: every lane count the
    // machine has must give the one-pixel path's picture to the bit. Spheres and a ground plane in
    // perspective (every normal and view direction), every kind of extra light (a spot light's cone
    // edge crosses the spheres, one light is off, one has no direction), fog starting in the middle
    // of the scene, a triangle with zero normals, and materials that take the one-pixel path
    // (reflective, five-element) among those that do not.
    auto 渲染 = [](int 宽) {
        const int 旧 = 光栅内部::成组宽上限;
        光栅内部::成组宽上限 = 宽;
        渲染管理器 n;
        准备静默管理器(n, 60, 45, 3);
        n.设置SSAO(false, 16, 50, 0.7, 0.02);
        n.设置雾效(true, 0x372D28, 450, 0.004);
        std::vector<光源数据> 灯(6);
        灯[0].类型 = 1;
        灯[0].位置[0] = -200; 灯[0].位置[1] = 150; 灯[0].位置[2] = 250;
        灯[0].颜色 = 0xFF8040;
        灯[1].类型 = 2;
        灯[1].位置[0] = 100; 灯[1].位置[1] = 300; 灯[1].位置[2] = 300;
        灯[1].聚光方向[0] = -0.2; 灯[1].聚光方向[1] = -1; 灯[1].聚光方向[2] = 0.1;
        灯[1].衰减系数 = 0.00001;
        灯[2].类型 = 1;
        灯[2].启用 = 0;
        灯[3].方向[0] = -0.3; 灯[3].方向[1] = -0.2; 灯[3].方向[2] = 1;
        灯[3].颜色 = 0x4060FF;
        灯[4].方向[0] = 灯[4].方向[1] = 灯[4].方向[2] = 0;
        灯[5].类型 = 2;
        灯[5].位置[1] = 200; 灯[5].位置[2] = 100;
        灯[5].聚光方向[1] = 0;  // no axis: lights nothing
        n.设置辅助光源(灯);
        EXPECT_TRUE(n.开始场景光栅());
        const double 相机[3] = {0, 150, -500};
        auto 提交 = [&](const 网格数据& 网, const 变换矩阵& M, const 材质& 料, bool 零法线) {
            std::vector<光栅顶点> 顶点(网.顶点.size());
            for (size_t i = 0; i < 顶点.size(); ++i) {
                const auto& v = 网.顶点[i];
                光栅顶点& r = 顶点[i];
                矩阵变换点(M, v.x, v.y, v.z, r.世界X, r.世界Y, r.世界Z);
                矩阵变换法线(M, v.nx, v.ny, v.nz, r.法线X, r.法线Y, r.法线Z);
                if (零法线) r.法线X = r.法线Y = r.法线Z = 0;
                r.视深 = r.世界Z - 相机[2];
                r.屏幕X = 30 + (r.世界X - 相机[0]) * 60 / r.视深;
                r.屏幕Y = 22.5 - (r.世界Y - 相机[1]) * 60 / r.视深;
            }
            for (const auto& t : 网.三角形) {
                const 光栅顶点 v[3] = {顶点[t.i0], 顶点[t.i1], 顶点[t.i2]};
                n.提交Phong三角形(v, 料, 0.5, -0.7, -0.5, 相机[0], 相机[1], 相机[2], 1.0, 1.2, 60);
            }
        };
        材质 地;
        地.颜色 = 0x80A060;
        提交(生成平面网格(2000, 2000), 矩阵平移(0, 0, 600), 地, false);
        for (int i = 0; i < 6; ++i) {
            材质 料;
            料.颜色 = 0x203040u * static_cast<uint32_t>(i + 1) & 0xFFFFFF;
            料.粗糙度 = 0.5 + 0.2 * i;  // up to 1.5: clamped
            料.金属度 = i % 2 ? 0.01 : -1;
            料.自发光 = 0.1 * i;
            料.高光强度 = 0.3 * i;
            料.环境光反射 = 0.1 + 0.05 * i;
            if (i == 4) 料.金属度 = 0.8;  // reflective: one pixel at a time
            if (i == 5) 料.五行属性 = 2;
            提交(生成球体网格(40, 16, 12), 矩阵平移(-250 + 100.0 * i, 40 + 20.0 * (i % 2), 300 + 40.0 * i), 料, false);
        }
        提交(生成立方体网格(80, 80, 80), 矩阵平移(150, 40, 150), 地, true);
        n.结束场景光栅();
        光栅内部::成组宽上限 = 旧;
        return std::vector<uint32_t>(n.光栅像素, n.光栅像素 + n.光栅宽 * n.光栅高);
    };
    const auto 逐像素 = 渲染(1);
    ASSERT_EQ(逐像素.size(), 120u * 90u);
    for (int 宽 : {2, 4, 8}) EXPECT_EQ(渲染(宽), 逐像素) << 宽 << " lanes";
}

TEST_F(光栅夹具, 体积光束链式变亮与工作线程数无关) {
    // A grey wall just below the brightness the beams sample (channel sums ≤ 386) and a glowing
    // block: the beams make most of the wall bright, and those pixels light the ones after them, down
    // across every band. The second frame moves the block, so what the first frame made bright is no
    // guide; the third repeats it.
    auto 渲染 = [](int 工作数, bool 光束) {
        渲染管理器 n;
        准备静默管理器(n, 40, 30, 工作数);
        n.设置SSAO(false, 16, 50, 0.7, 0.02);
        n.设置体积光束(光束, 0xC8F0FF, 0.6, 0.05, 24, 0.95);
        std::vector<std::vector<uint32_t>> 帧;
        for (const double 块x : {8.0, 27.0, 27.0}) {
            EXPECT_TRUE(n.开始场景光栅());
            材质 墙;  // unlit: only its glow shows
            墙.颜色 = 0x808080;
            墙.自发光 = 0.7;
            墙.环境光反射 = 0;
            墙.粗糙度 = 1;
            const 光栅顶点 w1[3] = {顶(0, 0, 200), 顶(40, 0, 200), 顶(40, 30, 200)};
            const 光栅顶点 w2[3] = {顶(0, 0, 200), 顶(40, 30, 200), 顶(0, 30, 200)};
            材质 块 = 墙;
            块.颜色 = 0xFFFFFF;
            块.自发光 = 4;
            const 光栅顶点 b1[3] = {顶(块x, 3, 100), 顶(块x + 5, 3, 100), 顶(块x + 5, 8, 100)};
            const 光栅顶点 b2[3] = {顶(块x, 3, 100), 顶(块x + 5, 8, 100), 顶(块x, 8, 100)};
            for (const auto* t : {b1, b2, w1, w2}) n.提交Phong三角形(t, t == b1 || t == b2 ? 块 : 墙, 0, 0, 1, 0, 0, -100, 1, 0, 800);
            n.结束场景光栅();
            帧.emplace_back(n.光栅像素, n.光栅像素 + n.光栅宽 * n.光栅高);
        }
        return 帧;
    };
    auto 亮行 = [](const std::vector<uint32_t>& 图) {  // rows (of 60) holding a pixel the beams sample as bright
        std::vector<bool> 行(60);
        for (size_t i = 0; i < 图.size(); ++i)
            if (((图[i] >> 16) & 0xFF) + ((图[i] >> 8) & 0xFF) + (图[i] & 0xFF) > 386) 行[i / 80] = true;
        return std::count(行.begin(), 行.end(), true);
    };
    const auto 无 = 渲染(1, false), 一 = 渲染(1, true);
    ASSERT_EQ(一.size(), 3u);
    ASSERT_EQ(一[0].size(), 80u * 60u);
    EXPECT_LE(亮行(无[0]), 12);  // the block alone
    EXPECT_GE(亮行(一[0]), 40);  // the wall lit far below it
    EXPECT_NE(一[0], 一[1]);
    EXPECT_EQ(一[1], 一[2]);
    for (int w : {2, 3, 8}) {
        const auto 多 = 渲染(w, true);
        for (size_t f = 0; f < 3; ++f) EXPECT_EQ(多[f], 一[f]) << w << " workers, frame " << f;
    }
}

TEST_F(光栅夹具, 帧缓冲写成位图) {
    // A 3 × 2 raster (window 4 × 3 at scale 0.75): rows padded to 12 bytes, bottom row first.
    绑定(4, 3, 1);
    ASSERT_TRUE(m.开始场景光栅());
    m.结束场景光栅();
    ASSERT_EQ(m.光栅宽, 3);
    ASSERT_EQ(m.光栅高, 2);
    for (int i = 0; i < 6; ++i) m.光栅像素[i] = 0xFF000000u | (0x10 * i + 1) << 16 | (0x10 * i + 2) << 8 | (0x10 * i + 3);
    const std::string 路径 = (std::filesystem::temp_directory_path() / ("光栅测试_" + std::to_string(平台_进程号()) + ".bmp")).string();
    ASSERT_TRUE(m.保存帧缓冲到位图文件(路径));
    std::string 文件;
    ASSERT_TRUE(平台_读取文件(路径, 文件));
    const unsigned char 期望头[54] = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                                      1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0};
    ASSERT_EQ(文件.size(), 78u);
    EXPECT_EQ(文件.substr(0, 54), std::string(reinterpret_cast<const char*>(期望头), 54));
    const unsigned char 期望行[24] = {0x33, 0x32, 0x31, 0x43, 0x42, 0x41, 0x53, 0x52, 0x51, 0, 0, 0,
                                      0x03, 0x02, 0x01, 0x13, 0x12, 0x11, 0x23, 0x22, 0x21, 0, 0, 0};
    EXPECT_EQ(文件.substr(54), std::string(reinterpret_cast<const char*>(期望行), 24));
    // A path that cannot be written gives false and leaves the old file alone.
    EXPECT_FALSE(m.保存帧缓冲到位图文件(路径 + ".missing/x.bmp"));
    m.释放();
    EXPECT_FALSE(m.保存帧缓冲到位图文件(路径));
    std::string 再读;
    ASSERT_TRUE(平台_读取文件(路径, 再读));
    EXPECT_EQ(再读, 文件);
    平台_删除文件(路径);
}

TEST_F(光栅夹具, 分配失败时开始场景光栅返回假) {
    渲染管理器 n;
    n.设置渲染质量(2);
    ASSERT_TRUE(n.绑定尺寸(2000000000, 2000000000));  // far beyond any memory
    EXPECT_FALSE(n.开始场景光栅());
    EXPECT_EQ(n.光栅像素, nullptr);
}

TEST_F(光栅夹具, 设置的夹取) {
    绑定(4, 4);
    m.设置SSR(true, 2, 10, 500);
    EXPECT_EQ(m.SSR强度, 1);
    EXPECT_EQ(m.SSR最大距离, 20);
    EXPECT_EQ(m.SSR步数, 128);
    m.设置湿路反射(true, 0.5, 0.5, 0.5);
    EXPECT_EQ(m.湿路衰减, 0.9);
    m.设置湿路反射(true, 0.5, 0.5, 1);
    EXPECT_EQ(m.湿路衰减, 0.995);
    m.设置阴影贴图(true, 100);
    EXPECT_EQ(m.阴影分辨率, 256);
    m.设置程序化天空(true, 1, 2, std::nan(""), 5, -3, 0, 9);
    EXPECT_EQ(m.天空.辉光量, 0);
    EXPECT_EQ(m.星空密度, 1);
    EXPECT_EQ(m.天空.月亮方位, -1);
    EXPECT_EQ(m.天空.月亮高度, 0.05);
    EXPECT_EQ(m.天空.月亮大小, 0.3);
    m.设置SSAO(true, 1, 0, 2, 1);
    EXPECT_EQ(m.SSAO采样数, 4);
    EXPECT_EQ(m.SSAO半径, 1);
    EXPECT_EQ(m.SSAO强度, 1);
    EXPECT_EQ(m.SSAO偏差, 0.5);
    m.设置环境光照强度(0.0005);
    EXPECT_FALSE(m.环境贴图就绪);
    m.设置环境光照强度(-1);
    EXPECT_EQ(m.环境光照强度, 0);
    m.设置辅助光源(std::vector<光源数据>(8));
    EXPECT_EQ(m.辅助光源.size(), 6u);
}

TEST_F(光栅夹具, SSAO默认开启并使画面变暗) {
    // A near square in front of a far wall: the wall around the square is occluded.
    auto 渲染 = [](bool ssao) {
        渲染管理器 n;
        n.设置渲染质量(2);
        n.绑定尺寸(32, 32);
        if (!ssao) n.设置SSAO(false, 16, 50, 0.7, 0.02);
        n.开始场景光栅();
        材质 料;
        料.颜色 = 0xFFFFFF;
        const 光栅顶点 墙1[3] = {顶(0, 0, 200), 顶(64, 0, 200), 顶(0, 64, 200)};
        const 光栅顶点 墙2[3] = {顶(64, 0, 200), 顶(64, 64, 200), 顶(0, 64, 200)};
        const 光栅顶点 块1[3] = {顶(12, 12, 20), 顶(20, 12, 20), 顶(12, 20, 20)};
        const 光栅顶点 块2[3] = {顶(20, 12, 20), 顶(20, 20, 20), 顶(12, 20, 20)};
        for (const auto* t : {墙1, 墙2, 块1, 块2}) n.提交Phong三角形(t, 料, 0, 0, 1, 0, 0, -100, 1, 1.2, 800);
        n.结束场景光栅();
        uint64_t 和 = 0;
        for (int i = 0; i < n.光栅宽 * n.光栅高; ++i) 和 += n.光栅像素[i] & 0xFF;
        return 和;
    };
    EXPECT_LT(渲染(true), 渲染(false));
}

TEST_F(光栅夹具, 贴图加载与采样) {
    绑定(4, 4);
    // A 2 × 2 24-bit BMP: bottom row blue, green; top row red, white.
    std::string 位图 = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
    位图.resize(54, '\0');
    const unsigned char 行[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    位图.append(reinterpret_cast<const char*>(行), 16);
    const std::string 路径 = (std::filesystem::temp_directory_path() / ("贴图_" + std::to_string(平台_进程号()) + ".bmp")).string();
    ASSERT_TRUE(平台_替换文件(路径, 位图));
    EXPECT_EQ(m.加载贴图文件(路径), 1);
    EXPECT_EQ(m.加载贴图文件(路径), 2);  // the same file twice: two entries
    EXPECT_EQ(m.加载贴图文件(路径 + ".none"), 0);
    ASSERT_EQ(输出.size(), 2u);
    EXPECT_EQ(输出[0], "[加载贴图] GDI+启动状态=0");
    EXPECT_EQ(输出[1].rfind("[加载贴图] 解码失败 状态=", 0), 0u);
    ASSERT_EQ(m.贴图表[0].像素.size(), 4u);
    EXPECT_EQ(m.贴图表[0].像素[0], 0xFFFF0000u);  // top-left red
    EXPECT_EQ(m.贴图表[0].像素[2], 0xFF0000FFu);  // bottom-left blue
    平台_删除文件(路径);

    // A textured triangle takes its colour from the texture; an index beyond the table renders untextured.
    auto 中心 = [&](int32_t 索引) {
        EXPECT_TRUE(m.开始场景光栅());
        材质 料;
        料.颜色 = 0x808080;
        料.贴图索引 = 索引;
        料.平铺U = 料.平铺V = 0.001;  // one texel region: the top-left (red) texel
        const 光栅顶点 a[3] = {顶(0, 0, 100), 顶(200, 0, 100, 1), 顶(0, 200, 100, 0, 1)};
        m.提交Phong三角形(a, 料, 0, 0, 1, 0, 0, -100, 1, 1.2, 800);
        m.结束场景光栅();
        return 像素(4, 4);
    };
    const uint32_t 贴 = 中心(1), 无 = 中心(9);
    EXPECT_GT((贴 >> 16) & 0xFF, (贴 >> 8) & 0xFF);
    EXPECT_EQ((无 >> 16) & 0xFF, (无 >> 8) & 0xFF);
}

TEST_F(光栅夹具, 统计行写在第1与第61帧) {
    绑定(4, 4);
    const std::string 路径 = (std::filesystem::temp_directory_path() / ("光栅诊断_" + std::to_string(平台_进程号()) + ".log")).string();
    平台_删除文件(路径);
    诊断日志路径 = 路径;
    for (int i = 0; i < 61; ++i) {
        ASSERT_TRUE(m.开始场景光栅());
        覆盖(100, 0x0000FF);
        m.结束场景光栅();
    }
    诊断日志路径.clear();
    std::string 日志;
    ASSERT_TRUE(平台_读取文件(路径, 日志));
    平台_删除文件(路径);
    EXPECT_EQ(日志.rfind("帧:1 模式:GDI 光栅:8x8 三角形:1 写入像素:64 面积剔:0 包围剔:0 半空过:64 倒深过:64 非零像素样本:1\n"
                         "[帧段ms均值] 冲洗:", 0), 0u) << 日志;
    EXPECT_NE(日志.find("\n帧:61 模式:GDI"), std::string::npos);
    EXPECT_EQ(std::count(日志.begin(), 日志.end(), '\n'), 4);
}

TEST_F(光栅夹具, SSR诊断行从第二个SSR帧起) {
    绑定(8, 8);
    m.设置SSR(true, 0.8, 1200, 48);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m.开始场景光栅());
        覆盖(100, 0x0000FF);
        m.结束场景光栅();
    }
    ASSERT_FALSE(输出.empty());
    EXPECT_EQ(输出.back().rfind("[SSR诊断] 帧号:", 0), 0u);
    EXPECT_NE(输出.back().find(" 光栅:16x16 有深像素:"), std::string::npos);
}
