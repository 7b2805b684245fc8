// The Direct3D renderer's plumbing on a real device (under wine: wined3d over the software GL):
// targets, uploads, the three lists with their blend and depth states, the reflection and post
// passes, and the read-back of colour and depth. Wine's HLSL compiler accepts only simple shaders,
// so these tests compile stand-ins that make each pass visible in the picture.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "render/GPU渲染器.h"
#include "render/GPU着色器源码.h"

namespace {
const char* const 简单像素源 = "\n" GPU插值结构源码("PSIn") R"HLSL(
float4 mainPS(PSIn i) : SV_TARGET
{
    float4 c = float4(i.matAlp.rgb, saturate(i.matAlp.w));
    if (i.matMetTxU.z < -0.5)
    {
        if (i.matMetTxU.z > -1.5)
        {
            c.r = 0.0;
            c.g = 0.0;
            c.b = 0.0;
        }
    }
    return c;
}
)HLSL";

// Reflections: red and green kept, blue replaced by the depth there.
const char* const 简单反射源 = R"HLSL(
Texture2D SceneTex : register(t0);
Texture2D<float> DepthTex : register(t1);
)HLSL" GPU全屏插值源码 R"HLSL(
float4 mainSSRPS(FSOut i) : SV_TARGET
{
    float4 c = SceneTex.Load(int3(i.pos.xy, 0));
    float d = DepthTex.Load(int3(i.pos.xy, 0));
    return float4(c.r, c.g, d, c.a);
}
)HLSL";

// Bloom adds the (blurred) half-size copy times the strength; FXAA swaps red and blue.
const char* const 简单后处理源 = "\n" GPU场景块源码 R"HLSL(
Texture2D SceneTex : register(t0);
Texture2D BloomTex : register(t1);
SamplerState PointClamp : register(s0);
)HLSL" GPU全屏插值源码 R"HLSL(
float4 mainBloomExtractPS(FSOut i) : SV_TARGET
{
    return float4(SceneTex.Load(int3(i.pos.xy * 2.0, 0)).rgb, 1.0);
}
float4 mainBloomBlurPS(FSOut i) : SV_TARGET
{
    return float4(BloomTex.Sample(PointClamp, i.pos.xy / PostParamB.zw).rgb, 1.0);
}
float4 mainBloomCompositePS(FSOut i) : SV_TARGET
{
    float4 s = SceneTex.Load(int3(i.pos.xy, 0));
    float3 g = BloomTex.Sample(PointClamp, i.uv).rgb;
    return float4(s.rgb + g * PostParamA.z, s.a);
}
float4 mainFxaaPS(FSOut i) : SV_TARGET
{
    float4 c = SceneTex.Load(int3(i.pos.xy, 0));
    return float4(c.b, c.g, c.r, c.a);
}
)HLSL";

const GPU着色器入口 简单表[GPU着色器入口数] = {
    {GPU主顶点着色器源码, "mainVS", "vs_4_0"},   {简单像素源, "mainPS", "ps_4_0"},
    {GPU全屏顶点着色器源码, "mainFSVS", "vs_4_0"}, {简单反射源, "mainSSRPS", "ps_4_0"},
    {简单后处理源, "mainBloomExtractPS", "ps_4_0"}, {简单后处理源, "mainBloomBlurPS", "ps_4_0"},
    {简单后处理源, "mainBloomCompositePS", "ps_4_0"}, {简单后处理源, "mainFxaaPS", "ps_4_0"},
};

GPU顶点 角(double x, double y, double 深, uint32_t 色, double α, double 模式 = -3) {
    GPU顶点 v{};
    v.screenXY[0] = static_cast<float>(x);
    v.screenXY[1] = static_cast<float>(y);
    v.worldDep[3] = static_cast<float>(深);
    v.matAlp[0] = ((色 >> 16) & 0xFF) / 255.0f;
    v.matAlp[1] = ((色 >> 8) & 0xFF) / 255.0f;
    v.matAlp[2] = (色 & 0xFF) / 255.0f;
    v.matAlp[3] = static_cast<float>(α);
    v.matMetTxU[2] = static_cast<float>(模式);
    return v;
}

// Two triangles over the rectangle [x0, x1) × [y0, y1).
void 矩形(std::vector<GPU顶点>& 表, double x0, double y0, double x1, double y1, double 深, uint32_t 色, double α,
          double 模式 = -3) {
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}})
        表.push_back(角(x, y, 深, 色, α, 模式));
}

