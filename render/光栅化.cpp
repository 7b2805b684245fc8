// The pixel engine: lit triangles with per-pixel lighting, contact shadows, the shadow map and
// the anti-aliasing band. Every band writes only its own rows; nothing here allocates per pixel.
#include "core/线程对象.h"
#include "render/光栅内部.h"
#include "render/光栅光源.h"
#include "render/光栅成组着色.h"
#include <bit>
#include <cstring>
#include <new>
#include <vector>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#include <immintrin.h>
#endif

namespace {
struct 三 { double x, y, z; };
inline double 点积(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double 长度(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// A usable texture of the table (1-based index), or null.
const 纹理图像* 取贴图(const std::vector<纹理图像>& 表, int32_t 索引) {
    if (索引 < 1 || static_cast<size_t>(索引) > 表.size()) return nullptr;
    const 纹理图像& t = 表[索引 - 1];
    if (t.宽 < 2 || t.高 < 2 || t.像素.size() != static_cast<size_t>(t.宽) * static_cast<size_t>(t.高)) return nullptr;
    return &t;
}

// Bilinear fetch at fractional coordinates (fu, fv) in 0..1; channels in 0..1.
void 取纹素(const 纹理图像& t, double fu, double fv, double& r, double& g, double& b) {
    // Texel centres sit at half-integer coordinates, so the grid is shifted by half a texel: on a
    // width of 4, fu = 0.5 gives tx = 1.5, halfway between texels 1 and 2 with wx = 0.5.
    double tx = t.宽 * fu - 0.5, ty = t.高 * fv - 0.5;
    // Negative values and NaN both fail the test and clamp to the first texel.
    if (!(tx >= 0)) tx = 0;
    if (!(ty >= 0)) ty = 0;
    // Clamped to width − 2 and height − 2 so the right and lower neighbours (i + 1, j + 1) stay
    // inside the image; the weights are then measured from that clamped texel.
    const int32_t i = std::min(饱和i32(std::floor(tx)), t.宽 - 2), j = std::min(饱和i32(std::floor(ty)), t.高 - 2);
    const double wx = tx - i, wy = ty - j;
    const uint32_t* p = t.像素.data();
    // a is texel (i, j) and c its right neighbour; d and e below are the same pair one row down.
    const uint32_t a = p[static_cast<size_t>(j) * t.宽 + i], c = p[static_cast<size_t>(j) * t.宽 + i + 1];
    const uint32_t d = p[static_cast<size_t>(j + 1) * t.宽 + i], e = p[static_cast<size_t>(j + 1) * t.宽 + i + 1];
    // Interpolates each channel along x in both rows, then between the rows along y. For example,
    // A = 0, C = 255, wx = 0.5 and both rows alike gives 127.5 / 255 = 0.5.
    auto 混 = [&](int 移) {
        const double A = (a >> 移) & 0xFF, C = (c >> 移) & 0xFF, D = (d >> 移) & 0xFF, E = (e >> 移) & 0xFF;
        const double 上 = A + (C - A) * wx, 下 = D + (E - D) * wx;
        return (上 + (下 - 上) * wy) / 255;
    };
    // The shifts 16, 8 and 0 pick red, green and blue out of the packed 0xAARRGGBB texel.
    r = 混(16);
    g = 混(8);
    b = 混(0);
}

// A pixel's unit normal and view direction with what every light shares.
struct 点几何 {
    // n and v are unit vectors and P is the world point. V1 is N·V clamped to at least 1e-4, and
    // Gv is the view half of the geometry term; both are filled once per pixel and shared by every
    // light.
    double n[3], v[3], P[3], V1, Gv;
    const double* 基;
    double F0[3], 一减F0[3];
};

// One light on the point; r, g, b as 计算高级光照 gives them for a material without five elements.
inline void 照亮(const 备光& 光, const 备料& 料, const 点几何& g, double& r, double& gr, double& b) {
    // All three outputs are zeroed first, so each early return below means the light adds nothing.
    r = gr = b = 0;
    if (!光.到达) return;
    double Lx, Ly, Lz, 衰减 = 1;
    // Types 1 and 2 use the light's position. Every other type uses the prepared unit direction L
    // with no fall-off.
    if (光.类型 == 1 || 光.类型 == 2) {
        Lx = 光.位置[0] - g.P[0]; Ly = 光.位置[1] - g.P[1]; Lz = 光.位置[2] - g.P[2];
        const double 平方 = Lx * Lx + Ly * Ly + Lz * Lz;
        // A point on the light itself has no direction to the light, so it gets nothing.
        if (平方 < 1e-9) return;
        const double 长 = std::sqrt(平方);
        Lx /= 长; Ly /= 长; Lz /= 长;
        // Inverse-square style fall-off. With d² = 4 and 衰减系数 = 0.5, the factor is 1 / (2 + 1) =
        // 1/3.
        衰减 = 1 / (平方 * 光.衰减系数 + 1);
        if (光.类型 == 2) {
            // k is the cosine between the spot axis and the direction from the light to the point.
            // The axis is stored unnormalised, so the dot product is divided by its length.
            const double k = -(光.轴[0] * Lx + 光.轴[1] * Ly + 光.轴[2] * Lz) / 光.轴长;
            // Outside the outer cone there is no light. Between the cones the light ramps
            // linearly: k = 0.85 with 外 = 0.8 and 锥宽 = 0.1 gives a factor of 0.5.
            if (k < 光.外) return;
            if (k < 光.内) 衰减 *= (k - 光.外) / 光.锥宽;
        }
    } else {
        Lx = 光.L[0]; Ly = 光.L[1]; Lz = 光.L[2];
    }
    const double* n = g.n;
    const double* v = g.v;
    const double NdotL = n[0] * Lx + n[1] * Ly + n[2] * Lz;
    // Written as !(>0) so a NaN N·L also gives no light.
    if (!(NdotL > 0)) return;
    const double Q = 料.kd漫 * NdotL;
    double S[3] = {0, 0, 0};
    // Half vector between light and view. Its length is zero only when the two are opposite, and
    // then the specular term stays zero.
    double Hx = Lx + v[0], Hy = Ly + v[1], Hz = Lz + v[2];
    const double H长 = std::sqrt(Hx * Hx + Hy * Hy + Hz * Hz);
    if (H长 > 1e-9) {
        Hx /= H长; Hy /= H长; Hz /= H长;
        const double NdotH = n[0] * Hx + n[1] * Hy + n[2] * Hz;
        double 高光 = 0;
        if (NdotH > 1e-9) {
            // The GGX distribution α² / (π((α² − 1)(N·H)² + 1)²). 备料 precomputes α² and α² − 1.
            const double 分母 = 料.α2减1 * NdotH * NdotH + 1;
            const double D = 料.α2 / (光栅圆周率 * 分母 * 分母);
            // The light half of the Schlick-GGX geometry term, multiplied by the view half Gv that
            // is computed once per pixel.
            const double G = g.Gv * NdotL / (NdotL * 料.一减k + 料.k);
            // Cook-Torrance denominator 4·N·L·N·V, using the clamped V1 so the division never
            // meets zero.
            高光 = G * D * 料.高光强度 / (4 * NdotL * g.V1);
        }
        // Schlick Fresnel weight (1 − max(0, v·H))⁵.
        const double f = 光照整数幂(1 - std::max(0.0, v[0] * Hx + v[1] * Hy + v[2] * Hz), 5);
        // Per channel, F0 + (1 − F0)·f scales the specular term. S stays zero when the half vector
        // was degenerate.
        for (int i = 0; i < 3; ++i) S[i] = (g.一减F0[i] * f + g.F0[i]) * 高光;
    }
    // The light's intensity times its fall-off scales the diffuse and specular parts alike, each
    // tinted by the light's colour.
    const double I = 光.强度 * 衰减;
    r = 光.色[0] * I * (g.基[0] * Q + S[0]);
    gr = 光.色[1] * I * (g.基[1] * Q + S[1]);
    b = 光.色[2] * I * (g.基[2] * Q + S[2]);
}

#if defined(__SSE2__) || defined(_M_X64)
// Two prepared lights side by side in the two lanes of SSE2 registers. Packed IEEE operations give
// each lane exactly what the scalar operation gives, so 照亮两光 matches two calls of 照亮; the
// early returns of the scalar form become lane masks that zero the lane.
template <int N>
struct 光道 {
    // Each entry is a full bit mask, so and/andnot can keep or clear a lane without branches.
    alignas(8 * N) double 到达[N], 点光[N], 聚光[N];  // masks: all bits set or zero
    alignas(8 * N) double L[3][N], 位置[3][N], 衰减系数[N];
    alignas(8 * N) double 轴[3][N], 轴长[N], 外[N], 内[N], 锥宽[N];
    alignas(8 * N) double 色[3][N], 强度[N];
    // Only 照亮四光 reads this flag. 照亮两光 always works out the cone, and the masks leave non-spot
    // lanes unchanged.
    bool 有聚光 = false;  // a lane holds a spot light: without, the cone's two divisions are skipped
};
using 光对 = 光道<2>;

// The bit pattern is copied with memcpy so the double holds exactly all-ones or +0.0.
inline double 掩码(bool b) {
    const uint64_t u = b ? ~uint64_t{0} : 0;
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Lanes of 个 lights from 光; the lanes beyond them never reach.
template <int N>
void 装光道(光道<N>& o, const 备光* 光们, size_t 个) {
    // A default 备光 has 到达 false, so padding lanes clear their own 有效 mask. Its 轴长 and 锥宽 of 1 keep
    // the divisions in those lanes finite.
    const 备光 空;
    for (int j = 0; j < N; ++j) {
        // Lanes j ≥ 个 take the empty light; lanes below take 光们[j] in order.
        const 备光& 光 = static_cast<size_t>(j) < 个 ? 光们[j] : 空;
        o.到达[j] = 掩码(光.到达);
        o.点光[j] = 掩码(光.类型 == 1 || 光.类型 == 2);
        o.聚光[j] = 掩码(光.类型 == 2);
        for (int c = 0; c < 3; ++c) {
            o.L[c][j] = 光.L[c];
            o.位置[c][j] = 光.位置[c];
            o.轴[c][j] = 光.轴[c];
            o.色[c][j] = 光.色[c];
        }
        o.衰减系数[j] = 光.衰减系数;
        o.轴长[j] = 光.轴长;
        o.外[j] = 光.外;
        o.内[j] = 光.内;
        o.锥宽[j] = 光.锥宽;
        o.强度[j] = 光.强度;
        // The flag is set if any lane, not only the last one, holds a spot light.
        o.有聚光 = o.有聚光 || 光.类型 == 2;
    }
}

// Bitwise select: each lane takes 是 where the mask is all ones and 否 where it is zero.
inline __m128d 选(__m128d 掩, __m128d 是, __m128d 否) {
    return _mm_or_pd(_mm_and_pd(掩, 是), _mm_andnot_pd(掩, 否));
}

// The two lights of the pair on the point: out[c][lane].
inline void 照亮两光(const 光对& o, const 备料& 料, const 点几何& g, double 出[3][2]) {
    const __m128d 零 = _mm_setzero_pd(), 一 = _mm_set1_pd(1.0);
    const __m128d 点光 = _mm_load_pd(o.点光), 聚光 = _mm_load_pd(o.聚光);
    // Starts from the reach mask. Each early return of 照亮 becomes a step below that clears the
    // lane's bits.
    __m128d 有效 = _mm_load_pd(o.到达);
    // Point and spot lanes: towards the light, its distance and fall-off.
    __m128d Px = _mm_sub_pd(_mm_load_pd(o.位置[0]), _mm_set1_pd(g.P[0]));
    __m128d Py = _mm_sub_pd(_mm_load_pd(o.位置[1]), _mm_set1_pd(g.P[1]));
    __m128d Pz = _mm_sub_pd(_mm_load_pd(o.位置[2]), _mm_set1_pd(g.P[2]));
    const __m128d 平方 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(Px, Px), _mm_mul_pd(Py, Py)), _mm_mul_pd(Pz, Pz));
    // Clears point and spot lanes whose point is within 1e-9 of the light, as the scalar form
    // returns there.
    有效 = _mm_andnot_pd(_mm_and_pd(点光, _mm_cmplt_pd(平方, _mm_set1_pd(1e-9))), 有效);
    const __m128d 长 = _mm_sqrt_pd(平方);
    Px = _mm_div_pd(Px, 长);
    Py = _mm_div_pd(Py, 长);
    Pz = _mm_div_pd(Pz, 长);
    __m128d 衰减 = _mm_div_pd(一, _mm_add_pd(_mm_mul_pd(平方, _mm_load_pd(o.衰减系数)), 一));
    // Spot lanes: the cone.
    const __m128d 轴点 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_load_pd(o.轴[0]), Px), _mm_mul_pd(_mm_load_pd(o.轴[1]), Py)),
                                    _mm_mul_pd(_mm_load_pd(o.轴[2]), Pz));
    // XOR with −0.0 flips only the sign bit, which is exactly the scalar negation, and then the
    // result is divided by the axis length.
    const __m128d k = _mm_div_pd(_mm_xor_pd(轴点, _mm_set1_pd(-0.0)), _mm_load_pd(o.轴长));
    const __m128d 外 = _mm_load_pd(o.外);
    // Spot lanes below the outer cone are cleared.
    有效 = _mm_andnot_pd(_mm_and_pd(聚光, _mm_cmplt_pd(k, 外)), 有效);
    // Only spot lanes between the cones take the linear ramp factor; every other lane keeps its
    // fall-off unchanged.
    const __m128d 锥内 = _mm_and_pd(聚光, _mm_cmplt_pd(k, _mm_load_pd(o.内)));
    衰减 = 选(锥内, _mm_mul_pd(衰减, _mm_div_pd(_mm_sub_pd(k, 外), _mm_load_pd(o.锥宽))), 衰减);
    // Directional lanes get a fall-off of 1 and their stored direction, matching the scalar else
    // branch.
    衰减 = 选(点光, 衰减, 一);
    const __m128d Lx = 选(点光, Px, _mm_load_pd(o.L[0]));
    const __m128d Ly = 选(点光, Py, _mm_load_pd(o.L[1]));
    const __m128d Lz = 选(点光, Pz, _mm_load_pd(o.L[2]));

    const __m128d nx = _mm_set1_pd(g.n[0]), ny = _mm_set1_pd(g.n[1]), nz = _mm_set1_pd(g.n[2]);
    const __m128d vx = _mm_set1_pd(g.v[0]), vy = _mm_set1_pd(g.v[1]), vz = _mm_set1_pd(g.v[2]);
    const __m128d NdotL = _mm_add_pd(_mm_add_pd(_mm_mul_pd(nx, Lx), _mm_mul_pd(ny, Ly)), _mm_mul_pd(nz, Lz));
    // The ordered compare is false for NaN, like !(N·L > 0).
    有效 = _mm_and_pd(有效, _mm_cmpgt_pd(NdotL, 零));
    const __m128d Q = _mm_mul_pd(_mm_set1_pd(料.kd漫), NdotL);
    __m128d Hx = _mm_add_pd(Lx, vx), Hy = _mm_add_pd(Ly, vy), Hz = _mm_add_pd(Lz, vz);
    const __m128d H长 = _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(Hx, Hx), _mm_mul_pd(Hy, Hy)), _mm_mul_pd(Hz, Hz)));
    // Stands in for the scalar length test. The divisions below still run in every lane, but the
    // mask removes the specular term where the length failed.
    const __m128d 有半 = _mm_cmpgt_pd(H长, _mm_set1_pd(1e-9));
    Hx = _mm_div_pd(Hx, H长);
    Hy = _mm_div_pd(Hy, H长);
    Hz = _mm_div_pd(Hz, H长);
    const __m128d NdotH = _mm_add_pd(_mm_add_pd(_mm_mul_pd(nx, Hx), _mm_mul_pd(ny, Hy)), _mm_mul_pd(nz, Hz));
    const __m128d 分母 = _mm_add_pd(_mm_mul_pd(_mm_mul_pd(_mm_set1_pd(料.α2减1), NdotH), NdotH), 一);
    const __m128d D = _mm_div_pd(_mm_set1_pd(料.α2), _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(光栅圆周率), 分母), 分母));
    const __m128d G = _mm_div_pd(_mm_mul_pd(_mm_set1_pd(g.Gv), NdotL),
                                 _mm_add_pd(_mm_mul_pd(NdotL, _mm_set1_pd(料.一减k)), _mm_set1_pd(料.k)));
    const __m128d 高光式 = _mm_div_pd(_mm_mul_pd(_mm_mul_pd(G, D), _mm_set1_pd(料.高光强度)),
                                      _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(4.0), NdotL), _mm_set1_pd(g.V1)));
    // The specular term is zeroed in lanes where N·H ≤ 1e-9, as the scalar branch leaves it at 0.
    const __m128d 高光 = _mm_and_pd(_mm_cmpgt_pd(NdotH, _mm_set1_pd(1e-9)), 高光式);
    const __m128d vH = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, Hx), _mm_mul_pd(vy, Hy)), _mm_mul_pd(vz, Hz));
    // (1 − max(v·H, 0))⁵ formed as x·(x²)².
    const __m128d x = _mm_sub_pd(一, _mm_max_pd(vH, 零));
    const __m128d x2 = _mm_mul_pd(x, x);
    const __m128d f = _mm_mul_pd(x, _mm_mul_pd(x2, x2));
    const __m128d I = _mm_mul_pd(_mm_load_pd(o.强度), 衰减);
    for (int c = 0; c < 3; ++c) {
        const __m128d S = _mm_and_pd(有半, _mm_mul_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(g.一减F0[c]), f), _mm_set1_pd(g.F0[c])), 高光));
        const __m128d 和 = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(g.基[c]), Q), S);
        // The final AND turns any lane that is no longer valid into +0.0, even if its arithmetic
        // produced Inf or NaN.
        _mm_storeu_pd(出[c], _mm_and_pd(有效, _mm_mul_pd(_mm_mul_pd(_mm_load_pd(o.色[c]), I), 和)));
    }
}
// Marks the pair path as compiled, for 帧光照 and the lit band.
#define 光栅_光对 1
#endif

