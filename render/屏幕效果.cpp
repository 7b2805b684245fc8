// The effect settings and the full-screen passes that follow the triangles: sky, SSAO, outline
// glow, volumetric beams, wet-road streaks, screen-space reflections, bloom and anti-aliasing;
// also the shadow map that precedes them.
#include "core/线程对象.h"
#include "render/光栅内部.h"
#include <cstring>
#include <new>
#include <vector>
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#include <immintrin.h>
#endif
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// Runs one band of the pass named by 类别 over rows or columns 起…止. Any category not listed goes to
// triangle rasterisation with the band number 带 instead.
void 光栅内部::执行行带(渲染管理器& m, int 类别, int32_t 起, int32_t 止, int32_t 带) {
    switch (类别) {
    case 行带_抗锯齿: 抗锯齿行带(m, 起, 止); return;
    case 行带_抗锯齿复制: 抗锯齿复制行带(m, 起, 止); return;
    case 行带_泛光提取: 泛光提取行带(m, 起, 止); return;
    case 行带_泛光模糊水平: 泛光模糊水平行带(m, 起, 止); return;
    case 行带_泛光模糊垂直: 泛光模糊垂直列带(m, 起, 止); return;
    case 行带_泛光叠加: 泛光叠加行带(m, 起, 止); return;
    case 行带_SSAO计算: SSAO计算行带(m, 起, 止); return;
    case 行带_SSAO应用: SSAO应用行带(m, 起, 止); return;
    case 行带_轮廓边缘: 轮廓边缘检测行带(m, 起, 止); return;
    case 行带_湿路反射: 湿路反射列带(m, 起, 止); return;
    case 行带_天空填充: 天空填充行带(m, 起, 止); return;
    case 行带_SSR: SSR列带(m, 起, 止); return;
    case 行带_清空: 清空行带(m, 起, 止); return;
    case 行带_阴影贴图: 阴影贴图行带(m, 起, 止); return;
    case 行带_体积光束: 体积光束行带(m, 起, 止); return;
    default: 光栅化行带(m, 带); return;
    }
}

// ---- settings ----
// Each setter clamps and stores; while the render thread records, into the pending copy.

void 渲染管理器::设置程序化天空(bool 开, uint32_t 天顶, uint32_t 地平, double 辉光, double 星空, double 方位, double 高度,
                                double 大小) {
    改设置([&](效果设置& 设) {
        设.天空启用 = 开;
        设.天空.天顶色 = 天顶;
        设.天空.地平色 = 地平;
        设.天空.辉光量 = 夹(辉光, 0, 1);
        设.星空密度 = 夹(星空, 0, 1);
        设.天空.月亮方位 = 夹(方位, -1, 1);
        设.天空.月亮高度 = 夹(高度, 0.05, 1);
        设.天空.月亮大小 = 夹(大小, 0.01, 0.3);
    });
}

void 渲染管理器::设置雾效(bool 开, uint32_t 颜色, double 起始, double 密度) {
    改设置([&](效果设置& 设) {
        设.雾启用 = 开;
        设.雾颜色 = 颜色;
        // The fog start is stored unclamped; only a negative density is raised to 0.
        设.雾起始 = 起始;
        设.雾密度 = 密度 < 0 ? 0 : 密度;
    });
}

void 渲染管理器::设置泛光(bool 开, double 阈值, double 强度) {
    改设置([&](效果设置& 设) {
        设.泛光启用 = 开;
        设.泛光阈值 = 夹(阈值, 0, 1);
        设.泛光强度 = 夹(强度, 0, 1);
    });
}

void 渲染管理器::设置湿路反射(bool 开, double 阈值, double 强度, double 衰减) {
    改设置([&](效果设置& 设) {
        设.湿路启用 = 开;
        设.湿路阈值 = 夹(阈值, 0, 1);
        设.湿路强度 = 夹(强度, 0, 1);
        设.湿路衰减 = 夹(衰减, 0.9, 0.995);
    });
}

void 渲染管理器::设置SSR(bool 开, double 强度, double 最大距离, int 步数) {
    改设置([&](效果设置& 设) {
        设.SSR启用 = 开;
        设.SSR强度 = 夹(强度, 0, 1);
        设.SSR最大距离 = 夹(最大距离, 20, 4000);
        设.SSR步数 = std::clamp(步数, 8, 128);
    });
}

void 渲染管理器::设置霓虹反射(double 强度) {
    改设置([&](效果设置& 设) { 设.霓虹反射强度 = 夹(强度, 0, 2); });
}

void 渲染管理器::设置SSAO(bool 开, int 采样数, double 半径, double 强度, double 偏差) {
    改设置([&](效果设置& 设) {
        设.SSAO启用 = 开;
        设.SSAO采样数 = std::clamp(采样数, 4, 64);
        设.SSAO半径 = 夹(半径, 1, 500);
        设.SSAO强度 = 夹(强度, 0, 1);
        设.SSAO偏差 = 夹(偏差, 0.001, 0.5);
    });
}

