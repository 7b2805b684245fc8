// Passes after the triangles that work on the finished colour: outline glow, volumetric beams,
// wet-road streaks, screen-space reflections and bloom.
#include <atomic>
#include <cstring>
#include "render/光栅内部.h"

namespace {
// Adds r, g, b to the colour channels through 饱和通道 and keeps the alpha byte.
inline uint32_t 加色(uint32_t p, double r, double g, double b) {
    return (p & 0xFF000000u) | 饱和通道(通道(p, 16) + r) << 16 | 饱和通道(通道(p, 8) + g) << 8 | 饱和通道(通道(p, 0) + b);
}

// Totals over every SSR band and frame. Nothing in this file resets them, so each log line shows
// sums since start.
std::atomic<int64_t> SSR处理数{0}, SSR法线败数{0}, SSR射向跳数{0}, SSR出界数{0}, SSR命中数{0}, SSR天空数{0}, SSR走完数{0};
int64_t SSR帧号 = 0;
}  // namespace

// ---- outline glow ----

void 渲染管理器::应用轮廓发光() {
    if (!光栅像素 || 深度缓冲.empty() || 光栅宽 < 4 || 光栅高 < 4) return;
    try {
        // One byte per pixel, zeroed each frame. The edge bands set 1 on depth edges, and the glow
        // loop below reads them.
        轮廓掩码.assign(光栅像素数(), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    提交均匀行带(行带_轮廓边缘, 光栅高);
    // Every offset within 轮廓半径 is kept, weighted exp(−d² / (0.5 R²)), so the rim weight is e^−2 ≈
    // 0.14. With R = 2, 13 of the 25 offsets qualify. The array fits r up to 10, the setter's top
    // clamp.
    const int r = static_cast<int>(std::ceil(轮廓半径));
    struct 偏移 { int dx, dy; double 权; };
    偏移 核[21 * 21];
    int 个 = 0;
    for (int oy = -r; oy <= r; ++oy)
        for (int ox = -r; ox <= r; ++ox) {
            const double d = std::sqrt(double(ox * ox + oy * oy));
            if (d <= 轮廓半径) 核[个++] = {ox, oy, std::exp(-d * d / (0.5 * 轮廓半径 * 轮廓半径))};
        }
    double 色[3];
    提取颜色分量(轮廓颜色, 色[0], 色[1], 色[2]);
    const int32_t w = 光栅宽, h = 光栅高;
    for (int32_t y = 1; y < h - 1; ++y)
        for (int32_t x = 1; x < w - 1; ++x) {
            if (!轮廓掩码[static_cast<size_t>(y) * w + x]) continue;
            for (int k = 0; k < 个; ++k) {
                const int32_t px = x + 核[k].dx, py = y + 核[k].dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                uint32_t& p = 光栅像素[static_cast<size_t>(py) * w + px];
                const double a = 核[k].权 * 轮廓强度 * 255;
                p = 加色(p, 色[0] * a, 色[1] * a, 色[2] * a);
            }
        }
}

// The buffer holds 1 / depth, so D is the pixel's depth. A pixel is an edge when the depth
// difference across its left and right, or upper and lower, neighbours, divided by D, exceeds
// 轮廓阈值. D = 100 between 98 and 104 gives 0.06, an edge at 0.05. An empty neighbour counts as 10 ×
// D.
void 光栅内部::轮廓边缘检测行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高;
    const float* z = m.深度缓冲.data();
    for (int32_t y = std::max(起, 1); y < std::min(止, h - 1); ++y)
        for (int32_t x = 1; x < w - 1; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (!(z[i] > 0)) continue;
            const double D = 1 / static_cast<double>(z[i]);
            auto 深 = [&](size_t j) { return z[j] > 0 ? 1 / static_cast<double>(z[j]) : 10 * D; };
            if (std::abs(深(i + 1) - 深(i - 1)) / D > m.轮廓阈值 || std::abs(深(i + w) - 深(i - w)) / D > m.轮廓阈值)
                m.轮廓掩码[i] = 1;
        }
}

// ---- volumetric beams ----

void 渲染管理器::应用体积光束() {
    if (!光栅像素 || 深度缓冲.empty() || 光栅宽 < 4 || 光栅高 < 4) return;
    const int32_t w = 光栅宽, h = 光栅高;
    const size_t n = 光栅像素数();
    try {
        // The picture before the pass: rays sample it, so pixels brightened during the pass reach
        // other rays only through the bright flags.
        光束源.assign(光栅像素, 光栅像素 + n);
        光束源亮.resize(n);
        // The flag buffers are reset only on a size change, so last frame's flags are the first
        // round's guess. After an allocation failure both are empty, and the next frame reassigns
        // them.
        if (光束变亮[0].size() != n || 光束变亮[1].size() != n) {
            光束变亮[0].assign(n, 0);
            光束变亮[1].assign(n, 0);
        }
    } catch (const std::bad_alloc&) {
        光束变亮[0].clear();
        光束变亮[1].clear();
        return;
    }
    // The source is the first brightest pixel. The samples read a byte per pixel: a quarter of the
    // picture's memory, which the rays cross in every direction.
    int32_t sx = w / 2, sy = h / 3;
    uint32_t 最亮 = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const uint32_t p = 光栅像素[i], 和 = 通道(p, 16) + 通道(p, 8) + 通道(p, 0);
            // Bright means a channel sum above 386: (129, 129, 129) sums to 387 and counts, while
            // (128, 128, 130) sums to 386 and doesn't.
            光束源亮[i] = 和 > 386;
            const uint32_t 均 = 和 / 3;
            if (均 > 最亮) {
                最亮 = 均;
                sx = x;
                sy = y;
            }
        }
    光束源X = sx;
    光束源Y = sy;
    // The picture is defined as if the pixels were done one by one in raster order, each seeing the
    // pixels before it already lit. A band does its own rows in that order and takes the pixels of the
    // earlier bands that the beams made bright from the previous round (the first round: from the
    // previous frame). A round whose bright pixels are the ones it was given is that sequential
    // picture (each pixel depends only on pixels before it, so there is one such set). Otherwise the
    // bands after the first changed one go again; after k rounds the first k bands are settled.
    光束上轮变化起 = -1;
    for (;;) {
        // Reset to h; a band that changes anything lowers it to its first row.
        光束变化起 = h;
        提交均匀行带(行带_体积光束, h);
        光束代 ^= 1;  // this round's bright pixels are the next round's input
        if (光束变化起.load() == h) break;
        光束上轮变化起 = 光束变化起.load();
    }
}

