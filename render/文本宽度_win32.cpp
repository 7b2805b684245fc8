/*
 * Widens the UTF-8 text, selects a temporary 宋体 of the requested height on the screen context,
 * asks GDI for the extent, then restores and frees everything.
 */
#include "render/文本宽度.h"
#include <windows.h>
#include "core/文本转换.h"

double 测量文本像素宽度(const std::string& utf8文本, int32_t 高) {
    const 宽字符串 文本 = utf8转宽字符串(utf8文本);
    HDC dc = GetDC(nullptr);
    if (!dc) return 0;
    HFONT 字体 = CreateFontW(高, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
    // If font creation fails, the context's current font does the measuring instead.
    HGDIOBJ 旧 = 字体 ? SelectObject(dc, 字体) : nullptr;
    SIZE 尺寸{0, 0};
    if (!文本.empty()) GetTextExtentPoint32W(dc, 文本.data(), static_cast<int>(文本.size()), &尺寸);
    if (旧) SelectObject(dc, 旧);
    if (字体) DeleteObject(字体);
    ReleaseDC(nullptr, dc);
    return 尺寸.cx;
}