void 渲染管理器::设置轮廓发光(bool 开, uint32_t 颜色, double 强度, double 半径, double 阈值) {
    改设置([&](效果设置& 设) {
        设.轮廓启用 = 开;
        设.轮廓颜色 = 颜色;
        设.轮廓强度 = 夹(强度, 0, 1);
        设.轮廓半径 = 夹(半径, 0.5, 10);
        设.轮廓阈值 = 夹(阈值, 0.01, 1);
    });
}

void 渲染管理器::设置体积光束(bool 开, uint32_t 颜色, double 强度, double 密度, int 步数, double 衰减) {
    改设置([&](效果设置& 设) {
        设.光束启用 = 开;
        设.光束颜色 = 颜色;
        设.光束强度 = 夹(强度, 0, 1);
        设.光束密度 = 夹(密度, 0.01, 1);
        设.光束步数 = std::clamp(步数, 8, 128);
        设.光束衰减 = 夹(衰减, 0.5, 0.99);
    });
}

// The switch may be pending; the map's size always changes the live map.
void 渲染管理器::设置阴影贴图(bool 开, int 尺寸) {
    改设置([&](效果设置& 设) { 设.阴影贴图启用 = 开; });
    // Sizes run 256…2048, so the map holds at most 4,194,304 floats (16 MiB). An unchanged size
    // keeps the current map and its contents.
    尺寸 = std::clamp(尺寸, 256, 2048);
    const size_t n = static_cast<size_t>(尺寸) * static_cast<size_t>(尺寸);
    if (n == 阴影深度.size()) return;
    try {
        阴影深度.assign(n, 0.0f);
    } catch (const std::bad_alloc&) {
        阴影深度.clear();  // the map stays off in effect: its size no longer matches
    }
    阴影分辨率 = 尺寸;
}

// ---- shadow map ----

void 渲染管理器::渲染阴影贴图() {
    // Fits an orthographic view along the main light around every category-0 pending triangle,
    // then rasterises them into 阴影深度. L points forward, R and U span the map, and the box is
    // measured from the camera position in those axes. A zero light direction, no such triangle or
    // a mismatched map size leave the map and the box fields as they were.
    const size_t 分 = static_cast<size_t>(阴影分辨率);
    if (阴影深度.size() != 分 * 分) return;
    double L[3] = {主光方向[0], 主光方向[1], 主光方向[2]};
    const double 长 = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    if (!(长 >= 1e-9)) return;
    for (double& c : L) c /= 长;
    // R = normalise(L × up-axis), U = R × L.
    double R[3];
    // Near a vertical light, L × y would be nearly zero, so the z axis is used instead.
    if (std::abs(L[1]) > 0.95) R[0] = L[1], R[1] = -L[0], R[2] = 0;        // L × (0, 0, 1)
    else R[0] = -L[2], R[1] = 0, R[2] = L[0];                               // L × (0, 1, 0)
    const double R长 = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
    if (!(R长 >= 1e-9)) return;
    for (double& c : R) c /= R长;
    // U = R × L is already unit length, since R and L are perpendicular unit vectors.
    const double U[3] = {R[1] * L[2] - R[2] * L[1], R[2] * L[0] - R[0] * L[2], R[0] * L[1] - R[1] * L[0]};
    double 小[3] = {1e30, 1e30, 1e30}, 大[3] = {-1e30, -1e30, -1e30};
    bool 有 = false;
    for (const auto& t : 挂起列表) {
        if (t.类别 != 0) continue;
        有 = true;
        for (const auto& v : t.顶点) {
            const double D[3] = {v.世界X - 相机位置[0], v.世界Y - 相机位置[1], v.世界Z - 相机位置[2]};
            const double p[3] = {D[0] * R[0] + D[1] * R[1] + D[2] * R[2], D[0] * U[0] + D[1] * U[1] + D[2] * U[2],
                                 D[0] * L[0] + D[1] * L[1] + D[2] * L[2]};
            for (int k = 0; k < 3; ++k) {
                小[k] = std::min(小[k], p[k]);
                大[k] = std::max(大[k], p[k]);
            }
        }
    }
    if (!有) return;
    for (int k = 0; k < 3; ++k) {
        前向量[k] = L[k];
        右向量[k] = R[k];
        上向量[k] = U[k];
    }
    // The half width takes the larger of the two spans, plus 5 % and 50, capped at 3000: spans of
    // 800 and 400 give 470. The depth range is the span along L plus 5 % and 60.
    正交半宽 = std::min(3000.0, std::max(大[0] - 小[0], 大[1] - 小[1]) / 2 * 1.05 + 50);
    正交深度范围 = (大[2] - 小[2]) * 1.05 + 60;
    // The box centre, back in world coordinates.
    for (int k = 0; k < 3; ++k)
        包围盒中心[k] = 相机位置[k] + R[k] * (小[0] + 大[0]) / 2 + U[k] * (小[1] + 大[1]) / 2 + L[k] * (小[2] + 大[2]) / 2;
    // Bands of map rows: each cell still sees the triangles in submission order (an exact zero depth
    // empties a cell again, so the order matters).
    提交均匀行带(行带_阴影贴图, 阴影分辨率);
}

