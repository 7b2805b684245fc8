// The lights and the material of a lit triangle prepared for its pixels: what is fixed per light
// and per material, computed once. Every value is the same expression, in the same order, as in
// 计算高级光照, so the lighting built on them is the same to the last bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "render/材质系统.h"

constexpr double 光栅圆周率 = 3.14159265358979;

// What of one light does not depend on the point.
struct 备光 {
    bool 到达 = false;  // false: the light gives nothing anywhere (a zero direction or spot axis)
    int32_t 类型 = 0;
    double L[3] = {0, 0, 0};  // directional: unit vector towards the light
    double 位置[3] = {0, 0, 0}, 衰减系数 = 0;
    double 轴[3] = {0, 0, 0}, 轴长 = 1, 外 = 0, 内 = 0, 锥宽 = 1;
    double 色[3] = {0, 0, 0}, 强度 = 0;
};

inline 备光 备好光(const 光源数据& 光) {
    备光 b;
    b.类型 = 光.类型;
    提取颜色分量(光.颜色, b.色[0], b.色[1], b.色[2]);
    b.强度 = 光.强度;
    if (光.类型 == 1 || 光.类型 == 2) {
        for (int i = 0; i < 3; ++i) b.位置[i] = 光.位置[i];
        b.衰减系数 = 光.衰减系数;
        if (光.类型 == 2) {
            const double* a = 光.聚光方向;
            b.轴长 = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            if (b.轴长 < 1e-9) return b;
            for (int i = 0; i < 3; ++i) b.轴[i] = a[i];
            b.外 = 光.外锥角余弦;
            b.内 = 光.内锥角余弦;
            b.锥宽 = std::max(1e-9, 光.内锥角余弦 - 光.外锥角余弦);
        }
        b.到达 = true;
        return b;
    }
    const double* d = 光.方向;
    const double 长 = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (长 < 1e-9) return b;
    b.L[0] = -d[0] / 长; b.L[1] = -d[1] / 长; b.L[2] = -d[2] / 长;
    b.到达 = true;
    return b;
}

// What of a material does not depend on the point (the base colour may: textures).
struct 备料 {
    double 金属, kd漫, α2, α2减1, k, 一减k, 高光强度;
    explicit 备料(const 材质& 料) {
        金属 = 料.金属度 < 0 ? 0.0 : std::min(1.0, 料.金属度);
        const double kd = 料.金属度 < 0 ? 1.0 : 1 - std::min(1.0, 料.金属度);
        kd漫 = kd * 料.漫反射系数;
        const double R = std::clamp(料.粗糙度, 0.05, 1.0);
        const double α = R * R;
        k = (α + 1) * (α + 1) / 8;
        α2 = α * α;
        α2减1 = α2 - 1;
        一减k = 1 - k;
        高光强度 = 料.高光强度;
    }
};

