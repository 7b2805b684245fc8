// The Direct3D 11 renderer. Direct3D and the HLSL compiler are loaded at run time from the system
// folder only (a DLL planted beside the program or in the working folder is never picked up), so
// the program runs where neither exists; every failure returns false and the CPU draws the frame.
#include <windows.h>
#include <d3d11.h>
#include <d3dcompiler.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/平台.h"
#include "render/GPU冲洗.h"
#include "render/GPU渲染器.h"
#include "render/GPU着色器源码.h"
#include "render/渲染管理器.h"

namespace {
using D3D编译函数 = HRESULT(WINAPI*)(LPCVOID, SIZE_T, LPCSTR, const D3D_SHADER_MACRO*, ID3DInclude*, LPCSTR, LPCSTR,
                                     UINT, UINT, ID3DBlob**, ID3DBlob**);

// Looked up once and kept for the life of the process.
PFN_D3D11_CREATE_DEVICE 创建设备入口 = nullptr;
// Keeps the compiler DLL loaded for the rest of the process, because 编译入口 points into it.
HMODULE 编译器模块 = nullptr;
// Null until the first compile finds the compiler. Once set, later compiles skip the library
// search.
D3D编译函数 编译入口 = nullptr;

// Set by 设置GPU着色器替身. While it is non-null, 着色器() reads entries from it instead of GPU着色器入口表, so
// the table must stay alive for as long as devices are being created.
const GPU着色器入口* 着色器替身 = nullptr;

// The source, entry point and profile of entry point i (the order of GPU着色器入口表).
const GPU着色器入口& 着色器(int i) { return 着色器替身 ? 着色器替身[i] : GPU着色器入口表[i]; }

// Returns null when the DLL is not in the system folder. Each caller then tries another name or
// gives up.
HMODULE 载入系统库(const wchar_t* 名) { return LoadLibraryExW(名, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

template <class F>
F 取入口(HMODULE 模块, const char* 名) {
    // Passes through void* to convert GetProcAddress's function pointer into F. The result is null
    // when the export is missing, and every caller checks for that.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(模块, 名)));
}

// The first diagnostic of the process goes to the raster log; every later one is dropped.
void GPU排障日志(const char* 文本, HRESULT 码) {
    // A function-local static, so only the first call in the process writes. Later calls return
    // here, whatever their text.
    static bool 已报 = false;
    if (已报) return;
    已报 = true;
    std::string 行;
    // A zero code means there is no HRESULT to show. Otherwise the code is printed as eight hex
    // digits. snprintf cuts the line at 159 characters.
    if (码 != 0) {
        char 缓[160];
        std::snprintf(缓, sizeof 缓, "[GPU路] %s HR=0x%08X", 文本, static_cast<unsigned>(码));
        行 = 缓;
    } else {
        行 = std::string("[GPU路] ") + 文本;
    }
    // With no log path configured, the message is simply lost.
    if (!诊断日志路径.empty()) 平台_追加写入(诊断日志路径, 行 + "\n");
}

bool 编译着色器段(const GPU着色器入口& 段, GPU引用<ID3DBlob>& 输出) {
    // On first use the compiler is looked up: the _47 DLL is tried first, then the _43 one.
    if (!编译入口) {
        HMODULE 模块 = 载入系统库(L"d3dcompiler_47.dll");
        if (!模块) 模块 = 载入系统库(L"d3dcompiler_43.dll");
        if (!模块) return false;
        const auto 入 = 取入口<D3D编译函数>(模块, "D3DCompile");
        if (!入) {
            // The module is freed when the export is missing. Nothing is cached, so the next
            // compile repeats the search.
            FreeLibrary(模块);
            return false;
        }
        编译器模块 = 模块;
        编译入口 = 入;
    }
    ID3DBlob* 错误 = nullptr;
    // "ZQ_GPU" is the source name that appears in compiler messages. No macros and no include
    // handler are passed, so each source must be complete in itself. 输出.置() releases any blob the
    // caller passed in.
    const HRESULT hr = 编译入口(段.源码, std::strlen(段.源码), "ZQ_GPU", nullptr, nullptr, 段.入口, 段.档次, 0, 0, 输出.置(), &错误);
    // Success needs both a good HRESULT and a blob. The error blob can still carry warnings here,
    // so it is released.
    if (SUCCEEDED(hr) && 输出) {
        if (错误) 错误->Release();
        return true;
    }
    // The output is cleared on failure, so callers never build from a partial blob.
    输出.释放();
    if (错误) {
        // The error blob is not guaranteed to end in a null character, so it is copied by its
        // size. The text goes only to an attached debugger, not to the raster log.
        const std::string 文本(static_cast<const char*>(错误->GetBufferPointer()), 错误->GetBufferSize());
        OutputDebugStringA("[ZQ_GPU着色器编译失败]\n");
        OutputDebugStringA(文本.c_str());
        OutputDebugStringA("\n");
        错误->Release();
    }
    return false;
}

// Builds a description with one mip level, one sample and default usage. 层 above 1 makes a texture
// array with that many slices.
D3D11_TEXTURE2D_DESC 纹理描述(int32_t w, int32_t h, DXGI_FORMAT 格式, UINT 绑定, UINT 层 = 1) {
    D3D11_TEXTURE2D_DESC d{};
    d.Width = static_cast<UINT>(w);
    d.Height = static_cast<UINT>(h);
    d.MipLevels = 1;
    d.ArraySize = 层;
    d.Format = 格式;
    d.SampleDesc.Count = 1;
    d.Usage = D3D11_USAGE_DEFAULT;
    d.BindFlags = 绑定;
    return d;
}

// A staging copy of the same size that the CPU can map for reading. Bind flags stay 0, as staging
// resources cannot be bound.
D3D11_TEXTURE2D_DESC 回读描述(int32_t w, int32_t h, DXGI_FORMAT 格式) {
    D3D11_TEXTURE2D_DESC d = 纹理描述(w, h, 格式, 0);
    d.Usage = D3D11_USAGE_STAGING;
    d.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    return d;
}

// One texture as a layer of 宽 × 高: copied when it has that size, resampled otherwise (so that the
// card's wrap addressing repeats the texture like the CPU does), transparent black without texels.
void 填层(const 描述贴图& t, int32_t 宽, int32_t 高, std::vector<uint32_t>& 层) {
    // 层 must already hold 宽 × 高 texels. 上传数组 sizes it that way, and every branch writes all n of
    // them.
    const size_t n = static_cast<size_t>(宽) * static_cast<size_t>(高);
    // A texture that is null or has a non-positive size becomes a layer of zeros, which is
    // transparent black.
    if (!t.像素 || t.宽 <= 0 || t.高 <= 0) {
        std::fill(层.begin(), 层.end(), 0u);
    } else if (t.宽 == 宽 && t.高 == 高) {
        // When the sizes match exactly, the rows are contiguous on both sides, so one copy is
        // enough.
        std::memcpy(层.data(), t.像素, n * sizeof(uint32_t));
    } else if (t.宽 >= 2 && t.高 >= 2) {
        // 重采样贴图层 requires at least 2 × 2 texels, which is why single rows and columns take the
        // branch below.
        重采样贴图层(t.像素, t.宽, t.高, 层.data(), 宽, 高);
    } else {  // a single row or column: nearest texel
        // The products are taken in 64 bits before dividing. Example: a 1 × 4 source in an 8 × 8
        // layer always reads column 0 (x·1/8 = 0), and rows y = 0..7 read source rows 0, 0, 1, 1,
        // 2, 2, 3, 3.
        for (int32_t y = 0; y < 高; ++y)
            for (int32_t x = 0; x < 宽; ++x)
                层[static_cast<size_t>(y) * 宽 + x] =
                    t.像素[static_cast<size_t>(int64_t{y} * t.高 / 高) * t.宽 + static_cast<size_t>(int64_t{x} * t.宽 / 宽)];
    }
}

// The seam over the process-wide renderer.
class 平台GPU适配 final : public GPU冲洗设备 {
public:
    // Every override forwards to the one process-wide renderer. The adapter holds no state of its
    // own, and the frame and readiness flags are read straight from the renderer's public fields.
    bool 就绪() const override { return 全局GPU设备().就绪(); }
    bool 确保就绪(int32_t w, int32_t h) override { return 全局GPU设备().确保就绪(w, h); }
    bool 上传背景帧(const uint32_t* p, int32_t w, int32_t h) override { return 全局GPU设备().上传背景帧(p, w, h); }
    bool 上传阴影深度(const float* d, int32_t n) override { return 全局GPU设备().上传阴影深度(d, n); }
    bool 上传贴图表(const 描述贴图* t, int32_t n) override { return 全局GPU设备().上传贴图表(t, n); }
    bool 上传环境贴图(const 描述贴图* t, int32_t n, int32_t s) override { return 全局GPU设备().上传环境贴图(t, n, s); }
    int32_t 环境贴图标记() const override { return 全局GPU设备().环境贴图标记; }
    bool SSR管线就绪() const override { return 全局GPU设备().SSR管线就绪; }
    bool 后处理管线就绪() const override { return 全局GPU设备().后处理管线就绪; }
    bool 绘制一帧(uint32_t* o, const GPU顶点* a, int32_t na, const GPU顶点* b, int32_t nb, const GPU顶点* c, int32_t nc,
                  const GPU场景参数& s, const GPU辅助光源* l, float* d) override {
        return 全局GPU设备().绘制一帧(o, a, na, b, nb, c, nc, s, l, d);
    }
    bool SSR已执行() const override { return 全局GPU设备().SSR已执行; }
    bool 后处理已执行() const override { return 全局GPU设备().后处理已执行; }
    // Resets both per-frame flags together. 绘制一帧 sets them again as it runs each pass.
    void 清除帧标记() override {
        全局GPU设备().SSR已执行 = false;
        全局GPU设备().后处理已执行 = false;
    }
};
}  // namespace

// Built on the first call. Its destructor runs at process exit and releases every Direct3D object
// through 释放全部.
GPU渲染器& 全局GPU设备() {
    static GPU渲染器 实例;
    return 实例;
}

// Only stores the pointer. The entries are compiled in 创建设备, so a change takes effect at the next
// device creation.
void 设置GPU着色器替身(const GPU着色器入口* 表) { 着色器替身 = 表; }

// Hands out a single static adapter. Its address is the same on every call.
GPU冲洗设备* 平台GPU设备() {
    static 平台GPU适配 适配;
    return &适配;
}

GPU渲染器::GPU渲染器() = default;
// Releasing everything in the destructor also clears the context's state before the device goes.
GPU渲染器::~GPU渲染器() { 释放全部(); }

bool GPU渲染器::创建设备() {
    // d3d11.dll is loaded only once. The module is never freed after success, so the cached entry
    // point stays valid.
    if (!创建设备入口) {
        HMODULE 模块 = 载入系统库(L"d3d11.dll");
        if (!模块) return false;
        const auto 入 = 取入口<PFN_D3D11_CREATE_DEVICE>(模块, "D3D11CreateDevice");
        if (!入) {
            FreeLibrary(模块);
            return false;
        }
        创建设备入口 = 入;
    }
    // Asks for 11_0 first, then 10_1, then 10_0. The count 3 passed below must match this array.
    const D3D_FEATURE_LEVEL 级别[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    // Uses the default adapter with the hardware driver. BGRA support is requested because every
    // colour texture here is B8G8R8A8.
    const HRESULT hr = 创建设备入口(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, 级别, 3,
                                   D3D11_SDK_VERSION, 设备.置(), nullptr, 上下文.置());
    // If device creation partly succeeds, both references are dropped, so 就绪() stays false.
    if (FAILED(hr) || !设备 || !上下文) {
        设备.释放();
        上下文.释放();
        return false;
    }

    // Any later failure tears down everything, including the device. 就绪() then reports false and
    // the next 确保就绪 starts from scratch.
    auto 失败 = [this] {
        释放全部();
        return false;
    };
    {
        GPU引用<ID3DBlob> 顶点码, 像素码;
        // Entries 0 and 1, the main vertex and pixel shaders, are required. Without them there is
        // no device at all.
        if (!编译着色器段(着色器(0), 顶点码)) return 失败();
        if (FAILED(设备->CreateVertexShader(顶点码->GetBufferPointer(), 顶点码->GetBufferSize(), nullptr,
                                            主顶点着色器.置())))
            return 失败();
        // These offsets and formats repeat GPU顶点's layout: 2 + 3 + 7 × 4 = 33 floats at 0, 8, 20 …
        // 116. They must change together with the struct's static_asserts and the HLSL inputs.
        const D3D11_INPUT_ELEMENT_DESC 布局[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 1, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 36, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 2, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 52, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 3, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 68, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 4, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 84, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 5, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 100, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 6, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 116, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        // The layout is checked against the vertex shader's signature, which is why 顶点码 is still
        // alive here.
        if (FAILED(设备->CreateInputLayout(布局, 9, 顶点码->GetBufferPointer(), 顶点码->GetBufferSize(), 输入布局.置())))
            return 失败();
        if (!编译着色器段(着色器(1), 像素码)) return 失败();
        if (FAILED(设备->CreatePixelShader(像素码->GetBufferPointer(), 像素码->GetBufferSize(), nullptr,
                                           主像素着色器.置())))
            return 失败();
    }

    // Reflections and post passes are optional: without them the CPU passes run.
    auto 建像素 = [this](int i, GPU引用<ID3D11PixelShader>& 出) {
        // Compiles entry i into a pixel shader. A failure only yields false; it does not tear the
        // device down.
        GPU引用<ID3DBlob> 码;
        return 编译着色器段(着色器(i), 码) &&
               SUCCEEDED(设备->CreatePixelShader(码->GetBufferPointer(), 码->GetBufferSize(), nullptr, 出.置()));
    };
    {
        GPU引用<ID3DBlob> 码;
        // Reflections need entry 2, the full-screen vertex shader, and entry 3. && short-circuits,
        // so when entry 2 fails, entry 3 is never compiled.
        SSR管线就绪 = 编译着色器段(着色器(2), 码) &&
                      SUCCEEDED(设备->CreateVertexShader(码->GetBufferPointer(), 码->GetBufferSize(), nullptr,
                                                         全屏顶点着色器.置())) &&
                      建像素(3, 反射像素着色器);
    }
    // The post passes reuse the full-screen vertex shader, and all of entries 4–7 must build. If
    // entry 3 fails alone, the post passes can still be ready while reflections are not.
    后处理管线就绪 = 全屏顶点着色器 && 建像素(4, 泛光提取着色器) &&
                     建像素(5, 泛光模糊着色器) &&
                     建像素(6, 泛光合成着色器) &&
                     建像素(7, FXAA着色器);

    // Both constant buffers use default usage and are refreshed with UpdateSubresource each frame.
    // Their sizes, 256 and 480, are multiples of 16.
    D3D11_BUFFER_DESC 缓{};
    缓.Usage = D3D11_USAGE_DEFAULT;
    缓.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    缓.ByteWidth = sizeof(GPU场景参数);
    if (FAILED(设备->CreateBuffer(&缓, nullptr, 场景常量.置()))) return 失败();
    缓.ByteWidth = sizeof(GPU辅助光源块);
    if (FAILED(设备->CreateBuffer(&缓, nullptr, 辅助光常量.置()))) return 失败();
    // The starting vertex buffer holds 256 vertices, 33792 bytes. It is dynamic so each frame can
    // map it with discard, and 绘制一帧 grows it.
    缓.ByteWidth = 256 * sizeof(GPU顶点);
    缓.Usage = D3D11_USAGE_DYNAMIC;
    缓.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    缓.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if (FAILED(设备->CreateBuffer(&缓, nullptr, 顶点缓冲.置()))) return 失败();
    // The capacity is stored in bytes, the same unit GPU顶点缓冲容量 compares against.
    顶点缓冲容量 = 256 * sizeof(GPU顶点);

    D3D11_SAMPLER_DESC 采{};
    // The linear wrap sampler is what the main pass samples textures with. Wrap addressing repeats
    // the tiled layers.
    采.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    采.AddressU = 采.AddressV = 采.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    采.MaxAnisotropy = 1;
    采.ComparisonFunc = D3D11_COMPARISON_NEVER;
    采.MinLOD = 0;
    采.MaxLOD = D3D11_FLOAT32_MAX;
    if (FAILED(设备->CreateSamplerState(&采, 线性重复采样.置()))) return 失败();
    // The same description is reused for a point clamp sampler. The full-screen passes use it to
    // read targets texel for texel.
    采.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    采.AddressU = 采.AddressV = 采.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    if (FAILED(设备->CreateSamplerState(&采, 点钳制采样.置()))) return 失败();

    // Opaque state: blending is off and the source colour is written as is.
    D3D11_BLEND_DESC 混{};
    混.RenderTarget[0].BlendEnable = FALSE;
    混.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE;
    混.RenderTarget[0].DestBlend = D3D11_BLEND_ZERO;
    混.RenderTarget[0].BlendOp = D3D11_BLEND_OP_ADD;
    混.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
    混.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
    混.RenderTarget[0].BlendOpAlpha = D3D11_BLEND_OP_ADD;
    混.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    if (FAILED(设备->CreateBlendState(&混, 不透明混合.置()))) return 失败();
    // Translucent state: colour is blended source-over by source alpha. Alpha accumulates as src +
    // dst·(1 − srcA).
    混.RenderTarget[0].BlendEnable = TRUE;
    混.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
    混.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    混.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
    混.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
    if (FAILED(设备->CreateBlendState(&混, 半透明混合.置()))) return 失败();

    // Depth testing and writing are off. Contact shadows and the full-screen passes use this
    // state.
    D3D11_DEPTH_STENCIL_DESC 深{};
    深.DepthEnable = FALSE;
    深.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
    深.DepthFunc = D3D11_COMPARISON_ALWAYS;
    深.StencilEnable = FALSE;
    if (FAILED(设备->CreateDepthStencilState(&深, 无深度.置()))) return 失败();
    深.DepthEnable = TRUE;
    // A fragment passes only when its depth is greater than the stored value. This matches the
    // clear to 0 in 绘制一帧.
    深.DepthFunc = D3D11_COMPARISON_GREATER;
    if (FAILED(设备->CreateDepthStencilState(&深, 只测深度.置()))) return 失败();
    // The opaque list tests and writes depth. Translucent surfaces use 只测深度: they are tested
    // against the opaque depth but leave it unchanged.
    深.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    if (FAILED(设备->CreateDepthStencilState(&深, 测写深度.置()))) return 失败();

    D3D11_RASTERIZER_DESC 光{};
    光.FillMode = D3D11_FILL_SOLID;
    // Culling is off, so triangles of either winding are drawn.
    光.CullMode = D3D11_CULL_NONE;
    光.DepthClipEnable = TRUE;
    if (FAILED(设备->CreateRasterizerState(&光, 光栅状态.置()))) return 失败();
    return true;
}

bool GPU渲染器::确保就绪(int32_t w, int32_t h) {
    // A non-positive size fails before any device work.
    if (w <= 0 || h <= 0) return false;
    // The device is created lazily here. Only the process's first diagnostic reaches the log.
    if (!设备 && !创建设备()) {
        GPU排障日志("创建设备失败(窗口模式)", 0);
        return false;
    }
    // An unchanged size keeps every target, including the uploaded background.
    if (w == 目标宽 && h == 目标高) return true;
    // Targets are unbound first, so the context holds no reference to the textures about to be
    // released.
    上下文->OMSetRenderTargets(0, nullptr, nullptr);
    // Releasing the size-bound targets also drops the background texture, so after a resize it
    // must be uploaded again.
    释放交换目标();
    // Each failure logs, then releases whatever was built so far. 目标宽 is back to 0, so 绘制一帧
    // refuses to draw.
    auto 失败 = [this](const char* 消息, HRESULT 码 = 0) {
        GPU排障日志(消息, 码);
        释放交换目标();
        return false;
    };
    const UINT 目标绑定 = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    // The colour target is also a shader resource, so the full-screen passes can read it.
    D3D11_TEXTURE2D_DESC d = 纹理描述(w, h, DXGI_FORMAT_B8G8R8A8_UNORM, 目标绑定);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 颜色目标.置()))) return 失败("渲染目标纹理创建失败");
    if (FAILED(设备->CreateRenderTargetView(颜色目标.get(), nullptr, 颜色目标视图.置()))) return 失败("渲染目标视图创建失败");
    // A typeless R24G8 texture lets one resource carry both a D24S8 depth view and an R24 shader
    // view, which reflections read.
    d = 纹理描述(w, h, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 深度纹理.置()))) return 失败("深度纹理创建失败");
    D3D11_DEPTH_STENCIL_VIEW_DESC 深视{};
    深视.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    深视.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    if (FAILED(设备->CreateDepthStencilView(深度纹理.get(), &深视, 深度视图.置()))) return 失败("深度视图创建失败");
    D3D11_SHADER_RESOURCE_VIEW_DESC 着视{};
    着视.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    着视.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    着视.Texture2D.MipLevels = 1;
    // Only this failure passes its HRESULT on to the log.
    if (const HRESULT hr = 设备->CreateShaderResourceView(深度纹理.get(), &着视, 深度着色视图.置()); FAILED(hr))
        return 失败("深度着色视图创建失败", hr);
    d = 纹理描述(w, h, DXGI_FORMAT_B8G8R8A8_UNORM, 目标绑定);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 合成纹理.置()))) return 失败("合成纹理创建失败");
    if (FAILED(设备->CreateRenderTargetView(合成纹理.get(), nullptr, 合成视图.置()))) return 失败("合成视图创建失败");
    if (FAILED(设备->CreateShaderResourceView(颜色目标.get(), nullptr, 颜色着色视图.置()))) return 失败("渲染目标SRV创建失败");
    // Bloom textures are half size, rounded up. For example, 641 × 481 gives 321 × 241.
    d = 纹理描述((w + 1) / 2, (h + 1) / 2, DXGI_FORMAT_B8G8R8A8_UNORM, 目标绑定);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 泛光甲纹理.置())) ||
        FAILED(设备->CreateRenderTargetView(泛光甲纹理.get(), nullptr, 泛光甲目标.置())) ||
        FAILED(设备->CreateShaderResourceView(泛光甲纹理.get(), nullptr, 泛光甲视图.置())))
        return 失败("泛光甲纹理创建失败");
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 泛光乙纹理.置())) ||
        FAILED(设备->CreateRenderTargetView(泛光乙纹理.get(), nullptr, 泛光乙目标.置())) ||
        FAILED(设备->CreateShaderResourceView(泛光乙纹理.get(), nullptr, 泛光乙视图.置())))
        return 失败("泛光乙纹理创建失败");
    // Full-size staging copies of colour and depth are the only textures the CPU maps.
    d = 回读描述(w, h, DXGI_FORMAT_B8G8R8A8_UNORM);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 颜色回读.置()))) return 失败("读回纹理创建失败");
    d = 回读描述(w, h, DXGI_FORMAT_R24G8_TYPELESS);
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 深度回读.置()))) return 失败("深度回读纹理创建失败");
    // The size is recorded only after every object exists. A partial build therefore never looks
    // ready.
    目标宽 = w;
    目标高 = h;
    return true;
}

