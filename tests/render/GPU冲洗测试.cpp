// The GPU flush against a fake card: what it hands over, when it hands it over, the post-pass and
// depth decisions, the messages and the failure cut-off, and that a failed card frame is drawn by
// the CPU bands exactly as without the card.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "render/GPU冲洗.h"
#include "render/渲染管理器.h"
#include "tests/support/临时目录夹具.h"

namespace {
struct 假GPU : GPU冲洗设备 {
    // Behaviour.
    bool 就绪成 = true, 背景成 = true, 贴图成 = true, 环境成 = true, 绘制成 = true;
    bool SSR管线 = true, 后处理管线 = true;
    uint32_t 画色 = 0xFF336699;
    // State and what was handed over.
    bool 有设备 = false;
    int32_t 环境标记 = -1;
    bool SSR已 = false, 后已 = false;
    int 确保次数 = 0, 背景次数 = 0, 阴影次数 = 0, 绘制次数 = 0;
    std::vector<std::vector<描述贴图>> 贴图上传;
    std::vector<int32_t> 环境上传;  // the stamp of each environment upload
    std::vector<GPU顶点> 不透明, 半透明, 接触阴影;
    GPU场景参数 场{};
    std::vector<GPU辅助光源> 光;
    bool 给了深度 = false;

    bool 就绪() const override { return 有设备; }
    bool 确保就绪(int32_t, int32_t) override {
        ++确保次数;
        有设备 = 就绪成;
        return 就绪成;
    }
    bool 上传背景帧(const uint32_t*, int32_t, int32_t) override {
        ++背景次数;
        return 背景成;
    }
    bool 上传阴影深度(const float*, int32_t) override {
        ++阴影次数;
        return true;
    }
    bool 上传贴图表(const 描述贴图* 表, int32_t 数) override {
        贴图上传.emplace_back(表, 表 + 数);
        return 贴图成;
    }
    bool 上传环境贴图(const 描述贴图*, int32_t 数, int32_t 标记) override {
        环境标记 = -1;
        if (!环境成 || 数 <= 0) return false;
        环境上传.push_back(标记);
        环境标记 = 标记;
        return true;
    }
    int32_t 环境贴图标记() const override { return 环境标记; }
    bool SSR管线就绪() const override { return SSR管线; }
    bool 后处理管线就绪() const override { return 后处理管线; }
    bool 绘制一帧(uint32_t* 输出, const GPU顶点* a, int32_t na, const GPU顶点* b, int32_t nb, const GPU顶点* c,
                  int32_t nc, const GPU场景参数& s, const GPU辅助光源* l, float* 深度) override {
        ++绘制次数;
        不透明.assign(a, a + na);
        半透明.assign(b, b + nb);
        接触阴影.assign(c, c + nc);
        场 = s;
        光.clear();
        if (l) 光.assign(l, l + static_cast<int>(s.NeonAuxCountTxlayers[1]));
        给了深度 = 深度 != nullptr;
        if (!绘制成) return false;
        const size_t n = static_cast<size_t>(s.ScreenParams[0]) * static_cast<size_t>(s.ScreenParams[1]);
        std::fill(输出, 输出 + n, 画色);
        if (深度) std::fill(深度, 深度 + n, 0.25f);
        SSR已 = s.SsrParamA[0] > 0.5f && SSR管线;
        后已 = s.PostParamA[0] > 0.5f || s.PostParamA[3] > 0.5f;
        return true;
    }
    bool SSR已执行() const override { return SSR已; }
    bool 后处理已执行() const override { return 后已; }
    void 清除帧标记() override { SSR已 = 后已 = false; }
};

光栅顶点 角(double x, double y, double w, double wx, double wy, double wz) {
    光栅顶点 v;
    v.屏幕X = x; v.屏幕Y = y; v.视深 = w;
    v.世界X = wx; v.世界Y = wy; v.世界Z = wz;
    v.法线X = 0.1; v.法线Y = 0.2; v.法线Z = -2;
    return v;
}

纹理图像 纹理(int32_t w, int32_t h, uint32_t 色) {
    纹理图像 t;
    t.宽 = w;
    t.高 = h;
    t.像素.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 色);
    return t;
}