// The depth read back for view depth 深 (1 / max(深, 1.05) in 24 bits, the low 24 bits of the texel).
// Wine's staging copy of a D24S8 texture holds the depth in the high 24 bits instead (the GL
// layout), so there the low 24 bits are the depth's low 16 bits shifted up; both are accepted.
::testing::AssertionResult 深度是(float 得, double 深) {
    const uint32_t d24 = static_cast<uint32_t>(std::lround(1 / std::max(深, 1.05) * 16777215));
    const double 期 = d24 / 16777215.0, 酒 = ((d24 << 8) & 0xFFFFFFu) / 16777215.0;
    if (std::abs(得 - 期) < 1e-6) return ::testing::AssertionSuccess();
    if (std::abs(得 - (酒 < 1e-6 ? 0 : 酒)) < 3e-5) return ::testing::AssertionSuccess() << "(wine's D24S8 layout)";
    return ::testing::AssertionFailure() << 得 << " is not the depth of view depth " << 深;
}

// Channels of two colours within one step of each other.
::testing::AssertionResult 近似(uint32_t 得, uint32_t 期) {
    for (int 移 = 0; 移 < 32; 移 += 8)
        if (std::abs(int((得 >> 移) & 0xFF) - int((期 >> 移) & 0xFF)) > 1)
            return ::testing::AssertionFailure() << std::hex << "0x" << 得 << " is not 0x" << 期;
    return ::testing::AssertionSuccess();
}

struct GPU渲染器夹具 : ::testing::Test {
    GPU渲染器 r;
    int32_t W = 16, H = 16;
    std::vector<uint32_t> 像素;
    std::vector<float> 深度;
    GPU场景参数 场{};

    void SetUp() override {
        设置GPU着色器替身(简单表);
        if (!r.确保就绪(W, H)) GTEST_SKIP() << "no Direct3D 11 device here";
        ASSERT_TRUE(r.SSR管线就绪);
        ASSERT_TRUE(r.后处理管线就绪);
    }
    void TearDown() override {
        r.释放全部();
        设置GPU着色器替身(nullptr);
    }
    void 尺寸(int32_t w, int32_t h) {
        W = w;
        H = h;
        ASSERT_TRUE(r.确保就绪(W, H));
    }
    // Uploads a background of one colour and draws the lists; true when the frame came back.
    bool 画(uint32_t 背景, const std::vector<GPU顶点>& 不透明, const std::vector<GPU顶点>& 半透明,
           const std::vector<GPU顶点>& 阴影, bool 要深度 = true) {
        std::vector<uint32_t> 底(static_cast<size_t>(W) * H, 背景);
        if (!r.上传背景帧(底.data(), W, H)) return false;
        场.ScreenParams[0] = static_cast<float>(W);
        场.ScreenParams[1] = static_cast<float>(H);
        场.ScreenParams[2] = 1;
        像素.assign(底.size(), 0);
        深度.assign(底.size(), -1.0f);
        return r.绘制一帧(像素.data(), 不透明.data(), static_cast<int32_t>(不透明.size()), 半透明.data(),
                          static_cast<int32_t>(半透明.size()), 阴影.data(), static_cast<int32_t>(阴影.size()), 场, nullptr,
                          要深度 ? 深度.data() : nullptr);
    }
    uint32_t 点(int x, int y) const { return 像素[static_cast<size_t>(y) * W + x]; }
    float 深(int x, int y) const { return 深度[static_cast<size_t>(y) * W + x]; }
};
}  // namespace

TEST_F(GPU渲染器夹具, 三个列表的混合与深度) {
    std::vector<GPU顶点> 不透明, 半透明, 阴影;
    矩形(阴影, 0, 0, 16, 16, 1000, 0, 0.5, -1);                 // darkens the whole background by half
    矩形(不透明, 0, 0, 8, 16, 2, 0xFF0000, 1);                  // red on the left, depth 1/2
    矩形(半透明, 0, 0, 16, 8, 3, 0x0000FF, 0.5);                // blue on top, behind the red
    ASSERT_TRUE(画(0xFF808080, 不透明, 半透明, 阴影));
    EXPECT_TRUE(近似(点(12, 12), 0xFF404040));  // shadowed background
    EXPECT_TRUE(近似(点(4, 12), 0xFFFF0000));   // opaque red
    EXPECT_TRUE(近似(点(4, 4), 0xFFFF0000));    // the translucent blue is behind the red
    EXPECT_TRUE(近似(点(12, 4), 0xFF20209F));   // blue over the shadowed background
    EXPECT_TRUE(深度是(深(4, 12), 2));
    EXPECT_EQ(深(12, 12), 0.0f);  // translucent triangles and contact shadows write no depth
    EXPECT_EQ(深(12, 4), 0.0f);
    EXPECT_FALSE(r.SSR已执行);
    EXPECT_FALSE(r.后处理已执行);

    // Nearer than 1.05 counts as 1.05; the first of two surfaces at that depth stays.
    不透明.clear();
    矩形(不透明, 0, 0, 16, 16, 0.5, 0x00FF00, 1);
    矩形(不透明, 0, 0, 16, 16, 1.0, 0xFF0000, 1);
    ASSERT_TRUE(画(0xFF000000, 不透明, {}, {}));
    EXPECT_TRUE(近似(点(3, 3), 0xFF00FF00));
    EXPECT_TRUE(深度是(深(3, 3), 0.5));
    // Without a depth output the depth is not read back.
    ASSERT_TRUE(画(0xFF000000, 不透明, {}, {}, false));
    EXPECT_EQ(深(3, 3), -1.0f);
}

