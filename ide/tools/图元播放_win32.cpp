/*
 * 播放图元列表 creates a memory device context and a compatible bitmap, then selects the bitmap and the
 * font into it. It plays every primitive through 播放_一项 and copies the result to the target in one
 * BitBlt. 选入对象 restores each selection on scope exit, and 画具缓存 reuses the selected pen and brush
 * across consecutive primitives that need the same one.
 */
#include "ide/tools/图元播放.h"
#include <windows.h>
#include "core/文本转换.h"

namespace {

COLORREF 播放_颜色(图元颜色 c) { return RGB(c.红, c.绿, c.蓝); }

// One GDI object selected into the memory context for as long as it lives: the previous object
// goes back and the new one is deleted, on every path.
class 选入对象 {
public:
    选入对象() = default;
    选入对象(const 选入对象&) = delete;
    选入对象& operator=(const 选入对象&) = delete;
    ~选入对象() { 释放(); }

    // A null object only releases the previous selection, so the context falls back to whatever
    // was selected before.
    void 换成(HDC 设备, HGDIOBJ 对象, bool 自有) {
        释放();
        if (!对象) return;
        设备_ = 设备;
        对象_ = 对象;
        自有_ = 自有;
        旧_ = SelectObject(设备, 对象);
    }
    void 释放() {
        if (!对象_) return;
        SelectObject(设备_, 旧_);
        // 自有 is false for stock objects, the caller's font and the bitmap, which 播放图元列表 deletes
        // itself after deselecting it.
        if (自有_) DeleteObject(对象_);
        对象_ = nullptr;
    }

private:
    HDC 设备_ = nullptr;
    HGDIOBJ 对象_ = nullptr;
    HGDIOBJ 旧_ = nullptr;
    bool 自有_ = false;
};

// Pens and brushes are made only when the next primitive needs a different one: a grid is
// hundreds of lines of one pen.
class 画具缓存 {
public:
    explicit 画具缓存(HDC 设备) : 设备_(设备) {}

    void 用笔(图元颜色 颜色, int32_t 线宽, bool 虚线) {
        // Widths below 1 are drawn as 1, and the cache compares the clamped width, so 线宽 0 and 1
        // share a pen.
        const int32_t 宽 = 线宽 < 1 ? 1 : 线宽;
        if (有笔_ && 颜色 == 笔色_ && 宽 == 笔宽_ && 虚线 == 笔虚_) return;
        HPEN 笔;
        if (虚线 && 宽 > 1) {
            // A cosmetic dotted pen is one pixel wide; wider dots need a geometric pen.
            LOGBRUSH 刷{BS_SOLID, 播放_颜色(颜色), 0};
            笔 = ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, static_cast<DWORD>(宽), &刷, 0, nullptr);
        } else {
            笔 = CreatePen(虚线 ? PS_DOT : PS_SOLID, 宽, 播放_颜色(颜色));
        }
        笔_.换成(设备_, 笔, true);
        // When pen creation fails, 有笔_ stays false, so the next primitive tries again instead of
        // matching the cached key.
        有笔_ = 笔 != nullptr;
        笔色_ = 颜色;
        笔宽_ = 宽;
        笔虚_ = 虚线;
    }
    void 用刷(bool 有填充, 图元颜色 颜色) {
        // A hollow brush matches regardless of colour, so consecutive hollow shapes never recreate
        // it.
        if (有刷_ && 有填充 == 刷实_ && (!有填充 || 颜色 == 刷色_)) return;
        if (有填充) 刷_.换成(设备_, CreateSolidBrush(播放_颜色(颜色)), true);
        else 刷_.换成(设备_, GetStockObject(NULL_BRUSH), false);
        有刷_ = true;
        刷实_ = 有填充;
        刷色_ = 颜色;
    }

private:
    HDC 设备_;
    选入对象 笔_, 刷_;
    bool 有笔_ = false, 笔虚_ = false, 有刷_ = false, 刷实_ = false;
    图元颜色 笔色_, 刷色_;
    int32_t 笔宽_ = 0;
};