void 光栅内部::体积光束行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高, sx = m.光束源X, sy = m.光束源Y;
    const uint32_t* 源 = m.光束源.data();
    const uint8_t* 源亮 = m.光束源亮.data();
    const uint8_t* 旧亮 = m.光束变亮[m.光束代].data();
    uint8_t* 新亮 = m.光束变亮[m.光束代 ^ 1].data();
    const size_t 带首 = static_cast<size_t>(起) * w;
    // This includes the band that changed first last round. Its inputs did not change, so
    // computing it again would give what it wrote then, which is now 旧亮, and its pixels are still
    // in the picture.
    if (起 <= m.光束上轮变化起) {  // nothing before the band changed: neither does the band
        std::memcpy(新亮 + 带首, 旧亮 + 带首, static_cast<size_t>(止 - 起) * w);
        return;
    }
    auto 亮 = [](uint32_t p) { return 通道(p, 16) + 通道(p, 8) + 通道(p, 0) > 386; };
    double 色[3];
    提取颜色分量(m.光束颜色, 色[0], 色[1], 色[2]);
    const int n = m.光束步数;
    const double 衰减 = m.光束衰减, 密度 = m.光束密度, 强度 = m.光束强度;
    uint32_t* 像素 = m.光栅像素;
    bool 有变 = false;
    for (int32_t y = 起; y < 止; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // Offsets are fractions of width and height. Step k lies k / n of one unit along the
            // ray from the source through the pixel, so it can pass the pixel; the walk stops at
            // the picture's edge.
            const double dx = double(x - sx) / w, dy = double(y - sy) / h;
            const double L = std::sqrt(dx * dx + dy * dy);
            if (L < 1e-6) {  // the source itself
                有变 = 有变 || 旧亮[i];
                新亮[i] = 0;
                continue;
            }
            double s = 0, 权 = 1;
            // Step k weighs 衰减^k: at 0.9, step 10 weighs about 0.35.
            for (int k = 0; k < n; 权 *= 衰减, ++k) {
                const int64_t qx = sx + 饱和i64(std::floor(dx / L * k / n * w)), qy = sy + 饱和i64(std::floor(dy / L * k / n * h));
                if (qx < 0 || qy < 0 || qx >= w || qy >= h) break;
                const size_t q = static_cast<size_t>(qy) * w + qx;
                // Bright before the pass, or made bright: earlier in the band in this round, in the
                // earlier bands as given.
                // Adding zero leaves s as it is: no branch on the picture's brightness to mispredict.
                const uint8_t 亮否 = 源亮[q] | (q < i ? (q < 带首 ? 旧亮[q] : 新亮[q]) : uint8_t{0});
                s += 密度 * 权 * static_cast<double>(亮否);
            }
            uint32_t p = 源[i];
            if (s > 0) {
                const double a = std::min(1.0, s * 强度) * 255;
                p = 加色(p, 色[0] * a, 色[1] * a, 色[2] * a);
            }
            像素[i] = p;
            // Only pixels the beams turned bright are flagged; a flag that differs from the given
            // one marks the band changed.
            const uint8_t 变亮 = !源亮[i] && 亮(p);
            有变 = 有变 || 变亮 != 旧亮[i];
            新亮[i] = 变亮;
        }
    // Lowers the shared row to this band's start unless another band already put it lower; a
    // failed exchange reloads 前.
    if (有变) {
        int32_t 前 = m.光束变化起.load();
        while (起 < 前 && !m.光束变化起.compare_exchange_weak(前, 起)) {
        }
    }
}