TEST_F(GPU渲染器夹具, 空列表也经过各趟并回读背景) {
    ASSERT_TRUE(画(0xFF204080, {}, {}, {}));
    for (uint32_t p : 像素) ASSERT_EQ(p, 0xFF204080u);
    for (float z : 深度) ASSERT_EQ(z, 0.0f);
    // Reflections on: the stand-in writes the depth into blue.
    场.SsrParamA[0] = 1;
    std::vector<GPU顶点> 不透明;
    矩形(不透明, 0, 0, 16, 16, 2, 0x204080, 1);
    ASSERT_TRUE(画(0xFF000000, 不透明, {}, {}));
    EXPECT_TRUE(r.SSR已执行);
    EXPECT_TRUE(近似(点(5, 5), 0xFF204080));
    场.SsrParamA[0] = 0;
    ASSERT_TRUE(画(0xFF000000, 不透明, {}, {}));
    EXPECT_FALSE(r.SSR已执行);
}

TEST_F(GPU渲染器夹具, 后处理只在大于15像素时) {
    场.PostParamA[3] = 1;  // FXAA: the stand-in swaps red and blue
    ASSERT_TRUE(画(0xFF204080, {}, {}, {}));
    EXPECT_TRUE(r.后处理已执行);
    EXPECT_TRUE(近似(点(7, 7), 0xFF804020));
    场.PostParamA[0] = 1;  // and bloom at strength 1 over a flat picture doubles it before the swap
    场.PostParamA[2] = 1;
    ASSERT_TRUE(画(0xFF204080, {}, {}, {}));
    EXPECT_TRUE(近似(点(7, 7), 0xFFFF8040));
    尺寸(15, 20);
    ASSERT_TRUE(画(0xFF204080, {}, {}, {}));
    EXPECT_FALSE(r.后处理已执行);
    EXPECT_EQ(点(7, 7), 0xFF204080u);
}

TEST_F(GPU渲染器夹具, 上传的边界情况与顶点缓冲增长) {
    const uint32_t 纹素[4] = {1, 2, 3, 4};
    const 描述贴图 空表[2] = {{0, 0, nullptr}, {0, 5, nullptr}};
    EXPECT_FALSE(r.上传贴图表(空表, 2));
    EXPECT_TRUE(r.上传贴图表(nullptr, 0));
    const 描述贴图 表[2] = {{2, 2, 纹素}, {4, 1, nullptr}};
    EXPECT_TRUE(r.上传贴图表(表, 2));
    EXPECT_TRUE(r.上传环境贴图(表, 2, 7));
    EXPECT_EQ(r.环境贴图标记, 7);
    EXPECT_FALSE(r.上传环境贴图(nullptr, 0, 8));
    EXPECT_EQ(r.环境贴图标记, -1);
    const float 影[4] = {0, 1, 2, 3};
    EXPECT_TRUE(r.上传阴影深度(影, 2));
    EXPECT_FALSE(r.上传阴影深度(nullptr, 2));

    // 400 small triangles: more than the first buffer holds.
    std::vector<GPU顶点> 不透明;
    for (int i = 0; i < 200; ++i) 矩形(不透明, i % 16, (i / 16) % 16, i % 16 + 1, (i / 16) % 16 + 1, 2, 0x00FF00, 1);
    ASSERT_TRUE(画(0xFF000000, 不透明, {}, {}));
    EXPECT_TRUE(近似(点(0, 0), 0xFF00FF00));
    EXPECT_TRUE(近似(点(15, 11), 0xFF00FF00));
    EXPECT_EQ(点(15, 15), 0xFF000000u);
    // A new size rebuilds the targets; the frame still comes back.
    尺寸(33, 17);
    ASSERT_TRUE(画(0xFF123456, {}, {}, {}));
    EXPECT_EQ(点(32, 16), 0xFF123456u);
    EXPECT_FALSE(r.确保就绪(0, 5));
}
