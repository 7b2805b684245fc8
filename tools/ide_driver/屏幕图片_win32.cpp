// Pictures of the screen for the driver's steps: the pixels of a rectangle, and a 24-bit BMP file.
#include "tools/ide_driver/屏幕图片_win32.h"
#include <algorithm>
#include "core/平台.h"

std::vector<uint32_t> 屏幕像素(const RECT& 区) {
    const int 宽 = 区.right - 区.left, 高 = 区.bottom - 区.top;
    // A negative width or height counts as zero, so an empty rectangle returns an empty vector
    // without touching the screen.
    std::vector<uint32_t> 出(size_t(std::max(宽, 0)) * size_t(std::max(高, 0)));
    if (出.empty()) return 出;
    HDC 屏 = GetDC(nullptr);
    HDC 内存 = CreateCompatibleDC(屏);
    HBITMAP 图 = CreateCompatibleBitmap(屏, 宽, 高);
    HGDIOBJ 旧 = SelectObject(内存, 图);
    BitBlt(内存, 0, 0, 宽, 高, 屏, 区.left, 区.top, SRCCOPY);
    BITMAPINFO 头 = {};
    // The negative height asks GetDIBits for top-down rows, and 32 bits per pixel puts each pixel
    // into one uint32_t as blue, green, red and an unused byte, which reads as 0xXXRRGGBB.
    头.bmiHeader = {sizeof 头.bmiHeader, 宽, -高, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    GetDIBits(内存, 图, 0, UINT(高), 出.data(), &头, DIB_RGB_COLORS);
    SelectObject(内存, 旧);
    DeleteObject(图);
    DeleteDC(内存);
    ReleaseDC(nullptr, 屏);
    // The top byte carries no colour, so it is cleared to give the promised 0x00RRGGBB.
    for (uint32_t& p : 出) p &= 0xFFFFFF;
    return 出;
}

bool 存BMP(const std::string& 路径, const std::vector<uint32_t>& 像素, int 宽, int 高) {
    // Rows of 3 bytes per pixel are padded to a multiple of 4: width 201 gives 603, rounded up to
    // 604.
    const DWORD 行长 = DWORD((宽 * 3 + 3) & ~3);
    BITMAPFILEHEADER 文件头 = {};
    BITMAPINFOHEADER 信息 = {sizeof 信息, 宽, 高, 1, 24, BI_RGB, 行长 * DWORD(高), 0, 0, 0, 0};
    文件头.bfType = 0x4D42;
    文件头.bfOffBits = sizeof 文件头 + sizeof 信息;
    文件头.bfSize = 文件头.bfOffBits + 信息.biSizeImage;
    std::string 字节(reinterpret_cast<const char*>(&文件头), sizeof 文件头);
    字节.append(reinterpret_cast<const char*>(&信息), sizeof 信息);
    // Only the first 宽 × 3 bytes are overwritten on each row, so the padding bytes stay zero.
    std::string 行(行长, '\0');
    for (int y = 高 - 1; y >= 0; --y) {  // bottom-up rows
        for (int x = 0; x < 宽; ++x) {
            const uint32_t p = 像素[size_t(y) * size_t(宽) + size_t(x)];
            // BMP stores each pixel as blue, green, red, the reverse of reading 0xRRGGBB from its
            // high byte down.
            行[size_t(x) * 3] = char(p & 0xFF);
            行[size_t(x) * 3 + 1] = char((p >> 8) & 0xFF);
            行[size_t(x) * 3 + 2] = char((p >> 16) & 0xFF);
        }
        字节 += 行;
    }
    return 平台_替换文件(路径, 字节);
}
