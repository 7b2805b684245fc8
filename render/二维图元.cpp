// The 2D primitives: each call draws on the Direct2D target, records a command for the render
// thread, or draws on the GDI memory bitmap, by the back end and the recording mode. Also the pure
// computations the back ends share.
#include <algorithm>
#include <cmath>
#include "core/数值转换.h"
#include "render/渲染管理器.h"

namespace {
// The numbers fill 数 in order and the remaining slots keep their defaults. The width/alpha slot
// defaults to 1.0, which fill commands leave unchanged.
界面命令 新命令(int32_t 类别, std::initializer_list<double> 数, uint32_t 颜色 = 0, float 浮 = 1.0f) {
    界面命令 c;
    c.类别 = 类别;
    int i = 0;
    for (double d : 数) c.数[i++] = d;
    c.颜色1 = 颜色;
    c.线宽或透明度 = 浮;
    return c;
}
}  // namespace

// If the vector cannot grow, only this command is lost and the caller is never told.
void 渲染管理器::记录界面命令(const 界面命令& 命令) {
    try {
        录制命令.push_back(命令);
    } catch (const std::bad_alloc&) {  // the command is lost, the frame goes on
    }
}

// Mode 1 is the Direct2D back end, where the command is either recorded or drawn at once; any
// other mode draws on the GDI bitmap. Only 清屏 tests 已初始化; the other primitives rely on the
// readiness checks inside the back-end routines.
void 渲染管理器::清屏(uint32_t 颜色) {
    if (!已初始化) return;
    if (模式 == 1) {
        if (录制模式) 记录界面命令(新命令(命令_清屏, {}, 颜色));
        else D2D清屏(颜色);
    } else {
        GDI清屏(颜色);
    }
}

// Every primitive here dispatches the same way: GDI unless the mode is 1, then recording when 录制模式
// is set, otherwise an immediate Direct2D draw.
void 渲染管理器::画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    if (模式 != 1) return GDI画矩形(x, y, 宽, 高, 颜色, 线宽);
    if (录制模式) return 记录界面命令(新命令(命令_矩形, {x, y, 宽, 高}, 颜色, 线宽));
    D2D画矩形(x, y, 宽, 高, 颜色, 线宽);
}

void 渲染管理器::画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色) {
    if (模式 != 1) return GDI画填充矩形(x, y, 宽, 高, 颜色);
    if (录制模式) return 记录界面命令(新命令(命令_填充矩形, {x, y, 宽, 高}, 颜色));
    D2D画填充矩形(x, y, 宽, 高, 颜色);
}

void 渲染管理器::画圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽) {
    // The GDI path turns centre and radius into a bounding box: (10, 20) with radius 5 becomes x
    // 5, y 15, size 10×10.
    if (模式 != 1) return GDI画椭圆(cx - 半径, cy - 半径, 2 * 半径, 2 * 半径, 颜色, 线宽);
    if (录制模式) return 记录界面命令(新命令(命令_圆, {cx, cy, 半径}, 颜色, 线宽));
    D2D画圆(cx, cy, 半径, 颜色, 线宽);
}

void 渲染管理器::画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽) {
    if (模式 != 1) return GDI画椭圆(x, y, 宽, 高, 颜色, 线宽);
    if (录制模式) return 记录界面命令(新命令(命令_椭圆, {x, y, 宽, 高}, 颜色, 线宽));
    D2D画椭圆(x, y, 宽, 高, 颜色, 线宽);
}

void 渲染管理器::画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色) {
    if (模式 != 1) return GDI画填充椭圆(x, y, 宽, 高, 颜色);
    if (录制模式) return 记录界面命令(新命令(命令_填充椭圆, {x, y, 宽, 高}, 颜色));
    D2D画填充椭圆(x, y, 宽, 高, 颜色);
}

