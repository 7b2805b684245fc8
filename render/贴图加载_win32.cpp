// Texture files on Windows, decoded by GDI+ (BMP, PNG, JPEG, GIF, TIFF): started on the first call
// and kept up for the life of the process; each texture is copied out as 32-bit ARGB.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <memory>
#include "core/文本转换.h"
#include "render/渲染管理器.h"

namespace {
bool GDI加已启动 = false;
bool GDI加已报告 = false;
}  // namespace

int 渲染管理器::加载贴图文件(const std::string& utf8路径) {
    if (!GDI加已启动) {
        Gdiplus::GdiplusStartupInput 输入;
        ULONG_PTR 令牌 = 0;
        const Gdiplus::Status 状态 = Gdiplus::GdiplusStartup(&令牌, &输入, nullptr);
        if (!GDI加已报告) {
            输出("[加载贴图] GDI+启动状态=" + std::to_string(static_cast<int>(状态)));
            GDI加已报告 = true;
        }
        if (状态 != Gdiplus::Ok) return 0;  // tried again by the next call
        GDI加已启动 = true;
    }
    const 宽字符串 宽路径 = utf8转宽字符串(utf8路径);
    if (宽路径.empty()) return 0;
    std::unique_ptr<Gdiplus::Bitmap> 位图(Gdiplus::Bitmap::FromFile(宽路径.c_str(), FALSE));
    const Gdiplus::Status 状态 = 位图 ? 位图->GetLastStatus() : Gdiplus::OutOfMemory;
    const UINT 宽 = 位图 && 状态 == Gdiplus::Ok ? 位图->GetWidth() : 0;
    const UINT 高 = 位图 && 状态 == Gdiplus::Ok ? 位图->GetHeight() : 0;
    if (状态 != Gdiplus::Ok || 宽 == 0 || 高 == 0 || 宽 > 0x7FFFFFFF || 高 > 0x7FFFFFFF) {
        输出("[加载贴图] 解码失败 状态=" + std::to_string(static_cast<int>(状态)) + " 尺寸=" + std::to_string(宽) + "x" +
             std::to_string(高));
        return 0;
    }
    Gdiplus::Rect 全(0, 0, static_cast<INT>(宽), static_cast<INT>(高));
    Gdiplus::BitmapData 数据{};
    if (位图->LockBits(&全, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &数据) != Gdiplus::Ok) return 0;
    bool 成 = true;
    try {
        纹理图像 图;
        图.宽 = static_cast<int32_t>(宽);
        图.高 = static_cast<int32_t>(高);
        图.像素.resize(static_cast<size_t>(宽) * 高);
        const auto* 行首 = static_cast<const uint8_t*>(数据.Scan0);
        for (UINT y = 0; y < 高; ++y) {
            const auto* 行 = reinterpret_cast<const uint32_t*>(行首 + static_cast<ptrdiff_t>(y) * 数据.Stride);
            std::copy_n(行, 宽, 图.像素.data() + static_cast<size_t>(y) * 宽);
        }
        贴图表.push_back(std::move(图));
    } catch (const std::bad_alloc&) {
        成 = false;
    }
    位图->UnlockBits(&数据);
    return 成 ? static_cast<int>(贴图表.size()) : 0;
}