struct GPU冲洗夹具 : 临时目录夹具 {
    渲染管理器 m;
    假GPU 卡;
    std::string 日志路径;

    void SetUp() override {
        临时目录夹具::SetUp();
        日志路径 = 在("光栅诊断.log");
        诊断日志路径 = 日志路径;
        重置GPU冲洗状态();
        设置GPU设备替身(&卡);
        m.设置输出([](const std::string&) {});
        m.设置渲染质量(2);
        ASSERT_TRUE(m.绑定尺寸(10, 8));  // a 20 × 16 raster
        m.设置SSAO(false, 16, 50, 0.7, 0.02);
        m.设置GPU加速(true);
    }
    void TearDown() override {
        设置GPU设备替身(nullptr);
        重置GPU冲洗状态();
        诊断日志路径.clear();
        临时目录夹具::TearDown();
    }

    // A window-covering pair of lit triangles with material 料 at depth w, and a contact shadow.
    void 提交场景(const 材质& 料, double 透明 = 1.0, double w = 100) {
        const 光栅顶点 a[3] = {角(0, 0, w, 1, 2, 3), 角(10, 0, w, 4, 5, 6), 角(0, 8, w, 7, 8, 9)};
        const 光栅顶点 b[3] = {角(10, 0, w, 4, 5, 6), 角(10, 8, w, 1, 1, 1), 角(0, 8, w, 7, 8, 9)};
        m.提交Phong三角形(a, 料, 0.5, -0.7, -0.5, 1, 2, -300, 透明, 1.3, 700);
        m.提交Phong三角形(b, 料, 0.5, -0.7, -0.5, 1, 2, -300, 透明, 1.3, 700);
    }
    void 帧(const 材质& 料 = 材质{}, double 透明 = 1.0) {
        ASSERT_TRUE(m.开始场景光栅());
        提交场景(料, 透明);
        m.结束场景光栅();
    }
    std::vector<uint32_t> 画面() const { return {m.光栅像素, m.光栅像素 + m.光栅宽 * m.光栅高}; }
    std::string 日志() const {
        std::string s;
        平台_读取文件(日志路径, s);
        return s;
    }
    static size_t 次数(const std::string& 全文, const std::string& 片) {
        size_t n = 0;
        for (size_t i = 全文.find(片); i != std::string::npos; i = 全文.find(片, i + 1)) ++n;
        return n;
    }
};

void 期望行(const float (&行)[4], std::initializer_list<double> 值, const char* 名) {
    int i = 0;
    for (double v : 值) {
        EXPECT_FLOAT_EQ(行[i], static_cast<float>(v)) << 名 << "[" << i << "]";
        ++i;
    }
}
}  // namespace

