// Materials, colour packing, the lighting models and the tone curve.
#include "render/材质系统.h"
#include <algorithm>
#include <cmath>
#include "core/数值转换.h"

double 夜景反射系数 = 1.0;

namespace {
constexpr double 光照圆周率 = 3.14159265358979;

// Arguments fill the fields in order; texture indices and tiling keep the record's defaults.
材质 预设(uint32_t 颜色, double 高光, double 光泽, double 透明, double 环境, double 漫反射, double 自发光, double 金属,
          double 粗糙, int32_t 五行, double 五行强度, double 五行参数) {
    材质 料;
    料.颜色 = 颜色;
    料.高光强度 = 高光;
    料.光泽度 = 光泽;
    料.透明度 = 透明;
    料.环境光反射 = 环境;
    料.漫反射系数 = 漫反射;
    料.自发光 = 自发光;
    料.金属度 = 金属;
    料.粗糙度 = 粗糙;
    料.五行属性 = 五行;
    料.五行强度 = 五行强度;
    料.五行参数 = 五行参数;
    return 料;
}

// Scales 0..1 to a channel byte; anything above 1 saturates at 255.
uint8_t 通道字节(double v) {
    if (!(v >= 0)) return 0;  // negative and NaN
    return 饱和取整<uint8_t>(std::min(1.0, v) * 255);
}
}  // namespace

材质 创建默认材质(uint32_t c) { return 预设(c, 0.3, 16, 1.0, 0.3, 0.7, 0, 0, 0.5, 0, 0.5, 1.0); }
材质 创建金属电极材质(uint32_t c) { return 预设(c, 0.9, 64, 1.0, 0.15, 0.5, 0, 0.85, 0.3, 0, 0.5, 1.0); }
材质 创建水体半透明材质(uint32_t c) { return 预设(c, 0.7, 48, 0.6, 0.3, 0.6, 0, 0, 0.15, 0, 0.5, 1.0); }
材质 创建塑料器材材质(uint32_t c) { return 预设(c, 0.4, 24, 1.0, 0.25, 0.75, 0, 0, 0.65, 0, 0.5, 1.0); }
材质 创建气泡粒子材质(uint32_t c) { return 预设(c, 0.85, 96, 0.4, 0.35, 0.4, 0.1, 0, 0.08, 0, 0.5, 1.0); }
// Element presets set 五行属性 1 to 5 and pass the strength through unclamped; the advanced model
// ignores a strength of 0 or less and caps it at 1.
材质 创建金五行材质(uint32_t c, double s) { return 预设(c, 0.95, 96, 1.0, 0.2, 0.4, 0.1, 0.95, 0.15, 1, s, 1.0); }
材质 创建木五行材质(uint32_t c, double s) { return 预设(c, 0.4, 24, 1.0, 0.4, 0.8, 0.15, 0.05, 0.7, 2, s, 0.8); }
材质 创建水五行材质(uint32_t c, double s) { return 预设(c, 0.85, 64, 0.75, 0.35, 0.6, 0.2, 0.1, 0.2, 3, s, 1.5); }
材质 创建火五行材质(uint32_t c, double s) { return 预设(c, 0.7, 48, 0.9, 0.25, 0.5, 0.6, 0.0, 0.4, 4, s, 2.0); }
材质 创建土五行材质(uint32_t c, double s) { return 预设(c, 0.25, 12, 1.0, 0.5, 0.9, 0.05, 0.0, 0.9, 5, s, 0.5); }

// Red sits in the low byte: 0x485C96 gives r = 0x96/255, g = 0x5C/255, b = 0x48/255.
void 提取颜色分量(uint32_t c, double& r, double& g, double& b) {
    r = (c & 0xFF) / 255.0;
    g = ((c >> 8) & 0xFF) / 255.0;
    b = ((c >> 16) & 0xFF) / 255.0;
}

// Inverse of 提取颜色分量; the top byte is always 0, so any alpha is dropped.
uint32_t 组合颜色分量(double r, double g, double b) {
    return uint32_t{通道字节(r)} | uint32_t{通道字节(g)} << 8 | uint32_t{通道字节(b)} << 16;
}

// t is clamped to 0..1 and the blend runs per channel in 0..1 space.
uint32_t 混合颜色(uint32_t a, uint32_t b, double t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    double ar, ag, ab, br, bg, bb;
    提取颜色分量(a, ar, ag, ab);
    提取颜色分量(b, br, bg, bb);
    return 组合颜色分量(ar * (1 - t) + br * t, ag * (1 - t) + bg * t, ab * (1 - t) + bb * t);
}

