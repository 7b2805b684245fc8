#include "window/画布对象_win32.h"

std::shared_ptr<ZQ画布对象> 新建GDI画布(HWND 窗口, int32_t 宽, int32_t 高) {
    auto 画布 = std::make_shared<ZQ画布对象>();
    画布->窗口 = 窗口;
    画布->宽 = 宽;
    画布->高 = 高;
    HDC 参照 = GetDC(窗口);
    if (!参照) return nullptr;
    // A window's canvas keeps its device context; the screen's is given back at once.
    if (窗口) 画布->窗口DC = 参照;
    HDC 内存 = CreateCompatibleDC(参照);
    HBITMAP 位图 = 内存 ? CreateCompatibleBitmap(参照, 宽, 高) : nullptr;
    if (!窗口) ReleaseDC(nullptr, 参照);
    if (内存) 画布->内存DC = 内存;
    if (!位图) return nullptr;  // the destructor frees what was made
    画布->位图 = 位图;
    画布->旧位图 = SelectObject(内存, 位图);
    RECT 全{0, 0, 宽, 高};
    HBRUSH 黑 = CreateSolidBrush(0);
    FillRect(内存, &全, 黑);
    DeleteObject(黑);
    return 画布;
}
