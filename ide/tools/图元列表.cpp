/*
 * Each method appends one 图元 of its kind to 项, so calling order is drawing order. Each sets only
 * the fields its kind uses and leaves the rest at their defaults, which keeps the defaulted
 * equality comparison meaningful in tests. 椭圆 and 圆角矩形 share 图元_描边 for the pen, width, dash and
 * optional fill. A null 填充色 leaves the shape hollow.
 */
#include "ide/tools/图元列表.h"

void 图元列表::填充(图元矩形 区域, 图元颜色 颜色) {
    图元 p;
    p.种类 = 图元种类::填充;
    p.矩形 = 区域;
    p.颜色 = 颜色;
    项.push_back(std::move(p));
}

void 图元列表::直线(图元点 起, 图元点 止, 图元颜色 颜色, int32_t 线宽, bool 虚线) {
    图元 p;
    p.种类 = 图元种类::直线;
    p.点[0] = 起;
    p.点[1] = 止;
    p.颜色 = 颜色;
    p.线宽 = 线宽;
    p.虚线 = 虚线;
    项.push_back(std::move(p));
}

void 图元列表::贝塞尔(const 图元点 (&点)[4], 图元颜色 颜色, int32_t 线宽, bool 虚线) {
    图元 p;
    p.种类 = 图元种类::贝塞尔;
    for (int i = 0; i < 4; ++i) p.点[i] = 点[i];
    p.颜色 = 颜色;
    p.线宽 = 线宽;
    p.虚线 = 虚线;
    项.push_back(std::move(p));
}

namespace {

// An outlined shape, filled when a fill colour is given.
图元 图元_描边(图元种类 种类, 图元矩形 区域, 图元颜色 笔色, int32_t 线宽, bool 虚线, const 图元颜色* 填充色) {
    图元 p;
    p.种类 = 种类;
    p.矩形 = 区域;
    p.颜色 = 笔色;
    p.线宽 = 线宽;
    p.虚线 = 虚线;
    if (填充色) {
        p.有填充 = true;
        p.填充色 = *填充色;
    }
    return p;
}

}  // namespace

void 图元列表::椭圆(图元矩形 区域, 图元颜色 笔色, int32_t 线宽, bool 虚线, const 图元颜色* 填充色) {
    项.push_back(图元_描边(图元种类::椭圆, 区域, 笔色, 线宽, 虚线, 填充色));
}

void 图元列表::圆角矩形(图元矩形 区域, 图元颜色 笔色, int32_t 线宽, const 图元颜色* 填充色, int32_t 圆角宽,
                       int32_t 圆角高) {
    // The round rectangle's outline is always solid, because 虚线 is passed as false whatever the
    // caller wants.
    图元 p = 图元_描边(图元种类::圆角矩形, 区域, 笔色, 线宽, false, 填充色);
    p.圆角宽 = 圆角宽;
    p.圆角高 = 圆角高;
    项.push_back(std::move(p));
}

void 图元列表::文本(图元矩形 区域, 图元颜色 颜色, std::string 文字, uint32_t 对齐) {
    图元 p;
    p.种类 = 图元种类::文本;
    p.矩形 = 区域;
    p.颜色 = 颜色;
    p.对齐 = 对齐;
    // 对齐 replaces the default of horizontal and vertical centring, so passing 文本靠左 (0) also drops
    // the vertical centring.
    p.文本 = std::move(文字);
    项.push_back(std::move(p));
}

void 图元列表::裁剪(图元矩形 区域) {
    图元 p;
    p.种类 = 图元种类::裁剪;
    p.矩形 = 区域;
    // A clip carries only its box, and 取消裁剪 carries nothing; the player resets any earlier clip
    // before applying a new one.
    项.push_back(std::move(p));
}

void 图元列表::取消裁剪() {
    图元 p;
    p.种类 = 图元种类::取消裁剪;
    项.push_back(std::move(p));
}
