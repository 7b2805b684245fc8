// The procedural environment map: a night sky with a glow band and a moon in five
// equirectangular layers (irradiance, radiance and three blurs), and its bilinear sampling.
#include <algorithm>
#include <cmath>
#include "core/数值转换.h"
#include "render/材质系统.h"

// Builds one 64×64 equirectangular sky as floating-point radiance: a horizon-to-zenith gradient
// with a noisy glow band near the horizon, a darkened ground below it, and a moon disc with a
// halo. 生成环境贴图层 stores that sky as layer 1, box-blurs it three times into layers 2 to 4, and
// derives layer 0 (irradiance) by averaging samples of layer 1. 采样环境层 reads any of these layers
// bilinearly by direction. The glow's noise comes from a fixed table built once and reused for
// every map.
const std::array<double, 65>& 辉光噪声表() {
    static const std::array<double, 65> 表 = [] {
        std::array<double, 65> t{};
        uint32_t x = 20260827u;
        for (int i = 0; i < 64; ++i) {
            // Each step is a 32-bit multiply-add that wraps modulo 2^32, so the table comes out
            // the same on every run; each entry lands in [0.72, 1.19952].
            x = x * 1664525u + 1013904223u;
            t[i] = ((x >> 16) % 1000) / 1000.0 * 0.48 + 0.72;
        }
        // Entry 64 repeats entry 0, so interpolating from k = 63 reads k + 1 without an index
        // check and the band closes seamlessly around the circle.
        t[64] = t[0];
        return t;
    }();
    return 表;
}

void 采样环境层(const std::vector<纹理图像>& 层, int 层级, double dx, double dy, double dz, double& r, double& g,
                double& b) {
    r = g = b = 0;
    if (层级 < 0 || 层级 >= static_cast<int>(层.size())) return;
    const 纹理图像& 图 = 层[层级];
    const int W = 图.宽, H = 图.高;
    if (W < 2 || H < 2 || 图.像素.size() != static_cast<size_t>(W) * static_cast<size_t>(H)) return;
    const double 长 = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(长 >= 1e-9)) return;
    double u = std::atan2(dx, dz) / (2 * 3.14159265358979) + 0.5;
    u -= std::floor(u);
    // When u is a tiny negative value, u − floor(u) can round to exactly 1.0, which would index
    // one column past the end.
    if (!(u < 1)) u = 0;
    const double v = (1 - dy / 长) / 2;
    double x = u * W - 0.5;
    if (x < 0) x += W;
    const double y = std::min(1.0, v) * H - 0.5;
    int y0 = std::max(0, 饱和i32(std::floor(y)));
    if (y0 >= H - 1) y0 = H - 2;
    const int y1 = y0 + 1;
    // The right neighbour wraps to column 0, so sampling across the seam blends the two edge
    // columns.
    const int x0 = std::clamp(饱和i32(std::floor(x)), 0, W - 1), x1 = (x0 + 1) % W;
    const double fx = x - std::floor(x), fy = y - y0;
    const uint32_t* p = 图.像素.data();
    const uint32_t t00 = p[y0 * W + x0], t01 = p[y0 * W + x1], t10 = p[y1 * W + x0], t11 = p[y1 * W + x1];
    auto 混 = [&](int 移) {
        const double a = (t00 >> 移) & 0xFF, c = (t01 >> 移) & 0xFF, d = (t10 >> 移) & 0xFF, e = (t11 >> 移) & 0xFF;
        const double 上 = a + (c - a) * fx, 下 = d + (e - d) * fx;
        return (上 + (下 - 上) * fy) / 255;
    };
    r = 混(16);
    g = 混(8);
    b = 混(0);
}

namespace {
struct 辐射 { double r, g, b; };

uint32_t 转纹素(const 辐射& c) {
    // Each channel is clamped to [0, 1] and rounded to a byte; alpha is always 0xFF.
    auto 字节 = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    return 0xFF000000u | 字节(c.r) << 16 | 字节(c.g) << 8 | 字节(c.b);
}

纹理图像 转图像(const std::vector<辐射>& 图) {
    纹理图像 t;
    t.宽 = 环境贴图宽;
    t.高 = 环境贴图高;
    t.像素.resize(图.size());
    for (size_t i = 0; i < 图.size(); ++i) t.像素[i] = 转纹素(图[i]);
    return t;
}

// Mean over the (2r + 1)² neighbours: rows clamped, columns wrapped.
std::vector<辐射> 方框模糊(const std::vector<辐射>& 图, int 半径) {
    const int W = 环境贴图宽, H = 环境贴图高;
    std::vector<辐射> 出(图.size());
    // Clamped rows are counted every time they repeat, so the divisor stays (2r + 1)² even at the
    // poles.
    const double 个 = (2.0 * 半径 + 1) * (2.0 * 半径 + 1);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            辐射 s{0, 0, 0};
            for (int di = -半径; di <= 半径; ++di) {
                const int 行 = std::clamp(i + di, 0, H - 1);
                for (int dj = -半径; dj <= 半径; ++dj) {
                    const 辐射& c = 图[行 * W + ((j + dj) % W + W) % W];
                    s.r += c.r; s.g += c.g; s.b += c.b;
                }
            }
            出[i * W + j] = {s.r / 个, s.g / 个, s.b / 个};
        }
    return 出;
}

