// The HLSL sources of the Direct3D path, held in the program, and the entry points compiled from
// them. Portable, so that the shader text can be checked where no card exists.
#pragma once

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