void 光栅内部::阴影贴图行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const size_t 分 = static_cast<size_t>(m.阴影分辨率);
    // Each band empties its own rows and draws every triangle clipped to them, so bands touch
    // disjoint cells.
    std::fill(m.阴影深度.begin() + 起 * 分, m.阴影深度.begin() + 止 * 分, 0.0f);
    for (const auto& t : m.挂起列表)
        if (t.类别 == 0) 阴影单三角形(m, t, 起, 止);
}

// Projects the vertices into the box: sx and sy run −1…1 across it, and z, shifted by half the
// depth range, runs 0…正交深度范围 along L. A cell whose centre falls inside takes the interpolated
// depth when it is empty or farther.
void 光栅内部::阴影单三角形(渲染管理器& m, const 挂起三角形& t, int32_t 起, int32_t 止) {
    const int32_t 分 = m.阴影分辨率;
    double sx[3], sy[3], z[3];
    for (int i = 0; i < 3; ++i) {
        const 光栅顶点& v = t.顶点[i];
        const double D[3] = {v.世界X - m.包围盒中心[0], v.世界Y - m.包围盒中心[1], v.世界Z - m.包围盒中心[2]};
        sx[i] = (D[0] * m.右向量[0] + D[1] * m.右向量[1] + D[2] * m.右向量[2]) / m.正交半宽;
        sy[i] = (D[0] * m.上向量[0] + D[1] * m.上向量[1] + D[2] * m.上向量[2]) / m.正交半宽;
        z[i] = D[0] * m.前向量[0] + D[1] * m.前向量[1] + D[2] * m.前向量[2] + m.正交深度范围 / 2;
    }
    auto 全在 = [](const double a[3], auto 条件) { return 条件(a[0]) && 条件(a[1]) && 条件(a[2]); };
    // Dropped when all three vertices lie beyond the same side of the map or of the depth range;
    // the negated depth tests also drop NaN.
    if (全在(sx, [](double v) { return v < -1; }) || 全在(sx, [](double v) { return v > 1; })) return;
    if (全在(sy, [](double v) { return v < -1; }) || 全在(sy, [](double v) { return v > 1; })) return;
    if (!(z[0] >= 0 || z[1] >= 0 || z[2] >= 0)) return;
    if (!(z[0] <= m.正交深度范围 || z[1] <= m.正交深度范围 || z[2] <= m.正交深度范围)) return;
    double X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        // Maps −1…1 to 0…分 cells: sx = 0 lands on 512 in a 1024 map.
        X[i] = (sx[i] / 2 + 0.5) * 分;
        Y[i] = (sy[i] / 2 + 0.5) * 分;
    }
    const double A = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    // A zero, near-zero or non-finite doubled area leaves nothing to fill.
    if (!(std::abs(A) >= 1e-6) || !std::isfinite(A)) return;
    const int32_t x0 = std::max(0, 饱和i32(std::floor(std::min({X[0], X[1], X[2]}))));
    const int32_t x1 = std::min(分 - 1, 饱和i32(std::ceil(std::max({X[0], X[1], X[2]}))));
    // Rows are clipped to the band, columns to the map.
    const int32_t y0 = std::max(起, 饱和i32(std::floor(std::min({Y[0], Y[1], Y[2]}))));
    const int32_t y1 = std::min(止 - 1, 饱和i32(std::ceil(std::max({Y[0], Y[1], Y[2]}))));
    for (int32_t j = y0; j <= y1; ++j)
        for (int32_t i = x0; i <= x1; ++i) {
            const double px = i + 0.5 - X[0], py = j + 0.5 - Y[0];
            const double b1 = (px * (Y[2] - Y[0]) - py * (X[2] - X[0])) / A;
            const double b2 = (py * (X[1] - X[0]) - px * (Y[1] - Y[0])) / A;
            // b1 and b2 weigh vertices 1 and 2. A centre is inside when both are non-negative and
            // sum to at most 1, so cells on a shared edge may be drawn by both triangles.
            if (b1 < 0 || b2 < 0 || b1 + b2 > 1) continue;
            const float 深 = static_cast<float>(z[0] + b1 * (z[1] - z[0]) + b2 * (z[2] - z[0]));
            float& 格 = m.阴影深度[static_cast<size_t>(j) * 分 + i];
            // Depth grows along L, so the smaller value is nearer the light.
            if (格 == 0 || 格 > 深) 格 = 深;
        }
}

