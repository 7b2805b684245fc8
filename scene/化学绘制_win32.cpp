// The experiment's pieces drawn with GDI on the canvas bitmap of the script window (or of the
// off-screen canvas), under the graphics lock that the window's paint copy also takes.
#include "scene/化学绘制.h"
#include <windows.h>
#include "core/文本转换.h"
#include "render/GDI安全几何.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"

namespace {

// Truncation toward zero of a pixel coordinate computed in doubles, held to the range GDI handles;
// NaN and out-of-range values saturate instead of being undefined.
int 化学像素(double v) { return 图元计算::GDI坐标(v); }

// The canvas's memory device context and its view, while the graphics lock is held.
struct 化学画布 {
    HDC dc;
    图元计算::视区 区;
};

// Runs 画 with the canvas's memory device context, when there is one.
template <class F>
void 在画布上(F&& 画) {
    图形状态记录& 态 = 图形状态();
    图形锁守卫 守(态.图形锁);
    const std::shared_ptr<ZQ画布对象> 画布 = 态.画布对象;
    if (!画布 || !画布->内存DC) return;
    画(化学画布{static_cast<HDC>(画布->内存DC), 图元计算::画布视区(画布->宽, 画布->高, 2)});
}

void 填矩形(HDC dc, int l, int t, int r, int b, COLORREF 色) {
    HBRUSH 刷 = CreateSolidBrush(色);
    RECT 框{l, t, r, b};
    FillRect(dc, &框, 刷);
    DeleteObject(刷);
}

// A huge ellipse reaches GDI cut to the canvas (a bubble's radius is the script's).
void 画椭圆(const 化学画布& 布, int l, int t, int r, int b, COLORREF 刷色) {
    HBRUSH 刷 = CreateSolidBrush(刷色);
    HGDIOBJ 旧刷 = SelectObject(布.dc, 刷);
    图元计算::GDI安全椭圆(布.dc, l, t, r, b, 布.区);
    SelectObject(布.dc, 旧刷);
    DeleteObject(刷);
}

}  // namespace

void 化学画电极(double x, double y, double 宽, double 高, int32_t 颜色, const std::u32string& 标签) {
    在画布上([&](const 化学画布& 布) {
        HDC dc = 布.dc;
        const int tx = 化学像素(x), ty = 化学像素(y);
        填矩形(dc, tx, ty, 化学像素(x + 宽), 化学像素(y + 高), static_cast<COLORREF>(颜色));
        HFONT 字体 = CreateFontW(16, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"微软雅黑");
        HGDIOBJ 旧字体 = SelectObject(dc, 字体);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        const 宽字符串 宽文本 = utf8转宽字符串(utf32转utf8(标签));
        TextOutW(dc, tx + 4, 化学像素(ty + 高 + 4), 宽文本.c_str(), static_cast<int>(宽文本.size()));
        SelectObject(dc, 旧字体);
        DeleteObject(字体);
    });
}

void 化学画试管(double x, double y, double 宽, double 高, int32_t 液体颜色) {
    在画布上([&](const 化学画布& 布) {
        HDC dc = 布.dc;
        HPEN 笔 = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
        HGDIOBJ 旧笔 = SelectObject(dc, 笔);
        HGDIOBJ 旧刷 = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, 化学像素(x), 化学像素(y), 化学像素(x + 宽), 化学像素(y + 高));
        SelectObject(dc, 旧刷);
        SelectObject(dc, 旧笔);
        DeleteObject(笔);
        填矩形(dc, 化学像素(x + 2), 化学像素(y + 0.5 * 高), 化学像素(x + 宽 - 2), 化学像素(y + 高 - 2),
               static_cast<COLORREF>(液体颜色));
    });
}

void 化学画水分子(double x, double y, double 缩放) {
    在画布上([&](const 化学画布& 布) {
        const int tx = 化学像素(x), ty = 化学像素(y);
        const int R = 化学像素(15 * 缩放), r = 化学像素(8 * 缩放), m = 化学像素(20 * 缩放);
        // With the pen the canvas already holds.
        画椭圆(布, tx - R, ty - R, tx + R, ty + R, RGB(255, 0, 0));
        画椭圆(布, tx - m - r, ty - m - r, tx - m + r, ty - m + r, RGB(255, 255, 255));
        画椭圆(布, tx + m - r, ty - m - r, tx + m + r, ty - m + r, RGB(255, 255, 255));
    });
}

void 化学画气体分子(double x, double y, const std::u32string& 气体) {
    在画布上([&](const 化学画布& 布) {
        HDC dc = 布.dc;
        const int tx = 化学像素(x), ty = 化学像素(y);
        const bool 氧 = 气体 == U"氧气";
        const int a = 氧 ? 12 : 8, d = 氧 ? 14 : 10;
        const COLORREF 色 = 氧 ? RGB(255, 0, 0) : RGB(255, 255, 255);
        HPEN 笔 = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ 旧笔 = SelectObject(dc, 笔);
        画椭圆(布, tx - d - a, ty - a, tx - d + a, ty + a, 色);
        画椭圆(布, tx + d - a, ty - a, tx + d + a, ty + a, 色);
        SelectObject(dc, 旧笔);
        DeleteObject(笔);
    });
}

void 化学画气泡(double x, double y, double 半径, int32_t 颜色) {
    在画布上([&](const 化学画布& 布) {
        HDC dc = 布.dc;
        HPEN 笔 = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        HGDIOBJ 旧笔 = SelectObject(dc, 笔);
        画椭圆(布, 化学像素(x - 半径), 化学像素(y - 半径), 化学像素(x + 半径), 化学像素(y + 半径),
               static_cast<COLORREF>(颜色));
        SelectObject(dc, 旧笔);
        DeleteObject(笔);
    });
}