TEST_F(GPU冲洗夹具, 顶点与场景块逐字段) {
    m.设置雾效(true, 0x0000FF, 300, 0.002);
    m.设置SSR(true, 0.5, 900, 20);
    m.设置霓虹反射(1.5);
    m.设置泛光(true, 0.7, 0.4);
    m.设置相机旋转(0.3, -0.2);
    m.设置阴影贴图(true, 256);
    光源数据 甲, 乙;
    甲.方向[0] = 1; 甲.颜色 = 0x804020; 甲.强度 = 2; 甲.类型 = 2; 甲.位置[1] = 7; 甲.衰减系数 = 0.01;
    甲.聚光方向[1] = 0; 甲.聚光方向[2] = -1; 甲.内锥角余弦 = 0.95; 甲.外锥角余弦 = 0.7;
    乙.启用 = 0;  // handed over too; the shader skips it
    m.设置辅助光源({甲, 乙});
    m.贴图表.push_back(纹理(2, 2, 0xFF0000FF));

    材质 料;
    料.颜色 = 0x336699;
    料.自发光 = 0.1; 料.高光强度 = 0.7; 料.漫反射系数 = 0.6; 料.环境光反射 = 0.25;
    料.金属度 = 0.4; 料.粗糙度 = 0.3; 料.贴图索引 = 1; 料.平铺U = 2; 料.平铺V = 3;
    料.五行属性 = 4; 料.五行强度 = 0.8; 料.法线贴图索引 = 1;
    料.透明度 = 0.2;  // the material's own opacity is not used: the triangle's is
    ASSERT_TRUE(m.开始场景光栅());
    const double xs[3] = {1, 9, 1}, ys[3] = {1, 1, 7};
    m.提交阴影三角形(xs, ys, 0.42);
    提交场景(料);
    const 光栅顶点 近[3] = {角(0, 0, 50, 0, 0, 0), 角(5, 0, 50, 0, 0, 0), 角(0, 5, 50, 0, 0, 0)};
    m.提交Phong三角形(近, 料, 0.5, -0.7, -0.5, 1, 2, -300, 0.5, 1.3, 700);
    m.结束场景光栅();

    ASSERT_EQ(卡.绘制次数, 1);
    ASSERT_EQ(卡.接触阴影.size(), 3u);
    ASSERT_EQ(卡.不透明.size(), 6u);
    ASSERT_EQ(卡.半透明.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const GPU顶点& s = 卡.接触阴影[k];
        EXPECT_FLOAT_EQ(s.screenXY[0], static_cast<float>(xs[k]));
        EXPECT_FLOAT_EQ(s.screenXY[1], static_cast<float>(ys[k]));
        EXPECT_FLOAT_EQ(s.matAlp[3], 0.42f);
        EXPECT_FLOAT_EQ(s.matMetTxU[2], -1.0f);
    }
    // The second corner of the first opaque triangle: (10, 0), depth 100, world (4, 5, 6).
    const GPU顶点& v = 卡.不透明[1];
    期望行({v.screenXY[0], v.screenXY[1], 0, 0}, {10, 0, 0, 0}, "screenXY");
    期望行({v.rawNrm[0], v.rawNrm[1], v.rawNrm[2], 0}, {0.1, 0.2, -2, 0}, "rawNrm");
    期望行(v.worldDep, {4, 5, 6, 100}, "worldDep");
    期望行(v.matAlp, {0x99 / 255.0, 0x66 / 255.0, 0x33 / 255.0, 1}, "matAlp");
    期望行(v.matEmisHi, {0.1, 0.7, 0.6, 0.25}, "matEmisHi");
    期望行(v.matMetTxU, {0.4, 0.3, 0, 2}, "matMetTxU");
    期望行(v.matTileV, {3, 0.01, 4, 0.8}, "matTileV");
    期望行(v.worTD, {0.04, 0.05, 0.06, 0}, "worTD");
    期望行(v.nrmTD, {0.001, 0.002, -0.02, 0}, "nrmTD");
    EXPECT_FLOAT_EQ(卡.半透明[0].matAlp[3], 0.5f);
    EXPECT_FLOAT_EQ(卡.半透明[0].worldDep[3], 50.0f);

    const GPU场景参数& s = 卡.场;
    期望行(s.LightMainDirInt, {0.5, -0.7, -0.5, 1.3}, "LightMainDirInt");
    期望行(s.CameraAndReflDim, {1, 2, -300, 夜景反射系数}, "CameraAndReflDim");
    期望行(s.ScreenParams, {20, 16, 2, 0}, "ScreenParams");
    期望行(s.FogSwR_G_B, {1, 1, 0, 0}, "FogSwR_G_B");
    期望行(s.FogStartDensity, {300, 0.002, 0, 0}, "FogStartDensity");
    期望行(s.NeonAuxCountTxlayers, {1.5, 2, 1, 0}, "NeonAuxCountTxlayers");
    EXPECT_FLOAT_EQ(s.ShadowEnResRadDist[0], 1);
    EXPECT_FLOAT_EQ(s.ShadowEnResRadDist[1], 256);
    EXPECT_GT(s.ShadowEnResRadDist[2], 50);
    EXPECT_GT(s.ShadowEnResRadDist[3], 60);
    // The light travels along (0.5, -0.7, -0.5): the map's front axis is its unit vector.
    const double 长 = std::sqrt(0.25 + 0.49 + 0.25);
    期望行(s.ShadowFrontAx, {0.5 / 长, -0.7 / 长, -0.5 / 长, 0}, "ShadowFrontAx");
    期望行(s.DebugSel, {0, 0, 0, 0}, "DebugSel");
    期望行(s.SsrParamA, {1, 0.5, 900, 20}, "SsrParamA");
    期望行(s.SsrParamB, {700, 0.55, 0.3, -0.2}, "SsrParamB");
    期望行(s.PostParamA, {1, 0.7, 0.4, 1}, "PostParamA");
    期望行(s.PostParamB, {0, 0, 0, 0}, "PostParamB");
    EXPECT_EQ(卡.阴影次数, 1);

    ASSERT_EQ(卡.光.size(), 2u);
    const GPU辅助光源& 光 = 卡.光[0];
    期望行(光.dirType, {1, -0.7, -0.5, 2}, "dirType");
    期望行(光.posColorR, {0, 7, 0, 0x20 / 255.0}, "posColorR");
    期望行(光.colGBIAtt, {0x40 / 255.0, 0x80 / 255.0, 2, 0.01}, "colGBIAtt");
    期望行(光.spotInnerC, {0, 0, -1, 0.95}, "spotInnerC");
    期望行(光.outerOn, {0.7, 1, 0, 0}, "outerOn");
    EXPECT_FLOAT_EQ(卡.光[1].outerOn[1], 0);

    // The card drew everything, reflections and post passes included: no CPU pass touched the image.
    for (uint32_t p : 画面()) ASSERT_EQ(p, 卡.画色);
    EXPECT_EQ(光栅诊断.写入像素, 20 * 16);
    EXPECT_EQ(GPU连败次数(), 0);
}