void 渲染管理器::画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) {
    if (模式 != 1) return GDI画线(x1, y1, x2, y2, 颜色, 线宽);
    if (录制模式) return 记录界面命令(新命令(命令_线, {x1, y1, x2, y2}, 颜色, 线宽));
    D2D画线(x1, y1, x2, y2, 颜色, 线宽);
}

void 渲染管理器::画文本(double x, double y, const std::string& 文本, uint32_t 颜色, int32_t 字号) {
    if (模式 != 1) return GDI画文本(x, y, 文本, 颜色, 字号);
    if (录制模式) {
        界面命令 c = 新命令(命令_文本, {x, y}, 颜色);
        c.字号 = 字号;
        // If the string copy fails, the whole text command is dropped rather than recorded with
        // empty text.
        try {
            c.文本 = 文本;
        } catch (const std::bad_alloc&) {
            return;
        }
        return 记录界面命令(c);
    }
    D2D画文本(x, y, 文本, 颜色, 字号);
}

void 渲染管理器::画渐变矩形(double x, double y, double 宽, double 高, const 渐变描述& g) {
    // The GDI path draws no gradient; it fills the rectangle flat with 颜色0.
    if (模式 != 1) return GDI画填充矩形(x, y, 宽, 高, g.颜色0);
    if (录制模式) {
        // Slots 4..7 carry the gradient endpoints and 颜色2 carries the end colour; replay rebuilds
        // the 渐变描述 in the same order.
        界面命令 c = 新命令(命令_渐变矩形, {x, y, 宽, 高, g.起点X, g.起点Y, g.终点X, g.终点Y}, g.颜色0);
        c.颜色2 = g.颜色1;
        return 记录界面命令(c);
    }
    D2D画渐变矩形(x, y, 宽, 高, g);
}

void 渲染管理器::画透明矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 透明度) {
    // GDI cannot blend this fill, so the colour is scaled toward black by 透明度 and drawn opaque.
    if (模式 != 1) return GDI画填充矩形(x, y, 宽, 高, 图元计算::透明矩形颜色(颜色, 透明度));
    if (录制模式) return 记录界面命令(新命令(命令_透明矩形, {x, y, 宽, 高}, 颜色, 透明度));
    D2D画透明矩形(x, y, 宽, 高, 颜色, 透明度);
}

void 渲染管理器::画填充三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色) {
    const double xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    if (模式 != 1) return GDI画填充三角形(xs, ys, 颜色);
    // Triangles are recorded as x1,y1,x2,y2,x3,y3. Replay splits them back into xs =
    // d[0],d[2],d[4] and ys = d[1],d[3],d[5].
    if (录制模式) return 记录界面命令(新命令(命令_填充三角形, {x1, y1, x2, y2, x3, y3}, 颜色));
    D2D画填充三角形(xs, ys, 颜色);
}

void 渲染管理器::画半透明三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色,
                                float 透明度) {
    const double xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    if (模式 != 1) return GDI画半透明三角形(xs, ys, 颜色, 透明度);
    if (录制模式) return 记录界面命令(新命令(命令_半透明三角形, {x1, y1, x2, y2, x3, y3}, 颜色, 透明度));
    D2D画半透明三角形(xs, ys, 颜色, 透明度);
}

void 渲染管理器::画渐变三角形(double x1, double y1, uint32_t c1, double x2, double y2, uint32_t c2, double x3,
                              double y3, uint32_t c3) {
    const double xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    const uint32_t 色[3] = {c1, c2, c3};
    if (模式 != 1) return GDI画渐变三角形(xs, ys, 色);
    if (录制模式) {
        界面命令 c = 新命令(命令_渐变三角形, {x1, y1, x2, y2, x3, y3}, c1);
        c.颜色2 = c2;
        c.颜色3 = c3;
        return 记录界面命令(c);
    }
    D2D画渐变三角形(xs, ys, 色);
}