// ---- wet road ----

void 渲染管理器::应用湿路反射() { 提交均匀行带(行带_湿路反射, 光栅宽); }

// Walks each column top to bottom with a per-channel maximum. It decays by 湿路衰减 each row, is
// raised by any pixel brighter than the threshold, and is added to the pixels below. Columns are
// independent.
void 光栅内部::湿路反射列带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高;
    // Threshold 0.8 gives 204; brightness must exceed it.
    const uint32_t 阈 = static_cast<uint32_t>(std::floor(m.湿路阈值 * 255));
    for (int32_t x = 起; x < 止; ++x) {
        double 累[3] = {0, 0, 0};
        for (int32_t y = 0; y < h; ++y) {
            uint32_t& p = m.光栅像素[static_cast<size_t>(y) * w + x];
            // Decay comes first, so a bright pixel is brightened by its own value too. A channel
            // of 200 at strength 0.5 starts at 100; at decay 0.95 it is about 60 ten rows down.
            for (double& a : 累) a *= m.湿路衰减;
            if (亮度(p) > 阈) {
                累[0] = std::max(累[0], 通道(p, 16) * m.湿路强度);
                累[1] = std::max(累[1], 通道(p, 8) * m.湿路强度);
                累[2] = std::max(累[2], 通道(p, 0) * m.湿路强度);
            }
            if (累[0] + 累[1] + 累[2] >= 3) p = 加色(p, std::trunc(累[0]), std::trunc(累[1]), std::trunc(累[2]));
        }
    }
}

// ---- bloom ----

