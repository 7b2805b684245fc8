// The HLSL sources of the Direct3D path, held in the program, and the entry points compiled from
// them. Portable, so that the shader text can be checked where no card exists.
#pragma once

// What one stage hands to the next, as string literals that the sources join to their text, so
// both sides of each hand-over read one declaration: the main vertex shader's corners (declared
// under the name each side uses) and the full-screen triangle's.
#define GPU插值结构源码(名)                          \
    "struct " 名 "\n{\n"                             \
    "    float4 pos       : SV_POSITION;\n"          \
    "    float3 world     : TEXCOORD0;\n"            \
    "    float3 nrm       : TEXCOORD1;\n"            \
    "    float  depth     : TEXCOORD2;\n"            \
    "    float4 matAlp    : TEXCOORD3;\n"            \
    "    float4 matEmisHi : TEXCOORD4;\n"            \
    "    float4 matMetTxU : TEXCOORD5;\n"            \
    "    float4 matTileV  : TEXCOORD6;\n"            \
    "    float4 worTD     : TEXCOORD7;\n"            \
    "    float4 nrmTD     : TEXCOORD8;\n"            \
    "};\n"
#define GPU全屏插值源码 "struct FSOut\n{\n    float4 pos : SV_POSITION;\n    float2 uv  : TEXCOORD0;\n};\n"

// The five sources.
extern const char* const GPU主顶点着色器源码;    // mainVS
extern const char* const GPU主像素着色器源码;    // mainPS
extern const char* const GPU全屏顶点着色器源码;  // mainFSVS
extern const char* const GPU反射着色器源码;      // mainSSRPS
extern const char* const GPU后处理着色器源码;    // the bloom passes and FXAA

// Every entry point with its source and profile, in the order the device compiles them.
struct GPU着色器入口 {
    const char* 源码;
    const char* 入口;
    const char* 档次;  // "vs_4_0" or "ps_4_0"
};
inline constexpr int GPU着色器入口数 = 8;
extern const GPU着色器入口 GPU着色器入口表[GPU着色器入口数];
