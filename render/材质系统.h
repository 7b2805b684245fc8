// Surfaces and light: the material record with its presets, the extra light record, colour
// packing, the two lighting models, the tone curve, textures and the procedural environment map.
// Colours in records are 0x00BBGGRR (red in the low byte); texels are 0xAARRGGBB.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct 材质 {
    uint32_t 颜色 = 0xC8C8C8;
    double 高光强度 = 0.5;
    double 光泽度 = 32;
    double 透明度 = 1.0;
    double 环境光反射 = 0.2;
    double 漫反射系数 = 0.8;
    double 自发光 = 0;
    double 金属度 = 0;
    double 粗糙度 = 0.5;
    int32_t 贴图索引 = 0;  // 1-based into the render manager's texture table; 0 = untextured
    double 平铺U = 1.0;
    double 平铺V = 1.0;
    int32_t 法线贴图索引 = 0;
    int32_t 五行属性 = 0;  // 0 none, 1 金, 2 木, 3 水, 4 火, 5 土
    double 五行强度 = 0.5;
    double 五行参数 = 1.0;
};

材质 创建默认材质(uint32_t 颜色);
材质 创建金属电极材质(uint32_t 颜色);
材质 创建水体半透明材质(uint32_t 颜色);
材质 创建塑料器材材质(uint32_t 颜色);
材质 创建气泡粒子材质(uint32_t 颜色);
材质 创建金五行材质(uint32_t 颜色, double 强度);
材质 创建木五行材质(uint32_t 颜色, double 强度);
材质 创建水五行材质(uint32_t 颜色, double 强度);
材质 创建火五行材质(uint32_t 颜色, double 强度);
材质 创建土五行材质(uint32_t 颜色, double 强度);

struct 光源数据 {
    double 方向[3] = {0.5, -0.7, -0.5};  // where a directional light travels
    uint32_t 颜色 = 0xFFFFFF;
    double 强度 = 0.8;
    uint8_t 启用 = 1;
    int32_t 类型 = 0;  // 0 directional, 1 point, 2 spot
    double 位置[3] = {0, 0, 0};
    double 衰减系数 = 0.002;
    double 聚光方向[3] = {0, -1, 0};
    double 内锥角余弦 = 0.9;
    double 外锥角余弦 = 0.8;
};

struct 纹理图像 {
    int32_t 宽 = 0;
    int32_t 高 = 0;
    std::vector<uint32_t> 像素;  // row-major, top row first, 0xAARRGGBB
};

// x^p for a whole p ≥ 1 by repeated squaring: the lighting models and the rasteriser's bands take
// the same steps, so their pictures agree to the bit.
inline double 光照整数幂(double x, unsigned p) {
    double r = 1;
    while (p) {
        if (p & 1) r *= x;
        x *= x;
        p >>= 1;
    }
    return r;
}

void 提取颜色分量(uint32_t 颜色, double& r, double& g, double& b);
uint32_t 组合颜色分量(double r, double g, double b);
uint32_t 混合颜色(uint32_t a, uint32_t b, double t);

// Blinn-Phong with a Schlick rim; l is the direction the light travels, v is used unchanged.
uint32_t 计算Phong光照(const 材质& 料, double nx, double ny, double nz, double lx, double ly, double lz,
                       double vx, double vy, double vz);
// One light on a surface point (Cook-Torrance GGX plus the five-element additions): three
// unbounded linear intensities, 0 when the light does not reach the point.
void 计算高级光照(const 材质& 料, double nx, double ny, double nz, const 光源数据& 光, double px, double py,
                  double pz, double vx, double vy, double vz, double& r, double& g, double& b);

double ACES色调映射(double x);

// Bilinear sample of environment layer 层级 in direction d; r, g, b in 0..1, all 0 when the level
// does not exist, the layer is smaller than 2 × 2 or the direction is shorter than 1e-9.
void 采样环境层(const std::vector<纹理图像>& 层, int 层级, double dx, double dy, double dz, double& r, double& g,
                double& b);

// The sky settings the environment map is made from.
struct 天空参数 {
    uint32_t 天顶色 = 0x1A0806;
    uint32_t 地平色 = 0x485C96;
    double 辉光量 = 0.7;
    double 月亮方位 = 0.42;
    double 月亮高度 = 0.55;
    double 月亮大小 = 0.055;
};
inline constexpr int 环境贴图宽 = 128;
inline constexpr int 环境贴图高 = 64;
// The five 128 × 64 layers: irradiance, radiance, and three blurs of radius 2, 5 and 9.
std::vector<纹理图像> 生成环境贴图层(const 天空参数& 天);

// 64 glow values for the sky band plus a 65th equal to the first, for the environment map's wrap.
const std::array<double, 65>& 辉光噪声表();

// Scales the sky reflection of the rasteriser; set by the scene's fill-light builtin.
extern double 夜景反射系数;
