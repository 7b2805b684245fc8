// The back ends on Windows: the Direct2D probe and its lazily made window target, the GDI memory
// bitmap, switching between them, render quality and the frame brackets.
#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>
#include "core/数字格式.h"
#include "core/平台.h"
#include "render/渲染管理器.h"

namespace {
template <class T>
void 释放COM(T*& p) {
    // Release and null together, so a second call on the same pointer, as 释放D2D makes after a
    // failed 初始化D2D, does nothing.
    if (p) p->Release();
    p = nullptr;
}

// The window target's properties: B8G8R8A8 with premultiplied alpha, default DPI, presenting at once.
HRESULT 建窗口目标(ID2D1Factory* 工厂, HWND 窗口, int32_t 宽, int32_t 高, ID2D1HwndRenderTarget** 目标) {
    const D2D1_RENDER_TARGET_PROPERTIES 属性 = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
        0.0f, 0.0f, D2D1_RENDER_TARGET_USAGE_NONE, D2D1_FEATURE_LEVEL_DEFAULT);
    const D2D1_HWND_RENDER_TARGET_PROPERTIES 窗口属性 = D2D1::HwndRenderTargetProperties(
        窗口, D2D1::SizeU(static_cast<UINT32>(宽), static_cast<UINT32>(高)), D2D1_PRESENT_OPTIONS_IMMEDIATELY);
    return 工厂->CreateHwndRenderTarget(&属性, &窗口属性, 目标);
}

HRESULT 建文本格式(IDWriteFactory* 工厂, float 字号, IDWriteTextFormat** 格式) {
    return 工厂->CreateTextFormat(L"宋体", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                  DWRITE_FONT_STRETCH_NORMAL, 字号, L"zh-cn", 格式);
}

void 读客户区(HWND 窗口, int32_t& 宽, int32_t& 高) {
    RECT r{};
    GetClientRect(窗口, &r);
    // The client rectangle starts at 0,0; if GetClientRect fails r stays zeroed and the size is 0
    // by 0.
    宽 = r.right - r.left;
    高 = r.bottom - r.top;
}
}  // namespace

// Counted by the direct Direct2D frame end: frames and their accumulated EndDraw milliseconds.
static int32_t EndDraw帧 = 0;
static double 累EndDraw毫秒 = 0.0;

bool 渲染管理器::检测D2D支持() {
    ID2D1Factory* 工厂 = nullptr;
    const HRESULT hr = D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                         reinterpret_cast<void**>(&工厂));
    // The factory only proves Direct2D can be loaded; it is released at once and no target is
    // made.
    const bool 可 = SUCCEEDED(hr) && 工厂;
    释放COM(工厂);
    return 可;
}

bool 渲染管理器::初始化(void* 窗口) {
    // A second call keeps the first binding, and a null window changes nothing.
    if (已初始化 || !窗口) return 已初始化;
    窗口句柄 = 窗口;
    if (检测D2D支持()) {
        // No Direct2D object yet: the target is made at the first frame or primitive.
        模式 = 1;
        已初始化 = true;
        return true;
    }
    // Without Direct2D, binding fails unless the GDI memory bitmap can be made here.
    if (!初始化GDI(窗口)) return false;
    模式 = 0;
    已初始化 = true;
    return true;
}

bool 渲染管理器::初始化GDI(void* 窗口) {
    HWND w = static_cast<HWND>(窗口);
    if (!w) return false;
    读客户区(w, 客户区宽, 客户区高);
    HDC 窗口DC = GetDC(w);
    if (!窗口DC) return false;
    HDC dc = CreateCompatibleDC(窗口DC);
    if (!dc) {
        ReleaseDC(w, 窗口DC);
        return false;
    }
    // The bitmap is made compatible with the window's context, not the memory one whose initial
    // bitmap is monochrome, so the window context is released only afterwards.
    HBITMAP 位图 = CreateCompatibleBitmap(窗口DC, 客户区宽, 客户区高);
    ReleaseDC(w, 窗口DC);
    if (!位图) {
        DeleteDC(dc);
        return false;
    }
    内存DC = dc;
    内存位图 = 位图;
    // The original bitmap is kept so 释放GDI can select it back, since a bitmap still selected into
    // a context cannot be deleted.
    旧位图 = SelectObject(dc, 位图);
    return true;
}

void 渲染管理器::释放GDI() {
    释放GDI图像位图();  // they draw on the context: gone before it
    if (!内存DC) return;
    if (离屏) {
        内存DC = nullptr;  // the caller's context stays alive
        离屏 = false;
        return;
    }
    SelectObject(static_cast<HDC>(内存DC), static_cast<HGDIOBJ>(旧位图));
    DeleteObject(static_cast<HGDIOBJ>(内存位图));
    DeleteDC(static_cast<HDC>(内存DC));
    内存DC = 内存位图 = 旧位图 = nullptr;
}

