// The widgets' pens on Windows: GDI on the canvas bitmap, or the render manager.
#include <windows.h>
#include "core/文本转换.h"
#include "render/渲染管理器.h"
#include "window/UI组件.h"
#include "window/图形状态.h"

using 图元计算::GDI坐标;

namespace {

// Widget positions and sizes are the script's: corners and text positions reach GDI held to the
// range it handles (a sum past 32 bits no longer wraps to the other side).
class GDI画笔 final : public UI画笔 {
public:
    explicit GDI画笔(HDC dc) : dc_(dc) {}
    void 填充矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t 颜色) override {
        RECT r{GDI坐标(x), GDI坐标(y), GDI坐标(double(x) + w), GDI坐标(double(y) + h)};
        HBRUSH 刷 = CreateSolidBrush(颜色);
        FillRect(dc_, &r, 刷);
        DeleteObject(刷);
    }
    void 矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t 颜色) override {
        HPEN 笔 = CreatePen(PS_SOLID, 1, 颜色);
        HGDIOBJ 旧笔 = SelectObject(dc_, 笔);
        HGDIOBJ 旧刷 = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        Rectangle(dc_, GDI坐标(x), GDI坐标(y), GDI坐标(double(x) + w), GDI坐标(double(y) + h));
        SelectObject(dc_, 旧刷);
        SelectObject(dc_, 旧笔);
        DeleteObject(笔);
    }
    void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) override {
        const 宽字符串 宽 = utf8转宽字符串(utf32转utf8(文本));
        HFONT 字体 = CreateFontW(字号, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, L"微软雅黑");
        HGDIOBJ 旧 = SelectObject(dc_, 字体);
        SetTextColor(dc_, 颜色);
        SetBkMode(dc_, TRANSPARENT);
        TextOutW(dc_, GDI坐标(x), GDI坐标(y), 宽.c_str(), static_cast<int>(宽.size()));
        SelectObject(dc_, 旧);
        DeleteObject(字体);
    }

private:
    HDC dc_;
};

class 管理器画笔 final : public UI画笔 {
public:
    void 填充矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t 颜色) override { 管_.画填充矩形(x, y, w, h, 颜色); }
    void 矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t 颜色) override { 管_.画矩形(x, y, w, h, 颜色, 1.0f); }
    void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) override {
        管_.画文本(x, y, utf32转utf8(文本), 颜色, 字号);
    }

private:
    渲染管理器& 管_ = 渲染管理器::获取实例();
};

}  // namespace

std::unique_ptr<UI画笔> 创建画布UI画笔() {
    const auto& 画布 = 图形状态().画布对象;
    if (!画布) return nullptr;
    if (!画布走GDI路径()) return std::make_unique<管理器画笔>();
    if (!画布->内存DC) return nullptr;
    return std::make_unique<GDI画笔>(static_cast<HDC>(画布->内存DC));
}