// ---- anti-aliasing ----

void 渲染管理器::应用抗锯齿() {
    // Copies the picture in bands, then filters reading only the copy, so no band sees pixels
    // another has already changed.
    if (!光栅像素 || 光栅宽 < 3 || 光栅高 < 3) return;
    try {
        // resize rather than assign: the copy bands overwrite every element.
        抗锯齿源.resize(光栅像素数());  // filled by the copy bands
    } catch (const std::bad_alloc&) {
        return;
    }
    提交均匀行带(行带_抗锯齿复制, 光栅高);
    提交均匀行带(行带_抗锯齿, 光栅高, 4);  // edges are where the geometry is: thin bands
}

void 光栅内部::抗锯齿复制行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const size_t w = static_cast<size_t>(m.光栅宽);
    std::memcpy(m.抗锯齿源.data() + 起 * w, m.光栅像素 + 起 * w, (止 - 起) * w * sizeof(uint32_t));
}

// Tests each pixel inside the one-pixel border against its four neighbours' luma. Where the spread
// reaches max(8, brightest / 8), it is blended with the two neighbours lying along the edge.
// Brightest 200 gives a threshold of 25.
void 光栅内部::抗锯齿行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高;
    if (w < 3) return;
    const uint32_t* 源 = m.抗锯齿源.data();
    const int32_t 首 = std::max(起, 1), 尾 = std::min(止, h - 1);
    if (首 >= 尾) return;
    // The luminance of each source pixel once (0..255, so 16 bits): three rolling rows (above,
    // this, below).
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<int16_t> 亮行;
    };
    // One buffer per thread, reused across calls.
    auto& 亮行 = 本线程对象<暂存类>().亮行;
    try {
        亮行.resize(3 * static_cast<size_t>(w));
    } catch (const std::bad_alloc&) {
        return;
    }
    auto 算行 = [&](int32_t y, int16_t* 目) {
        const uint32_t* p = 源 + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) 目[x] = static_cast<int16_t>(亮度(p[x]));
    };
    int16_t* 行[3] = {亮行.data(), 亮行.data() + w, 亮行.data() + 2 * static_cast<size_t>(w)};
    // The rows above and at the first row are filled up front; each step then computes only the
    // row below.
    算行(首 - 1, 行[0]);
    算行(首, 行[1]);
    for (int32_t y = 首; y < 尾; ++y) {
        算行(y + 1, 行[2]);
        const int16_t *上 = 行[0], *中 = 行[1], *下 = 行[2];
        for (int32_t x = 1; x < w - 1; ++x) {
#if defined(__SSE2__) || defined(_M_X64)
            // Most pixels have no edge: eight at a time, the same test in 16-bit lanes.
            if ((x & 7) == 1 && x + 8 <= w - 1) {
                auto 取 = [](const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
                const __m128i c8 = 取(中 + x), l8 = 取(中 + x - 1), r8 = 取(中 + x + 1), u8 = 取(上 + x), d8 = 取(下 + x);
                const __m128i 大 = _mm_max_epi16(_mm_max_epi16(_mm_max_epi16(c8, l8), _mm_max_epi16(r8, u8)), d8);
                const __m128i 小 = _mm_min_epi16(_mm_min_epi16(_mm_min_epi16(c8, l8), _mm_min_epi16(r8, u8)), d8);
                const __m128i 阈 = _mm_max_epi16(_mm_set1_epi16(8), _mm_srai_epi16(大, 3));
                // Each 16-bit compare sets two mask bits, so 0xFFFF means all eight lanes.
                if (_mm_movemask_epi8(_mm_cmplt_epi16(_mm_sub_epi16(大, 小), 阈)) == 0xFFFF) {
                    x += 7;
                    continue;
                }
            }
#endif
            const size_t i = static_cast<size_t>(y) * w + x;
            const uint32_t c = 源[i], l = 源[i - 1], r = 源[i + 1], u = 源[i - w], d = 源[i + w];
            const int Yc = 中[x], Yl = 中[x - 1], Yr = 中[x + 1], Yu = 上[x], Yd = 下[x];
            const int 最大 = std::max({Yc, Yl, Yr, Yu, Yd}), 最小 = std::min({Yc, Yl, Yr, Yu, Yd});
            if (最大 - 最小 < std::max(8, 最大 >> 3)) continue;
            const int Yul = 上[x - 1], Yur = 上[x + 1], Ydl = 下[x - 1], Ydr = 下[x + 1];
            // Sobel sums: Gx is the change across columns, Gy across rows. A larger Gx means a
            // vertical edge, so up and down are blended; otherwise left and right.
            const int Gy = (Yul + 2 * Yu + Yur) - (Ydl + 2 * Yd + Ydr);
            const int Gx = (Yul + 2 * Yl + Ydl) - (Yur + 2 * Yr + Ydr);
            const uint32_t a = std::abs(Gy) < std::abs(Gx) ? u : l, b = std::abs(Gy) < std::abs(Gx) ? d : r;
            uint32_t 出 = 0;
            // (a + b + 2c + 2) >> 2 is the rounded weighted mean of all four bytes, alpha
            // included: c = 200 with a = b = 40 gives 120.
            for (int 移 = 0; 移 < 32; 移 += 8) 出 |= ((通道(a, 移) + 通道(b, 移) + 2 * 通道(c, 移) + 2) >> 2) << 移;
            m.光栅像素[i] = 出;
        }
        // The oldest row buffer becomes the next row below.
        int16_t* 旧上 = 行[0];
        行[0] = 行[1];
        行[1] = 行[2];
        行[2] = 旧上;
    }
}

