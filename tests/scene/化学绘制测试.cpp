// The shapes each experiment piece hands to its pen: boxes truncated as GDI takes them, the
// tube's 2-pixel outline and half-height liquid, the atoms' boxes and outlines, and script
// coordinates too large for GDI held to its range instead of wrapping.
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "scene/化学绘制.h"

namespace {

// Records each pen call as one text line, in call order, so a case can compare the whole drawing
// sequence with its expected rows at once.
class 记录化学画笔 final : public 化学画笔 {
public:
    std::vector<std::string> 行;
    void 填充矩形(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t c) override { 记("填充", l, t, r, b, c); }
    void 边框(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t c, int32_t w) override {
        // The outline's width is part of the row's kind, so an expected "边框2" pins the tube's
        // 2-pixel outline.
        记("边框" + std::to_string(w), l, t, r, b, c);
    }
    void 椭圆(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t c, std::optional<uint32_t> 边) override {
        // With no outline colour, the row is labelled "画布笔" (the canvas's own pen); otherwise it
        // is "边" plus six hex digits. The buffer holds either label with its terminator.
        char 边文[16] = "画布笔";
        if (边) std::snprintf(边文, sizeof 边文, "边%06X", *边);
        记(std::string("椭圆") + 边文, l, t, r, b, c);
    }
    void 文本(int32_t x, int32_t y, const std::u32string& t, uint32_t c, int32_t 字号) override {
        char buf[96];
        // Text rows carry font size, anchor and colour before the text itself, which is appended
        // in UTF-8 after the fixed prefix.
        std::snprintf(buf, sizeof buf, "文本%d %d,%d %06X ", 字号, x, y, c);
        行.push_back(buf + utf32转utf8(t));
    }

private:
    void 记(const std::string& 类, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t c) {
        char buf[96];
        // Rows read " l,t-r,b RRGGBB". A negative right edge therefore prints as "--1048575", as
        // the clamping case expects.
        std::snprintf(buf, sizeof buf, " %d,%d-%d,%d %06X", l, t, r, b, c);
        行.push_back(类 + buf);
    }
};

using 行表 = std::vector<std::string>;
// Infinity and NaN feed the case where out-of-range script coordinates must stay inside GDI's
// range.
const double 无穷大 = std::numeric_limits<double>::infinity();
const double 非数值 = std::numeric_limits<double>::quiet_NaN();

// Each case pairs one drawing call with the exact rows it must produce. For example, the second
// electrode: 10.9 + 5.5 = 16.4 gives right edge 16, 20.7 + 3.5 = 24.2 gives bottom 24, and the
// label's y of 27 is trunc(20 + 3.5) = 23 plus 4.
TEST(化学绘制, 各部件交给画笔的图形) {
    struct 例 {
        const char* 名;
        std::function<void(化学画笔&)> 画;
        行表 应;
    };
    using namespace 化学部件;
    const 例 例表[] = {
        {"电极: 填色无边, 标签在左边右 4、底边下 4",
         [](化学画笔& 笔) { 画电极(笔, 10, 20, 30, 40, 255, U"阳极"); },
         {"填充 10,20-40,60 0000FF", "文本16 14,64 FFFFFF 阳极"}},
        {"电极: 小数先截断, 标签纵坐标由截断后的 y 加高度再截断",
         [](化学画笔& 笔) { 画电极(笔, 10.9, 20.7, 5.5, 3.5, 0x123456, U"阴极(-)"); },
         {"填充 10,20-16,24 123456", "文本16 14,27 FFFFFF 阴极(-)"}},
        {"试管: 2 像素白框, 下半装液体, 左右底各缩进 2",
         [](化学画笔& 笔) { 画试管(笔, 10, 20, 40, 100, 0xC87828); },
         {"边框2 10,20-50,120 FFFFFF", "填充 12,70-48,118 C87828"}},
        {"水分子: 红氧居中, 白氢在左上右上, 用画布的笔",
         [](化学画笔& 笔) { 画水分子(笔, 100, 100, 1); },
         {"椭圆画布笔 85,85-115,115 0000FF", "椭圆画布笔 72,72-88,88 FFFFFF", "椭圆画布笔 112,72-128,88 FFFFFF"}},
        {"水分子: 缩放后的半径与偏移各自截断",
         [](化学画笔& 笔) { 画水分子(笔, 430, 400, 0.8); },
         {"椭圆画布笔 418,388-442,412 0000FF", "椭圆画布笔 408,378-420,390 FFFFFF",
          "椭圆画布笔 440,378-452,390 FFFFFF"}},
        {"氧气分子: 红色, 半径 12, 中心各偏 14, 黑边",
         [](化学画笔& 笔) { 画气体分子(笔, 100, 50, U"氧气"); },
         {"椭圆边000000 74,38-98,62 0000FF", "椭圆边000000 102,38-126,62 0000FF"}},
        {"其他气体: 白色, 半径 8, 中心各偏 10",
         [](化学画笔& 笔) { 画气体分子(笔, 100, 50, U"氢气"); },
         {"椭圆边000000 82,42-98,58 FFFFFF", "椭圆边000000 102,42-118,58 FFFFFF"}},
        {"气泡: 填色白边",
         [](化学画笔& 笔) { 画气泡(笔, 100, 100, 10, 0x00FF00); },
         {"椭圆边FFFFFF 90,90-110,110 00FF00"}},
        {"超出 32 位的坐标与非数停在 GDI 的范围内",
         [](化学画笔& 笔) { 画电极(笔, 3e9, 非数值, -无穷大, 10, 1, U"x"); },
         {"填充 1048575,-1048575--1048575,-1048575 000001", "文本16 1048579,-1048561 FFFFFF x"}},
        {"过大的半径: 气泡的框停在范围内, 不回绕",
         [](化学画笔& 笔) { 画气泡(笔, 5, 5, 1e12, 1); },
         {"椭圆边FFFFFF -1048575,-1048575-1048575,1048575 000001"}},
    };
    // Each case gets a fresh pen, so no case's rows leak into the next.
    for (const 例& c : 例表) {
        记录化学画笔 笔;
        c.画(笔);
        // The case name is streamed into the failure message to show which shape went wrong.
        EXPECT_EQ(笔.行, c.应) << c.名;
    }
}

}  // namespace