void 纹素方向(int i, int j, double& x, double& y, double& z) {
    // Row centres run from y = 1 − 0.5/32 downward, and columns span φ from about −π to π.
    y = 1 - (i + 0.5) / 32;
    const double s = std::sqrt(std::max(0.0, 1 - y * y));
    const double φ = (j + 0.5) / 128 * 6.2831853 - 3.14159265;
    x = s * std::sin(φ);
    z = s * std::cos(φ);
}
}  // namespace

std::vector<纹理图像> 生成环境贴图层(const 天空参数& 天) {
    const int W = 环境贴图宽, H = 环境贴图高;
    辐射 Z, Hz;
    提取颜色分量(天.天顶色, Z.r, Z.g, Z.b);
    提取颜色分量(天.地平色, Hz.r, Hz.g, Hz.b);
    const auto& 噪声 = 辉光噪声表();
    // The moon's azimuth and height are scaled before being turned into a unit direction.
    const double mc = 0.9 * 天.月亮方位, md = 0.7 * 天.月亮高度;
    const double mx = std::sin(mc) * std::cos(md), my = std::sin(md), mz = std::cos(mc) * std::cos(md);
    std::vector<辐射> 图(static_cast<size_t>(W) * H);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            double x, y, z;
            纹素方向(i, j, x, y, z);
            const double 长 = std::sqrt(x * x + y * y + z * z);
            const double u = y / 长;
            辐射 c;
            // Above the horizon the colour follows a cubic ease from horizon to zenith. The glow
            // falls off exponentially with height: at u = 0.86, B = e⁻¹ ≈ 0.37.
            if (u >= 0) {
                const double t = u * u * u;
                const double B = std::exp(-(1 - u) / 0.14);
                double q = std::atan2(x, z) * 0.15915494 + 0.5;
                q -= std::floor(q);
                const double 位 = q * 64;
                const int k = std::clamp(static_cast<int>(位), 0, 63);
                const double N = (噪声[k] + (噪声[k + 1] - 噪声[k]) * (位 - k)) * B * 天.辉光量;
                c = {Hz.r + (Z.r - Hz.r) * t + N * 0.34, Hz.g + (Z.g - Hz.g) * t + N * 0.19,
                     Hz.b + (Z.b - Hz.b) * t + N * 0.11};
            } else {
                // Below the horizon the horizon colour is dimmed and fades further with depth.
                const double f = std::exp(u / 0.35);
                c = {Hz.r * 0.5 * f, Hz.g * 0.47 * f, Hz.b * 0.44 * f};
            }
            const double k = (x * mx + y * my + z * mz) / 长;
            if (k > 0) {
                // Inside the disc the colour blends toward a fixed moon colour with weight 1 −
                // (θ/ρ)². Outside it, an additive halo decays with distance from the rim. The
                // radius is never below 0.02.
                const double θ = std::acos(std::min(1.0, k)), ρ = std::max(0.02, 0.5 * 天.月亮大小);
                if (θ < ρ) {
                    const double w = 1 - (θ / ρ) * (θ / ρ);
                    c = {c.r + (0.92 - c.r) * w, c.g + (0.9 - c.g) * w, c.b + (0.85 - c.b) * w};
                } else {
                    const double h = 0.35 * std::exp(-(θ - ρ) / (2.5 * ρ));
                    c = {c.r + 0.9 * h, c.g + 0.85 * h, c.b + 0.7 * h};
                }
            }
            图[i * W + j] = c;
        }

    std::vector<纹理图像> 层(5);
    层[1] = 转图像(图);
    层[2] = 转图像(方框模糊(图, 2));
    层[3] = 转图像(方框模糊(图, 5));
    层[4] = 转图像(方框模糊(图, 9));
    // Irradiance: 32 samples of the radiance layer on a golden-angle spiral around each direction.
    std::vector<辐射> 照(图.size());
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            double nx, ny, nz;
            纹素方向(i, j, nx, ny, nz);
            const double 长 = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= 长; ny /= 长; nz /= 长;
            // The helper axis switches near the poles so that the cross product with the normal
            // never collapses.
            const bool 近竖直 = std::abs(ny) > 0.9;
            const double ax = 近竖直 ? 1 : 0, az = 近竖直 ? 0 : 1;
            // T = normalise(axis × N), B = N × T.
            double tx = 0 * nz - az * ny, ty = az * nx - ax * nz, tz = ax * ny - 0 * nx;
            const double t长 = std::sqrt(tx * tx + ty * ty + tz * tz);
            tx /= t长; ty /= t长; tz /= t长;
            const double bx = ny * tz - nz * ty, by = nz * tx - nx * tz, bz = nx * ty - ny * tx;
            辐射 s{0, 0, 0};
            int 个 = 0;
            for (int m = 0; m < 32; ++m) {
                // The spiral radius reaches at most √(31.5/32) ≈ 0.992 in the tangent plane, so
                // samples tilt up to about 45° from the normal.
                const double ρ = std::sqrt((m + 0.5) / 32), 角 = 2 * 3.14159265358979 * m * 0.61803398875;
                const double c = ρ * std::cos(角), sn = ρ * std::sin(角);
                double dx = nx + c * tx + sn * bx, dy = ny + c * ty + sn * by, dz = nz + c * tz + sn * bz;
                const double d长 = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (d长 < 1e-9) continue;
                double r, g, b;
                采样环境层(层, 1, dx / d长, dy / d长, dz / d长, r, g, b);
                s.r += r; s.g += g; s.b += b;
                ++个;
            }
            if (个) s = {s.r / 个, s.g / 个, s.b / 个};
            照[i * W + j] = s;
        }
    // Layer 0 is filled last because its samples read the finished layer 1.
    层[0] = 转图像(照);
    return 层;
}