#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
// With AVX, the extra lights four at a time (the main light alone, scalar). Only the arithmetic
// instructions are wider: AVX brings no fused multiply-add, so every lane rounds as before.
using 光组 = 光道<4>;

__attribute__((target("avx"))) inline __m256d 选4(__m256d 掩, __m256d 是, __m256d 否) {
    return _mm256_or_pd(_mm256_and_pd(掩, 是), _mm256_andnot_pd(掩, 否));
}

// Four lights of a group on the point: out[c][lane].
__attribute__((target("avx"))) void 照亮四光(const 光组& o, const 备料& 料, const 点几何& g, double 出[3][4]) {
    const __m256d 零 = _mm256_setzero_pd(), 一 = _mm256_set1_pd(1.0);
    const __m256d 点光 = _mm256_load_pd(o.点光), 聚光 = _mm256_load_pd(o.聚光);
    __m256d 有效 = _mm256_load_pd(o.到达);
    // Point and spot lanes: towards the light, its distance and fall-off.
    __m256d Px = _mm256_sub_pd(_mm256_load_pd(o.位置[0]), _mm256_set1_pd(g.P[0]));
    __m256d Py = _mm256_sub_pd(_mm256_load_pd(o.位置[1]), _mm256_set1_pd(g.P[1]));
    __m256d Pz = _mm256_sub_pd(_mm256_load_pd(o.位置[2]), _mm256_set1_pd(g.P[2]));
    const __m256d 平方 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Px, Px), _mm256_mul_pd(Py, Py)), _mm256_mul_pd(Pz, Pz));
    // _CMP_LT_OS is false for NaN, like the SSE2 cmplt and the scalar comparison.
    有效 = _mm256_andnot_pd(_mm256_and_pd(点光, _mm256_cmp_pd(平方, _mm256_set1_pd(1e-9), _CMP_LT_OS)), 有效);
    const __m256d 长 = _mm256_sqrt_pd(平方);
    Px = _mm256_div_pd(Px, 长);
    Py = _mm256_div_pd(Py, 长);
    Pz = _mm256_div_pd(Pz, 长);
    __m256d 衰减 = _mm256_div_pd(一, _mm256_add_pd(_mm256_mul_pd(平方, _mm256_load_pd(o.衰减系数)), 一));
    // Spot lanes: the cone (with no spot lane the masks would keep every lane as it is).
    if (o.有聚光) {
        const __m256d 轴点 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(o.轴[0]), Px), _mm256_mul_pd(_mm256_load_pd(o.轴[1]), Py)),
                                        _mm256_mul_pd(_mm256_load_pd(o.轴[2]), Pz));
        const __m256d k = _mm256_div_pd(_mm256_xor_pd(轴点, _mm256_set1_pd(-0.0)), _mm256_load_pd(o.轴长));
        const __m256d 外 = _mm256_load_pd(o.外);
        有效 = _mm256_andnot_pd(_mm256_and_pd(聚光, _mm256_cmp_pd(k, 外, _CMP_LT_OS)), 有效);
        const __m256d 锥内 = _mm256_and_pd(聚光, _mm256_cmp_pd(k, _mm256_load_pd(o.内), _CMP_LT_OS));
        衰减 = 选4(锥内, _mm256_mul_pd(衰减, _mm256_div_pd(_mm256_sub_pd(k, 外), _mm256_load_pd(o.锥宽))), 衰减);
    }
    衰减 = 选4(点光, 衰减, 一);
    const __m256d Lx = 选4(点光, Px, _mm256_load_pd(o.L[0]));
    const __m256d Ly = 选4(点光, Py, _mm256_load_pd(o.L[1]));
    const __m256d Lz = 选4(点光, Pz, _mm256_load_pd(o.L[2]));

    const __m256d nx = _mm256_set1_pd(g.n[0]), ny = _mm256_set1_pd(g.n[1]), nz = _mm256_set1_pd(g.n[2]);
    const __m256d vx = _mm256_set1_pd(g.v[0]), vy = _mm256_set1_pd(g.v[1]), vz = _mm256_set1_pd(g.v[2]);
    const __m256d NdotL = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(nx, Lx), _mm256_mul_pd(ny, Ly)), _mm256_mul_pd(nz, Lz));
    有效 = _mm256_and_pd(有效, _mm256_cmp_pd(NdotL, 零, _CMP_GT_OS));
    const __m256d Q = _mm256_mul_pd(_mm256_set1_pd(料.kd漫), NdotL);
    __m256d Hx = _mm256_add_pd(Lx, vx), Hy = _mm256_add_pd(Ly, vy), Hz = _mm256_add_pd(Lz, vz);
    const __m256d H长 = _mm256_sqrt_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Hx, Hx), _mm256_mul_pd(Hy, Hy)), _mm256_mul_pd(Hz, Hz)));
    const __m256d 有半 = _mm256_cmp_pd(H长, _mm256_set1_pd(1e-9), _CMP_GT_OS);
    Hx = _mm256_div_pd(Hx, H长);
    Hy = _mm256_div_pd(Hy, H长);
    Hz = _mm256_div_pd(Hz, H长);
    const __m256d NdotH = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(nx, Hx), _mm256_mul_pd(ny, Hy)), _mm256_mul_pd(nz, Hz));
    const __m256d 分母 = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(料.α2减1), NdotH), NdotH), 一);
    const __m256d D = _mm256_div_pd(_mm256_set1_pd(料.α2), _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(光栅圆周率), 分母), 分母));
    const __m256d G = _mm256_div_pd(_mm256_mul_pd(_mm256_set1_pd(g.Gv), NdotL),
                                 _mm256_add_pd(_mm256_mul_pd(NdotL, _mm256_set1_pd(料.一减k)), _mm256_set1_pd(料.k)));
    const __m256d 高光式 = _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(G, D), _mm256_set1_pd(料.高光强度)),
                                      _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(4.0), NdotL), _mm256_set1_pd(g.V1)));
    const __m256d 高光 = _mm256_and_pd(_mm256_cmp_pd(NdotH, _mm256_set1_pd(1e-9), _CMP_GT_OS), 高光式);
    const __m256d vH = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(vx, Hx), _mm256_mul_pd(vy, Hy)), _mm256_mul_pd(vz, Hz));
    const __m256d x = _mm256_sub_pd(一, _mm256_max_pd(vH, 零));
    const __m256d x2 = _mm256_mul_pd(x, x);
    const __m256d f = _mm256_mul_pd(x, _mm256_mul_pd(x2, x2));
    const __m256d I = _mm256_mul_pd(_mm256_load_pd(o.强度), 衰减);
    for (int c = 0; c < 3; ++c) {
        const __m256d S = _mm256_and_pd(有半, _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(g.一减F0[c]), f), _mm256_set1_pd(g.F0[c])), 高光));
        const __m256d 和 = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(g.基[c]), Q), S);
        _mm256_storeu_pd(出[c], _mm256_and_pd(有效, _mm256_mul_pd(_mm256_mul_pd(_mm256_load_pd(o.色[c]), I), 和)));
    }
}

