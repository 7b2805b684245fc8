// The experiment's pens on Windows: GDI on the canvas bitmap, or the render manager when the canvas
// builtins draw through it. Each GDI call makes and deletes its own pens, brushes and fonts.
#include <windows.h>
#include "core/文本转换.h"
#include "render/GDI安全几何.h"
#include "render/渲染管理器.h"
#include "scene/化学画笔.h"
#include "window/图形状态.h"

namespace {

class GDI化学画笔 final : public 化学画笔 {
public:
    GDI化学画笔(HDC dc, int32_t 宽, int32_t 高) : dc_(dc), 宽_(宽), 高_(高) {}

    void 填充矩形(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色) override {
        HBRUSH 刷 = CreateSolidBrush(颜色);
        RECT 框{左, 上, 右, 下};
        FillRect(dc_, &框, 刷);
        DeleteObject(刷);
    }

    void 边框(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色, int32_t 线宽) override {
        HPEN 笔 = CreatePen(PS_SOLID, 线宽, 颜色);
        HGDIOBJ 旧笔 = SelectObject(dc_, 笔);
        HGDIOBJ 旧刷 = SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc_, 左, 上, 右, 下);
        SelectObject(dc_, 旧刷);
        SelectObject(dc_, 旧笔);
        DeleteObject(笔);
    }

    // A huge ellipse reaches GDI cut to the canvas (a bubble's radius is the script's).
    void 椭圆(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 填色, std::optional<uint32_t> 边色) override {
        HPEN 笔 = 边色 ? CreatePen(PS_SOLID, 1, *边色) : nullptr;
        HGDIOBJ 旧笔 = 笔 ? SelectObject(dc_, 笔) : nullptr;
        HBRUSH 刷 = CreateSolidBrush(填色);
        HGDIOBJ 旧刷 = SelectObject(dc_, 刷);
        图元计算::GDI安全椭圆(dc_, 左, 上, 右, 下, 图元计算::画布视区(宽_, 高_, 2));
        SelectObject(dc_, 旧刷);
        DeleteObject(刷);
        if (笔) {
            SelectObject(dc_, 旧笔);
            DeleteObject(笔);
        }
    }

    void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) override {
        HFONT 字体 = CreateFontW(字号, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"微软雅黑");
        HGDIOBJ 旧字体 = SelectObject(dc_, 字体);
        SetTextColor(dc_, 颜色);
        SetBkMode(dc_, TRANSPARENT);
        const 宽字符串 宽文本 = utf8转宽字符串(utf32转utf8(文本));
        TextOutW(dc_, x, y, 宽文本.c_str(), static_cast<int>(宽文本.size()));
        SelectObject(dc_, 旧字体);
        DeleteObject(字体);
    }

private:
    HDC dc_;
    int32_t 宽_, 高_;
};

// Inside the frame the canvas builtins draw: the same primitives they use, so a piece lands in
// the order of the script's calls.
class 管理器化学画笔 final : public 化学画笔 {
public:
    void 填充矩形(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色) override {
        管_.画填充矩形(左, 上, double(右) - 左, double(下) - 上, 颜色);
    }
    void 边框(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 颜色, int32_t 线宽) override {
        管_.画矩形(左, 上, double(右) - 左, double(下) - 上, 颜色, static_cast<float>(线宽));
    }
    void 椭圆(int32_t 左, int32_t 上, int32_t 右, int32_t 下, uint32_t 填色, std::optional<uint32_t> 边色) override {
        const double 宽 = double(右) - 左, 高 = double(下) - 上;
        管_.画填充椭圆(左, 上, 宽, 高, 填色);
        管_.画椭圆(左, 上, 宽, 高, 边色.value_or(0), 1.0f);
    }
    void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) override {
        管_.画文本(x, y, utf32转utf8(文本), 颜色, 字号);
    }

private:
    渲染管理器& 管_ = 渲染管理器::获取实例();
};

}  // namespace

std::unique_ptr<化学画笔> 创建画布化学画笔() {
    const std::shared_ptr<ZQ画布对象>& 画布 = 图形状态().画布对象;
    if (!画布 || !画布->内存DC) return nullptr;
    if (!画布走GDI路径()) return std::make_unique<管理器化学画笔>();
    return std::make_unique<GDI化学画笔>(static_cast<HDC>(画布->内存DC), 画布->宽, 画布->高);
}
