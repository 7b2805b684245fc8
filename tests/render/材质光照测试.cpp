#include <gtest/gtest.h>
#include <cmath>
#include "render/材质系统.h"

TEST(颜色, 组合混合与拆分) {
    struct 例 { double r, g, b; uint32_t 出; };
    const 例 表[] = {
        {1, 0.5, 2, 0xFF7FFF},
        {-0.1, -5, 0, 0x000000},
        {std::nan(""), 1, 0, 0x00FF00},
        {0.999, 0.002, 1e300, 0xFF00FE},
    };
    for (const auto& e : 表) EXPECT_EQ(组合颜色分量(e.r, e.g, e.b), e.出) << e.r << "," << e.g << "," << e.b;
    const uint32_t a = 0x102030, b = 0xF0E0D0;
    EXPECT_EQ(混合颜色(a, b, -1), a);
    EXPECT_EQ(混合颜色(a, b, 5), b);
    EXPECT_EQ(混合颜色(0x000000, 0xFEFEFE, 0.5), 0x7F7F7Fu);
    double r, g, bl;
    提取颜色分量(0x3366FF, r, g, bl);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_DOUBLE_EQ(g, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(bl, 0x33 / 255.0);
}

TEST(光照, Phong的退化向量与已知值) {
    材质 料;
    料.颜色 = 0x123456;
    EXPECT_EQ(计算Phong光照(料, 0, 0, 0, 0, -1, 0, 0, 1, 0), 0x123456u);
    EXPECT_EQ(计算Phong光照(料, 0, 1, 0, 0, 0, 0, 0, 1, 0), 0x123456u);
    // n = l reversed = v: diffuse 0.8, highlight 0.5, Fresnel 0.04.
    // red 64/255 × (0.2 + 0.8 + 0.006) + 0.5 + 0.006 → 193; green and blue 0.506 → 129.
    料.颜色 = 0x000040;
    EXPECT_EQ(计算Phong光照(料, 0, 2, 0, 0, -3, 0, 0, 5, 0), 0x8181C1u);
    // A view from behind the surface: F = 1, no highlight (n·h < 0).
    EXPECT_EQ(计算Phong光照(料, 0, 1, 0, 0, 1, 0, 0, -1, 0), 组合颜色分量(64 / 255.0 * 0.35 + 0.15, 0.15, 0.15));
}

TEST(光照, 高级光照的光源种类) {
    材质 料;  // base 200/255, diffuse 0.8, not metallic
    料.高光强度 = 0;
    const double 基 = 200 / 255.0;
    double r, g, b;
    光源数据 平行;
    平行.方向[0] = 0; 平行.方向[1] = -2; 平行.方向[2] = 0;
    计算高级光照(料, 0, 1, 0, 平行, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_NEAR(r, 基 * 0.8 * 0.8, 1e-12);
    EXPECT_NEAR(b, r, 0);
    光源数据 点光;
    点光.类型 = 1;
    点光.位置[1] = 10;
    计算高级光照(料, 0, 1, 0, 点光, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_NEAR(r, 基 * 0.8 * 0.8 / 1.2, 1e-12);
    // Facing away: exactly nothing, not even the five-element addition.
    材质 金 = 创建金五行材质(0xFFFFFF, 1);
    平行.方向[1] = 2;
    计算高级光照(金, 0, 1, 0, 平行, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_EQ(r + g + b, 0);
}

TEST(光照, 聚光锥的边界) {
    光源数据 聚;
    聚.类型 = 2;
    聚.位置[0] = 6; 聚.位置[1] = 8;  // k = 0.8 exactly, the outer cone
    材质 木 = 创建木五行材质(0xFFFFFF, 1);
    木.高光强度 = 0;  // only the constant wood term is left
    double r, g, b;
    计算高级光照(材质{}, 0, 1, 0, 聚, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_EQ(r + g + b, 0);  // weight 0
    计算高级光照(木, 0, 1, 0, 聚, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_NEAR(r, 0.3 * 0.4, 1e-12);  // the light adds nothing, the wood term stays
    聚.位置[0] = 6.01;  // just outside
    计算高级光照(木, 0, 1, 0, 聚, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_EQ(r + g + b, 0);
    聚.位置[0] = 0;  // on the axis: full light, attenuated by distance 8
    计算高级光照(材质{}, 0, 1, 0, 聚, 0, 0, 0, 0, -1, 1, r, g, b);
    EXPECT_GT(r, 0);
}

TEST(光照, 高光随粗糙度与金属度) {
    光源数据 光;
    光.方向[0] = 0; 光.方向[1] = -1; 光.方向[2] = 0;
    double 光滑r, g, b, 粗糙r;
    材质 料;
    料.粗糙度 = 0.1;
    计算高级光照(料, 0, 1, 0, 光, 0, 0, 0, 0, 1, 0, 光滑r, g, b);
    料.粗糙度 = 0.9;
    计算高级光照(料, 0, 1, 0, 光, 0, 0, 0, 0, 1, 0, 粗糙r, g, b);
    EXPECT_GT(光滑r, 粗糙r);
    // A fully metallic surface has no diffuse term: with no highlight it is black.
    料.金属度 = 1;
    料.高光强度 = 0;
    计算高级光照(料, 0, 1, 0, 光, 0, 0, 0, 0, 1, 0, 光滑r, g, b);
    EXPECT_EQ(光滑r, 0);
    料.金属度 = -3;  // negative: fully diffuse
    计算高级光照(料, 0, 1, 0, 光, 0, 0, 0, 0, 1, 0, 光滑r, g, b);
    EXPECT_NEAR(光滑r, 200 / 255.0 * 0.8 * 0.8, 1e-12);
}

TEST(色调, ACES曲线) {
    EXPECT_EQ(ACES色调映射(0), 0);
    EXPECT_EQ(ACES色调映射(-3), 0);
    EXPECT_EQ(ACES色调映射(std::nan("")), 0);
    EXPECT_NEAR(ACES色调映射(1), 2.54 / 3.16, 1e-12);
    EXPECT_LE(ACES色调映射(1e6), 1.0);
    EXPECT_GT(ACES色调映射(1e6), 0.99);
    EXPECT_LE(ACES色调映射(1e300), 1.0);
}

TEST(材质, 预设) {
    const 材质 水 = 创建水体半透明材质(0x00FF00);
    EXPECT_EQ(水.颜色, 0x00FF00u);
    EXPECT_EQ(水.透明度, 0.6);
    const 材质 火 = 创建火五行材质(0x0000FF, 0.3);
    EXPECT_EQ(火.五行属性, 4);
    EXPECT_EQ(火.五行强度, 0.3);
    EXPECT_EQ(火.五行参数, 2.0);
    EXPECT_EQ(火.平铺U, 1.0);
    EXPECT_EQ(创建默认材质(0).高光强度, 0.3);
    EXPECT_EQ(材质{}.高光强度, 0.5);
}

TEST(环境贴图, 采样的行对与退化输入) {
    // A 4 × 4 layer whose red channel is 10 × row: rows are told apart by the sample.
    纹理图像 图;
    图.宽 = 4;
    图.高 = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) 图.像素.push_back(0xFF000000u | uint32_t(10 * y) << 16);
    std::vector<纹理图像> 层{图};
    double r, g, b;
    采样环境层(层, 0, 0, 1, 0, r, g, b);  // straight up: rows 0 and 1, weight −0.5
    EXPECT_NEAR(r * 255, -5, 1e-9);
    采样环境层(层, 0, 0, -1, 0, r, g, b);  // straight down: rows 2 and 3
    EXPECT_NEAR(r * 255, 20 + 10 * 1.5, 1e-9);
    采样环境层(层, 0, 1, 0, 0, r, g, b);  // the horizon: between rows 1 and 2
    EXPECT_NEAR(r * 255, 15, 1e-9);
    for (auto [级, d] : {std::pair{1, 1.0}, std::pair{0, 0.0}, std::pair{-1, 1.0}}) {
        采样环境层(层, 级, 0, d, 0, r, g, b);
        EXPECT_EQ(r + g + b, 0) << 级;
    }
    std::vector<纹理图像> 小(1);
    小[0].宽 = 小[0].高 = 1;
    小[0].像素 = {0xFFFFFFFF};
    采样环境层(小, 0, 0, 1, 0, r, g, b);
    EXPECT_EQ(r + g + b, 0);
    采样环境层(层, 0, std::nan(""), 1, 0, r, g, b);
    EXPECT_EQ(r + g + b, 0);
}

TEST(环境贴图, 五层与辉光表) {
    const auto& 表 = 辉光噪声表();
    EXPECT_EQ(表[64], 表[0]);
    for (double v : 表) {
        EXPECT_GE(v, 0.72);
        EXPECT_LT(v, 1.2);
    }
    const auto 层 = 生成环境贴图层(天空参数{});
    ASSERT_EQ(层.size(), 5u);
    for (const auto& l : 层) {
        EXPECT_EQ(l.宽, 128);
        EXPECT_EQ(l.高, 64);
        ASSERT_EQ(l.像素.size(), 128u * 64u);
        for (uint32_t p : l.像素) ASSERT_EQ(p >> 24, 0xFFu);
    }
    // The ground (bottom row) is darker than the horizon row above it.
    auto 亮度 = [](uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); };
    EXPECT_LT(亮度(层[1].像素[63 * 128 + 5]), 亮度(层[1].像素[31 * 128 + 5]));
    // The irradiance layer is smooth: neighbouring texels differ little.
    EXPECT_NEAR(double(亮度(层[0].像素[10 * 128 + 40])), double(亮度(层[0].像素[10 * 128 + 41])), 12);
}