// Releases everything tied to the raster size, including the background texture.
void GPU渲染器::释放交换目标() {
    颜色目标.释放();
    颜色目标视图.释放();
    深度纹理.释放();
    深度视图.释放();
    深度着色视图.释放();
    合成纹理.释放();
    合成视图.释放();
    颜色着色视图.释放();
    泛光甲纹理.释放();
    泛光甲目标.释放();
    泛光甲视图.释放();
    泛光乙纹理.释放();
    泛光乙目标.释放();
    泛光乙视图.释放();
    颜色回读.释放();
    深度回读.释放();
    背景纹理.释放();
    // A zero size marks that there are no targets, and makes the next 确保就绪 rebuild them.
    目标宽 = 目标高 = 0;
}

void GPU渲染器::释放全部() {
    if (上下文) {
        // Clears all bindings and flushes before the objects are released, so the context keeps
        // none of them alive.
        上下文->ClearState();
        上下文->Flush();
    }
    释放交换目标();
    阴影视图.释放();
    阴影纹理.释放();
    阴影尺寸 = 0;
    贴图数组视图.释放();
    贴图数组.释放();
    环境数组视图.释放();
    环境数组.释放();
    // -1 tells the flush that no environment layers are on the card, so they must be uploaded
    // again.
    环境贴图标记 = -1;
    顶点缓冲.释放();
    顶点缓冲容量 = 0;
    场景常量.释放();
    辅助光常量.释放();
    主顶点着色器.释放();
    主像素着色器.释放();
    全屏顶点着色器.释放();
    反射像素着色器.释放();
    泛光提取着色器.释放();
    泛光模糊着色器.释放();
    泛光合成着色器.释放();
    FXAA着色器.释放();
    输入布局.释放();
    线性重复采样.释放();
    点钳制采样.释放();
    不透明混合.释放();
    半透明混合.释放();
    无深度.释放();
    只测深度.释放();
    测写深度.释放();
    光栅状态.释放();
    // Both pipelines count as unavailable until the next 创建设备 compiles them.
    SSR管线就绪 = 后处理管线就绪 = false;
    // The context is released before the device, after every object created from it.
    上下文.释放();
    设备.释放();
}