void 渲染管理器::应用泛光() {
    // Works on half-resolution float planes: 0–2 hold red, green and blue, and 3–5 the horizontal
    // blur between passes. An odd last row or column of the raster takes no part.
    if (!光栅像素 || 光栅宽 < 4 || 光栅高 < 4) return;
    泛光半宽 = 光栅宽 >> 1;
    泛光半高 = 光栅高 >> 1;
    const size_t n = static_cast<size_t>(泛光半宽) * 泛光半高;
    try {
        for (auto& 面 : 泛光面) 面.assign(n, 0.0f);
    } catch (const std::bad_alloc&) {
        return;
    }
    提交均匀行带(行带_泛光提取, 泛光半高);
    if (光栅宽 > 13 && 光栅高 > 13) {
        // Two rounds of the 7-tap box each way equal a 13-tap triangle filter. A raster 13 pixels
        // or less on either side gets one round, done on this thread.
        for (int 遍 = 0; 遍 < 2; ++遍) {
            提交均匀行带(行带_泛光模糊水平, 泛光半高);
            提交均匀行带(行带_泛光模糊垂直, 泛光半宽);
        }
    } else {
        光栅内部::泛光模糊水平行带(*this, 0, 泛光半高);
        光栅内部::泛光模糊垂直列带(*this, 0, 泛光半宽);
    }
    提交均匀行带(行带_泛光叠加, 泛光半高);
}

// Each cell averages its 2×2 block and takes luma with weights 77/150/29 out of 256. It keeps the
// colour scaled by a smoothstep of the luma above T. Threshold 0.7 gives T = 178, and luma 216
// gives k ≈ 0.49. With T = 255 no luma passes, so the division never sees zero.
void 光栅内部::泛光提取行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, hw = m.泛光半宽;
    const double T = std::floor(m.泛光阈值 * 255);
    for (int32_t j = 起; j < 止; ++j)
        for (int32_t i = 0; i < hw; ++i) {
            const uint32_t* p = m.光栅像素 + static_cast<size_t>(2 * j) * w + 2 * i;
            uint32_t c[3];
            for (int k = 0; k < 3; ++k) {
                const int 移 = 16 - 8 * k;
                c[k] = (通道(p[0], 移) + 通道(p[1], 移) + 通道(p[w], 移) + 通道(p[w + 1], 移)) >> 2;
            }
            const double v = (77 * c[0] + 150 * c[1] + 29 * c[2]) >> 8;
            double k = 0;
            if (v > T) {
                k = (v - T) / (255 - T);
                k = k * k * (3 - 2 * k);
            }
            const size_t o = static_cast<size_t>(j) * hw + i;
            for (int q = 0; q < 3; ++q) m.泛光面[q][o] = static_cast<float>(c[q] * k);
        }
}

namespace {
// A 7-tap box filter (radius 3, edge samples repeated) as a sliding sum over n values spaced by 步.
void 滑动模糊(const float* 源, float* 目, int32_t n, size_t 步) {
    double 和 = 0;
    for (int32_t k = -3; k <= 3; ++k) 和 += 源[std::clamp(k, 0, n - 1) * 步];
    for (int32_t i = 0; i < n; ++i) {
        目[i * 步] = static_cast<float>(和 / 7);
        和 += 源[std::min(i + 4, n - 1) * 步] - 源[std::max(i - 3, 0) * 步];
    }
}
}  // namespace

void 光栅内部::泛光模糊水平行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t hw = m.泛光半宽;
    for (int q = 0; q < 3; ++q)
        for (int32_t j = 起; j < 止; ++j) {
            const size_t o = static_cast<size_t>(j) * hw;
            滑动模糊(m.泛光面[q].data() + o, m.泛光面[q + 3].data() + o, hw, 1);
        }
}

// Back from plane q + 3 to q, down columns, where the next round and the add-back read it.
void 光栅内部::泛光模糊垂直列带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t hw = m.泛光半宽, hh = m.泛光半高;
    for (int q = 0; q < 3; ++q)
        for (int32_t i = 起; i < 止; ++i) 滑动模糊(m.泛光面[q + 3].data() + i, m.泛光面[q].data() + i, hh, static_cast<size_t>(hw));
}

