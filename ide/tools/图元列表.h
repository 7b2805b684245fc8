// What a window's paint draws, as a list of primitives in client pixels and drawing order,
// computed without a window (so tests read it natively) and played into a device context by the
// GDI player (图元播放_win32.cpp). Shared by the IDE's canvases.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 图元颜色 {
    uint8_t 红 = 0, 绿 = 0, 蓝 = 0;
    bool operator==(const 图元颜色&) const = default;
};

struct 图元点 {
    int32_t x = 0, y = 0;
    bool operator==(const 图元点&) const = default;
};

// Left and top inside, right and bottom the far edges, as GDI takes boxes.
struct 图元矩形 {
    int32_t 左 = 0, 上 = 0, 右 = 0, 下 = 0;
    bool operator==(const 图元矩形&) const = default;
};

// 裁剪 limits what follows to its box until 取消裁剪.
enum class 图元种类 : uint8_t { 填充, 直线, 贝塞尔, 椭圆, 圆角矩形, 文本, 裁剪, 取消裁剪 };

// Text placement in its box (flags).
enum 文本对齐 : uint32_t { 文本靠左 = 0, 文本水平居中 = 1, 文本靠右 = 2, 文本垂直居中 = 4 };

struct 图元 {
    图元种类 种类 = 图元种类::填充;
    图元矩形 矩形;         // fill, ellipse, round rectangle, text box, clip
    图元点 点[4];          // line: 0 to 1; Bézier: start, two control points, end
    图元颜色 颜色;         // fill colour of a fill, pen colour of lines and outlines, text colour
    bool 有填充 = false;   // ellipse and round rectangle: filled with 填充色, else hollow
    图元颜色 填充色;
    int32_t 线宽 = 0;      // pixels; 0 for fills and texts
    bool 虚线 = false;
    int32_t 圆角宽 = 0, 圆角高 = 0;
    uint32_t 对齐 = 文本水平居中 | 文本垂直居中;
    std::string 文本;      // UTF-8, one line

    bool operator==(const 图元&) const = default;
};

struct 图元列表 {
    std::vector<图元> 项;

    void 填充(图元矩形 区域, 图元颜色 颜色);
    void 直线(图元点 起, 图元点 止, 图元颜色 颜色, int32_t 线宽, bool 虚线);
    void 贝塞尔(const 图元点 (&点)[4], 图元颜色 颜色, int32_t 线宽, bool 虚线);
    // Outlined with the pen; filled when 填充色 is given.
    void 椭圆(图元矩形 区域, 图元颜色 笔色, int32_t 线宽, bool 虚线, const 图元颜色* 填充色);
    void 圆角矩形(图元矩形 区域, 图元颜色 笔色, int32_t 线宽, const 图元颜色* 填充色, int32_t 圆角宽, int32_t 圆角高);
    // Transparent background.
    void 文本(图元矩形 区域, 图元颜色 颜色, std::string 文字, uint32_t 对齐);
    void 裁剪(图元矩形 区域);
    void 取消裁剪();
};
