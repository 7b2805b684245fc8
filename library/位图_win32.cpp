// The bitmap loader on Windows: the system's loader, read back as 32-bit top-down rows. The bitmap
// is not selected into the context while its bits are read, as GetDIBits requires.
#include "core/文本转换.h"
#include "library/位图.h"
#include <windows.h>

bool 加载位图像素(const std::string& utf8路径, int32_t& 宽, int32_t& 高, int32_t& 位深度, 位图像素行& 行) {
    宽 = 高 = 位深度 = 0;
    行.clear();
    HBITMAP 位图 = static_cast<HBITMAP>(
        LoadImageW(nullptr, utf8转宽字符串(utf8路径).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!位图) return false;
    BITMAP 描述{};
    if (!GetObjectW(位图, sizeof 描述, &描述)) {
        DeleteObject(位图);
        return false;
    }
    宽 = 描述.bmWidth;
    高 = 描述.bmHeight;
    位深度 = 描述.bmBitsPixel;
    if (!位图尺寸可接受(宽, 高)) {
        DeleteObject(位图);
        return false;
    }
    HDC 屏幕 = GetDC(nullptr);
    HDC 内存 = CreateCompatibleDC(屏幕);
    BITMAPINFO 信息{};
    信息.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    信息.bmiHeader.biWidth = 宽;
    信息.bmiHeader.biHeight = -高;
    信息.bmiHeader.biPlanes = 1;
    信息.bmiHeader.biBitCount = 32;
    信息.bmiHeader.biCompression = BI_RGB;
    const size_t 行长 = static_cast<size_t>(宽) * 4;
    std::vector<uint8_t> 缓冲(行长 * static_cast<size_t>(高), 0);
    int 行数 = 内存 ? GetDIBits(内存, 位图, 0, static_cast<UINT>(高), 缓冲.data(), &信息, DIB_RGB_COLORS) : 0;
    if (行数 > 0) {
        行.reserve(static_cast<size_t>(高));
        for (int32_t r = 0; r < 高; ++r)
            行.emplace_back(缓冲.begin() + static_cast<ptrdiff_t>(行长 * r), 缓冲.begin() + static_cast<ptrdiff_t>(行长 * (r + 1)));
    }
    if (内存) DeleteDC(内存);
    if (屏幕) ReleaseDC(nullptr, 屏幕);
    DeleteObject(位图);
    return 行数 > 0;
}