// Adds floor(plane × 泛光强度) to all four pixels of the cell's block.
void 光栅内部::泛光叠加行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, hw = m.泛光半宽;
    for (int32_t j = 起; j < 止; ++j)
        for (int32_t i = 0; i < hw; ++i) {
            const size_t o = static_cast<size_t>(j) * hw + i;
            const double r = std::floor(m.泛光面[0][o] * m.泛光强度), g = std::floor(m.泛光面[1][o] * m.泛光强度),
                         b = std::floor(m.泛光面[2][o] * m.泛光强度);
            if (r + g + b <= 0) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    uint32_t& p = m.光栅像素[static_cast<size_t>(2 * j + dy) * w + 2 * i + dx];
                    p = 加色(p, r, g, b);
                }
        }
}

// ---- screen-space reflections ----

void 渲染管理器::应用SSR() {
    if (!光栅像素 || 光栅宽 <= 3 || 光栅高 <= 3) return;
    try {
        // Every band reads reflected colours from this copy, not from pixels other columns already
        // blended.
        SSR源.assign(光栅像素, 光栅像素 + 光栅像素数());
    } catch (const std::bad_alloc&) {
        return;
    }
    提交均匀行带(行带_SSR, 光栅宽);
    if (++SSR帧号 < 2) return;
    std::string 行 = "[SSR诊断] 帧号:" + std::to_string(SSR帧号) + " 光栅:" + std::to_string(光栅宽) + "x" +
                    std::to_string(光栅高) + " 有深像素:" + std::to_string(SSR处理数.load()) +
                    " 法线败:" + std::to_string(SSR法线败数.load()) + " 射向跳:" + std::to_string(SSR射向跳数.load()) +
                    " 出界:" + std::to_string(SSR出界数.load()) + " 命中:" + std::to_string(SSR命中数.load()) +
                    " 天空:" + std::to_string(SSR天空数.load()) + " 走完末步几何:" + std::to_string(SSR走完数.load());
    输出(行);
}

namespace {
// The camera of the frame: raster pixels and view depths to world points and back.
struct 相机模型 {
    double f, 半w, 半h, cp, sp, cq, sq, 位置[3];
    // Takes a pixel and view depth to a view vector with screen y flipped. It turns the vector by
    // pitch about x, then by yaw about y, then moves it to the camera. The centre pixel at depth D
    // with zero pitch and yaw lands at position + (0, 0, D).
    void 到世界(double x, double y, double D, double P[3]) const {
        const double vx = (x - 半w) * D / f, vy = -(y - 半h) * D / f, vz = D;
        const double y1 = cp * vy + sp * vz, z1 = cp * vz - sp * vy;
        P[0] = cq * vx + sq * z1 + 位置[0];
        P[1] = y1 + 位置[1];
        P[2] = cq * z1 - sq * vx + 位置[2];
    }
    // The nearest pixel of a world point; false when it is behind the camera.
    bool 到像素(const double P[3], int64_t& px, int64_t& py) const {
        const double dx = P[0] - 位置[0], dy = P[1] - 位置[1], dz = P[2] - 位置[2];
        const double vx = cq * dx - sq * dz, z1 = sq * dx + cq * dz;
        const double vy = cp * dy - sp * z1, vz = sp * dy + cp * z1;
        if (!(vz > 1e-9)) return false;
        px = 饱和i64(vx * f / vz + 半w + 0.5);
        py = 饱和i64(-vy * f / vz + 半h + 0.5);
        return true;
    }
};
}  // namespace