// The CPU query runs once. The function-local static caches the answer for every thread.
bool 有AVX() {
    static const bool 有 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return 有;
}
// Marks the four-lane path as compiled.
#define 光栅_光组 1
#endif

// |a|, |b| and a / |a|, b / |b| componentwise (the lengths as 长度 gives them).
inline void 单位化两向量(const double a[3], const double b[3], double& a长, double& b长, double 单a[3], double 单b[3]) {
#if defined(__SSE2__) || defined(_M_X64)
    // _mm_set_pd takes the high lane first, so the low lane holds a and the high lane holds b.
    const __m128d x = _mm_set_pd(b[0], a[0]), y = _mm_set_pd(b[1], a[1]), z = _mm_set_pd(b[2], a[2]);
    const __m128d 长 = _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z)));
    alignas(16) double 出[6];
    // 出 holds a/|a| in slots 0..2 and b/|b| in slots 3..5. The middle pair (a[2], b[0]) divides by
    // 长 as it is (low |a|, high |b|); the outer pairs divide by a broadcast of one length.
    _mm_store_pd(出, _mm_div_pd(_mm_set_pd(a[1], a[0]), _mm_unpacklo_pd(长, 长)));
    _mm_store_pd(出 + 2, _mm_div_pd(_mm_set_pd(b[0], a[2]), 长));
    _mm_store_pd(出 + 4, _mm_div_pd(_mm_set_pd(b[2], b[1]), _mm_unpackhi_pd(长, 长)));
    // The low lane is |a| and the high lane is |b|.
    a长 = _mm_cvtsd_f64(长);
    b长 = _mm_cvtsd_f64(_mm_unpackhi_pd(长, 长));
    单a[0] = 出[0]; 单a[1] = 出[1]; 单a[2] = 出[2];
    单b[0] = 出[3]; 单b[1] = 出[4]; 单b[2] = 出[5];
#else
    a长 = 长度(a[0], a[1], a[2]);
    b长 = 长度(b[0], b[1], b[2]);
    for (int c = 0; c < 3; ++c) {
        单a[c] = a[c] / a长;
        单b[c] = b[c] / b长;
    }
#endif
}

// The triangle's whole-raster box, or false when it is empty.
bool 整体包围盒(const double x[3], const double y[3], int32_t w, int32_t h, int32_t& x0, int32_t& x1, int32_t& y0,
                int32_t& y1) {
    // Floor of the smallest and ceiling of the largest coordinate, clamped to the raster.
    // Saturating conversion keeps huge coordinates from overflowing int32.
    x0 = std::max(0, 饱和i32(std::floor(std::min({x[0], x[1], x[2]}))));
    x1 = std::min(w - 1, 饱和i32(std::ceil(std::max({x[0], x[1], x[2]}))));
    y0 = std::max(0, 饱和i32(std::floor(std::min({y[0], y[1], y[2]}))));
    y1 = std::min(h - 1, 饱和i32(std::ceil(std::max({y[0], y[1], y[2]}))));
    return x0 <= x1 && y0 <= y1;
}

// Doubled signed area; NaN or infinite coordinates give NaN, which every caller treats as degenerate.
double 双倍面积(const double x[3], const double y[3]) {
    // The sign gives the winding. The edge functions are divided by this value, so the barycentric
    // weights are positive inside for either winding.
    return (y[2] - y[0]) * (x[1] - x[0]) - (x[2] - x[0]) * (y[1] - y[0]);
}
// Triangles thinner than 1e-6 doubled area, or with a non-finite area, are not drawn.
bool 面积可用(double A) { return std::abs(A) >= 1e-6 && std::isfinite(A); }

// Raster corners of a triangle: the contact shadow's corners or the lit triangle's vertices.
void 光栅角(const 挂起三角形& t, double s, double x[3], double y[3]) {
    for (int i = 0; i < 3; ++i) {
        // Contact shadows (类别 1) use their own corner coordinates. Every other triangle uses its
        // vertices' screen position. Both are scaled by 光栅缩放.
        x[i] = s * (t.类别 == 1 ? t.阴影横坐标[i] : t.顶点[i].屏幕X);
        y[i] = s * (t.类别 == 1 ? t.阴影纵坐标[i] : t.顶点[i].屏幕Y);
    }
}

// The doubled area and the box of a triangle within rows [起, 止); false when there is nothing to draw.
bool 带内范围(const double x[3], const double y[3], const 渲染管理器& m, int32_t 起, int32_t 止, double& A, int32_t& x0,
              int32_t& x1, int32_t& y0, int32_t& y1) {
    A = 双倍面积(x, y);
    if (!面积可用(A) || !整体包围盒(x, y, m.光栅宽, m.光栅高, x0, x1, y0, y1)) return false;
    // Clipped to the band's rows; 止 is exclusive.
    y0 = std::max(y0, 起);
    y1 = std::min(y1, 止 - 1);
    return y0 <= y1;
}
}  // namespace