void 播放_一项(HDC 设备, 画具缓存& 画具, const 图元& p) {
    const RECT 区{p.矩形.左, p.矩形.上, p.矩形.右, p.矩形.下};
    switch (p.种类) {
        case 图元种类::填充: {
            // Fills make and delete their own brush, because FillRect takes the brush directly
            // without selecting it, so the cache is left alone.
            HBRUSH 刷 = CreateSolidBrush(播放_颜色(p.颜色));
            if (刷) {
                FillRect(设备, &区, 刷);
                DeleteObject(刷);
            }
            return;
        }
        case 图元种类::直线:
            画具.用笔(p.颜色, p.线宽, p.虚线);
            MoveToEx(设备, p.点[0].x, p.点[0].y, nullptr);
            LineTo(设备, p.点[1].x, p.点[1].y);
            return;
        case 图元种类::贝塞尔: {
            画具.用笔(p.颜色, p.线宽, p.虚线);
            POINT 点[4];
            for (int i = 0; i < 4; ++i) 点[i] = {p.点[i].x, p.点[i].y};
            PolyBezier(设备, 点, 4);
            return;
        }
        case 图元种类::椭圆:
            画具.用笔(p.颜色, p.线宽, p.虚线);
            画具.用刷(p.有填充, p.填充色);
            Ellipse(设备, 区.left, 区.top, 区.right, 区.bottom);
            return;
        case 图元种类::圆角矩形:
            画具.用笔(p.颜色, p.线宽, p.虚线);
            画具.用刷(p.有填充, p.填充色);
            RoundRect(设备, 区.left, 区.top, 区.right, 区.bottom, p.圆角宽, p.圆角高);
            return;
        case 图元种类::文本: {
            const auto 宽文本 = utf8转宽字符串(p.文本);
            UINT 格式 = DT_NOPREFIX;
            // When both horizontal flags are set, centring wins over right alignment.
            if (p.对齐 & 文本水平居中) 格式 |= DT_CENTER;
            else if (p.对齐 & 文本靠右) 格式 |= DT_RIGHT;
            // DT_VCENTER only takes effect with DT_SINGLELINE, so vertical centring also keeps the
            // text on one line.
            if (p.对齐 & 文本垂直居中) 格式 |= DT_VCENTER | DT_SINGLELINE;
            SetBkMode(设备, TRANSPARENT);
            SetTextColor(设备, 播放_颜色(p.颜色));
            RECT 框 = 区;
            DrawTextW(设备, 宽文本.c_str(), static_cast<int>(宽文本.size()), &框, 格式);
            return;
        }
        case 图元种类::裁剪:
            // Resetting first makes each clip replace the previous one, rather than intersect with
            // it.
            SelectClipRgn(设备, nullptr);
            IntersectClipRect(设备, 区.left, 区.top, 区.right, 区.bottom);
            return;
        case 图元种类::取消裁剪:
            SelectClipRgn(设备, nullptr);
            return;
    }
}

}  // namespace

void 播放图元列表(设备句柄 目标, int32_t 宽, int32_t 高, const 图元列表& 列表, 字体句柄 字体) {
    if (!目标 || 宽 <= 0 || 高 <= 0) return;
    HDC 内存 = CreateCompatibleDC(目标);
    if (!内存) return;
    HBITMAP 位图 = CreateCompatibleBitmap(目标, 宽, 高);
    if (位图) {
        {
            // Locals are destroyed in reverse order: 画具 releases its pen and brush, then the font
            // is restored, then the bitmap is deselected.
            选入对象 位图选入, 字体选入;
            位图选入.换成(内存, 位图, false);
            字体选入.换成(内存, 字体 ? HGDIOBJ(字体) : GetStockObject(DEFAULT_GUI_FONT), false);
            画具缓存 画具(内存);
            for (const 图元& p : 列表.项) 播放_一项(内存, 画具, p);
            BitBlt(目标, 0, 0, 宽, 高, 内存, 0, 0, SRCCOPY);
        }  // pens and brushes go back first, the bitmap last
        // The bitmap is deleted only after leaving the scope, because it cannot be deleted while
        // it is still selected.
        DeleteObject(位图);
    }
    DeleteDC(内存);
}