bool 渲染管理器::确保D2D就绪() {
    if (渲染目标) return true;
    if (!窗口句柄) return false;
    if (!D2D工厂) {
        if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                     reinterpret_cast<void**>(&D2D工厂))) ||
            !D2D工厂) {
            D2D工厂 = nullptr;
            return false;
        }
    }
    读客户区(static_cast<HWND>(窗口句柄), 客户区宽, 客户区高);
    // The factories are kept on failure, so a later call retries only the target.
    if (FAILED(建窗口目标(D2D工厂, static_cast<HWND>(窗口句柄), 客户区宽, 客户区高, &渲染目标)) || !渲染目标) {
        渲染目标 = nullptr;
        return false;
    }
    if (!DWrite工厂) {
        if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                       reinterpret_cast<IUnknown**>(&DWrite工厂)))) {
            DWrite工厂 = nullptr;
            return false;
        }
    }
    if (!文本格式 && DWrite工厂 && FAILED(建文本格式(DWrite工厂, 16.0f, &文本格式))) 文本格式 = nullptr;
    return 文本格式 != nullptr;
}

bool 渲染管理器::初始化D2D(void* 窗口) {
    HWND w = static_cast<HWND>(窗口);
    // Each step runs only when the ones before succeeded; any failure releases whatever was made
    // through 释放D2D, which tolerates null members.
    bool 成 = w != nullptr;
    if (成) 成 = SUCCEEDED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                            reinterpret_cast<void**>(&D2D工厂))) && D2D工厂;
    if (成) {
        读客户区(w, 客户区宽, 客户区高);
        成 = SUCCEEDED(建窗口目标(D2D工厂, w, 客户区宽, 客户区高, &渲染目标)) && 渲染目标;
    }
    if (成) 成 = SUCCEEDED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                              reinterpret_cast<IUnknown**>(&DWrite工厂))) && DWrite工厂;
    if (成) 成 = SUCCEEDED(建文本格式(DWrite工厂, 16.0f, &文本格式)) && 文本格式;
    if (!成) 释放D2D();
    return 成;
}

void 渲染管理器::释放D2D() {
    // Bitmaps and pushed clips belong to the target, so they go before it; the factories go last.
    释放D2D图像位图();
    裁剪深度 = 0;
    释放COM(合成位图);
    合成位图宽 = 合成位图高 = 0;
    释放COM(文本格式);
    释放COM(DWrite工厂);
    释放COM(渲染目标);
    释放COM(D2D工厂);
}

void 渲染管理器::设置渲染质量(渲染质量 q) {
    质量 = q;
    // Quality 0 draws aliased, every other quality per-primitive; with no target yet nothing is
    // set on Direct2D here.
    if (模式 == 1 && 渲染目标)
        渲染目标->SetAntialiasMode(q == 0 ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
}

bool 渲染管理器::开始渲染() {
    if (!已初始化) return false;
    if (模式 != 1) {
        GDI清除裁剪();  // a clip never reaches the next frame
        return true;
    }
    if (录制模式) {
        // Recording: the frame's commands are collected in 录制命令 and no BeginDraw is issued.
        录制命令.clear();
        return true;
    }
    if (!确保D2D就绪()) return false;
    渲染目标->BeginDraw();
    D2D清除裁剪();
    return true;
}

void 渲染管理器::结束渲染() {
    if (!已初始化) return;
    if (模式 == 1) {
        // A recorded frame is handed to 发布帧 instead of being ended on the target.
        if (录制模式) return 发布帧();
        if (!确保D2D就绪()) return;
        // Direct2D fails a frame that ends with clips still pushed.
        D2D清除裁剪();
        const int64_t 起 = 平台_性能计数器();
        渲染目标->EndDraw();
        const int64_t 止 = 平台_性能计数器(), 频率 = 平台_性能计数器频率();
        // Counter ticks become milliseconds: 30,000 ticks at 10,000,000 per second add 3 ms; a
        // frequency of zero or less is read as 1.
        累EndDraw毫秒 += double(止 - 起) * 1000.0 / double(频率 > 0 ? 频率 : 1);
        // Every 60th frame logs the mean of the last 60 and restarts the sum: 120 ms summed gives
        // 2.
        if (++EndDraw帧 % 60 == 0) {
            std::string 行 = "[EndDrawms均值] ";
            追加通用格式数字(行, 累EndDraw毫秒 / 60);
            行 += "\n";
            if (!诊断日志路径.empty()) 平台_追加写入(诊断日志路径, 行);
            累EndDraw毫秒 = 0;
        }
        记帧统计();
        return;
    }
    if (!内存DC || !窗口句柄) return;
    HWND w = static_cast<HWND>(窗口句柄);
    HDC 窗口DC = GetDC(w);
    if (!窗口DC) return;
    // The whole memory bitmap, 客户区宽 by 客户区高 pixels, is copied to the window at 0,0.
    BitBlt(窗口DC, 0, 0, 客户区宽, 客户区高, static_cast<HDC>(内存DC), 0, 0, SRCCOPY);
    ReleaseDC(w, 窗口DC);
}

int 渲染管理器::目标抗锯齿模式() const {
    // -1 means no target; otherwise the D2D1_ANTIALIAS_MODE value, 0 per-primitive or 1 aliased.
    return 渲染目标 ? static_cast<int>(渲染目标->GetAntialiasMode()) : -1;
}