bool 光栅内部::预剔除并分带(渲染管理器& m, int32_t 带数) {
    const size_t n = m.挂起列表.size();
    // Rows per band, rounded up. A height of 100 in 8 bands gives 13, so the last band holds rows
    // 91..99. A height of 10 in 8 bands gives 2, which leaves bands 5..7 empty.
    const int32_t 块 = (m.光栅高 + 带数 - 1) / 带数;
    // All per-band arrays are sized before any work. On bad_alloc the function returns false.
    try {
        m.光栅带边界.resize(static_cast<size_t>(带数) + 1);
        m.带三角形起.assign(static_cast<size_t>(带数) + 1, 0);
        m.光栅带序.resize(static_cast<size_t>(带数));
        // Three counters per band (covered, depth-passing, written), filled by 光栅化行带.
        m.光栅带计数.assign(3 * static_cast<size_t>(带数), 0);
        m.带三角形.clear();
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int32_t b = 0; b <= 带数; ++b) m.光栅带边界[b] = static_cast<int32_t>(std::min<int64_t>(m.光栅高, int64_t{b} * 块));
    // First pass: cull, and count each band's triangles (in 带三角形起[b + 1]) and box pixels.
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        // Two entries per triangle, sized 2n below.
        std::vector<int32_t> 首末;  // per triangle: first and last band, or −1 when culled
        std::vector<double> 代价;
    };
    // The per-thread storage is reused from call to call, so the vectors keep their capacity.
    暂存类& 暂存 = 本线程对象<暂存类>();
    auto& 首末 = 暂存.首末;
    auto& 代价 = 暂存.代价;
    try {
        首末.resize(2 * n);
        代价.assign(static_cast<size_t>(带数), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const double s = m.光栅缩放;
    for (size_t k = 0; k < n; ++k) {
        const 挂起三角形& t = m.挂起列表[k];
        // Marked culled first, and overwritten only when the triangle survives both tests.
        首末[2 * k] = -1;
        double x[3], y[3];
        光栅角(t, s, x, y);
        bool 有限 = true;
        for (int i = 0; i < 3; ++i) {
            // Lit triangles also need a finite 1 / 视深: a zero view depth gives Inf and the
            // triangle is culled. Contact shadows do not interpolate depth.
            if (t.类别 != 1) 有限 = 有限 && std::isfinite(1 / t.顶点[i].视深);
            有限 = 有限 && std::isfinite(x[i]) && std::isfinite(y[i]);
        }
        const double A = 双倍面积(x, y);
        if (!有限 || !面积可用(A)) {
            // The diagnostics count only lit triangles.
            if (t.类别 != 1) ++光栅诊断.面积剔除;
            continue;
        }
        int32_t x0, x1, y0, y1;
        if (!整体包围盒(x, y, m.光栅宽, m.光栅高, x0, x1, y0, y1)) {
            if (t.类别 != 1) ++光栅诊断.包围盒剔除;
            continue;
        }
        // Bands of the first and last row of the box: with 块 = 13, rows 30..40 fall in bands 2 and
        // 3.
        const int32_t b0 = y0 / 块, b1 = y1 / 块;
        首末[2 * k] = b0;
        首末[2 * k + 1] = b1;
        for (int32_t b = b0; b <= b1; ++b) {
            // Counted one slot ahead, so the prefix sum below makes 带三角形起[b] the start of band b's
            // list.
            ++m.带三角形起[b + 1];
            // Rows of the box that fall inside band b. The cost is box width × those rows; a
            // 10-wide box over rows 30..40 costs 10 × 9 = 90 in band 2 (rows 26..38) and 20 in
            // band 3.
            const int32_t 行 = std::min(y1, m.光栅带边界[b + 1] - 1) - std::max(y0, m.光栅带边界[b]) + 1;
            代价[b] += static_cast<double>(x1 - x0 + 1) * 行;
        }
    }
    // Running sum of the counts: counts 3, 1, 2 in slots 1..3 become starts 0, 3, 4 and a total of
    // 6.
    for (int32_t b = 0; b < 带数; ++b) m.带三角形起[b + 1] += m.带三角形起[b];
    try {
        m.带三角形.resize(m.带三角形起[带数]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Second pass: each band's list in submission order.
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 填暂存类 {
        std::vector<uint32_t> 填;
    };
    auto& 填 = 本线程对象<填暂存类>().填;
    try {
        // Write cursors start at each band's first slot.
        填.assign(m.带三角形起.begin(), m.带三角形起.end() - 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t k = 0; k < n; ++k) {
        if (首末[2 * k] < 0) continue;
        // Triangles are visited in increasing k, so every band's list keeps submission order.
        for (int32_t b = 首末[2 * k]; b <= 首末[2 * k + 1]; ++b) m.带三角形[填[b]++] = static_cast<uint32_t>(k);
    }
    for (int32_t b = 0; b < 带数; ++b) m.光栅带序[b] = static_cast<uint32_t>(b);
    // Bands are sorted by box-pixel cost, highest first. stable_sort keeps ties in band order.
    std::stable_sort(m.光栅带序.begin(), m.光栅带序.end(), [&](uint32_t a, uint32_t b) { return 代价[a] > 代价[b]; });
    return true;
}

// The frame's lights prepared once per band: the main light and the enabled extra lights in order.
struct 帧光照 {
    // The main light is built from 主光方向 as an enabled white directional light (type 0).
    光源数据 主光;
    // One main light plus up to six extra lights.
    备光 表[7];
    size_t 数 = 0;
#ifdef 光栅_光组
    bool 用光组 = false;
    光组 组[2];
    // (数 + 2) / 4 is the number of groups of four needed for the 数 − 1 extra lights: 数 = 1 gives 0
    // groups, 5 gives 1, and 6 gives 2.
    size_t 组数 = 0;  // groups of four of the extra lights (index 1 on)
#endif
#ifdef 光栅_光对
    // Four pairs cover all seven prepared lights, including the main light.
    光对 对[4];
    size_t 对数 = 0;
#endif
    帧光照(const double 主光方向[3], double 主光强度, const std::vector<光源数据>& 辅助) {
        for (int i = 0; i < 3; ++i) 主光.方向[i] = 主光方向[i];
        主光.颜色 = 0xFFFFFF;
        主光.强度 = 主光强度;
        主光.类型 = 0;
        主光.启用 = 1;
        表[0] = 备好光(主光);
        数 = 1;
        // Only the first six entries of 辅助 are looked at, and disabled ones are skipped, so 表
        // holds no gaps. The lit band caps 辅助数 at six in the same way.
        const size_t 辅助数 = std::min<size_t>(6, 辅助.size());
        for (size_t k = 0; k < 辅助数; ++k)
            if (辅助[k].启用) 表[数++] = 备好光(辅助[k]);
#ifdef 光栅_光组
        用光组 = 有AVX();
        组数 = (数 + 2) / 4;
        if (用光组)
            for (size_t j = 0; j < 组数; ++j) 装光道(组[j], &表[1 + 4 * j], std::min<size_t>(4, 数 - 1 - 4 * j));
#endif
#ifdef 光栅_光对
        // Pairs start at index 0, so pair 0's first lane is the main light; the lit band scales
        // that lane by the shadow factor.
        对数 = (数 + 1) / 2;
        for (size_t j = 0; j < 对数; ++j) 装光道(对[j], &表[2 * j], std::min<size_t>(2, 数 - 2 * j));
#endif
    }
};

void 光栅内部::清空行带(渲染管理器& m, int32_t 起, int32_t 止) {
    const size_t w = static_cast<size_t>(m.光栅宽);
    // Clears colour and depth for rows [起, 止). A depth of 0 loses to every positive interpolated
    // 1/z in the depth test.
    std::fill(m.光栅像素 + 起 * w, m.光栅像素 + 止 * w, 0u);
    std::fill(m.深度缓冲.begin() + 起 * w, m.深度缓冲.begin() + 止 * w, 0.0f);
}

namespace {
// The three edge functions at the centre of a row's first pixel, and their step per column. Both
// passes over a triangle's pixels take them from here, so they test coverage alike to the bit.
struct 行边函数 { double e0, e1, e2, d0, d1, d2; };
// e0, e1 and e2 are the edge functions opposite vertices 0, 1 and 2 at the pixel centre (x0 + 0.5,
// py + 0.5). d0..d2 are their change per column and depend only on the triangle. Multiplied by
// 1/A, they give the barycentric weights.
inline 行边函数 行首边函数(const double* x, const double* y, int32_t py, int32_t x0) {
    const double cy = py + 0.5, cx0 = x0 + 0.5;
    return {(cy - y[1]) * (x[2] - x[1]) - (cx0 - x[1]) * (y[2] - y[1]),
            (cy - y[2]) * (x[0] - x[2]) - (cx0 - x[2]) * (y[0] - y[2]),
            (cy - y[0]) * (x[1] - x[0]) - (cx0 - x[0]) * (y[1] - y[0]),
            -(y[2] - y[1]), -(y[0] - y[2]), -(y[1] - y[0])};
}
}  // namespace

namespace {
// The first pass of a band of opaque lit triangles: coverage and depth only, exactly as the lit
// band tests them, and which triangle (its place 号 in the band's list) drew each pixel last.
// Several rows go side by side in vector lanes, column by column: each row's edge functions step
// by the same sums as when it is walked alone, so coverage, depth and the counts are the same to
// the bit, and the pixels of one triangle are distinct, so their order does not matter.
struct 深度行 {
    float* 深;      // the depth buffer
    uint32_t* 主;   // the band's owners
    size_t w;
    int32_t 起;
    uint32_t 号;
    // Covered pixels and depth-passing pixels, added to the band's totals by the caller.
    int64_t 盖 = 0, 过 = 0;
    // Writes the depth and records the owning triangle. 主 is indexed from the band's first row 起.
    void 写(int32_t py, int32_t px, float zf) {
        深[static_cast<size_t>(py) * w + px] = zf;
        主[static_cast<size_t>(py - 起) * w + px] = 号;
    }
};

#if defined(__SSE2__) || defined(_M_X64)
// One column of side-by-side rows (lane i is row r0 + i): counts the covered and the passing
// pixels and writes the passing depths.
inline void 记列(深度行& o, unsigned 覆, unsigned 过, __m128 zf, int32_t r0, int32_t px) {
    // popcount counts the lanes set in each mask.
    o.盖 += std::popcount(覆);
    o.过 += std::popcount(过);
    if (!过) return;
    alignas(16) float 新[4];
    _mm_store_ps(新, zf);
    // Clears the lowest set bit each turn: 过 = 0b0101 writes rows r0 and r0 + 2.
    for (; 过; 过 &= 过 - 1) {
        const int i = std::countr_zero(过);
        o.写(r0 + i, px, 新[i]);
    }
}
#endif

#ifdef 光栅_光组
__attribute__((target("avx"))) void 深度四行(深度行& o, const double* x, const double* y, const double* 倒深, int32_t x0, int32_t x1,
                                             int32_t y0, int32_t y1, double 卷) {
    const __m256d 零 = _mm256_setzero_pd(), 卷4 = _mm256_set1_pd(卷);
    const __m256d 倒0 = _mm256_set1_pd(倒深[0]), 倒1 = _mm256_set1_pd(倒深[1]), 倒2 = _mm256_set1_pd(倒深[2]);
    for (int32_t r0 = y0; r0 <= y1; r0 += 4) {
        // The last block of rows may hold fewer than four.
        const int 行数 = static_cast<int>(std::min<int32_t>(4, y1 - r0 + 1));
        const unsigned 有行 = (1u << 行数) - 1;
        alignas(32) double e[3][4];
        const float* 深行[4];
        行边函数 f{};
        for (int i = 0; i < 4; ++i) {
            // Lanes past the last row repeat that row, so the depth loads stay inside the buffer.
            // 有行 removes those lanes from the counts and the writes.
            const int32_t py = r0 + std::min(i, 行数 - 1);
            // Only the last row's f survives the loop. Its steps d0..d2 are the same for every row
            // of the triangle.
            f = 行首边函数(x, y, py, x0);
            e[0][i] = f.e0; e[1][i] = f.e1; e[2][i] = f.e2;
            深行[i] = o.深 + static_cast<size_t>(py) * o.w;
        }
        __m256d E0 = _mm256_load_pd(e[0]), E1 = _mm256_load_pd(e[1]), E2 = _mm256_load_pd(e[2]);
        const __m256d d0 = _mm256_set1_pd(f.d0), d1 = _mm256_set1_pd(f.d1), d2 = _mm256_set1_pd(f.d2);
        for (int32_t px = x0; px <= x1; ++px) {
            // Weights are taken before the step, in the same order as the scalar loop, which steps
            // in its for-increment after the pixel.
            const __m256d L0 = _mm256_mul_pd(E0, 卷4), L1 = _mm256_mul_pd(E1, 卷4), L2 = _mm256_mul_pd(E2, 卷4);
            E0 = _mm256_add_pd(E0, d0);
            E1 = _mm256_add_pd(E1, d1);
            E2 = _mm256_add_pd(E2, d2);
            // Uncovered: a weight below zero (NaN is not).
            const __m256d 外 = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(L0, 零, _CMP_LT_OQ), _mm256_cmp_pd(L1, 零, _CMP_LT_OQ)),
                                          _mm256_cmp_pd(L2, 零, _CMP_LT_OQ));
            // movemask gives one bit per lane (lane i is row r0 + i). Inverted and masked, it
            // marks the covered real rows.
            const unsigned 覆 = ~static_cast<unsigned>(_mm256_movemask_pd(外)) & 有行;
            if (!覆) continue;
            const __m256d z = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(L0, 倒0), _mm256_mul_pd(L1, 倒1)), _mm256_mul_pd(L2, 倒2));
            // Each lane is rounded to float as static_cast<float> would round it.
            const __m128 zf = _mm256_cvtpd_ps(z);
            // _mm_set_ps takes the highest lane first, so lane 0 holds row 0's stored depth.
            const __m128 旧 = _mm_set_ps(深行[3][px], 深行[2][px], 深行[1][px], 深行[0][px]);
            // A pixel passes when the double z is positive and its float is nearer (greater) than
            // the stored depth, the same two tests as the scalar path.
            unsigned 过 = 覆 & static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(z, 零, _CMP_GT_OQ))) &
                          static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(zf, 旧)));
            记列(o, 覆, 过, zf, r0, px);
        }
    }
}
#endif