TEST_F(GPU冲洗夹具, 贴图与法线贴图层号) {
    m.贴图表.push_back(纹理(2, 2, 0xFFFF0000));  // 1: usable
    m.贴图表.push_back(纹理(0, 0, 0));           // 2: no texels
    m.贴图表.push_back(纹理(1, 1, 0xFF00FF00));  // 3: too small for the CPU bands, so untextured here too
    struct 例 { int32_t 贴图, 法线; float 期贴图, 期法线; };
    const 例 表[] = {{0, 0, -3, -1}, {1, 1, 0, 0}, {2, 2, -3, -1}, {3, 3, -3, -1}, {4, 9, -3, -1}, {-1, -5, -3, -1}};
    for (const 例& e : 表) {
        材质 料;
        料.贴图索引 = e.贴图;
        料.法线贴图索引 = e.法线;
        帧(料);
        ASSERT_FALSE(卡.不透明.empty());
        for (const GPU顶点& v : 卡.不透明) {
            EXPECT_FLOAT_EQ(v.matMetTxU[2], e.期贴图) << e.贴图;
            EXPECT_FLOAT_EQ(v.worTD[3], e.期法线) << e.法线;
        }
        EXPECT_FLOAT_EQ(卡.场.NeonAuxCountTxlayers[2], 3);
    }
    // Only usable entries hand their texels over.
    ASSERT_EQ(卡.贴图上传.size(), 1u);
    const auto& 上 = 卡.贴图上传[0];
    ASSERT_EQ(上.size(), 3u);
    EXPECT_EQ(上[0].像素, m.贴图表[0].像素.data());
    EXPECT_EQ(上[1].像素, nullptr);
    EXPECT_EQ(上[2].像素, nullptr);
    EXPECT_EQ(上[0].宽, 2);
}

