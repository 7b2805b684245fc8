// The Direct3D 11 renderer (Windows): loads Direct3D and the HLSL compiler at run time, keeps the
// device, the fixed objects and the targets of the current raster size, accepts the per-frame
// uploads, draws the three vertex lists with the reflection and post passes and reads the image
// (and on request the depth) back into the raster buffers. Every operation reports failure by
// returning false; the frame is then drawn on the CPU.
#pragma once
#include <cstdint>
#include "render/GPU数据.h"

struct ID3D11Device;
struct ID3D11DeviceContext;
struct ID3D11Texture2D;
struct ID3D11RenderTargetView;
struct ID3D11DepthStencilView;
struct ID3D11ShaderResourceView;
struct ID3D11Buffer;
struct ID3D11VertexShader;
struct ID3D11PixelShader;
struct ID3D11InputLayout;
struct ID3D11SamplerState;
struct ID3D11BlendState;
struct ID3D11DepthStencilState;
struct ID3D11RasterizerState;

// A counted reference: released when replaced or destroyed.
template <class T>
class GPU引用 {
public:
    GPU引用() = default;
    GPU引用(const GPU引用&) = delete;
    GPU引用& operator=(const GPU引用&) = delete;
    ~GPU引用() { 释放(); }
    void 释放() {
        if (p) p->Release();
        p = nullptr;
    }
    // The slot a creating call fills; the previous object is released first.
    T** 置() {
        释放();
        return &p;
    }
    T* get() const { return p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }

private:
    T* p = nullptr;
};

class GPU渲染器 {
public:
    GPU渲染器();
    ~GPU渲染器();
    GPU渲染器(const GPU渲染器&) = delete;
    GPU渲染器& operator=(const GPU渲染器&) = delete;

    bool 就绪() const { return 设备.get() != nullptr; }
    bool 创建设备();
    bool 确保就绪(int32_t 宽, int32_t 高);
    void 释放交换目标();
    void 释放全部();
    bool 上传背景帧(const uint32_t* 像素, int32_t 宽, int32_t 高);
    bool 上传阴影深度(const float* 深度, int32_t 尺寸);
    bool 上传贴图表(const 描述贴图* 表, int32_t 数);
    bool 上传环境贴图(const 描述贴图* 表, int32_t 数, int32_t 标记);
    bool 绘制一帧(uint32_t* 输出像素, const GPU顶点* 不透明, int32_t 不透明数, const GPU顶点* 半透明, int32_t 半透明数,
                  const GPU顶点* 接触阴影, int32_t 接触阴影数, const GPU场景参数& 场景, const GPU辅助光源* 辅助光源,
                  float* 深度输出);

    int32_t 环境贴图标记 = -1;
    bool SSR管线就绪 = false;
    bool SSR已执行 = false;
    bool 后处理管线就绪 = false;
    bool 后处理已执行 = false;

private:
    GPU引用<ID3D11Device> 设备;
    GPU引用<ID3D11DeviceContext> 上下文;
    GPU引用<ID3D11Texture2D> 颜色目标;
    GPU引用<ID3D11RenderTargetView> 颜色目标视图;
    GPU引用<ID3D11Texture2D> 深度纹理;
    GPU引用<ID3D11DepthStencilView> 深度视图;
    GPU引用<ID3D11ShaderResourceView> 深度着色视图;
    GPU引用<ID3D11Texture2D> 颜色回读, 深度回读;
    GPU引用<ID3D11Texture2D> 合成纹理;
    GPU引用<ID3D11RenderTargetView> 合成视图;
    GPU引用<ID3D11ShaderResourceView> 颜色着色视图;
    GPU引用<ID3D11Texture2D> 背景纹理;
    GPU引用<ID3D11Texture2D> 阴影纹理;
    GPU引用<ID3D11ShaderResourceView> 阴影视图;
    int32_t 阴影尺寸 = 0;
    GPU引用<ID3D11Texture2D> 贴图数组;
    GPU引用<ID3D11ShaderResourceView> 贴图数组视图;
    GPU引用<ID3D11Texture2D> 环境数组;
    GPU引用<ID3D11ShaderResourceView> 环境数组视图;
    GPU引用<ID3D11Buffer> 顶点缓冲;
    int32_t 顶点缓冲容量 = 0;
    GPU引用<ID3D11Buffer> 场景常量, 辅助光常量;
    GPU引用<ID3D11VertexShader> 主顶点着色器;
    GPU引用<ID3D11PixelShader> 主像素着色器;
    GPU引用<ID3D11VertexShader> 全屏顶点着色器;
    GPU引用<ID3D11PixelShader> 反射像素着色器;
    GPU引用<ID3D11Texture2D> 泛光甲纹理;
    GPU引用<ID3D11RenderTargetView> 泛光甲目标;
    GPU引用<ID3D11ShaderResourceView> 泛光甲视图;
    GPU引用<ID3D11Texture2D> 泛光乙纹理;
    GPU引用<ID3D11RenderTargetView> 泛光乙目标;
    GPU引用<ID3D11ShaderResourceView> 泛光乙视图;
    GPU引用<ID3D11PixelShader> 泛光提取着色器, 泛光模糊着色器, 泛光合成着色器, FXAA着色器;
    GPU引用<ID3D11InputLayout> 输入布局;
    GPU引用<ID3D11SamplerState> 线性重复采样;
    GPU引用<ID3D11SamplerState> 点钳制采样;
    GPU引用<ID3D11BlendState> 不透明混合, 半透明混合;
    GPU引用<ID3D11DepthStencilState> 无深度, 只测深度, 测写深度;
    GPU引用<ID3D11RasterizerState> 光栅状态;
    int32_t 目标宽 = 0, 目标高 = 0;

    // Builds a layer array of 数 textures (each resampled to the largest size) with its view.
    bool 上传数组(const 描述贴图* 表, int32_t 数, GPU引用<ID3D11Texture2D>& 数组, GPU引用<ID3D11ShaderResourceView>& 视图);
    void 全屏绘制(ID3D11RenderTargetView* 目标, int32_t 宽, int32_t 高, ID3D11PixelShader* 着色器);
};

// The process-wide renderer, built on first use and destroyed at exit.
GPU渲染器& 全局GPU设备();

struct GPU着色器入口;
// Test seam, unreachable from scripts: the device compiles these eight entry points (in the order
// of GPU着色器入口表) instead of the program's, so that the Direct3D plumbing also runs under a
// compiler that accepts only simple shaders; null restores the program's.
void 设置GPU着色器替身(const GPU着色器入口* 表);