uint32_t 计算Phong光照(const 材质& 料, double nx, double ny, double nz, double lx, double ly, double lz,
                       double vx, double vy, double vz) {
    const double 法长 = std::sqrt(nx * nx + ny * ny + nz * nz), 光长 = std::sqrt(lx * lx + ly * ly + lz * lz);
    // A zero normal or light vector returns the base colour unlit.
    if (法长 < 1e-9 || 光长 < 1e-9) return 料.颜色;
    nx /= 法长; ny /= 法长; nz /= 法长;
    lx /= 光长; ly /= 光长; lz /= 光长;
    const double 视长 = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (视长 >= 1e-9) { vx /= 视长; vy /= 视长; vz /= 视长; }
    // The light vector points along travel, so a surface faces the light when n·l is negative.
    const double 漫 = std::max(0.0, -(nx * lx + ny * ly + nz * lz)) * 料.漫反射系数;
    // Half vector between the view and the reversed light direction; a zero half vector stays zero
    // and yields no highlight.
    double hx = vx - lx, hy = vy - ly, hz = vz - lz;
    const double 半长 = std::sqrt(hx * hx + hy * hy + hz * hz);
    if (半长 > 1e-9) { hx /= 半长; hy /= 半长; hz /= 半长; }
    const double nh = nx * hx + ny * hy + nz * hz;
    double 高光 = 0;
    if (nh > 1e-9 && 料.高光强度 > 1e-9) {
        // Exponent is four times the gloss, capped at 128: gloss 16 gives 64; whole exponents use
        // the shared integer power.
        const double p = std::min(128.0, 4 * 料.光泽度);
        const double 幂 = (p >= 1 && p == std::floor(p)) ? 光照整数幂(nh, static_cast<unsigned>(p)) : std::pow(nh, p);
        高光 = 幂 * 料.高光强度;
    }
    const double c = nx * vx + ny * vy + nz * vz;
    // Schlick term with F0 0.04; when the view is behind the surface (c < 0) it is forced to 1.
    const double F = c < 0 ? 1.0 : 0.04 + 0.96 * 光照整数幂(1 - std::min(1.0, c), 5);
    double r, g, b;
    提取颜色分量(料.颜色, r, g, b);
    // 加 is added to all channels alike, so highlight and rim push towards white.
    const double 系数 = 料.环境光反射 + 漫 + 料.自发光 + 0.15 * F;
    const double 加 = 高光 + 0.3 * 料.高光强度 * F;
    return 组合颜色分量(r * 系数 + 加, g * 系数 + 加, b * 系数 + 加);
}