TEST_F(GPU冲洗夹具, 贴图表只在层数变化或新设备后上传) {
    m.贴图表.push_back(纹理(2, 2, 1));
    m.贴图表.push_back(纹理(4, 2, 2));
    帧();
    帧();
    ASSERT_EQ(卡.贴图上传.size(), 1u);
    EXPECT_EQ(卡.贴图上传[0].size(), 2u);
    m.贴图表[0].像素[0] = 7;  // changed texels with the same count: not uploaded again
    帧();
    EXPECT_EQ(卡.贴图上传.size(), 1u);
    m.贴图表.push_back(纹理(2, 2, 3));
    帧();
    ASSERT_EQ(卡.贴图上传.size(), 2u);
    EXPECT_EQ(卡.贴图上传[1].size(), 3u);
    卡.有设备 = false;  // a new device has no textures
    帧();
    ASSERT_EQ(卡.贴图上传.size(), 3u);
    EXPECT_EQ(卡.贴图上传[2].size(), 3u);
    // A failed upload is tried again on the next frame.
    m.贴图表.push_back(纹理(2, 2, 4));
    卡.贴图成 = false;
    帧();
    卡.贴图成 = true;
    帧();
    ASSERT_EQ(卡.贴图上传.size(), 5u);
    EXPECT_EQ(卡.贴图上传[4].size(), 4u);
    帧();
    EXPECT_EQ(卡.贴图上传.size(), 5u);
}

TEST_F(GPU冲洗夹具, 环境贴图只在代数变化时上传) {
    帧();
    EXPECT_TRUE(卡.环境上传.empty());  // no environment: nothing, and strength 0 on the card
    EXPECT_FLOAT_EQ(卡.场.NeonAuxCountTxlayers[3], 0);
    m.设置环境光照强度(0.6);
    const int32_t 代 = m.环境贴图代数;
    帧();
    帧();
    ASSERT_EQ(卡.环境上传.size(), 1u);
    EXPECT_EQ(卡.环境上传[0], 代);
    EXPECT_FLOAT_EQ(卡.场.NeonAuxCountTxlayers[3], 0.6f);
    m.生成环境贴图();
    卡.环境成 = false;  // fails once, tried again at the next frame
    帧();
    卡.环境成 = true;
    帧();
    帧();
    ASSERT_EQ(卡.环境上传.size(), 2u);
    EXPECT_EQ(卡.环境上传[1], 代 + 1);
    m.设置环境光照强度(0.0005);  // below the threshold: off again
    帧();
    EXPECT_FLOAT_EQ(卡.场.NeonAuxCountTxlayers[3], 0);
    EXPECT_EQ(卡.环境上传.size(), 2u);
}

TEST_F(GPU冲洗夹具, 卡上后处理与深度回读的条件) {
    struct 例 {
        const char* 名;
        bool SSAO, 轮廓, 光束, 湿路, SSR, 泛光, SSR管线, 后处理管线;
        float 泛光此处, FXAA此处;
        bool 深度;
    };
    const 例 表[] = {
        {"default SSAO", true, false, false, false, false, true, true, true, 0, 0, true},
        {"plain", false, false, false, false, false, true, true, true, 1, 1, true},
        {"no bloom", false, false, false, false, false, false, true, true, 0, 1, true},
        {"outline", false, true, false, false, false, true, true, true, 0, 0, true},
        {"beams", false, false, true, false, false, true, true, true, 0, 0, true},
        {"wet road", false, false, false, true, false, true, true, true, 0, 0, true},
        {"SSR on the card", false, false, false, false, true, true, true, true, 1, 1, false},
        {"SSR on the card, SSAO", true, false, false, false, true, true, true, true, 0, 0, true},
        {"SSR without pipeline", false, false, false, false, true, true, false, true, 0, 0, true},
        {"no post pipeline", false, false, false, false, false, true, true, false, 0, 0, true},
    };
    for (const 例& e : 表) {
        m.设置SSAO(e.SSAO, 16, 50, 0.7, 0.02);
        m.设置轮廓发光(e.轮廓, 0xFFB400, 0.8, 2, 0.1);
        m.设置体积光束(e.光束, 0xC8F0FF, 0.6, 0.05, 32, 0.95);
        m.设置湿路反射(e.湿路, 0.62, 0.5, 0.982);
        m.设置SSR(e.SSR, 0.8, 1200, 48);
        m.设置泛光(e.泛光, 0.85, 0.6);
        卡.SSR管线 = e.SSR管线;
        卡.后处理管线 = e.后处理管线;
        帧();
        EXPECT_FLOAT_EQ(卡.场.PostParamA[0], e.泛光此处) << e.名;
        EXPECT_FLOAT_EQ(卡.场.PostParamA[3], e.FXAA此处) << e.名;
        EXPECT_EQ(卡.给了深度, e.深度) << e.名;
    }
}