void 渲染管理器::回放界面命令(const std::vector<界面命令>& 命令) {
    // The count goes to 记录回放诊断 before the empty check, so a replay of zero commands is also
    // reported.
    记录回放诊断(命令.size());
    if (命令.empty() || !确保D2D就绪()) return;
    for (const 界面命令& c : 命令) {
        const double* d = c.数;
        const float f = c.线宽或透明度;
        switch (c.类别) {
        case 命令_清屏: D2D清屏(c.颜色1); break;
        case 命令_矩形: D2D画矩形(d[0], d[1], d[2], d[3], c.颜色1, f); break;
        case 命令_填充矩形: D2D画填充矩形(d[0], d[1], d[2], d[3], c.颜色1); break;
        case 命令_圆: D2D画圆(d[0], d[1], d[2], c.颜色1, f); break;
        // A filled circle is stored as centre and radius and becomes a bounding box here.
        case 命令_填充圆: D2D画填充椭圆(d[0] - d[2], d[1] - d[2], 2 * d[2], 2 * d[2], c.颜色1); break;
        case 命令_椭圆: D2D画椭圆(d[0], d[1], d[2], d[3], c.颜色1, f); break;
        case 命令_填充椭圆: D2D画填充椭圆(d[0], d[1], d[2], d[3], c.颜色1); break;
        case 命令_线: D2D画线(d[0], d[1], d[2], d[3], c.颜色1, f); break;
        case 命令_文本: D2D画文本(d[0], d[1], c.文本, c.颜色1, c.字号); break;
        case 命令_图片: D2D画图片(c.图像, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]); break;
        case 命令_设置裁剪: D2D设置裁剪(d[0], d[1], d[2], d[3]); break;
        case 命令_清除裁剪: D2D清除裁剪(); break;
        case 命令_渐变矩形:
            D2D画渐变矩形(d[0], d[1], d[2], d[3], 渐变描述{d[4], d[5], d[6], d[7], c.颜色1, c.颜色2});
            break;
        case 命令_透明矩形: D2D画透明矩形(d[0], d[1], d[2], d[3], c.颜色1, f); break;
        case 命令_填充三角形: {
            const double xs[3] = {d[0], d[2], d[4]}, ys[3] = {d[1], d[3], d[5]};
            D2D画填充三角形(xs, ys, c.颜色1);
            break;
        }
        case 命令_半透明三角形: {
            const double xs[3] = {d[0], d[2], d[4]}, ys[3] = {d[1], d[3], d[5]};
            D2D画半透明三角形(xs, ys, c.颜色1, f);
            break;
        }
        case 命令_渐变三角形: {
            const double xs[3] = {d[0], d[2], d[4]}, ys[3] = {d[1], d[3], d[5]};
            const uint32_t 色[3] = {c.颜色1, c.颜色2, c.颜色3};
            D2D画渐变三角形(xs, ys, 色);
            break;
        }
        default: break;  // an unknown kind is skipped
        }
    }
}