#if defined(__SSE2__) || defined(_M_X64)
void 深度两行(深度行& o, const double* x, const double* y, const double* 倒深, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
              double 卷) {
    const __m128d 零 = _mm_setzero_pd(), 卷2 = _mm_set1_pd(卷);
    const __m128d 倒0 = _mm_set1_pd(倒深[0]), 倒1 = _mm_set1_pd(倒深[1]), 倒2 = _mm_set1_pd(倒深[2]);
    for (int32_t r0 = y0; r0 <= y1; r0 += 2) {
        // With an odd number of rows, the last pair repeats row y1 in its second lane, and 有行 = 1
        // ignores that lane.
        const int32_t r1 = std::min(r0 + 1, y1);
        const unsigned 有行 = r1 > r0 ? 3u : 1u;
        const 行边函数 a = 行首边函数(x, y, r0, x0), b = 行首边函数(x, y, r1, x0);
        const float* 深0 = o.深 + static_cast<size_t>(r0) * o.w;
        const float* 深1 = o.深 + static_cast<size_t>(r1) * o.w;
        __m128d E0 = _mm_set_pd(b.e0, a.e0), E1 = _mm_set_pd(b.e1, a.e1), E2 = _mm_set_pd(b.e2, a.e2);
        const __m128d d0 = _mm_set1_pd(a.d0), d1 = _mm_set1_pd(a.d1), d2 = _mm_set1_pd(a.d2);
        for (int32_t px = x0; px <= x1; ++px) {
            const __m128d L0 = _mm_mul_pd(E0, 卷2), L1 = _mm_mul_pd(E1, 卷2), L2 = _mm_mul_pd(E2, 卷2);
            E0 = _mm_add_pd(E0, d0);
            E1 = _mm_add_pd(E1, d1);
            E2 = _mm_add_pd(E2, d2);
            // Uncovered: a weight below zero (NaN is not).
            const __m128d 外 = _mm_or_pd(_mm_or_pd(_mm_cmplt_pd(L0, 零), _mm_cmplt_pd(L1, 零)), _mm_cmplt_pd(L2, 零));
            const unsigned 覆 = ~static_cast<unsigned>(_mm_movemask_pd(外)) & 有行;
            if (!覆) continue;
            const __m128d z = _mm_add_pd(_mm_add_pd(_mm_mul_pd(L0, 倒0), _mm_mul_pd(L1, 倒1)), _mm_mul_pd(L2, 倒2));
            const __m128 zf = _mm_cvtpd_ps(z);
            // Only the two low float lanes are real; 覆 holds no bits for the upper two.
            const __m128 旧 = _mm_set_ps(0, 0, 深1[px], 深0[px]);
            unsigned 过 = 覆 & static_cast<unsigned>(_mm_movemask_pd(_mm_cmpgt_pd(z, 零))) &
                          static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(zf, 旧)));
            记列(o, 覆, 过, zf, r0, px);
        }
    }
}
#endif

void 深度与归属(const 挂起三角形& t, 渲染管理器& m, int32_t 起, int32_t 止, uint32_t* 主, uint32_t 号,
                int64_t& 覆盖, int64_t& 过深, int64_t& 写入) {
    double x[3], y[3], 倒深[3], A;
    光栅角(t, m.光栅缩放, x, y);
    // The reciprocal view depth is interpolated linearly in screen space, and the depth buffer
    // stores it: larger means nearer.
    for (int i = 0; i < 3; ++i) 倒深[i] = 1 / t.顶点[i].视深;
    int32_t x0, x1, y0, y1;
    if (!带内范围(x, y, m, 起, 止, A, x0, x1, y0, y1)) return;
    // The weights multiply by 1/A, the same factor the lit band uses, so both passes reach
    // identical weights.
    const double 卷 = 1 / A;
    深度行 o{m.深度缓冲.data(), 主, static_cast<size_t>(m.光栅宽), 起, 号};
#ifdef 光栅_光组
    // AVX is chosen at run time when the CPU has it; otherwise SSE2 handles two rows at a time.
    if (有AVX()) 深度四行(o, x, y, 倒深, x0, x1, y0, y1, 卷);
    else
#endif
#if defined(__SSE2__) || defined(_M_X64)
    深度两行(o, x, y, 倒深, x0, x1, y0, y1, 卷);
#else
    for (int32_t py = y0; py <= y1; ++py) {
        // Edge functions at the row's first pixel centre, stepped by one column at a time.
        auto [e0, e1, e2, d0, d1, d2] = 行首边函数(x, y, py, x0);
        const float* 深行 = o.深 + static_cast<size_t>(py) * o.w;
        for (int32_t px = x0; px <= x1; ++px, e0 += d0, e1 += d1, e2 += d2) {
            const double l0 = e0 * 卷, l1 = e1 * 卷, l2 = e2 * 卷;
            if (l0 < 0 || l1 < 0 || l2 < 0) continue;
            ++o.盖;
            const double z = l0 * 倒深[0] + l1 * 倒深[1] + l2 * 倒深[2];
            const float zf = static_cast<float>(z);
            if (!(z > 0) || !(zf > 深行[px])) continue;
            ++o.过;
            o.写(py, px, zf);
        }
    }
#endif
    覆盖 += o.盖;
    过深 += o.过;
    // In this pass every depth-passing pixel is written, so 写入 grows by the same count as 过深.
    写入 += o.过;
}
}  // namespace