TEST_F(GPU冲洗夹具, 未回读深度时深度缓冲保持清空) {
    m.设置SSR(true, 0.8, 1200, 48);
    帧();
    ASSERT_FALSE(卡.给了深度);
    for (float z : m.深度缓冲) ASSERT_EQ(z, 0.0f);
    m.设置SSR(false, 0.8, 1200, 48);
    帧();
    ASSERT_TRUE(卡.给了深度);
    for (float z : m.深度缓冲) ASSERT_EQ(z, 0.25f);
}

TEST_F(GPU冲洗夹具, 卡未做的后处理由CPU补上) {
    // A bloom with threshold 0 brightens any lit frame; the card leaves bloom and FXAA to the CPU
    // when SSAO is on, so the frame differs from the card's picture.
    m.设置泛光(true, 0, 1);
    m.设置SSAO(true, 16, 50, 0.7, 0.02);
    帧();
    EXPECT_NE(画面(), std::vector<uint32_t>(画面().size(), 卡.画色));
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    帧();
    EXPECT_EQ(画面(), std::vector<uint32_t>(画面().size(), 卡.画色));
}

TEST_F(GPU冲洗夹具, 各步失败回退CPU且消息只写一次) {
    // The CPU picture of the same frame, without the card.
    m.设置GPU加速(false);
    m.设置环境光照强度(0.4);
    m.贴图表.push_back(纹理(2, 2, 0xFF808080));
    帧();
    const std::vector<uint32_t> CPU画面 = 画面();
    const std::vector<float> CPU深度 = m.深度缓冲;
    m.设置GPU加速(true);

    struct 例 { bool 假GPU::*开关; const char* 消息; };
    const 例 表[] = {
        {&假GPU::就绪成, "[GPU路] 确保就绪失败 宽高:20x16\n"},
        {&假GPU::背景成, "[GPU路] 上传背景帧失败 宽高:20x16\n"},
        {&假GPU::贴图成, "[GPU路] 上传贴图表失败 层数:1\n"},
        {&假GPU::环境成, "[GPU路] 上传环境贴图失败\n"},
        {&假GPU::绘制成, "[GPU路] 绘制一帧失败,自动回退CPU行带冲洗(连续失败达8帧将停用)\n"},
    };
    for (const 例& e : 表) {
        重置GPU冲洗状态();
        卡 = 假GPU{};
        卡.*e.开关 = false;
        平台_删除文件(日志路径);
        for (int i = 0; i < 3; ++i) {
            帧();
            EXPECT_EQ(画面(), CPU画面) << e.消息;
            EXPECT_EQ(m.深度缓冲, CPU深度) << e.消息;
        }
        EXPECT_EQ(GPU连败次数(), 3) << e.消息;
        EXPECT_EQ(次数(日志(), e.消息), 1u) << 日志();
        EXPECT_EQ(次数(日志(), "[GPU路]"), 1u) << 日志();
        卡.*e.开关 = true;  // the first success clears the count
        帧();
        EXPECT_EQ(GPU连败次数(), 0) << e.消息;
    }
}

TEST_F(GPU冲洗夹具, 连败八次后不再尝试) {
    卡.就绪成 = false;
    m.设置GPU加速(false);
    帧();
    const std::vector<uint32_t> CPU画面 = 画面();
    m.设置GPU加速(true);
    for (int i = 0; i < 12; ++i) {
        帧();
        ASSERT_EQ(画面(), CPU画面) << i;
    }
    EXPECT_EQ(卡.确保次数, 8);
    EXPECT_EQ(GPU连败次数(), 8);
    // Switching off and on again does not bring the path back.
    m.设置GPU加速(false);
    m.设置GPU加速(true);
    卡.就绪成 = true;
    帧();
    EXPECT_EQ(卡.确保次数, 8);
    EXPECT_EQ(次数(日志(), "[GPU路] 确保就绪失败 宽高:20x16\n"), 1u);
}

