// Images and the clip on Windows: GDI+ decodes files; Direct2D draws premultiplied bitmaps made
// once per image; GDI draws through a GDI+ bitmap laid over the image's own pixels; clips are
// axis-aligned clips of the Direct2D target or the clip region of the memory device context.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <d2d1.h>
#include <memory>
#include "render/渲染管理器.h"

namespace {
// Direct2D and GDI+ take float coordinates; the doubles are narrowed here.
float 图像浮(double v) { return static_cast<float>(v); }
}  // namespace

// An empty conversion result counts as absent, so an empty or unconvertible path never reaches
// GetFileAttributesW.
bool 图片路径存在(const std::string& utf8路径) {
    const 宽字符串 宽 = utf8转宽字符串(utf8路径);
    return !宽.empty() && GetFileAttributesW(宽.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The statics make the first call the only attempt. A failed start is remembered, and every later
// call returns false without retrying.
bool 确保GDI加加启动() {
    static bool 已尝试 = false, 成功 = false;
    static ULONG_PTR 令牌 = 0;
    if (!已尝试) {
        已尝试 = true;
        Gdiplus::GdiplusStartupInput 输入;
        成功 = Gdiplus::GdiplusStartup(&令牌, &输入, nullptr) == Gdiplus::Ok;
    }
    return 成功;
}

图像引用 解码界面图像文件(const std::string& utf8路径) {
    if (!确保GDI加加启动()) return {};
    const 宽字符串 宽路径 = utf8转宽字符串(utf8路径);
    if (宽路径.empty()) return {};
    // Rows are copied one by one below because GDI+ rows lie Stride bytes apart, which may differ
    // from 宽 × 4. PixelFormat32bppARGB in memory is blue, green, red, alpha with straight alpha,
    // matching 界面图像.
    std::unique_ptr<Gdiplus::Bitmap> 位图(Gdiplus::Bitmap::FromFile(宽路径.c_str(), FALSE));
    if (!位图 || 位图->GetLastStatus() != Gdiplus::Ok) return {};
    const UINT 宽 = 位图->GetWidth(), 高 = 位图->GetHeight();
    size_t 字节 = 0;
    // The size check runs before any allocation, so an oversized file fails like an undecodable
    // one without attempting a huge resize.
    if (!界面图像字节数(宽, 高, 字节)) return {};
    auto 图 = std::make_shared<界面图像>();
    try {
        图->宽 = static_cast<int32_t>(宽);
        图->高 = static_cast<int32_t>(高);
        图->路径 = utf8路径;
        图->像素.resize(字节);
    } catch (const std::bad_alloc&) {
        return {};
    }
    Gdiplus::Rect 全(0, 0, static_cast<INT>(宽), static_cast<INT>(高));
    Gdiplus::BitmapData 数据{};
    // If LockBits fails, the image built so far is dropped and the load returns empty.
    if (位图->LockBits(&全, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &数据) != Gdiplus::Ok) return {};
    const size_t 行字节 = static_cast<size_t>(宽) * 4;
    const auto* 行首 = static_cast<const uint8_t*>(数据.Scan0);
    for (UINT y = 0; y < 高; ++y)
        std::copy_n(行首 + static_cast<ptrdiff_t>(y) * 数据.Stride, 行字节, 图->像素.data() + y * 行字节);
    位图->UnlockBits(&数据);
    return 图;
}

// Each image gets one Direct2D bitmap, keyed by its address. The image is pushed onto D2D图像持有 so
// it cannot be freed, and its address reused by another image, while it is a key. The reserve
// comes first so the later push_back cannot throw after the bitmap is already mapped.
void 渲染管理器::D2D画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy,
                           double sw, double sh) {
    if (!确保D2D就绪() || !图 || 图->宽 < 1 || 图->高 < 1) return;
    ID2D1Bitmap* 位图 = nullptr;
    if (auto 项 = D2D位图表.find(图.get()); 项 != D2D位图表.end()) 位图 = 项->second;
    if (!位图) {
        std::vector<uint8_t> 预乘;
        try {
            预乘 = 预乘像素(*图);
            D2D图像持有.reserve(D2D图像持有.size() + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        // At 96 DPI one bitmap pixel is one device-independent pixel, so source coordinates in
        // image pixels map directly.
        const D2D1_BITMAP_PROPERTIES 属性 = D2D1::BitmapProperties(
            D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.0f, 96.0f);
        // The image's limit keeps 宽 × 4 within 32 bits.
        if (FAILED(渲染目标->CreateBitmap(D2D1::SizeU(static_cast<UINT32>(图->宽), static_cast<UINT32>(图->高)),
                                          预乘.data(), static_cast<UINT32>(图->宽) * 4, 属性, &位图)) ||
            !位图)
            return;  // tried again by the next draw
        try {
            D2D位图表.emplace(图.get(), 位图);
        } catch (const std::bad_alloc&) {
            位图->Release();
            return;
        }
        D2D图像持有.push_back(图);  // reserved above
    }
    // Direct2D rectangles are left, top, right, bottom, so the width and height are added to the
    // corner here.
    渲染目标->DrawBitmap(位图, D2D1::RectF(图像浮(dx), 图像浮(dy), 图像浮(dx + dw), 图像浮(dy + dh)), 1.0f,
                         D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                         D2D1::RectF(图像浮(sx), 图像浮(sy), 图像浮(sx + sw), 图像浮(sy + sh)));
}

// Mirrors D2D画图片 with GDI+ bitmaps. The map receives the raw pointer while the unique_ptr still
// owns it, and ownership moves to the map only after both the insert and the holder push succeed.
// Any earlier return frees the new bitmap.
void 渲染管理器::GDI画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy,
                           double sw, double sh) {
    if (!内存DC || !图 || 图->宽 < 1 || 图->高 < 1 || !确保GDI加加启动()) return;
    Gdiplus::Bitmap* 位图 = nullptr;
    if (auto 项 = GDI加位图表.find(图.get()); 项 != GDI加位图表.end()) 位图 = static_cast<Gdiplus::Bitmap*>(项->second);
    if (!位图) {
        try {
            GDI加图像持有.reserve(GDI加图像持有.size() + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        // Laid over the image's pixels, which never change: GDI+ only reads them.
        auto 新位图 = std::make_unique<Gdiplus::Bitmap>(图->宽, 图->高, 图->宽 * 4, PixelFormat32bppARGB,
                                                        const_cast<BYTE*>(图->像素.data()));
        if (新位图->GetLastStatus() != Gdiplus::Ok) return;
        try {
            GDI加位图表.emplace(图.get(), 新位图.get());
        } catch (const std::bad_alloc&) {
            return;
        }
        GDI加图像持有.push_back(图);  // reserved above
        位图 = 新位图.release();
    }
    // A Graphics object is made for each draw over the memory device context, with bilinear
    // sampling and high-quality pixel offsets for scaled images.
    Gdiplus::Graphics 图形(static_cast<HDC>(内存DC));
    图形.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    图形.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    图形.DrawImage(位图, Gdiplus::RectF(图像浮(dx), 图像浮(dy), 图像浮(dw), 图像浮(dh)), 图像浮(sx), 图像浮(sy),
                   图像浮(sw), 图像浮(sh), Gdiplus::UnitPixel, nullptr);
}

// After this, the next draw of each image creates its bitmap again from the pixels.
void 渲染管理器::释放D2D图像位图() {
    for (auto& [址, 位图] : D2D位图表)
        if (位图) 位图->Release();
    D2D位图表.clear();
    D2D图像持有.clear();
}

void 渲染管理器::释放GDI图像位图() {
    // The bitmaps are deleted before the holders are cleared, so no GDI+ bitmap outlives the image
    // pixels it reads.
    for (auto& [址, 位图] : GDI加位图表) delete static_cast<Gdiplus::Bitmap*>(位图);
    GDI加位图表.clear();
    GDI加图像持有.clear();
}

// A width or height that is not positive, including NaN, removes every clip instead of pushing
// one. Each push raises 裁剪深度 so that 清除裁剪 pops exactly as many; nested clips intersect.
void 渲染管理器::D2D设置裁剪(double x, double y, double 宽, double 高) {
    if (!确保D2D就绪()) return;
    if (!(宽 > 0 && 高 > 0)) return D2D清除裁剪();
    渲染目标->PushAxisAlignedClip(D2D1::RectF(图像浮(x), 图像浮(y), 图像浮(x + 宽), 图像浮(y + 高)),
                                  D2D1_ANTIALIAS_MODE_ALIASED);
    ++裁剪深度;
}

// Pops every clip pushed since the last clear, leaving the pushes and pops on the target balanced.
void 渲染管理器::D2D清除裁剪() {
    if (!确保D2D就绪()) return;
    for (; 裁剪深度 > 0; --裁剪深度) 渲染目标->PopAxisAlignedClip();
}

// 脚本整数 saturates huge or NaN values instead of overflowing. IntersectClipRect narrows the existing
// clip, like the nesting on the Direct2D path. Example: x = 10.7 and 宽 = 5.6 give left 10 and
// right 16, from 16.3 truncated.
void 渲染管理器::GDI设置裁剪(double x, double y, double 宽, double 高) {
    if (!内存DC) return;
    IntersectClipRect(static_cast<HDC>(内存DC), 脚本整数(x), 脚本整数(y), 脚本整数(x + 宽), 脚本整数(y + 高));
}

void 渲染管理器::GDI清除裁剪() {
    if (!内存DC) return;
    // A null region removes the device context's clip entirely.
    SelectClipRgn(static_cast<HDC>(内存DC), nullptr);
}