// ---- sky ----

void 光栅内部::天空填充行带(渲染管理器& m, int32_t 起, int32_t 止) {
    // Fills rows with a gradient sky above the horizon, a darkening ground below it, and a moon
    // with a halo over both. The horizon row is h/2 + tan(pitch)·f, kept within 1…h−1.
    const int32_t w = m.光栅宽, h = m.光栅高;
    const double f = m.视距 * m.光栅缩放;
    const double hz = 夹(h / 2.0 + std::tan(m.相机俯仰) * f, 1, h - 1);
    const 天空参数& 天 = m.天空;
    // Moon azimuth −1…1 spans 5 %…95 % of the width, shifted by tan(yaw)·f. The height raises the
    // moon up to 0.85 of half the screen above the horizon: height 0.5 with h = 600 is 127.5 rows
    // up. The radius is at least 2 pixels.
    const double mx = (0.5 + 0.45 * 天.月亮方位) * w - std::tan(m.相机偏航) * f;
    const double my = hz - (h / 2.0) * 天.月亮高度 * 0.85;
    const double ρ = std::max(2.0, 天.月亮大小 * h / 2);
    double Z[3], H[3];
    提取颜色分量(天.天顶色, Z[0], Z[1], Z[2]);
    提取颜色分量(天.地平色, H[0], H[1], H[2]);
    const auto& 噪声 = 辉光噪声表();
    // Density² × 240 of the 65536 hash values light a star, so density 1 lights about 0.37 % of
    // the 2×2 cells.
    const uint32_t 星阈 = static_cast<uint32_t>(std::floor(m.星空密度 * m.星空密度 * 240));
    for (int32_t y = 起; y < 止; ++y)
        for (int32_t x = 0; x < w; ++x) {
            double c[3];
            if (y < hz) {
                // Cubing keeps the horizon colour over most of the sky and reaches the zenith
                // colour only at the top: halfway up, t = 0.125.
                const double t0 = (hz - y) / hz, t = t0 * t0 * t0;
                // The glow fades by e every 0.14 hz above the horizon and follows the noise table
                // linearly across 63 segments of the width. k stops at 62, so k + 1 stays within
                // 0…63.
                const double g = std::exp(-(hz - y) / (0.14 * hz));
                const double 位 = static_cast<double>(x) / w * 63;
                const int k = std::min(62, static_cast<int>(位));
                const double N = (噪声[k] + (噪声[k + 1] - 噪声[k]) * (位 - k)) * g * 天.辉光量;
                static constexpr double 辉[3] = {0.34, 0.19, 0.11};
                for (int i = 0; i < 3; ++i) c[i] = H[i] + (Z[i] - H[i]) * t + N * 辉[i];
                if (m.星空密度 > 0.001) {
                    // Hashed per 2×2 block (x >> 1, y >> 1), so each star covers four pixels.
                    const uint32_t h1 = (static_cast<uint32_t>(x) >> 1) * 0x165667B1u + (static_cast<uint32_t>(y) >> 1) * 0x27D4EB2Fu;
                    const uint32_t h2 = ((h1 >> 13) ^ h1) * 0x4BF19F61u;
                    const uint32_t h3 = (h2 >> 16) ^ h2;
                    if ((h3 & 0xFFFF) < 星阈) {
                        const uint32_t 档 = (h2 >> 24) & 15;
                        // Sixteen levels pick one of three brightnesses. Stars fade out over the
                        // lowest 0.22 × h/2 rows above the horizon, and two hash bits tint some of
                        // them.
                        const double s = (档 <= 2 ? 1.0 : 档 <= 8 ? 0.72 : 0.45) * std::min(1.0, (hz - y) / (0.22 * h / 2));
                        const uint32_t 色调 = (h3 >> 12) & 3;
                        const double 星[3] = {色调 == 0 ? 0.78 * s : s, 色调 == 0 ? 0.86 * s : s, 色调 == 1 ? 0.8 * s : s};
                        for (int i = 0; i < 3; ++i) c[i] = std::max(c[i], 星[i]);
                    }
                }
            } else {
                // Ground: the horizon colour dimmed per channel, fading by e every 0.35 × h/2 rows
                // below the horizon.
                const double e = std::exp(-(y - hz) / (0.35 * h / 2));
                c[0] = H[0] * 0.5 * e;
                c[1] = H[1] * 0.47 * e;
                c[2] = H[2] * 0.44 * e;
            }
            const double d = std::hypot(x - mx, y - my);
            if (d < ρ) {
                double k = (ρ - d) / ρ;
                // An ease-out from rim to centre: halfway in, k = 0.75.
                k = std::min(1.0, k * (2 - k));
                static constexpr double 月[3] = {0.92, 0.9, 0.82};
                for (int i = 0; i < 3; ++i) c[i] += (月[i] - c[i]) * k;
            } else if (d < 5 * ρ) {
                // The halo is 0.32 at the rim and falls by e every 0.85 ρ, out to 5 ρ.
                const double a = 0.32 * std::exp(-(d - ρ) / (0.85 * ρ));
                c[0] += 0.75 * a;
                c[1] += 0.7 * a;
                c[2] += 0.55 * a;
            }
            m.光栅像素[static_cast<size_t>(y) * w + x] =
                0xFF000000u | 四舍五入字节(c[0] * 255) << 16 | 四舍五入字节(c[1] * 255) << 8 | 四舍五入字节(c[2] * 255);
        }
}

