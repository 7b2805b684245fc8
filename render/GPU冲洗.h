// The seam between the render manager's GPU flush and the Direct3D renderer. The flush is
// portable and reaches the card only through 当前GPU设备(): on Windows an adapter over the
// process-wide renderer, natively none (every frame goes to the CPU bands), and in tests a fake.
#pragma once
#include <cstdint>
#include "render/GPU数据.h"

class GPU冲洗设备 {
public:
    virtual ~GPU冲洗设备() = default;
    virtual bool 就绪() const = 0;
    virtual bool 确保就绪(int32_t 宽, int32_t 高) = 0;
    virtual bool 上传背景帧(const uint32_t* 像素, int32_t 宽, int32_t 高) = 0;
    virtual bool 上传阴影深度(const float* 深度, int32_t 尺寸) = 0;
    virtual bool 上传贴图表(const 描述贴图* 表, int32_t 数) = 0;
    virtual bool 上传环境贴图(const 描述贴图* 表, int32_t 数, int32_t 标记) = 0;
    // The stamp of the environment layers on the card, -1 for none.
    virtual int32_t 环境贴图标记() const = 0;
    virtual bool SSR管线就绪() const = 0;
    virtual bool 后处理管线就绪() const = 0;
    // The vertex lists hold 数 vertices each (three per triangle); 辅助光源 is null or holds the count
    // of the scene block's row 5 y; 深度输出 is null or 宽 × 高 floats.
    virtual bool 绘制一帧(uint32_t* 输出像素, const GPU顶点* 不透明, int32_t 不透明数, const GPU顶点* 半透明,
                          int32_t 半透明数, const GPU顶点* 接触阴影, int32_t 接触阴影数, const GPU场景参数& 场景,
                          const GPU辅助光源* 辅助光源, float* 深度输出) = 0;
    // The frame being flushed had its reflections / its bloom and anti-aliasing done on the card.
    virtual bool SSR已执行() const = 0;
    virtual bool 后处理已执行() const = 0;
    virtual void 清除帧标记() = 0;
};

// The device the flush uses: a test's stand-in when one is set, else the platform's (none natively).
GPU冲洗设备* 当前GPU设备();
// Test seam, unreachable from scripts: a stand-in device (null restores the platform's), and the
// process-wide failure count, once-only messages and timing statistics back to their start.
void 设置GPU设备替身(GPU冲洗设备* 替身);
void 重置GPU冲洗状态();
// Consecutive failed GPU flushes; at 8 the path is not tried again in this process.
int32_t GPU连败次数();
inline constexpr int32_t GPU连败上限 = 8;

// The frame flags as the pass pipeline reads them: clear without a device.
void 清除GPU帧标记();
bool GPU已做SSR();
bool GPU已做后处理();

// A texture brought to a layer of 宽 × 高 texels: every layer texel takes the source's bilinear
// sample at its centre, so wrap addressing on the card repeats the texture as the CPU does. 源 must
// be usable (at least 2 × 2, 源.像素 holding 源宽 × 源高 texels).
void 重采样贴图层(const uint32_t* 源, int32_t 源宽, int32_t 源高, uint32_t* 层, int32_t 宽, int32_t 高);
