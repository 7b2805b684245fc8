// The lighting of an opaque lit triangle's visible pixels several at a time, one pixel per lane of
// the widest vector unit the machine has (two lanes with SSE2, four with AVX, eight with AVX-512).
// Each lane computes exactly what the one-pixel path computes, operation by operation and in the
// same order (no fused multiply-add), so the pixels are the same to the bit on every machine.
// It covers triangles without textures, five-element materials, reflections, shadow map or
// environment map; the rasteriser lights the others one pixel at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include "render/光栅光源.h"

// What is fixed per triangle.
struct 成组三角形 {
    double 倒深[3], 位置[3][3], 法线[3][3];  // per vertex: 1 / depth, and position and normal over depth
    double 相机[3];
    double 发光[3], 基[3], F0[3], 一减F0[3];
    double 边项[3];  // the rim light's colour: base × metal + (1 − metal) × rim colour
    double 环反[3];  // base × ambient reflectance
    double 主光强度, 边缘粗糙;
    bool 有雾;
    double 雾起始, 雾密度, 雾[3];
    const 备料* 料;
    const 备光* 光;  // [0] the main light (scaled by the shadow factor, 1 here), then the extra lights
    size_t 光数;
    const uint8_t* 色调表;
};

constexpr int 像素组容量 = 8;

// Pixels waiting to be lit: where each goes and its three barycentric weights.
struct 像素组 {
    uint32_t* 目[像素组容量];
    double l0[像素组容量], l1[像素组容量], l2[像素组容量];
    int 数 = 0;
};

struct 成组着色器 {
    int 宽;  // lanes per call
    // Lights and writes the group's 数 pixels (1 ≤ 数 ≤ 宽) and empties it.
    void (*着色)(const 成组三角形& t, 像素组& g);
};

// The widest the machine runs, at most 上限 lanes (1 or less: none, the one-pixel path).
const 成组着色器* 取成组着色器(int 上限 = 像素组容量);
