// The HLSL text compiled natively by glslang's HLSL front end, entry point by entry point, so that
// a typo fails here even where no card and no Direct3D compiler can run it.
#include <gtest/gtest.h>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>
#include "render/GPU着色器源码.h"
#include "tests/support/临时目录夹具.h"

namespace {
struct 着色器文本夹具 : 临时目录夹具 {
    // Compiles one entry point; the compiler's messages come back in 消息.
    bool 编译(const std::string& 源码, const std::string& 入口, const std::string& 档次, std::string& 消息) {
#ifdef ZQ_GLSLANG
        const std::string 文件 = 在(入口 + ".hlsl"), 输出 = 在(入口 + ".spv"), 记录 = 在(入口 + ".txt");
        写(文件, std::vector<uint8_t>(源码.begin(), 源码.end()));
        const std::string 阶段 = 档次.rfind("vs_", 0) == 0 ? "vert" : "frag";
        const std::string 命令 = std::string("'") + ZQ_GLSLANG + "' -V -D -e " + 入口 + " -S " + 阶段 + " -o '" + 输出 +
                                 "' '" + 文件 + "' > '" + 记录 + "' 2>&1";
        const int 结果 = std::system(命令.c_str());
        平台_读取文件(记录, 消息);
        return 结果 == 0;
#else
        (void)源码, (void)入口, (void)档次, (void)消息;
        return false;
#endif
    }
};

// The names of a cbuffer's rows in declaration order.
std::vector<std::string> 行名(const std::string& 源码, const std::string& 块) {
    std::vector<std::string> 名;
    const size_t 起 = 源码.find("cbuffer " + 块);
    if (起 == std::string::npos) return 名;
    const size_t 止 = 源码.find("};", 起);
    const std::string 体 = 源码.substr(起, 止 - 起);
    const std::regex 行(R"(float4\s+(\w+)\s*;)");
    for (std::sregex_iterator i(体.begin(), 体.end(), 行), e; i != e; ++i) 名.push_back((*i)[1]);
    return 名;
}
}  // namespace

TEST_F(着色器文本夹具, 每个入口点都能编译) {
#ifndef ZQ_GLSLANG
    GTEST_SKIP() << "glslangValidator (Debian glslang-tools) is not installed";
#endif
    for (const GPU着色器入口& e : GPU着色器入口表) {
        std::string 消息;
        EXPECT_TRUE(编译(e.源码, e.入口, e.档次, 消息)) << e.入口 << "\n" << 消息;
    }
    // The check itself catches a typo.
    std::string 坏 = GPU主像素着色器源码, 消息;
    坏.replace(坏.find("float3 albedo = base;"), 21, "float3 albedo = bsae;");
    EXPECT_FALSE(编译(坏, "mainPS", "ps_4_0", 消息));
    EXPECT_NE(消息.find("bsae"), std::string::npos) << 消息;
}

TEST(着色器文本, 入口点档次与常量块布局) {
    const char* 期望[] = {"mainVS", "mainPS", "mainFSVS", "mainSSRPS", "mainBloomExtractPS", "mainBloomBlurPS",
                          "mainBloomCompositePS", "mainFxaaPS"};
    for (int i = 0; i < GPU着色器入口数; ++i) {
        const GPU着色器入口& e = GPU着色器入口表[i];
        EXPECT_STREQ(e.入口, 期望[i]);
        EXPECT_STREQ(e.档次, i == 0 || i == 2 ? "vs_4_0" : "ps_4_0") << e.入口;
        EXPECT_NE(std::string(e.源码).find(std::string(" ") + e.入口 + "("), std::string::npos) << e.入口;
    }
    // SceneBlock rows in the order of the C++ record, in every source that reads it.
    const std::vector<std::string> 全行 = {"LightMainDirInt", "CameraAndReflDim", "ScreenParams", "FogSwR_G_B",
                                           "FogStartDensity", "NeonAuxCountTxlayers", "ShadowEnResRadDist",
                                           "ShadowCenter", "ShadowRightAx", "ShadowUpAx", "ShadowFrontAx",
                                           "DebugSel", "SsrParamA", "SsrParamB", "PostParamA", "PostParamB"};
    for (const char* 源 : {GPU主顶点着色器源码, GPU主像素着色器源码, GPU反射着色器源码, GPU后处理着色器源码})
        EXPECT_EQ(行名(源, "SceneBlock : register(b0)"), 全行);
    const std::string 主像素 = GPU主像素着色器源码;
    for (const char* 槽 : {"AuxLight auxLights[6];", "Texture2D<float> ShadowMap : register(t1)",
                           "Texture2DArray TexArr : register(t2)", "Texture2DArray EnvArr : register(t3)",
                           "SamplerState LinearWrap : register(s0)", "cbuffer AuxLightBlock : register(b1)"})
        EXPECT_NE(主像素.find(槽), std::string::npos) << 槽;
    EXPECT_EQ(行名(主像素, "AuxLightBlock"), std::vector<std::string>{});  // an array of the light record
    const std::string 光 = 主像素.substr(主像素.find("struct AuxLight"));
    EXPECT_EQ(行名("cbuffer " + 光, "struct AuxLight"),
              (std::vector<std::string>{"dirType", "posColorR", "colGBIAtt", "spotInnerC", "outerOn"}));
    for (const char* 源 : {GPU反射着色器源码, GPU后处理着色器源码})
        EXPECT_NE(std::string(源).find("register(t1)"), std::string::npos);
}
