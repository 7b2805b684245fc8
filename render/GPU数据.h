// The records the Direct3D path hands to the card: one vertex per triangle corner, the scene
// constant block, the extra-light block and a texture for upload. Their layouts are what the HLSL
// sources declare, so every size is fixed here.
#pragma once
#include <cstddef>
#include <cstdint>

// One triangle corner: the input layout's nine elements in slot 0, 33 floats.
struct GPU顶点 {
    float screenXY[2];   // window x, y
    float rawNrm[3];     // normal as submitted
    float worldDep[4];   // world x, y, z; view depth
    float matAlp[4];     // base colour r, g, b (0..1); opacity
    float matEmisHi[4];  // emission, specular strength, diffuse factor, ambient factor
    float matMetTxU[4];  // metalness, roughness, texture layer (or -1 contact shadow, -3 untextured), tiling U
    float matTileV[4];   // tiling V, 1 / view depth, five-element kind, five-element strength
    float worTD[4];      // world position / view depth; normal-map layer (or -1)
    float nrmTD[4];      // normal / view depth; 0
};
static_assert(sizeof(GPU顶点) == 132, "the input layout's stride is 132 bytes");
static_assert(offsetof(GPU顶点, rawNrm) == 8 && offsetof(GPU顶点, worldDep) == 20 && offsetof(GPU顶点, matAlp) == 36 &&
                  offsetof(GPU顶点, matEmisHi) == 52 && offsetof(GPU顶点, matMetTxU) == 68 &&
                  offsetof(GPU顶点, matTileV) == 84 && offsetof(GPU顶点, worTD) == 100 && offsetof(GPU顶点, nrmTD) == 116,
              "the input layout's offsets");

// SceneBlock (register b0): sixteen rows of four floats. One list makes both the C++ record and
// the HLSL declaration every shader source starts with, so the card reads what the program wrote.
#define GPU场景块行(行)                                                                                     \
    行(LightMainDirInt) 行(CameraAndReflDim) 行(ScreenParams) 行(FogSwR_G_B) 行(FogStartDensity)          \
    行(NeonAuxCountTxlayers) 行(ShadowEnResRadDist) 行(ShadowCenter) 行(ShadowRightAx) 行(ShadowUpAx)      \
    行(ShadowFrontAx) 行(DebugSel) 行(SsrParamA) 行(SsrParamB) 行(PostParamA) 行(PostParamB)
#define GPU场景块_成员(名) float 名[4];
struct GPU场景参数 {
    GPU场景块行(GPU场景块_成员)
};
#undef GPU场景块_成员
static_assert(sizeof(GPU场景参数) == 256, "SceneBlock is 256 bytes");
// The block's HLSL declaration as a string literal, joined to the text of each shader source.
#define GPU场景块_HLSL行(名) "    float4 " #名 ";\n"
#define GPU场景块源码 "cbuffer SceneBlock : register(b0)\n{\n" GPU场景块行(GPU场景块_HLSL行) "};\n"

// One extra light, five rows of four floats.
struct GPU辅助光源 {
    float dirType[4];     // direction; type 0 directional, 1 point, 2 spot
    float posColorR[4];   // position; red 0..1
    float colGBIAtt[4];   // green, blue, intensity, attenuation
    float spotInnerC[4];  // spot axis; inner cone cosine
    float outerOn[4];     // outer cone cosine, enabled (1 or 0), 0, 0
};
inline constexpr int GPU辅助光源上限 = 6;
// AuxLightBlock (register b1): six extra lights.
struct GPU辅助光源块 {
    GPU辅助光源 光[GPU辅助光源上限];
};
static_assert(sizeof(GPU辅助光源块) == 480, "AuxLightBlock is 480 bytes");

// One texture for upload: 宽 × 高 texels 0xAARRGGBB, top row first; null for an empty texture.
struct 描述贴图 {
    int32_t 宽 = 0;
    int32_t 高 = 0;
    const uint32_t* 像素 = nullptr;
};

// The vertex-buffer capacity in bytes for a frame of 顶点数 vertices, computed in 64 bits: the
// current capacity when it suffices, else twice the need held to the largest i32; -1 when no
// single buffer can hold the frame (the frame then goes to the CPU).
inline int64_t GPU顶点缓冲容量(int64_t 顶点数, int32_t 现容量) {
    constexpr int64_t 上限 = 0x7FFFFFFF;
    if (顶点数 < 0 || 顶点数 > 上限 / static_cast<int64_t>(sizeof(GPU顶点))) return -1;
    const int64_t 需 = 顶点数 * static_cast<int64_t>(sizeof(GPU顶点));
    if (需 <= 现容量) return 现容量;
    return 需 > 上限 / 2 ? 上限 : 2 * 需;
}
