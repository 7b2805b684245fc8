// Internals shared by the rasteriser's source files: the band jobs and the helpers they use.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "core/数值转换.h"
#include "render/渲染管理器.h"

// Band kinds: the jobs that 提交均匀行带 and the flush spread over the pool.
enum 行带类别 : int {
    行带_光栅化 = 0, 行带_抗锯齿 = 1, 行带_泛光提取 = 2, 行带_泛光模糊水平 = 3, 行带_泛光模糊垂直 = 4,
    行带_泛光叠加 = 5, 行带_SSAO计算 = 6, 行带_SSAO应用 = 7, 行带_轮廓边缘 = 8, 行带_湿路反射 = 9,
    行带_天空填充 = 10, 行带_SSR = 11, 行带_抗锯齿复制 = 12, 行带_清空 = 13, 行带_阴影贴图 = 14,
    行带_体积光束 = 15,
};

// x clamped into [lo, hi]; NaN gives lo.
inline double 夹(double x, double lo, double hi) { return !(x >= lo) ? lo : (x > hi ? hi : x); }
// A channel value to a byte: floor(v + 0.5) held in 0..255, NaN 0.
inline uint32_t 四舍五入字节(double v) { return 饱和取整<uint32_t>(std::floor(v + 0.5), 0, 255); }
// One 8-bit channel of a packed 0xAARRGGBB colour, its luminance, and a channel value clamped to a byte.
inline uint32_t 通道(uint32_t p, int 移) { return (p >> 移) & 0xFF; }
inline uint32_t 亮度(uint32_t p) { return (77 * 通道(p, 16) + 150 * 通道(p, 8) + 29 * 通道(p, 0)) >> 8; }
inline uint32_t 饱和通道(double v) { return 饱和取整<uint32_t>(v, 0, 255); }
// A colour intensity to a tone-table index: above 4 the brightest entry, else ⌊max(0, v) × 255 + 0.5⌋.
inline int 色调索引(double v) {
    if (v > 4) return 1020;
    if (!(v > 0)) return 0;
    return static_cast<int>(v * 255 + 0.5);
}

// The frame's lights as the lit-triangle bands use them (prepared once per band).
struct 帧光照;

struct 光栅内部 {
    // The most pixels lit at a time (1: one at a time); tests lower it to compare the lane counts.
    static int 成组宽上限;
    // Row-band jobs of the pixel engine.
    // Lit-triangle band 带 (rows 光栅带边界[带] ..): the band's triangles in submission order.
    static void 光栅化行带(渲染管理器& m, int32_t 带);
    // With 主 (the band's rows: which triangle of the band's list drew each pixel last, depth
    // tested already), lights only the pixels of triangle 号; without, tests depth itself.
    static void 光栅化Phong单三角形行带(渲染管理器& m, const 挂起三角形& t, const 帧光照& 光照, int32_t 起, int32_t 止, int64_t& 覆盖,
                                        int64_t& 过深, int64_t& 写入, const uint32_t* 主, uint32_t 号);
    static void 光栅化阴影单三角形行带(渲染管理器& m, const 挂起三角形& t, int32_t 起, int32_t 止);
    static void 阴影单三角形(渲染管理器& m, const 挂起三角形& t, int32_t 起, int32_t 止);
    static void 阴影贴图行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 清空行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 抗锯齿行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 抗锯齿复制行带(渲染管理器& m, int32_t 起, int32_t 止);
    // Effect band jobs.
    static void 天空填充行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 泛光提取行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 泛光模糊水平行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 泛光模糊垂直列带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 泛光叠加行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void SSAO计算行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void SSAO应用行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 轮廓边缘检测行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 湿路反射列带(渲染管理器& m, int32_t 起, int32_t 止);
    static void 体积光束行带(渲染管理器& m, int32_t 起, int32_t 止);
    static void SSR列带(渲染管理器& m, int32_t 起, int32_t 止);
    // Runs one band of any kind; 带 is the band's number.
    static void 执行行带(渲染管理器& m, int 类别, int32_t 起, int32_t 止, int32_t 带);
    // Counts the lit triangles culled for the whole frame (area or box) once each, splits the rows
    // into 带数 bands, lists for each band the other triangles whose box meets its rows, and orders
    // the bands by the pixels their boxes cover, the costliest first. False when out of memory.
    static bool 预剔除并分带(渲染管理器& m, int32_t 带数);
};