void 光栅内部::光栅化行带(渲染管理器& m, int32_t 带) {
    const int32_t 起 = m.光栅带边界[带], 止 = m.光栅带边界[带 + 1];
    // The lights are prepared on the stack once per band, on the worker's own thread.
    const 帧光照 光照(m.主光方向, m.主光强度, m.辅助光源);
    int64_t 覆盖 = 0, 过深 = 0, 写入 = 0;  // the bands' totals share cache lines: written once
    const uint32_t 首 = m.带三角形起[带], 尾 = m.带三角形起[带 + 1];
    // A pixel of an opaque triangle does not depend on what was under it, so when every triangle
    // of the band is opaque, the depth test runs first and each pixel is lit once, by the triangle
    // that drew it last: hidden pixels (the ground under the objects) cost no lighting.
    bool 全不透明 = true;
    // Any contact shadow (类别 1) or translucent triangle in the band blends with what lies beneath,
    // so one such triangle rules out the two-pass path.
    for (uint32_t j = 首; j < 尾 && 全不透明; ++j) {
        const 挂起三角形& t = m.挂起列表[m.带三角形[j]];
        全不透明 = t.类别 != 1 && t.透明度 >= 0.99;
    }
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<uint32_t> 主;
        std::vector<uint8_t> 有像素;
    };
    暂存类& 暂存 = 本线程对象<暂存类>();
    auto& 主 = 暂存.主;
    auto& 有像素 = 暂存.有像素;
    if (全不透明 && 尾 > 首) {
        try {
            // One owner per band pixel; UINT32_MAX means no triangle drew there.
            主.assign(static_cast<size_t>(止 - 起) * static_cast<size_t>(m.光栅宽), UINT32_MAX);
            有像素.assign(尾 - 首, 0);
        } catch (const std::bad_alloc&) {
            // If allocation fails, the band falls back to the single pass, which gives the same
            // picture.
            全不透明 = false;
        }
    }
    if (全不透明 && 尾 > 首) {
        // j − 首 is the triangle's place in the band's list and becomes its owner number. Later
        // triangles overwrite earlier owners where they pass the depth test.
        for (uint32_t j = 首; j < 尾; ++j) 深度与归属(m.挂起列表[m.带三角形[j]], m, 起, 止, 主.data(), j - 首, 覆盖, 过深, 写入);
        // Triangles left owning no pixel are skipped in the lighting pass.
        for (uint32_t 号 : 主)
            if (号 != UINT32_MAX) 有像素[号] = 1;
        int64_t 空[3] = {0, 0, 0};  // counted by the first pass
        // The lighting pass must not count again, so its counts go to a scratch array and are
        // thrown away.
        for (uint32_t j = 首; j < 尾; ++j)
            if (有像素[j - 首])
                光栅化Phong单三角形行带(m, m.挂起列表[m.带三角形[j]], 光照, 起, 止, 空[0], 空[1], 空[2], 主.data(), j - 首);
    } else {
        // Submission order matters here: shadows darken, and translucent triangles blend over,
        // whatever was drawn before them.
        for (uint32_t j = 首; j < 尾; ++j) {
            const 挂起三角形& t = m.挂起列表[m.带三角形[j]];
            if (t.类别 == 1) 光栅化阴影单三角形行带(m, t, 起, 止);
            else 光栅化Phong单三角形行带(m, t, 光照, 起, 止, 覆盖, 过深, 写入, nullptr, 0);
        }
    }
    // Each band writes only its own three counters, so bands running in parallel never share an
    // entry.
    int64_t* 计 = &m.光栅带计数[3 * static_cast<size_t>(带)];
    计[0] = 覆盖;
    计[1] = 过深;
    计[2] = 写入;
}