namespace 图元计算 {

渐变端点 选择渐变端点(uint32_t c1, uint32_t c2, uint32_t c3) {
    const uint32_t 色[3] = {c1, c2, c3};
    double 亮[3];
    // Brightness is the plain mean of the three low bytes, with no channel weighting.
    for (int i = 0; i < 3; ++i) 亮[i] = ((色[i] & 0xFF) + ((色[i] >> 8) & 0xFF) + ((色[i] >> 16) & 0xFF)) / 3.0;
    // When all three vertices are equally bright, the gradient simply runs from vertex 0 to vertex
    // 1.
    if (亮[0] == 亮[1] && 亮[1] == 亮[2]) return {0, 1};
    int 起 = 0, 止 = 0;
    // The strict comparisons keep the lowest index on ties. Colours 0x000000, 0xFFFFFF and
    // 0x808080 have brightness 0, 255 and 128, which gives {0, 1}.
    for (int i = 1; i < 3; ++i) {
        if (亮[i] < 亮[起]) 起 = i;
        if (亮[i] > 亮[止]) 止 = i;
    }
    return {起, 止};
}

// Only bits 0..23 are produced, so the top byte of the result is always 0. Example: 0x00804020 at
// 0.5 gives 0x00402010.
uint32_t 透明矩形颜色(uint32_t 颜色, double 透明度) {
    uint32_t 结果 = 0;
    for (int 移 = 0; 移 <= 16; 移 += 8) {
        const double v = static_cast<double>((颜色 >> 移) & 0xFF) * 透明度;
        结果 |= (static_cast<uint32_t>(饱和i32(v)) & 0xFF) << 移;
    }
    return 结果;
}

int32_t GDI坐标(double v) {
    // Held to ±2^20: far beyond any canvas, and within what every GDI implementation rasterises
    // without overflowing its own arithmetic (shapes of 2^27 pixels fault in some).
    constexpr int32_t 界 = (1 << 20) - 1;
    // The limit is 1048575; values beyond ± that are pinned to it.
    return 饱和取整<int32_t>(v, -界, 界);
}

bool 半透明三角形框(const double xs[3], const double ys[3], int32_t 宽, int32_t 高, 整数框& 框) {
    // Truncated corners in 64 bits, so that no coordinate overflows; then clipped to the canvas.
    int64_t x0 = 饱和i64(xs[0]), x1 = x0, y0 = 饱和i64(ys[0]), y1 = y0;
    for (int i = 1; i < 3; ++i) {
        x0 = std::min(x0, 饱和i64(xs[i]));
        x1 = std::max(x1, 饱和i64(xs[i]));
        y0 = std::min(y0, 饱和i64(ys[i]));
        y1 = std::max(y1, 饱和i64(ys[i]));
    }
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    // The bounds are inclusive, so the width is x1 − x0 + 1. Corners with x −5, 10, 30 and y 2, 8,
    // 4 on a 20×10 canvas give x 0, y 2 and size 20×7.
    x1 = std::min<int64_t>(x1, int64_t{宽} - 1);
    y1 = std::min<int64_t>(y1, int64_t{高} - 1);
    // A triangle wholly off the canvas, or a canvas of zero size, leaves nothing to blend.
    if (x1 < x0 || y1 < y0) return false;
    框 = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0 + 1),
          static_cast<int32_t>(y1 - y0 + 1)};
    return true;
}

// Each channel is an integer mean rounded down: bytes 0xFF, 0x00 and 0x01 give 256/3 = 85.
uint32_t 三色均值(uint32_t c1, uint32_t c2, uint32_t c3) {
    uint32_t 结果 = 0;
    for (int 移 = 0; 移 <= 16; 移 += 8)
        结果 |= ((((c1 >> 移) & 0xFF) + ((c2 >> 移) & 0xFF) + ((c3 >> 移) & 0xFF)) / 3) << 移;
    return 结果;
}

void 排序挂起列表(std::vector<挂起三角形>& 列表) {
    // Only kind-0 triangles with opacity of at least 0.99 count as opaque.
    auto 不透明 = [](const 挂起三角形& t) { return t.类别 == 0 && t.透明度 >= 0.99; };
    // NaN depths sort as the farthest, so the order stays strict.
    auto 最近 = [](const 挂起三角形& t) {
        const double m = std::min({t.顶点[0].视深, t.顶点[1].视深, t.顶点[2].视深});
        return m == m ? m : HUGE_VAL;
    };
    std::stable_sort(列表.begin(), 列表.end(), [&](const 挂起三角形& a, const 挂起三角形& b) {
        const bool 甲 = 不透明(a), 乙 = 不透明(b);
        // Opaque triangles come first, ordered by ascending smallest 视深. Two non-opaque triangles
        // compare equal, so stable_sort keeps their submitted order.
        if (甲 != 乙) return 甲;
        return 甲 && 最近(a) < 最近(b);
    });
}

}  // namespace 图元计算