bool GPU渲染器::上传背景帧(const uint32_t* 像素, int32_t w, int32_t h) {
    // 确保就绪 may create the device or rebuild the targets for a new size before the upload.
    if (!像素 || !确保就绪(w, h)) return false;
    if (背景纹理) {
        D3D11_TEXTURE2D_DESC d;
        背景纹理->GetDesc(&d);
        // A background of a different size is replaced instead of being updated.
        if (d.Width != static_cast<UINT>(w) || d.Height != static_cast<UINT>(h)) 背景纹理.释放();
    }
    if (!背景纹理) {
        const D3D11_TEXTURE2D_DESC d = 纹理描述(w, h, DXGI_FORMAT_B8G8R8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
        if (FAILED(设备->CreateTexture2D(&d, nullptr, 背景纹理.置()))) return false;
    }
    // The pixels must be tightly packed: the row pitch is w × 4 bytes.
    上下文->UpdateSubresource(背景纹理.get(), 0, nullptr, 像素, static_cast<UINT>(w) * 4, 0);
    return true;
}

bool GPU渲染器::上传阴影深度(const float* 深度, int32_t 尺寸) {
    // Unlike the background, this upload never creates the device. Without one it fails.
    if (!设备 || !深度 || 尺寸 <= 0) return false;
    // The shadow map is square, 尺寸 × 尺寸 floats. A new size rebuilds the texture and its view.
    if (阴影纹理 && 阴影尺寸 != 尺寸) {
        阴影视图.释放();
        阴影纹理.释放();
        阴影尺寸 = 0;
    }
    if (!阴影纹理) {
        const D3D11_TEXTURE2D_DESC d = 纹理描述(尺寸, 尺寸, DXGI_FORMAT_R32_FLOAT, D3D11_BIND_SHADER_RESOURCE);
        if (FAILED(设备->CreateTexture2D(&d, nullptr, 阴影纹理.置())) ||
            FAILED(设备->CreateShaderResourceView(阴影纹理.get(), nullptr, 阴影视图.置()))) {
            // Texture and view are dropped together. 阴影尺寸 stays 0, so the next call tries to
            // create them again.
            阴影视图.释放();
            阴影纹理.释放();
            return false;
        }
        阴影尺寸 = 尺寸;
    }
    // Row pitch is 尺寸 × 4 bytes, one float per texel.
    上下文->UpdateSubresource(阴影纹理.get(), 0, nullptr, 深度, static_cast<UINT>(尺寸) * 4, 0);
    return true;
}

bool GPU渲染器::上传数组(const 描述贴图* 表, int32_t 数, GPU引用<ID3D11Texture2D>& 数组,
                         GPU引用<ID3D11ShaderResourceView>& 视图) {
    // Width and height are maximised separately. For example, 64 × 16 and 32 × 128 give a 64 × 128
    // array, and both layers are resampled. Negative sizes never raise the maximum.
    int32_t W = 0, H = 0;
    for (int32_t i = 0; i < 数; ++i) {
        W = std::max(W, 表[i].宽);
        H = std::max(H, 表[i].高);
    }
    if (W <= 0 || H <= 0) return false;
    // Sizes and layer counts beyond Direct3D 11's limits fail here, before anything is allocated.
    if (W > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION || H > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        数 > D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION)
        return false;
    const D3D11_TEXTURE2D_DESC d =
        纹理描述(W, H, DXGI_FORMAT_B8G8R8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, static_cast<UINT>(数));
    // 置() releases the caller's previous array before the new one is created.
    if (FAILED(设备->CreateTexture2D(&d, nullptr, 数组.置()))) return false;
    // One scratch layer is reused for every slice. With one mip level, subresource i is slice i.
    std::vector<uint32_t> 层(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int32_t i = 0; i < 数; ++i) {
        填层(表[i], W, H, 层);
        上下文->UpdateSubresource(数组.get(), static_cast<UINT>(i), nullptr, 层.data(), static_cast<UINT>(W) * 4, 0);
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC v{};
    v.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    v.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    v.Texture2DArray.MipLevels = 1;
    v.Texture2DArray.ArraySize = static_cast<UINT>(数);
    // If the view cannot be made, the array is released as well, so both are null together.
    if (FAILED(设备->CreateShaderResourceView(数组.get(), &v, 视图.置()))) {
        数组.释放();
        return false;
    }
    return true;
}

bool GPU渲染器::上传贴图表(const 描述贴图* 表, int32_t 数) {
    // Needs an existing device. The old table is dropped before anything else.
    if (!设备) return false;
    贴图数组视图.释放();
    贴图数组.释放();
    // An empty table succeeds with no array. The main pass then binds a null view at slot 2.
    if (!表 || 数 <= 0) return true;
    return 上传数组(表, 数, 贴图数组, 贴图数组视图);
}

bool GPU渲染器::上传环境贴图(const 描述贴图* 表, int32_t 数, int32_t 标记) {
    if (!设备) return false;
    环境数组视图.释放();
    环境数组.释放();
    // The stamp is set only after a successful upload. 环境贴图标记 therefore names layers that really
    // are on the card.
    环境贴图标记 = -1;
    // Unlike the texture table, an empty environment table reports failure.
    if (!表 || 数 <= 0) return false;
    if (!上传数组(表, 数, 环境数组, 环境数组视图)) return false;
    环境贴图标记 = 标记;
    return true;
}

void GPU渲染器::全屏绘制(ID3D11RenderTargetView* 目标, int32_t 宽, int32_t 高, ID3D11PixelShader* 着色器) {
    // Draws three vertices with no vertex buffer. 全屏准备 clears the input layout, so the full-screen
    // vertex shader must derive its corners from the vertex index.
    上下文->OMSetRenderTargets(1, &目标, nullptr);
    const D3D11_VIEWPORT 视口{0, 0, static_cast<float>(宽), static_cast<float>(高), 0, 1};
    上下文->RSSetViewports(1, &视口);
    上下文->PSSetShader(着色器, nullptr, 0);
    上下文->Draw(3, 0);
}

bool GPU渲染器::绘制一帧(uint32_t* 输出像素, const GPU顶点* 不透明, int32_t 不透明数, const GPU顶点* 半透明,
                         int32_t 半透明数, const GPU顶点* 接触阴影, int32_t 接触阴影数, const GPU场景参数& 场景,
                         const GPU辅助光源* 辅助光源, float* 深度输出) {
    // Needs targets from an earlier 确保就绪. 输出像素 must hold W × H texels.
    if (!设备 || 目标宽 <= 0 || !输出像素) return false;
    const int32_t W = 目标宽, H = 目标高;
    // The reflection flag is reset at the start. The post flag is reset just before the post
    // passes.
    SSR已执行 = false;
    ID3D11DeviceContext* c = 上下文.get();
    // The background is the frame's starting colour. The colour target is never cleared.
    if (背景纹理) c->CopyResource(颜色目标.get(), 背景纹理.get());

    c->UpdateSubresource(场景常量.get(), 0, nullptr, &场景, 0, 0);
    GPU辅助光源块 光块{};
    // The light count comes from the scene block, truncated and capped at 6. For example, 9.0 → 6
    // and 2.7 → 2. Slots left unfilled stay zero, so their enabled field is 0.
    const int32_t 光数 = std::min<int32_t>(GPU辅助光源上限, static_cast<int32_t>(场景.NeonAuxCountTxlayers[1]));
    if (辅助光源) for (int32_t i = 0; i < 光数; ++i) 光块.光[i] = 辅助光源[i];
    c->UpdateSubresource(辅助光常量.get(), 0, nullptr, &光块, 0, 0);

    // The sum is taken in 64 bits, so three large int32 counts cannot overflow.
    const int64_t N = int64_t{不透明数} + 半透明数 + 接触阴影数;
    if (N > 0) {
        // For example, 300 vertices need 39600 bytes, more than the starting 33792, so the buffer
        // becomes 79200 bytes. The buffer is rebuilt only when the capacity changes.
        const int64_t 容量 = GPU顶点缓冲容量(N, 顶点缓冲容量);
        if (容量 < 0) return false;  // no single buffer holds this frame: the CPU draws it
        if (容量 != 顶点缓冲容量) {
            顶点缓冲.释放();
            D3D11_BUFFER_DESC 缓{};
            缓.ByteWidth = static_cast<UINT>(容量);
            缓.Usage = D3D11_USAGE_DYNAMIC;
            缓.BindFlags = D3D11_BIND_VERTEX_BUFFER;
            缓.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
            if (FAILED(设备->CreateBuffer(&缓, nullptr, 顶点缓冲.置()))) {
                // A failed buffer creation tears down the whole device. The next 确保就绪 creates a
                // new one.
                释放全部();
                return false;
            }
            顶点缓冲容量 = static_cast<int32_t>(容量);
        }
        D3D11_MAPPED_SUBRESOURCE 映射;
        // Discard gives fresh memory. The lists are packed opaque, then translucent, then contact
        // shadows, and the Draw start offsets below rely on that order.
        if (FAILED(c->Map(顶点缓冲.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &映射))) return false;
        auto* 目 = static_cast<GPU顶点*>(映射.pData);
        if (不透明数 > 0) std::memcpy(目, 不透明, sizeof(GPU顶点) * static_cast<size_t>(不透明数));
        目 += 不透明数;
        if (半透明数 > 0) std::memcpy(目, 半透明, sizeof(GPU顶点) * static_cast<size_t>(半透明数));
        目 += 半透明数;
        if (接触阴影数 > 0) std::memcpy(目, 接触阴影, sizeof(GPU顶点) * static_cast<size_t>(接触阴影数));
        c->Unmap(顶点缓冲.get(), 0);
    }

    ID3D11Buffer* 缓冲 = 顶点缓冲.get();
    const UINT 步长 = sizeof(GPU顶点), 偏移 = 0;
    c->IASetVertexBuffers(0, 1, &缓冲, &步长, &偏移);
    c->IASetInputLayout(输入布局.get());
    c->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    c->VSSetShader(主顶点着色器.get(), nullptr, 0);
    c->PSSetShader(主像素着色器.get(), nullptr, 0);
    ID3D11Buffer* 常量[2] = {场景常量.get(), 辅助光常量.get()};
    // The vertex shader gets only the scene block. The pixel shader gets both the scene block and
    // the light block.
    c->VSSetConstantBuffers(0, 1, 常量);
    c->PSSetConstantBuffers(0, 2, 常量);
    // Slot 0 stays empty during the main pass, because the colour target is bound for output. The
    // full-screen passes use that slot for it. Slots 1–3 are shadow, textures and environment, and
    // each is null if never uploaded.
    ID3D11ShaderResourceView* 资源[4] = {nullptr, 阴影视图.get(), 贴图数组视图.get(), 环境数组视图.get()};
    c->PSSetShaderResources(0, 4, 资源);
    ID3D11SamplerState* 线性 = 线性重复采样.get();
    c->PSSetSamplers(0, 1, &线性);
    c->RSSetState(光栅状态.get());
    const D3D11_VIEWPORT 全视口{0, 0, static_cast<float>(W), static_cast<float>(H), 0, 1};
    c->RSSetViewports(1, &全视口);
    // Depth is cleared to 0, the value that the GREATER test compares against.
    c->ClearDepthStencilView(深度视图.get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
    ID3D11RenderTargetView* 颜色视图 = 颜色目标视图.get();
    c->OMSetRenderTargets(1, &颜色视图, 深度视图.get());

    // Contact shadows first, without depth; then the opaque list; then the translucent one.
    if (接触阴影数 > 0) {
        c->OMSetBlendState(半透明混合.get(), nullptr, 0xFFFFFFFF);
        c->OMSetDepthStencilState(无深度.get(), 0);
        // Contact shadows start after the opaque and translucent vertices. They are blended onto
        // the background without depth, so the opaque list drawn next covers them.
        c->Draw(static_cast<UINT>(接触阴影数), static_cast<UINT>(不透明数 + 半透明数));
    }
    if (不透明数 > 0) {
        c->OMSetBlendState(不透明混合.get(), nullptr, 0xFFFFFFFF);
        c->OMSetDepthStencilState(测写深度.get(), 0);
        c->Draw(static_cast<UINT>(不透明数), 0);
    }
    if (半透明数 > 0) {
        c->OMSetBlendState(半透明混合.get(), nullptr, 0xFFFFFFFF);
        c->OMSetDepthStencilState(只测深度.get(), 0);
        // The translucent list starts right after the opaque vertices.
        c->Draw(static_cast<UINT>(半透明数), static_cast<UINT>(不透明数));
    }

    ID3D11ShaderResourceView* const 空视图[4] = {nullptr, nullptr, nullptr, nullptr};
    ID3D11SamplerState* 点 = 点钳制采样.get();
    // The colour target is read by the full-screen passes: it must not stay bound as a target.
    auto 全屏准备 = [&] {
        c->OMSetRenderTargets(0, nullptr, nullptr);
        c->OMSetBlendState(不透明混合.get(), nullptr, 0xFFFFFFFF);
        c->OMSetDepthStencilState(无深度.get(), 0);
        // The full-screen shader reads no vertex data, so no input layout is bound.
        c->IASetInputLayout(nullptr);
        c->VSSetShader(全屏顶点着色器.get(), nullptr, 0);
        // The point clamp sampler replaces the linear one at s0 for every pass after this.
        c->PSSetSamplers(0, 1, &点);
    };
    // A pass into the composite target, then the composite copied into the colour target.
    auto 合成回写 = [&] {
        c->OMSetRenderTargets(0, nullptr, nullptr);
        c->PSSetShaderResources(0, 2, 空视图);
        // The composite is copied back so the next pass and the readback both read the colour
        // target.
        c->CopyResource(颜色目标.get(), 合成纹理.get());
    };

    // A value above 0.5 switches reflections on. A missing pipeline leaves the CPU to do them, and
    // the message is logged once.
    if (场景.SsrParamA[0] > 0.5f) {
        if (SSR管线就绪) {
            全屏准备();
            ID3D11RenderTargetView* 合成 = 合成视图.get();
            c->OMSetRenderTargets(1, &合成, nullptr);
            // Reads colour and depth together. Depth is readable here because 全屏准备 unbound the
            // depth view.
            ID3D11ShaderResourceView* 输入[2] = {颜色着色视图.get(), 深度着色视图.get()};
            c->PSSetShaderResources(0, 2, 输入);
            全屏绘制(合成, W, H, 反射像素着色器.get());
            合成回写();
            SSR已执行 = true;
        } else {
            static bool 已报SSR败 = false;
            if (!已报SSR败) {
                已报SSR败 = true;
                GPU排障日志("GPUSSR未执行:SSR管线就绪=false", 0);
            }
        }
    }

    后处理已执行 = false;
    const bool 泛光 = 场景.PostParamA[0] > 0.5f, FXAA = 场景.PostParamA[3] > 0.5f;
    // Runs only when both sides exceed 15 pixels: 16 × 16 runs, 15 × 9 does not. At least one of
    // bloom and FXAA must be on.
    if (W > 15 && H > 15 && 后处理管线就绪 && (泛光 || FXAA)) {
        全屏准备();
        // The viewport is W/2 by H/2. For example, W = 641 gives 320, inside the 321-wide texture.
        const int32_t 半宽 = W / 2, 半高 = H / 2;
        ID3D11ShaderResourceView* 颜色源 = 颜色着色视图.get();
        if (泛光) {
            c->OMSetRenderTargets(0, nullptr, nullptr);
            c->PSSetShaderResources(0, 1, &颜色源);
            // Bright parts are extracted into bloom texture A at half size.
            全屏绘制(泛光甲目标.get(), 半宽, 半高, 泛光提取着色器.get());
            GPU场景参数 模糊 = 场景;
            // Two rounds of a horizontal then a vertical blur: A→B with direction (1, 0), then B→A
            // with (0, 1). The result ends in A. Direction and half size reach the shader through
            // PostParamB of a copy of the scene block.
            for (int 轮 = 0; 轮 < 2; ++轮) {
                for (int 向 = 0; 向 < 2; ++向) {
                    模糊.PostParamB[0] = 向 == 0 ? 1.0f : 0.0f;
                    模糊.PostParamB[1] = 向 == 0 ? 0.0f : 1.0f;
                    模糊.PostParamB[2] = static_cast<float>(半宽);
                    模糊.PostParamB[3] = static_cast<float>(半高);
                    c->UpdateSubresource(场景常量.get(), 0, nullptr, &模糊, 0, 0);
                    // Unbind the source before it becomes a target and the target before it is read.
                    c->OMSetRenderTargets(0, nullptr, nullptr);
                    c->PSSetShaderResources(1, 1, 空视图);
                    ID3D11ShaderResourceView* 源 = 向 == 0 ? 泛光甲视图.get() : 泛光乙视图.get();
                    ID3D11RenderTargetView* 目 = 向 == 0 ? 泛光乙目标.get() : 泛光甲目标.get();
                    c->OMSetRenderTargets(1, &目, nullptr);
                    c->PSSetShaderResources(1, 1, &源);
                    全屏绘制(目, 半宽, 半高, 泛光模糊着色器.get());
                }
            }
            // The unmodified scene block is restored before compositing, since the blur copy
            // overwrote PostParamB.
            c->UpdateSubresource(场景常量.get(), 0, nullptr, &场景, 0, 0);
            c->OMSetRenderTargets(0, nullptr, nullptr);
            // The composite reads the frame colour and the blurred texture A.
            ID3D11ShaderResourceView* 输入[2] = {颜色源, 泛光甲视图.get()};
            c->PSSetShaderResources(0, 2, 输入);
            全屏绘制(合成视图.get(), W, H, 泛光合成着色器.get());
            合成回写();
        }
        if (FXAA) {
            // 合成回写 unbound slot 0, so the colour target, now holding the bloom result if bloom
            // ran, is bound again.
            c->PSSetShaderResources(0, 1, &颜色源);
            全屏绘制(合成视图.get(), W, H, FXAA着色器.get());
            合成回写();
        }
        // Unbinds the post inputs before the flag records that the passes ran.
        c->PSSetShaderResources(0, 2, 空视图);
        后处理已执行 = true;
    }

    // Everything is unbound before the colour target is copied to staging.
    c->OMSetRenderTargets(0, nullptr, nullptr);
    c->PSSetShaderResources(0, 4, 空视图);
    c->CopyResource(颜色回读.get(), 颜色目标.get());
    D3D11_MAPPED_SUBRESOURCE 映射;
    // Map waits for the card to finish. If it fails, the frame reports false and the CPU draws it.
    if (FAILED(c->Map(颜色回读.get(), 0, D3D11_MAP_READ, 0, &映射))) {
        c->Flush();
        return false;
    }
    // Rows are copied one by one, because RowPitch can be larger than W × 4.
    for (int32_t y = 0; y < H; ++y)
        std::memcpy(输出像素 + static_cast<size_t>(y) * W, static_cast<const uint8_t*>(映射.pData) + size_t{映射.RowPitch} * y,
                    static_cast<size_t>(W) * 4);
    c->Unmap(颜色回读.get(), 0);

    // Depth readback is optional. If its map fails, depth is skipped and the frame still succeeds.
    if (深度输出) {
        c->CopyResource(深度回读.get(), 深度纹理.get());
        if (SUCCEEDED(c->Map(深度回读.get(), 0, D3D11_MAP_READ, 0, &映射))) {
            for (int32_t y = 0; y < H; ++y) {
                const auto* 行 = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(映射.pData) +
                                                                  size_t{映射.RowPitch} * y);
                float* 出 = 深度输出 + static_cast<size_t>(y) * W;
                for (int32_t x = 0; x < W; ++x) {
                    // The low 24 bits hold depth and are normalised by 2²⁴ − 1. For example,
                    // 0x800000 gives ≈ 0.5. Values below 1e-6 become exactly 0, the cleared value.
                    const double v = (行[x] & 0xFFFFFFu) / 16777215.0;
                    出[x] = v < 1e-6 ? 0.0f : static_cast<float>(v);
                }
            }
            c->Unmap(深度回读.get(), 0);
        }
    }
    // Submits any commands still queued before returning.
    c->Flush();
    return true;
}