void 光栅内部::光栅化阴影单三角形行带(渲染管理器& m, const 挂起三角形& t, int32_t 起, int32_t 止) {
    double x[3], y[3], A;
    光栅角(t, m.光栅缩放, x, y);
    int32_t x0, x1, y0, y1;
    if (!带内范围(x, y, m, 起, 止, A, x0, x1, y0, y1)) return;
    // 透明度 is the shadow's opacity.
    const double α = t.透明度;
    for (int32_t py = y0; py <= y1; ++py) {
        uint32_t* 行 = m.光栅像素 + static_cast<size_t>(py) * m.光栅宽;
        const double cy = py + 0.5;
        for (int32_t px = x0; px <= x1; ++px) {
            const double cx = px + 0.5;
            const double e0 = (cy - y[1]) * (x[2] - x[1]) - (cx - x[1]) * (y[2] - y[1]);
            const double e1 = (cy - y[2]) * (x[0] - x[2]) - (cx - x[2]) * (y[0] - y[2]);
            const double e2 = (cy - y[0]) * (x[1] - x[0]) - (cx - x[0]) * (y[1] - y[0]);
            // Dividing by A makes inside positive for either winding.
            if (e0 / A < 0 || e1 / A < 0 || e2 / A < 0) continue;
            const uint32_t 旧 = 行[px];
            // Colour is darkened by 1 − α, and alpha moves toward opaque as a(1 − α) + α. With α =
            // 0.4, red 200 becomes 120 and alpha 0 becomes 102.
            const uint32_t r = 四舍五入字节(((旧 >> 16) & 0xFF) * (1 - α));
            const uint32_t g = 四舍五入字节(((旧 >> 8) & 0xFF) * (1 - α));
            const uint32_t b = 四舍五入字节((旧 & 0xFF) * (1 - α));
            const uint32_t a = 四舍五入字节((((旧 >> 24) & 0xFF) / 255.0 * (1 - α) + α) * 255);
            行[px] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

// By default the widest pixel group 像素组容量 allows.
int 光栅内部::成组宽上限 = 像素组容量;

void 光栅内部::光栅化Phong单三角形行带(渲染管理器& m, const 挂起三角形& t, const 帧光照& 光照, int32_t 起, int32_t 止, int64_t& 覆盖总,
                                         int64_t& 过深总, int64_t& 写入总, const uint32_t* 主, uint32_t 号) {
    // Counted in locals that can stay in registers; the callers' totals are added once.
    int64_t 覆盖 = 0, 过深 = 0, 写入 = 0;
    double x[3], y[3], 倒深[3], A;
    光栅角(t, m.光栅缩放, x, y);
    for (int i = 0; i < 3; ++i) 倒深[i] = 1 / t.顶点[i].视深;
    int32_t x0, x1, y0, y1;
    if (!带内范围(x, y, m, 起, 止, A, x0, x1, y0, y1)) return;

    const 材质& 料 = t.材质;
    double 基[3];
    提取颜色分量(料.颜色, 基[0], 基[1], 基[2]);
    // Emission is the base colour times the material's 自发光, added before any light.
    const double 发光[3] = {基[0] * 料.自发光, 基[1] * 料.自发光, 基[2] * 料.自发光};
    const 纹理图像* 贴图 = 取贴图(m.贴图表, 料.贴图索引);
    const 纹理图像* 法线图 = 取贴图(m.贴图表, 料.法线贴图索引);
    // The environment map is used only when its intensity is above 0.001, it is ready and it has
    // more than four layers; reflections read layers up to 4.
    const bool 用环境 = m.环境光照强度 > 0.001 && m.环境贴图就绪 && m.环境贴图层.size() > 4;
    const 光源数据& 主光 = 光照.主光;
    double 雾[3];
    提取颜色分量(m.雾颜色, 雾[0], 雾[1], 雾[2]);
    const double α = t.透明度;
    const bool 不透明 = α >= 0.99;
    // Extra lights are capped at six, as in 帧光照.
    const size_t 辅助数 = std::min<size_t>(6, m.辅助光源.size());
    const double 主光长 = 长度(m.主光方向[0], m.主光方向[1], m.主光方向[2]);
    const double 金属 = 夹(料.金属度, 0, 1);
    const double 粗糙 = 夹(料.粗糙度, 0.05, 1);
    // Reflection weight (1 − R)²: roughness 0.05 gives 0.9025, and 0.5 gives 0.25.
    const double kd反 = (1 - 粗糙) * (1 - 粗糙);
    // Metallic or smooth surfaces take the reflection term below.
    const bool 反射面 = 金属 > 0.01 || 粗糙 < 0.5;
    // A negative roughness gives a full rim. Otherwise the rim is 1 − 0.75·min(1, R): R = 0.4
    // gives 0.7.
    const double 边缘粗糙 = 料.粗糙度 < 0 ? 1 : 1 - 0.75 * std::min(1.0, 料.粗糙度);
    // Rougher surfaces read blurrier environment layers: R = 0.05 gives 1, 0.5 gives 2, and 1
    // gives 4.
    const int 反射层 = std::min(4, static_cast<int>(std::floor(3 * 粗糙)) + 1);
    // The glint's sharpness is 64/R², capped: R = 0.2 gives 1600, while R = 0.05 would give 25600
    // and is capped to 2048.
    const double 闪光幂 = std::min(2048.0, 64 / (粗糙 * 粗糙));
    // The shadow map is used only when enabled and holding exactly 分 × 分 depths.
    const bool 有阴影 = m.阴影贴图启用 &&
                        m.阴影深度.size() == static_cast<size_t>(m.阴影分辨率) * static_cast<size_t>(m.阴影分辨率);
    const double 卷 = 1 / A;
    // Five-element materials keep the full lighting model; the others take the prepared lights.
    const bool 五行料 = 料.五行属性 >= 1 && 料.五行属性 <= 5 && 料.五行强度 > 0;
    const 备料 备(料);
    double 料F0[3], 料一减F0[3];
    for (int c = 0; c < 3; ++c) {
        // F0 lies between 0.04 and the base colour, weighted by metalness: base 0.8 with metalness
        // 0.5 gives 0.42.
        料F0[c] = (基[c] - 0.04) * 备.金属 + 0.04;
        料一减F0[c] = 1 - 料F0[c];
    }
#if defined(光栅_光组) || !defined(光栅_光对)
    const 备光* 备光表 = 光照.表;  // the lights one by one: the main light, or all without pairs
#endif
    const size_t 备光数 = 光照.数;
#ifdef 光栅_光组
    const bool 用光组 = 光照.用光组;
    const 光组* 光组表 = 光照.组;
    const size_t 组数 = 光照.组数;
#endif
#ifdef 光栅_光对
    const 光对* 光对表 = 光照.对;
    const size_t 对数 = 光照.对数;
#endif
    // Per-vertex attributes divided by the view depth, for perspective-correct interpolation.
    double 位置[3][3], 法线[3][3];
    // These quotients interpolate linearly on screen. Multiplying by w = 1/z per pixel then
    // recovers the perspective-correct world position and normal.
    for (int i = 0; i < 3; ++i) {
        const 光栅顶点& v = t.顶点[i];
        位置[i][0] = v.世界X * 倒深[i]; 位置[i][1] = v.世界Y * 倒深[i]; 位置[i][2] = v.世界Z * 倒深[i];
        法线[i][0] = v.法线X * 倒深[i]; 法线[i][1] = v.法线Y * 倒深[i]; 法线[i][2] = v.法线Z * 倒深[i];
    }

    // Opaque pixels whose lighting needs no texture, reflection, shadow map or environment map
    // are lit several at a time.
    const 成组着色器* 组器 = 主 && !五行料 && !贴图 && !法线图 && !有阴影 && !用环境 && !反射面 ? 取成组着色器(成组宽上限) : nullptr;
    if (组器) {
        成组三角形 g;
        const double 边色[3] = {1, 0.9, 0.75};
        for (int i = 0; i < 3; ++i) {
            g.倒深[i] = 倒深[i];
            for (int c = 0; c < 3; ++c) {
                g.位置[i][c] = 位置[i][c];
                g.法线[i][c] = 法线[i][c];
            }
            g.相机[i] = m.相机位置[i];
            g.发光[i] = 发光[i];
            g.基[i] = 基[i];
            g.F0[i] = 料F0[i];
            g.一减F0[i] = 料一减F0[i];
            // The rim colour mix, as the per-pixel rim term uses it.
            g.边项[i] = 基[i] * 金属 + (1 - 金属) * 边色[i];
            g.环反[i] = 基[i] * 料.环境光反射;
            g.雾[i] = 雾[i];
        }
        g.主光强度 = m.主光强度;
        g.边缘粗糙 = 边缘粗糙;
        g.有雾 = m.雾启用 && m.雾密度 > 1e-9;
        g.雾起始 = m.雾起始;
        g.雾密度 = m.雾密度;
        g.料 = &备;
        g.光 = 光照.表;
        g.光数 = 光照.数;
        g.色调表 = m.色调表.data();
        像素组 组;
        const int 宽 = 组器->宽;
        for (int32_t py = y0; py <= y1; ++py) {
            auto [e0, e1, e2, d0, d1, d2] = 行首边函数(x, y, py, x0);
            uint32_t* 行 = m.光栅像素 + static_cast<size_t>(py) * m.光栅宽;
            const uint32_t* 主行 = 主 + static_cast<size_t>(py - 起) * m.光栅宽;
            for (int32_t px = x0; px <= x1; ++px, e0 += d0, e1 += d1, e2 += d2) {
                if (主行[px] != 号) continue;  // depth tested already: lit only where it drew last
                const double l0 = e0 * 卷, l1 = e1 * 卷, l2 = e2 * 卷;
                if (l0 < 0 || l1 < 0 || l2 < 0) continue;
                // Pixels are collected with their weights and shaded once the group reaches the
                // shader's width; the remainder is shaded after the last row.
                组.目[组.数] = 行 + px;
                组.l0[组.数] = l0;
                组.l1[组.数] = l1;
                组.l2[组.数] = l2;
                if (++组.数 == 宽) 组器->着色(g, 组);
            }
        }
        if (组.数) 组器->着色(g, 组);
        return;
    }

    // A copy whose colour is replaced by the texel on textured pixels, so the full lighting model
    // sees the texel's colour.
    材质 纹理料 = 料;  // the material with the texel's colour (set per pixel), handed to the lights

    for (int32_t py = y0; py <= y1; ++py) {
        // Edge functions at the row's first pixel centre, stepped by one column at a time.
        auto [e0, e1, e2, d0, d1, d2] = 行首边函数(x, y, py, x0);
        uint32_t* 行 = m.光栅像素 + static_cast<size_t>(py) * m.光栅宽;
        float* 深行 = m.深度缓冲.data() + static_cast<size_t>(py) * m.光栅宽;
        const uint32_t* 主行 = 主 ? 主 + static_cast<size_t>(py - 起) * m.光栅宽 : nullptr;
        for (int32_t px = x0; px <= x1; ++px, e0 += d0, e1 += d1, e2 += d2) {
            const double l0 = e0 * 卷, l1 = e1 * 卷, l2 = e2 * 卷;
            if (l0 < 0 || l1 < 0 || l2 < 0) continue;
            const double z = l0 * 倒深[0] + l1 * 倒深[1] + l2 * 倒深[2];
            // With owners, depth was already tested and written by 深度与归属, so nothing is counted or
            // written here.
            if (主行) {
                if (主行[px] != 号) continue;  // depth tested already: lit only where it drew last
            } else {
                ++覆盖;
                const float zf = static_cast<float>(z);
                if (!(z > 0) || !(zf > 深行[px])) continue;
                ++过深;
                // Translucent pixels are depth-tested but leave the depth as it is, so surfaces
                // behind them that are drawn later still show.
                if (不透明) 深行[px] = zf;
            }
            // w is the interpolated view depth, the reciprocal of the interpolated 1/z.
            const double w = 1 / z;
            double P[3], N[3];
            for (int c = 0; c < 3; ++c) {
                P[c] = w * (l0 * 位置[0][c] + l1 * 位置[1][c] + l2 * 位置[2][c]);
                N[c] = w * (l0 * 法线[0][c] + l1 * 法线[1][c] + l2 * 法线[2][c]);
            }
            double 色[3] = {基[0], 基[1], 基[2]};
            const 材质* 光照料 = &料;
            if (贴图 || 法线图) {
                const double ax = std::abs(N[0]), ay = std::abs(N[1]), az = std::abs(N[2]);
                // The normal's largest component picks the world plane the texture is projected
                // from.
                int 轴;  // 1 Y dominant, 0 X dominant, 2 Z dominant
                double u, v;
                if (ay >= ax && ay >= az) { 轴 = 1; u = 料.平铺U * P[0]; v = 料.平铺V * P[2]; }
                else if (ax >= az) { 轴 = 0; u = 料.平铺U * P[2]; v = 料.平铺V * P[1]; }
                else { 轴 = 2; u = 料.平铺U * P[0]; v = 料.平铺V * P[1]; }
                // The fractional part tiles the texture; negative coordinates wrap too, so u =
                // −0.3 gives 0.7.
                const double fu = u - std::floor(u), fv = v - std::floor(v);
                if (贴图) {
                    取纹素(*贴图, fu, fv, 色[0], 色[1], 色[2]);
                    // The texel's colour is packed into the copy's 颜色, and the prepared lights
                    // then take it as the base colour.
                    纹理料.颜色 = 四舍五入字节(色[0] * 255) | 四舍五入字节(色[1] * 255) << 8 | 四舍五入字节(色[2] * 255) << 16;
                    光照料 = &纹理料;
                }
                if (法线图) {
                    double r, g, b;
                    取纹素(*法线图, fu, fv, r, g, b);
                    // Normal-map channels go from 0..1 to −1..1.
                    r = 2 * r - 1; g = 2 * g - 1; b = 2 * b - 1;
                    // Tangent axes of the dominant plane.
                    const double T1[3] = {轴 == 0 ? 0.0 : 1.0, 0, 轴 == 0 ? 1.0 : 0.0};
                    const double T2[3] = {0, 轴 == 1 ? 0.0 : 1.0, 轴 == 1 ? 1.0 : 0.0};
                    double n2[3];
                    // The perturbed normal is N·b + r·T1 + g·T2, normalised unless it is
                    // degenerate.
                    for (int c = 0; c < 3; ++c) n2[c] = N[c] * b + r * T1[c] + g * T2[c];
                    const double l = 长度(n2[0], n2[1], n2[2]);
                    if (l > 1e-9) for (int c = 0; c < 3; ++c) n2[c] /= l;
                    for (int c = 0; c < 3; ++c) N[c] = n2[c];
                }
            }
            // The normal's and the view direction's lengths and unit vectors (used only where the
            // length passes its test), two lanes at a time where SSE2 is there.
            const double V[3] = {P[0] - m.相机位置[0], P[1] - m.相机位置[1], P[2] - m.相机位置[2]};
            double N长, V长, 单N[3], 单V[3];
            单位化两向量(N, V, N长, V长, 单N, 单V);

            // Shadow factor from the 3 × 3 texels around the point.
            double S = 1;
            if (有阴影) {
                const int32_t 分 = m.阴影分辨率;
                // World size of one shadow texel: the map spans 2·正交半宽 over 分 texels.
                const double T = 2 * m.正交半宽 / 分;
                double Q[3];
                // The sample point moves 1.5 texels out along the unit normal, when the normal has
                // a length.
                for (int c = 0; c < 3; ++c) Q[c] = P[c] - m.包围盒中心[c] + (N长 > 1e-9 ? 单N[c] * 1.5 * T : 0);
                // Depth along the light's forward axis, shifted by half the range so the box
                // centre sits mid-range. Only depths strictly inside the range are tested.
                const double d = 点积(Q, m.前向量) + m.正交深度范围 / 2;
                if (d > 0 && d < m.正交深度范围) {
                    const double sx = 点积(Q, m.右向量) / m.正交半宽, sy = 点积(Q, m.上向量) / m.正交半宽;
                    if (sx > -1 && sx < 1 && sy > -1 && sy < 1) {
                        // Top-left texel of a 3 × 3 window around the point, clamped so the window
                        // stays in the map: with 分 = 1024, sx = 0 gives 511, so the window spans
                        // texels 511..513.
                        const int32_t i = std::clamp(饱和i32(std::floor((sx / 2 + 0.5) * 分 - 1)), 0, 分 - 3);
                        const int32_t j = std::clamp(饱和i32(std::floor((sy / 2 + 0.5) * 分 - 1)), 0, 分 - 3);
                        const double c = 点积(m.前向量, N);
                        // Depth bias in texels: 8.5 when the normal faces along 前向量, otherwise (c
                        // + 1)·6 + 2.5, which runs from 2.5 at c = −1 up to 8.5.
                        const double 偏 = c > 0 ? 8.5 : (c + 1) * 6 + 2.5;
                        int 亮 = 0;
                        for (int r = j; r < j + 3; ++r)
                            for (int q = i; q < i + 3; ++q) {
                                const float 深 = m.阴影深度[static_cast<size_t>(r) * 分 + q];
                                // A stored depth of 0 means nothing was rendered there, so the
                                // texel counts as lit.
                                if (深 == 0 || d <= 深 + 偏 * T + 1) ++亮;
                            }
                        // The shadow factor runs from 0 to 1 in ninths: 6 lit texels give 0.667.
                        S = 亮 / 9.0;
                    }
                }
            }

            // Direct light: the main light (shadowed) and up to six extra lights.
            double 和[3] = {发光[0], 发光[1], 发光[2]};
            double r, g, b;
            if (五行料) {
                // Only the main light is scaled by the shadow factor; extra lights are never
                // shadowed.
                计算高级光照(*光照料, N[0], N[1], N[2], 主光, P[0], P[1], P[2], V[0], V[1], V[2], r, g, b);
                和[0] += S * r; 和[1] += S * g; 和[2] += S * b;
                for (size_t k = 0; k < 辅助数; ++k) {
                    const 光源数据& 光 = m.辅助光源[k];
                    if (!光.启用) continue;
                    计算高级光照(*光照料, N[0], N[1], N[2], 光, P[0], P[1], P[2], V[0], V[1], V[2], r, g, b);
                    和[0] += r; 和[1] += g; 和[2] += b;
                }
            } else if (N长 < 1e-9 || V长 < 1e-9) {
                for (double& c : 和) c += 0.0;  // every light gives zero
            } else {
                点几何 几;
                for (int c = 0; c < 3; ++c) {
                    几.n[c] = 单N[c];
                    几.v[c] = 单V[c];
                    几.P[c] = P[c];
                }
                const double NdotV = 几.n[0] * 几.v[0] + 几.n[1] * 几.v[1] + 几.n[2] * 几.v[2];
                // Clamped so the specular denominator 4·N·L·V1 never reaches zero.
                几.V1 = std::max(1e-4, NdotV);
                几.Gv = 几.V1 / (几.V1 * 备.一减k + 备.k);
                double 光基[3];
                // Textured pixels recompute F0 from the texel's colour; untextured ones reuse the
                // per-triangle values.
                if (光照料 == &料) {  // untextured: the triangle's colour
                    几.基 = 基;
                    for (int c = 0; c < 3; ++c) {
                        几.F0[c] = 料F0[c];
                        几.一减F0[c] = 料一减F0[c];
                    }
                } else {
                    提取颜色分量(光照料->颜色, 光基[0], 光基[1], 光基[2]);
                    几.基 = 光基;
                    for (int c = 0; c < 3; ++c) {
                        几.F0[c] = (光基[c] - 0.04) * 备.金属 + 0.04;
                        几.一减F0[c] = 1 - 几.F0[c];
                    }
                }
#ifdef 光栅_光组
                if (用光组) {
                    // The main light is computed alone so it can be scaled by the shadow factor.
                    // The extra lights go four per group into 出[j].
                    照亮(备光表[0], 备, 几, r, g, b);
                    和[0] += S * r; 和[1] += S * g; 和[2] += S * b;
                    double 出[2][3][4];
                    for (size_t j = 0; j < 组数; ++j) 照亮四光(光组表[j], 备, 几, 出[j]);
                    for (size_t k = 1; k < 备光数; ++k) {
                        // Extra light k is group (k − 1)/4, lane (k − 1)%4: k = 5 is group 1, lane
                        // 0.
                        const double (*o)[4] = 出[(k - 1) / 4];
                        和[0] += o[0][(k - 1) % 4]; 和[1] += o[1][(k - 1) % 4]; 和[2] += o[2][(k - 1) % 4];
                    }
                } else
#endif
#ifdef 光栅_光对
                {
                // Pair 0's first lane is the main light, scaled by the shadow factor. Light k is
                // pair k/2, lane k%2: k = 3 is pair 1, lane 1.
                double 出[4][3][2];
                for (size_t j = 0; j < 对数; ++j) 照亮两光(光对表[j], 备, 几, 出[j]);
                和[0] += S * 出[0][0][0]; 和[1] += S * 出[0][1][0]; 和[2] += S * 出[0][2][0];
                for (size_t k = 1; k < 备光数; ++k) {
                    const double (*o)[2] = 出[k / 2];
                    和[0] += o[0][k % 2]; 和[1] += o[1][k % 2]; 和[2] += o[2][k % 2];
                }
                }
#else
                照亮(备光表[0], 备, 几, r, g, b);
                和[0] += S * r; 和[1] += S * g; 和[2] += S * b;
                for (size_t k = 1; k < 备光数; ++k) {
                    照亮(备光表[k], 备, 几, r, g, b);
                    和[0] += r; 和[1] += g; 和[2] += b;
                }
#endif
            }

            // Reflections, rim light and ambient light.
            const double 阴影亮 = 0.55 + 0.45 * S;
            if (N长 > 1e-9 && V长 > 1e-9) {
                const double* n = 单N;
                const double* v = 单V;
                const double nv = 点积(n, v);
                if (反射面) {
                    // The view vector reflected about the normal.
                    const double 反[3] = {v[0] - 2 * nv * n[0], v[1] - 2 * nv * n[1], v[2] - 2 * nv * n[2]};
                    double 天[3];
                    if (用环境) {
                        采样环境层(m.环境贴图层, 反射层, 反[0], 反[1], 反[2], 天[0], 天[1], 天[2]);
                    } else {
                        // Without an environment map, a sky gradient on the reflection's height:
                        // straight up gives (0.55, 0.62, 0.75).
                        const double tt = 夹((反[1] + 1) / 2, 0, 1);
                        天[0] = 0.55 * tt + 0.45 * (1 - tt);
                        天[1] = 0.62 * tt + 0.38 * (1 - tt);
                        天[2] = 0.75 * tt + 0.3 * (1 - tt);
                    }
                    double 闪 = 0;
                    if (主光长 > 1e-9) {
                        // Cosine between the reflection and the direction toward the main light
                        // (its direction negated and normalised). The glint appears only above
                        // 0.9.
                        const double c = -(m.主光方向[0] * 反[0] + m.主光方向[1] * 反[1] + m.主光方向[2] * 反[2]) / 主光长;
                        if (c > 0.9) 闪 = std::pow(c, 闪光幂) * 6 * m.主光强度;
                    }
                    // v points from the camera to the point, so −nv is the cosine toward the
                    // viewer; it drives a Schlick weight to the fifth power.
                    const double 底 = 1 - std::max(0.0, -nv);
                    const double f = 底 * 底 * 底 * 底 * 底;
                    double F[3];
                    for (int c = 0; c < 3; ++c) {
                        // F0 here comes from 色, the texel when the triangle is textured.
                        const double F0 = (色[c] - 0.04) * 金属 + 0.04;
                        F[c] = F0 + (1 - F0) * f;
                        和[c] += (天[c] * 夜景反射系数 + 闪) * F[c] * kd反;
                    }
                    // Enabled point lights (type 1) add coloured reflections on surfaces more
                    // metallic than 0.2.
                    if (m.霓虹反射强度 > 0.001 && 金属 > 0.2) {
                        for (size_t k = 0; k < 辅助数; ++k) {
                            const 光源数据& 光 = m.辅助光源[k];
                            if (!光.启用 || 光.类型 != 1) continue;
                            const double D[3] = {光.位置[0] - P[0], 光.位置[1] - P[1], 光.位置[2] - P[2]};
                            const double D长 = 长度(D[0], D[1], D[2]);
                            if (D长 < 1e-9) continue;
                            const double c = 点积(反, D) / D长;
                            if (c < 0.75) continue;
                            // Smoother surfaces get tighter highlights: R = 0.05 gives an exponent
                            // of 0.9025·10 + 1.5 = 10.525.
                            const double q = std::pow(c, (1 - 粗糙) * (1 - 粗糙) * 10 + 1.5) * m.霓虹反射强度 * 光.强度 * 0.5;
                            double lc[3];
                            提取颜色分量(光.颜色, lc[0], lc[1], lc[2]);
                            for (int c2 = 0; c2 < 3; ++c2) 和[c2] += lc[c2] * q * F[c2] * kd反;
                        }
                    }
                }
                // The rim grows as e³ when the surface turns edge-on to the view, scaled by the
                // shadow and 边缘粗糙.
                const double e = 1 - std::max(0.0, -nv);
                const double q = e * e * e * m.主光强度 * 0.3 * S * 边缘粗糙;
                const double 边色[3] = {1, 0.9, 0.75};
                for (int c = 0; c < 3; ++c) 和[c] += (色[c] * 金属 + (1 - 金属) * 边色[c]) * q;
            }
            if (用环境) {
                if (N长 > 1e-9) {
                    double 环[3];
                    采样环境层(m.环境贴图层, 0, 单N[0], 单N[1], 单N[2], 环[0], 环[1], 环[2]);
                    for (int c = 0; c < 3; ++c) 和[c] += 色[c] * m.环境光照强度 * 环[c] * 阴影亮;
                }
            } else {
                // Without the environment map, ambient light is a sky-to-ground blend on the
                // normal's height; a degenerate normal takes the midpoint.
                const double tt = N长 > 1e-9 ? (单N[1] + 1) / 2 : 0.5;
                const double 环[3] = {0.48 * tt + 0.2 * (1 - tt), 0.5 * tt + 0.18 * (1 - tt), 0.56 * tt + 0.16 * (1 - tt)};
                for (int c = 0; c < 3; ++c) 和[c] += 色[c] * 料.环境光反射 * 环[c] * 阴影亮;
            }

            // Fog starts at view depth 雾起始.
            if (m.雾启用 && m.雾起始 < w && m.雾密度 > 1e-9) {
                const double a = w - m.雾起始;
                // f = a/(1/density + a) rises from 0 toward 1 and is then smoothed as f²(3 − 2f):
                // density 0.1 at a = 10 gives 0.5, which stays 0.5.
                double f = a / (1 / m.雾密度 + a);
                f = f * f * (3 - 2 * f);
                for (int c = 0; c < 3; ++c) 和[c] = 和[c] * (1 - f) + 雾[c] * f;
            }

            // Each channel goes through the tone table; values above 4 take its last entry.
            const uint32_t R = m.色调表[色调索引(和[0])], G = m.色调表[色调索引(和[1])], B = m.色调表[色调索引(和[2])];
            if (!不透明) {
                const uint32_t 旧 = 行[px];
                // Translucent pixels blend over the existing colour; alpha moves toward opaque as
                // a(1 − α) + α.
                const uint32_t nr = 四舍五入字节(((旧 >> 16) & 0xFF) * (1 - α) + R * α);
                const uint32_t ng = 四舍五入字节(((旧 >> 8) & 0xFF) * (1 - α) + G * α);
                const uint32_t nb = 四舍五入字节((旧 & 0xFF) * (1 - α) + B * α);
                const uint32_t na = 四舍五入字节((((旧 >> 24) & 0xFF) / 255.0 * (1 - α) + α) * 255);
                行[px] = na << 24 | nr << 16 | ng << 8 | nb;
            } else {
                // Opaque pixels are written with full alpha, and only they count as written.
                行[px] = 0xFF000000u | R << 16 | G << 8 | B;
                ++写入;
            }
        }
    }
    覆盖总 += 覆盖;
    过深总 += 过深;
    写入总 += 写入;
}