void 计算高级光照(const 材质& 料, double nx, double ny, double nz, const 光源数据& 光, double px, double py,
                  double pz, double vx, double vy, double vz, double& r, double& g, double& b) {
    r = g = b = 0;
    const double 法长 = std::sqrt(nx * nx + ny * ny + nz * nz), 视长 = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (法长 < 1e-9 || 视长 < 1e-9) return;
    nx /= 法长; ny /= 法长; nz /= 法长;
    vx /= 视长; vy /= 视长; vz /= 视长;

    double Lx, Ly, Lz, 衰减 = 1;
    // L points from the point to the light; with 衰减系数 0.002 a light 10 away is scaled by 1/(0.2+1)
    // ≈ 0.83.
    if (光.类型 == 1 || 光.类型 == 2) {
        Lx = 光.位置[0] - px; Ly = 光.位置[1] - py; Lz = 光.位置[2] - pz;
        const double 平方 = Lx * Lx + Ly * Ly + Lz * Lz;
        if (平方 < 1e-9) return;
        const double 长 = std::sqrt(平方);
        Lx /= 长; Ly /= 长; Lz /= 长;
        衰减 = 1 / (平方 * 光.衰减系数 + 1);
        if (光.类型 == 2) {
            const double* a = 光.聚光方向;
            const double 轴长 = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            if (轴长 < 1e-9) return;
            // k is the cosine between the spot axis and the light-to-point ray; with inner 0.9 and
            // outer 0.8, k = 0.85 halves the attenuation.
            const double k = -(a[0] * Lx + a[1] * Ly + a[2] * Lz) / 轴长;
            if (k < 光.外锥角余弦) return;
            if (k < 光.内锥角余弦) 衰减 *= (k - 光.外锥角余弦) / std::max(1e-9, 光.内锥角余弦 - 光.外锥角余弦);
        }
    } else {
        const double* d = 光.方向;
        const double 长 = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (长 < 1e-9) return;
        // 方向 is where the light travels, so L is its reverse.
        Lx = -d[0] / 长; Ly = -d[1] / 长; Lz = -d[2] / 长;
    }
    const double NdotL = nx * Lx + ny * Ly + nz * Lz;
    if (!(NdotL > 0)) return;

    // Negative metalness counts as 0 and values above 1 as 1; kd, the diffuse share, is one minus
    // that.
    const double 金属 = 料.金属度 < 0 ? 0.0 : std::min(1.0, 料.金属度);
    const double kd = 料.金属度 < 0 ? 1.0 : 1 - std::min(1.0, 料.金属度);
    // Roughness is held to 0.05..1 so α never reaches 0.
    const double R = std::clamp(料.粗糙度, 0.05, 1.0);
    const double Q = kd * 料.漫反射系数 * NdotL;
    const double NdotV = nx * vx + ny * vy + nz * vz;

    double 基[3];
    提取颜色分量(料.颜色, 基[0], 基[1], 基[2]);
    double 高光 = 0, S[3] = {0, 0, 0};
    double Hx = Lx + vx, Hy = Ly + vy, Hz = Lz + vz;
    const double H长 = std::sqrt(Hx * Hx + Hy * Hy + Hz * Hz);
    if (H长 > 1e-9) {
        Hx /= H长; Hy /= H长; Hz /= H长;
        const double NdotH = nx * Hx + ny * Hy + nz * Hz;
        if (NdotH > 1e-9) {
            const double α = R * R, k = (α + 1) * (α + 1) / 8;
            const double 分母 = (α * α - 1) * NdotH * NdotH + 1;
            const double D = α * α / (光照圆周率 * 分母 * 分母);
            // Flooring NdotV at 1e-4 keeps the divisors positive when the view grazes or faces
            // away.
            const double V1 = std::max(1e-4, NdotV);
            const double G = V1 / (V1 * (1 - k) + k) * NdotL / (NdotL * (1 - k) + k);
            高光 = G * D * 料.高光强度 / (4 * NdotL * V1);
        }
        // Schlick Fresnel on v·H with F0 blended from 0.04 toward the base colour by metalness;
        // with no highlight S stays 0.
        const double f = 光照整数幂(1 - std::max(0.0, vx * Hx + vy * Hy + vz * Hz), 5);
        for (int i = 0; i < 3; ++i) {
            const double F0 = (基[i] - 0.04) * 金属 + 0.04;
            S[i] = ((1 - F0) * f + F0) * 高光;
        }
    }
    double 光色[3];
    提取颜色分量(光.颜色, 光色[0], 光色[1], 光色[2]);
    const double I = 光.强度 * 衰减;
    r = 光色[0] * I * (基[0] * Q + S[0]);
    g = 光色[1] * I * (基[1] * Q + S[1]);
    b = 光色[2] * I * (基[2] * Q + S[2]);

    // Element glow applies only to elements 1 to 5 with a positive strength; the strength is
    // capped at 1.
    if (料.五行属性 < 1 || 料.五行属性 > 5 || !(料.五行强度 > 0)) return;
    const double e = std::min(1.0, 料.五行强度);
    auto 加 = [&](double a, double c, double d) { r += a; g += c; b += d; };
    // These terms are added after the light's colour and intensity, so they are not scaled by
    // them.
    switch (料.五行属性) {
    case 1: {
        const double w = 0.5 * 高光 * e, q = (1 - NdotV) * (1 - NdotV) * (1 - NdotV) * e * 0.3;
        加(w, 0.85 * w, 0.4 * w);
        加(q, 0.85 * q, 0.4 * q);
        break;
    }
    case 2: {
        const double W = 0.4 * e, G = 0.3 * 高光 * e;
        加(0.3 * W, 0.7 * W, 0.2 * W);
        加(0.5 * G, 0.7 * G, 0.3 * G);
        break;
    }
    case 3: {
        const double A = 0.6 * 高光 * e, q = (1 - NdotL) * (1 - NdotL) * e * 0.4;
        加(0.1 * e, 0.2 * e, 0.4 * e);
        加(0.6 * A, 0.8 * A, A);
        加(0.4 * q, 0.6 * q, 0.9 * q);
        break;
    }
    case 4: {
        const double B = 0.6 * e, U = 0.8 * 高光 * e;
        加(B, 0.4 * B, 0.1 * B);
        加(U, 0.5 * U, 0.2 * U);
        加(0.45 * e, 0.2 * e, 0.05 * e);
        break;
    }
    default: {
        const double W = 0.4 * e, G = 0.2 * 高光 * e;
        加(0.6 * W, 0.4 * W, 0.2 * W);
        加(0.5 * G, 0.4 * G, 0.3 * G);
        break;
    }
    }
}

// Rational tone curve; negatives and NaN map to 0 and the result is capped at 1, e.g. x = 1 gives
// 2.54/3.16 ≈ 0.80.
double ACES色调映射(double x) {
    if (!(x >= 0)) return 0;
    const double y = x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14);
    return std::min(1.0, y);
}