TEST_F(GPU冲洗夹具, 计时行写在第60帧与第120帧) {
    for (int i = 0; i < 59; ++i) 帧();
    EXPECT_EQ(次数(日志(), "[GPU路ms均值]"), 0u);
    卡.绘制成 = false;  // a frame that reached the draw counts whether or not it succeeded
    帧();
    卡.绘制成 = true;
    const std::string 全 = 日志();
    EXPECT_EQ(次数(全, "[GPU路ms均值] 背景上传:"), 1u) << 全;
    EXPECT_NE(全.find(" 绘制含回读:"), std::string::npos);
    // Failures before the draw are not timed.
    卡.背景成 = false;
    for (int i = 0; i < 5; ++i) 帧();
    卡.背景成 = true;
    for (int i = 0; i < 59; ++i) 帧();
    EXPECT_EQ(次数(日志(), "[GPU路ms均值]"), 1u);
    帧();
    EXPECT_EQ(次数(日志(), "[GPU路ms均值]"), 2u);
}

TEST_F(GPU冲洗夹具, 空挂起列表不走卡) {
    ASSERT_TRUE(m.开始场景光栅());
    m.结束场景光栅();
    EXPECT_EQ(卡.确保次数, 0);
}

TEST(GPU贴图重采样, 同尺寸不变且小图拉伸到层尺寸) {
    const uint32_t 源[4] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    uint32_t 同[4];
    重采样贴图层(源, 2, 2, 同, 2, 2);
    EXPECT_EQ(std::memcmp(源, 同, sizeof 源), 0);
    // 2 × 2 into 4 × 4: the corners keep their texels, the inner texels mix them.
    uint32_t 层[16];
    重采样贴图层(源, 2, 2, 层, 4, 4);
    EXPECT_EQ(层[0], 源[0]);
    EXPECT_EQ(层[3], 源[1]);
    EXPECT_EQ(层[12], 源[2]);
    EXPECT_EQ(层[15], 源[3]);
    EXPECT_EQ(层[1], 0xFF000040u);  // a quarter of the way from black to blue
    // Every texel of the layer is filled: nothing is left black as in a corner copy.
    const uint32_t 白[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t 大[6 * 5];
    重采样贴图层(白, 2, 2, 大, 6, 5);
    for (uint32_t p : 大) ASSERT_EQ(p, 0xFFFFFFFFu);
}

TEST(GPU顶点缓冲, 容量按64位计算且过大时失败) {
    EXPECT_EQ(GPU顶点缓冲容量(0, 33792), 33792);
    EXPECT_EQ(GPU顶点缓冲容量(256, 33792), 33792);
    EXPECT_EQ(GPU顶点缓冲容量(257, 33792), 2 * 257 * 132);
    // 132 × N overflows 32 bits well before N reaches the i32 range.
    EXPECT_EQ(GPU顶点缓冲容量(20'000'000, 33792), -1);
    EXPECT_EQ(GPU顶点缓冲容量(16'000'000, 33792), 0x7FFFFFFF);
    EXPECT_EQ(GPU顶点缓冲容量(-1, 33792), -1);
}

#ifndef _WIN32
// Natively there is no card: the switch is kept and the frame is the CPU's, with no message.
TEST_F(GPU冲洗夹具, 本机无设备时走CPU) {
    设置GPU设备替身(nullptr);
    m.设置GPU加速(false);
    帧();
    const std::vector<uint32_t> CPU画面 = 画面();
    m.设置GPU加速(true);
    for (int i = 0; i < 10; ++i) 帧();
    EXPECT_EQ(画面(), CPU画面);
    EXPECT_EQ(GPU连败次数(), 0);
    EXPECT_EQ(日志().find("[GPU路]"), std::string::npos);
}
#endif