// ---- SSAO ----

void 渲染管理器::应用SSAO() {
    // Makes an N-sample kernel once per sample count, computes occlusion at half resolution, then
    // darkens the picture by it.
    if (!光栅像素 || 深度缓冲.empty() || 光栅宽 < 8 || 光栅高 < 8) return;
    const size_t N = static_cast<size_t>(SSAO采样数);
    try {
        if (SSAO核[0].size() != N) {
            for (auto& k : SSAO核) k.assign(N, 0);
            // A fixed seed gives the same kernel on every rebuild.
            uint32_t x = 12345;
            auto 下一个 = [&] {
                x = x * 1103515245u + 12345u;
                // Values run 0…0.9999 in steps of 0.0001.
                return (x % 10000) / 10000.0;
            };
            for (size_t j = 0; j < N; ++j) {
                // Taking the square root of the radius spreads points evenly over the unit disc's
                // area; dz lies in 0…1.
                const double 角 = 下一个() * 2 * 3.14159265358979, 半径 = std::sqrt(下一个()), dz = 下一个();
                SSAO核[0][j] = std::cos(角) * 半径;
                SSAO核[1][j] = std::sin(角) * 半径;
                SSAO核[2][j] = dz;
                const double q = static_cast<double>(j) / N;
                // Scale grows with index: 0.1 at j = 0, and with N = 16, j = 8 gives 0.325.
                SSAO核[3][j] = 0.1 + 0.9 * q * q;
            }
        }
        SSAO半宽 = 光栅宽 / 2;
        SSAO半高 = 光栅高 / 2;
        // Cells start at 1 (no occlusion). The compute bands skip outer cells and empty or far
        // pixels, which keep that value.
        SSAO遮蔽.assign(static_cast<size_t>(SSAO半宽) * SSAO半高, 1.0f);
    } catch (const std::bad_alloc&) {
        // Cleared kernels force a rebuild on the next call.
        for (auto& k : SSAO核) k.clear();
        return;
    }
    // Only rows with geometry cost anything: thin bands keep every worker busy.
    提交均匀行带(行带_SSAO计算, SSAO半高, 4);
    // Darkening reads 遮蔽, so it follows the compute bands.
    提交均匀行带(行带_SSAO应用, SSAO半高, 4);
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
namespace {
// The SSAO band with AVX: four kernel samples at a time. Every division, product and sum is the
// one of the scalar loop in the same order (no fused multiply-add), so the counts are the same.
struct SSAO输入 {
    const float* 深度;
    // Raster size, then the half-size occlusion grid.
    int32_t w, h, hw, hh;
    const double *核x, *核y, *核尺, *核阈;  // 核尺 = 核3 × 半径, 核阈 = 核3 × 核2 × 半径
    size_t N;
    double 强度, 偏差;
    // The output, one value per half-size cell.
    float* 遮蔽;
    double 近中心;  // D × D above this: every sample lands on the pixel itself
};

// Takes samples in groups of four up to N rounded down to a multiple of 4, and the rest one at a
// time. Each group's counted lanes add to the pixel's total 遮.
__attribute__((target("avx"))) void SSAO四路行带(const SSAO输入& in, int32_t 起, int32_t 止) {
    const int32_t w = in.w, h = in.h, hw = in.hw, hh = in.hh;
    const size_t N = in.N, N4 = N / 4 * 4;
    const __m256d W = _mm256_set1_pd(static_cast<double>(w)), H = _mm256_set1_pd(static_cast<double>(h));
    const __m256d 界 = _mm256_set1_pd(1073741824.0);  // 2^30
    const bool 小尺寸 = w < (1 << 29) && h < (1 << 29);  // 2 × index + offset stays within 32 bits
    for (int32_t j = std::max(起, 1); j < std::min(止, hh - 1); ++j)
        for (int32_t i = 1; i < hw - 1; ++i) {
            const float z = in.深度[static_cast<size_t>(2 * j) * w + 2 * i];
            if (!(z > 0)) continue;
            const double D = 1 / static_cast<double>(z);
            if (D * D > in.近中心) continue;  // nothing occludes: the value stays 1
            const __m256d D4 = _mm256_set1_pd(D), 偏D = _mm256_set1_pd(in.偏差 * D);
            int 遮 = 0;
            for (size_t k = 0; k < N4; k += 4) {
                const __m256d 尺 = _mm256_div_pd(_mm256_loadu_pd(in.核尺 + k), D4);
                alignas(32) double ox[4], oy[4], zs[4], 有[4];
                const __m256d ox4 = _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_loadu_pd(in.核x + k), 尺), W), D4);
                const __m256d oy4 = _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_loadu_pd(in.核y + k), 尺), H), D4);
                const __m256d 负零 = _mm256_set1_pd(-0.0);
                // Clearing the sign bit gives |ox| and |oy|. The ordered compare is false for NaN,
                // so any such lane sends the group to the 64-bit path.
                const int 小偏移 = _mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(负零, ox4), 界, _CMP_LT_OQ),
                                                                   _mm256_cmp_pd(_mm256_andnot_pd(负零, oy4), 界, _CMP_LT_OQ)));
                if (小尺寸 && 小偏移 == 0xF) {
                    // Offsets below 2^30 (NaN is not): truncated in 32-bit lanes as the saturating
                    // conversion truncates them, and the bounds tested four at a time.
                    const __m128i sx = _mm_add_epi32(_mm_set1_epi32(2 * i), _mm256_cvttpd_epi32(ox4));
                    const __m128i sy = _mm_add_epi32(_mm_set1_epi32(2 * j), _mm256_cvttpd_epi32(oy4));
                    const __m128i 负一 = _mm_set1_epi32(-1);
                    // sx > −1 and sx < w in signed 32-bit lanes, and likewise for sy, form the
                    // in-range mask.
                    const __m128i 内 = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(sx, 负一), _mm_cmplt_epi32(sx, _mm_set1_epi32(w))),
                                                    _mm_and_si128(_mm_cmpgt_epi32(sy, 负一), _mm_cmplt_epi32(sy, _mm_set1_epi32(h))));
                    alignas(16) int32_t SX[4], SY[4], 在[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(SX), sx);
                    _mm_store_si128(reinterpret_cast<__m128i*>(SY), sy);
                    _mm_store_si128(reinterpret_cast<__m128i*>(在), 内);
                    for (int l = 0; l < 4; ++l) {
                        // Lanes off the map or on empty pixels get depth 1 and flag 0. The
                        // division below stays finite, and the flag drops them from the count.
                        zs[l] = 1;
                        有[l] = 0;
                        if (!在[l]) continue;
                        const float q = in.深度[static_cast<size_t>(SY[l]) * w + SX[l]];
                        if (!(q > 0)) continue;
                        zs[l] = static_cast<double>(q);
                        有[l] = 1;
                    }
                } else {
                    _mm256_store_pd(ox, ox4);
                    _mm256_store_pd(oy, oy4);
                    for (int l = 0; l < 4; ++l) {
                        const int64_t sx = 2 * i + 饱和i64(ox[l]), sy = 2 * j + 饱和i64(oy[l]);
                        zs[l] = 1;
                        有[l] = 0;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        const float q = in.深度[static_cast<size_t>(sy) * w + sx];
                        if (!(q > 0)) continue;
                        zs[l] = static_cast<double>(q);
                        有[l] = 1;
                    }
                }
                // Computes (核阈 + D) + 偏差 × D, grouped as in the scalar sum; a lane counts when
                // this is below the sample's depth 1 / zs.
                const __m256d 阈 = _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(in.核阈 + k), D4), 偏D);
                const __m256d 远 = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_load_pd(zs));
                const int 位 = _mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(阈, 远, _CMP_LT_OQ),
                                                                _mm256_cmp_pd(_mm256_load_pd(有), _mm256_setzero_pd(), _CMP_NEQ_OQ)));
                遮 += __builtin_popcount(static_cast<unsigned>(位));
            }
            for (size_t k = N4; k < N; ++k) {
                const double 尺 = in.核尺[k] / D;
                const int64_t sx = 2 * i + 饱和i64(in.核x[k] * 尺 * w / D);
                const int64_t sy = 2 * j + 饱和i64(in.核y[k] * 尺 * h / D);
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const float zs = in.深度[static_cast<size_t>(sy) * w + sx];
                if (zs > 0 && in.核阈[k] + D + in.偏差 * D < 1 / static_cast<double>(zs)) ++遮;
            }
            // N = 16 with 4 counted and strength 0.8 gives 1 − 0.25 × 0.8 = 0.8.
            in.遮蔽[static_cast<size_t>(j) * hw + i] = static_cast<float>(夹(1 - (static_cast<double>(遮) / N) * in.强度, 0, 1));
        }
}