// For each pixel with depth: the world point, a normal from the four neighbours, and the view ray
// mirrored about it. Then a march along that ray stepped in depth, a bisection at the first
// crossing, and a blend toward the colour found there.
void 光栅内部::SSR列带(渲染管理器& m, int32_t 起, int32_t 止) {
    const int32_t w = m.光栅宽, h = m.光栅高;
    const 相机模型 相{std::max(1.0, m.视距 * m.光栅缩放), w / 2.0, h / 2.0, std::cos(m.相机俯仰), std::sin(m.相机俯仰),
                      std::cos(m.相机偏航), std::sin(m.相机偏航), {m.相机位置[0], m.相机位置[1], m.相机位置[2]}};
    const double 前[3] = {相.sq * 相.cp, 相.sp, 相.cq * 相.cp};
    const float* Z = m.深度缓冲.data();
    auto 深于 = [&](int64_t x, int64_t y) { return Z[static_cast<size_t>(y) * w + x]; };
    const int n = m.SSR步数;
    // The band counts alone and adds to the shared totals once (an atomic add per pixel made the
    // bands queue for one cache line).
    struct 计数 {
        int64_t 处理数 = 0, 法线败数 = 0, 射向跳数 = 0, 出界数 = 0, 命中数 = 0, 天空数 = 0, 走完数 = 0;
        ~计数() {
            SSR处理数 += 处理数; SSR法线败数 += 法线败数; SSR射向跳数 += 射向跳数; SSR出界数 += 出界数;
            SSR命中数 += 命中数; SSR天空数 += 天空数; SSR走完数 += 走完数;
        }
    } 计;
    for (int32_t x = 起; x < 止; ++x)
        for (int32_t y = 0; y < h; ++y) {
            const float z = 深于(x, y);
            if (!(z > 1e-6f)) continue;
            ++计.处理数;
            const double D = 1 / static_cast<double>(z);
            if (D <= 1.05) continue;
            double P[3], 左[3], 右[3], 上[3], 下[3];
            相.到世界(x, y, D, P);
            const int32_t 邻x[2] = {x > 0 ? x - 1 : x, x < w - 1 ? x + 1 : x};
            const int32_t 邻y[2] = {y > 0 ? y - 1 : y, y < h - 1 ? y + 1 : y};
            const float z左 = 深于(邻x[0], y), z右 = 深于(邻x[1], y), z上 = 深于(x, 邻y[0]), z下 = 深于(x, 邻y[1]);
            if (!(z左 > 1e-6f) || !(z右 > 1e-6f) || !(z上 > 1e-6f) || !(z下 > 1e-6f)) { ++计.法线败数; continue; }
            相.到世界(邻x[0], y, 1 / static_cast<double>(z左), 左);
            相.到世界(邻x[1], y, 1 / static_cast<double>(z右), 右);
            相.到世界(x, 邻y[0], 1 / static_cast<double>(z上), 上);
            相.到世界(x, 邻y[1], 1 / static_cast<double>(z下), 下);
            // a runs left to right and b top to bottom; the flip below settles the normal's sign,
            // so the cross product's order doesn't matter.
            const double a[3] = {右[0] - 左[0], 右[1] - 左[1], 右[2] - 左[2]}, b[3] = {下[0] - 上[0], 下[1] - 上[1], 下[2] - 上[2]};
            double N[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const double N长 = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
            if (!(N长 >= 1e-9)) { ++计.法线败数; continue; }
            double I[3] = {P[0] - 相.位置[0], P[1] - 相.位置[1], P[2] - 相.位置[2]};
            const double I长 = std::sqrt(I[0] * I[0] + I[1] * I[1] + I[2] * I[2]);
            if (!(I长 >= 1e-6)) continue;
            for (int k = 0; k < 3; ++k) { N[k] /= N长; I[k] /= I长; }
            if (N[0] * I[0] + N[1] * I[1] + N[2] * I[2] > 0) for (double& c : N) c = -c;  // face the camera
            const double c = I[0] * N[0] + I[1] * N[1] + I[2] * N[2];
            const double R[3] = {I[0] - 2 * c * N[0], I[1] - 2 * c * N[1], I[2] - 2 * c * N[2]};
            // r is the depth the reflected ray gains per unit of length. At 0.05 or less it runs
            // sideways or back toward the camera and is skipped, since the march steps in depth
            // and divides by r.
            const double r = R[0] * 前[0] + R[1] * 前[1] + R[2] * 前[2];
            if (r <= 0.05) { ++计.射向跳数; continue; }
            // The ray's depth is D + B·t and its length SSR最大距离·t. Maximum 400 with r = 0.5 gives
            // B = 200, so t = 0.25 is 100 along and 50 deeper.
            const double B = m.SSR最大距离 * r;
            if (D + B <= 1.05) continue;
            auto 投影 = [&](double t, int64_t& px, int64_t& py) {
                const double d = D + B * t, k = (d - D) / r;
                const double Q[3] = {P[0] + R[0] * k, P[1] + R[1] * k, P[2] + R[2] * k};
                return 相.到像素(Q, px, py) && px >= 1 && px <= w - 2 && py >= 1 && py <= h - 2;
            };
            auto 场景深 = [&](int64_t px, int64_t py) {
                const float zs = 深于(px, py);
                // Empty pixels count as infinitely deep, so the ray never crosses them.
                return zs > 1e-6f ? 1 / static_cast<double>(zs) : 1e18;
            };
            bool 有前 = false, 命中 = false, 天空 = false;
            double 前t = 0, 命中t = 0;
            int64_t 前x = 0, 前y = 0, hx = 0, hy = 0;
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, d = D + B * t;
                if (d <= 1.05) continue;
                int64_t px, py;
                if (!投影(t, px, py)) { ++计.出界数; break; }
                if (d <= 场景深(px, py)) {
                    有前 = true; 前t = t; 前x = px; 前y = py;
                    continue;
                }
                // Six halvings between the last sample in front (or the start) and this one narrow
                // the crossing 64-fold. The hit pixel is the last midpoint found behind the scene,
                // or else this sample's.
                double lo = 有前 ? 前t : 0, hi = t;
                hx = px; hy = py;
                for (int k = 0; k < 6; ++k) {
                    const double mid = (lo + hi) / 2;
                    int64_t mx, my;
                    if (!投影(mid, mx, my)) break;
                    if (D + B * mid > 场景深(mx, my)) { hi = mid; hx = mx; hy = my; }
                    else lo = mid;
                }
                命中t = (lo + hi) / 2;
                命中 = true;
                ++计.命中数;
                break;
            }
            // No crossing: if the last sample in front lies on geometry, the pixel is dropped. If
            // it lies on an empty pixel, that pixel's colour is used as sky with a fixed falloff
            // of 0.55.
            if (!命中) {
                if (!有前) continue;
                if (深于(前x, 前y) > 1e-6f) { ++计.走完数; continue; }
                ++计.天空数;
                天空 = true;
                hx = 前x; hy = 前y; 命中t = 前t;
            }
            const uint32_t 色 = m.SSR源[static_cast<size_t>(hy) * w + hx];
            if (通道(色, 16) + 通道(色, 8) + 通道(色, 0) <= 5) continue;
            // c = I·N lies in [−1, 0], so q runs from 0 facing the camera to 1 at grazing, and the
            // base weight from 0.3 to 1. c = −0.5, strength 0.8 and t = 0.5 give 0.475 × 0.8 ×
            // 0.75 = 0.285.
            const double q = std::max(0.0, 1 + c);
            double 权 = (0.7 * q * q + 0.3) * m.SSR强度 * (天空 ? 0.55 : 1 - 命中t * 命中t);
            if (!(权 > 0.004)) continue;
            权 = std::min(1.0, 权);
            uint32_t& p = m.光栅像素[static_cast<size_t>(y) * w + x];
            uint32_t 出 = p & 0xFF000000u;
            for (int 移 = 0; 移 < 24; 移 += 8) {
                const double o = 通道(p, 移);
                出 |= 饱和通道(o + (通道(色, 移) - o) * 权) << 移;
            }
            p = 出;
        }
}