// The processor is queried once; later calls return the cached answer.
bool SSAO有AVX() {
    static const bool 有 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return 有;
}
}  // namespace
#endif

namespace {
// A sample's offset in pixels is 核x × 核3 × 半径 × w / D² (and likewise in y): where D² is above
// the returned bound every offset is below one pixel, so every sample reads the pixel's own depth.
// Its threshold is above the pixel's depth (bias and kernel term are positive), so none occludes
// and the value is 1. The factor 2 covers the rounding of the sample's own arithmetic.
double SSAO近中心界(const std::vector<double> (&核)[4], double 半径, int32_t w, int32_t h) {
    double 最大 = 0;
    for (size_t k = 0; k < 核[0].size(); ++k) {
        const double 尺 = 核[3][k] * 半径;
        最大 = std::max({最大, std::abs(核[0][k]) * 尺 * w, std::abs(核[1][k]) * 尺 * h});
    }
    return 2 * 最大;
}
}  // namespace

void 光栅内部::SSAO计算行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高, hw = m.SSAO半宽, hh = m.SSAO半高;
    const size_t N = m.SSAO核[0].size();
    // Found once per band call, from the whole kernel.
    const double 近中心 = SSAO近中心界(m.SSAO核, m.SSAO半径, w, h);
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
    // The vector path's tables sit in 64-entry arrays, so it runs only up to 64 samples, the
    // setter's upper clamp.
    if (SSAO有AVX() && N <= 64) {
        double 尺[64], 阈[64];
        for (size_t k = 0; k < N; ++k) {
            尺[k] = m.SSAO核[3][k] * m.SSAO半径;
            阈[k] = m.SSAO核[3][k] * m.SSAO核[2][k] * m.SSAO半径;
        }
        const SSAO输入 in{m.深度缓冲.data(), w, h, hw, hh, m.SSAO核[0].data(), m.SSAO核[1].data(), 尺, 阈, N,
                          m.SSAO强度, m.SSAO偏差, m.SSAO遮蔽.data(), 近中心};
        SSAO四路行带(in, 起, 止);
        return;
    }
#endif
    // The scalar path applies the same tests and arithmetic, one sample at a time.
    for (int32_t j = std::max(起, 1); j < std::min(止, hh - 1); ++j)
        for (int32_t i = 1; i < hw - 1; ++i) {
            const float z = m.深度缓冲[static_cast<size_t>(2 * j) * w + 2 * i];
            if (!(z > 0)) continue;
            const double D = 1 / static_cast<double>(z);
            if (D * D > 近中心) continue;  // nothing occludes: the value stays 1
            int 遮 = 0;
            for (size_t k = 0; k < N; ++k) {
                // Offset = 核x × (核3 × 半径 / D) × w / D, in this order, which the vector path
                // matches.
                const double 尺 = m.SSAO核[3][k] * m.SSAO半径 / D;
                const int64_t sx = 2 * i + 饱和i64(m.SSAO核[0][k] * 尺 * w / D);
                const int64_t sy = 2 * j + 饱和i64(m.SSAO核[1][k] * 尺 * h / D);
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const float zs = m.深度缓冲[static_cast<size_t>(sy) * w + sx];
                if (zs > 0 && m.SSAO核[3][k] * m.SSAO核[2][k] * m.SSAO半径 + D + m.SSAO偏差 * D < 1 / static_cast<double>(zs)) ++遮;
            }
            m.SSAO遮蔽[static_cast<size_t>(j) * hw + i] =
                static_cast<float>(夹(1 - (static_cast<double>(遮) / N) * m.SSAO强度, 0, 1));
        }
}

void 光栅内部::SSAO应用行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, hw = m.SSAO半宽;
    for (int32_t j = 起; j < 止; ++j)
        for (int32_t i = 0; i < hw; ++i) {
            const double o = m.SSAO遮蔽[static_cast<size_t>(j) * hw + i];
            if (!(o < 0.999)) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    uint32_t& p = m.光栅像素[static_cast<size_t>(2 * j + dy) * w + 2 * i + dx];
                    p = (p & 0xFF000000u) | 饱和通道(通道(p, 16) * o) << 16 | 饱和通道(通道(p, 8) * o) << 8 | 饱和通道(通道(p, 0) * o);
                }
        }
}
