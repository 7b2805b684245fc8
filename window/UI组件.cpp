/*
 * Keeps the script's sliders and buttons in one process-wide table and, on each draw call, updates
 * them from a snapshot of the mouse and paints them with the canvas pen. The builtins add widgets
 * and return their table index, read a slider, take a button's click flag, or clear the table,
 * each taking the graphics lock before touching the table. A button notices a click only when
 * drawing finds the click count changed, so the script must keep calling 绘制UI组件 for 按钮被点 to report
 * anything.
 */
#include "window/UI组件.h"
#include <algorithm>
#include <cmath>
#include "interpreter/解释器.h"
#include "library/输出与转换.h"
#include "window/图形状态.h"

namespace {

constexpr uint32_t 按钮面色 = 0x825A3C, 按钮按下色 = 0xAA7850, 轮廓色 = 0xA0948C, 文字色 = 0xF5EEEB;
constexpr uint32_t 轨道色 = 0x463A34, 填充色 = 0xDCA05A, 旋钮色 = 0xDCD0C8, 旋钮亮色 = 0xF8F0EB;
constexpr int32_t 字号 = 14, 旋钮宽 = 14, 旋钮高 = 18;

int32_t 整数参数(const 值列表& 参数, size_t i) { return 数字转整数(参数[i].取数字()); }

// A label that is not text becomes empty.
std::u32string 标签文本(const 值& v) {
    return v.类型 == 值类型枚举::文本 ? std::u32string(v.取文本().串()) : std::u32string();
}

// A widget index into the table, or -1.
int64_t 索引(const 值列表& 参数) {
    // Gives -1 for no argument, a negative index or one past the end; e.g. with three widgets,
    // index 3 gives -1.
    if (参数.empty()) return -1;
    const int32_t i = 整数参数(参数, 0);
    if (i < 0 || static_cast<size_t>(i) >= UI组件表().size()) return -1;
    return i;
}

void 画按钮(UI组件数据& 组, const UI鼠标快照& 鼠标, UI画笔& 笔) {
    const int32_t x = 组.横, y = 组.纵, w = 组.宽, h = 组.高;
    // Both edges count as inside; the far edges are summed in 64 bits so x + w cannot overflow.
    auto 在内 = [&](int64_t px, int64_t py) {
        return x <= px && px <= int64_t{x} + w && y <= py && py <= int64_t{y} + h;
    };
    const bool 悬停 = 在内(鼠标.横, 鼠标.纵);
    // While 已见点击 is -1 the draw only records the current count; a changed count whose click landed
    // outside the button is used up without a click.
    if (组.已见点击 != -1 && 组.已见点击 != 鼠标.点击次数 && 在内(鼠标.点击横, 鼠标.点击纵)) 组.被点击 = true;
    组.已见点击 = 鼠标.点击次数;
    笔.填充矩形(x, y, w, h, 悬停 && 鼠标.左键 ? 按钮按下色 : 按钮面色);
    笔.矩形(x, y, w, h, 轮廓色);
    int64_t 文宽 = 0;
    // Text width is estimated at 7 px per ASCII character and 14 otherwise; e.g. "OK" on a
    // 100-wide button gives 文宽 14 and 文x = x + 43.
    for (char32_t c : 组.标签) 文宽 += c < 0x80 ? 7 : 14;
    const int64_t 文x = x + (w - 文宽) / 2, 文y = y + (int64_t{h} - 字号) / 2;
    笔.文本(static_cast<int32_t>(文x), static_cast<int32_t>(文y), 组.标签, 文字色, 字号);
}

void 画滑块(UI组件数据& 组, const UI鼠标快照& 鼠标, UI画笔& 笔) {
    const int32_t x = 组.横, y = 组.纵, w = 组.宽;
    // The track is the width minus the 14-pixel knob; e.g. w = 214 gives 200.
    const int64_t 轨长 = int64_t{w} - 14;
    const double 范围 = 组.最大值 - 组.最小值;
    // A track without length or a range without width gives no position: the value stays and the
    // knob sits at the left end.
    const bool 可定位 = 轨长 > 0 && 范围 != 0 && std::isfinite(范围);
    int64_t 旋钮 = x;
    // E.g. range 0 to 10, current value 5 and a 200-pixel track put the knob at x + 100.
    if (可定位) 旋钮 = x + int64_t{数字转整数((组.当前值 - 组.最小值) / 范围 * static_cast<double>(轨长))};
    // The hit zone reaches 5 px past each end and rows y + 19 to y + 43, around the knob drawn at
    // y + 24.
    const bool 在内 = int64_t{x} - 5 <= 鼠标.横 && 鼠标.横 <= int64_t{x} + w + 5 && int64_t{y} + 19 <= 鼠标.纵 &&
                      鼠标.纵 <= int64_t{y} + 43;
    bool 跟随 = false;
    // Inside the zone dragging simply follows the left button; outside it, a drag already under
    // way continues while the button stays down and ends when it is released.
    if (在内) {
        组.拖动中 = 鼠标.左键;
        跟随 = 鼠标.左键;
    } else if (组.拖动中) {
        if (鼠标.左键) 跟随 = true;
        else 组.拖动中 = false;
    }
    if (跟随 && 可定位) {
        // The 7-pixel offset centres the knob on the cursor; e.g. a cursor at x + 107 on a
        // 200-pixel track gives d = 0.5, and the clamp keeps the value within the range.
        const double d = std::clamp((static_cast<double>(鼠标.横) - x - 7) / static_cast<double>(轨长), 0.0, 1.0);
        组.当前值 = 范围 * d + 组.最小值;
        旋钮 = x + int64_t{数字转整数(static_cast<double>(轨长) * d)};
    }
    笔.文本(x, y, 组.标签 + U" = " + 值::从数字(组.当前值).转文本(), 文字色, 字号);
    笔.填充矩形(x, y + 28, w, 6, 轨道色);
    // The filled part reaches from the track's start to the knob's centre.
    笔.填充矩形(x, y + 28, static_cast<int32_t>(旋钮 - x + 7), 6, 填充色);
    const int32_t 钮x = static_cast<int32_t>(旋钮);
    笔.填充矩形(钮x, y + 24, 旋钮宽, 旋钮高, 组.拖动中 || 在内 ? 旋钮亮色 : 旋钮色);
    笔.矩形(钮x, y + 24, 旋钮宽, 旋钮高, 轮廓色);
}

}  // namespace

std::vector<UI组件数据>& UI组件表() {
    static std::vector<UI组件数据> 表;
    return 表;
}

void 更新并绘制UI组件(std::vector<UI组件数据>& 表, const UI鼠标快照& 鼠标, UI画笔& 笔) {
    for (UI组件数据& 组 : 表) {
        if (组.种类 == 1) 画按钮(组, 鼠标, 笔);
        else 画滑块(组, 鼠标, 笔);
    }
}

值 内置_添加滑块(解释器&, 值列表& 参数) {
    // Too few arguments return 0 without adding anything.
    if (参数.size() < 7) return 值::从数字(0);
    UI组件数据 组;
    组.种类 = 0;
    组.标签 = 标签文本(参数[0]);
    组.横 = 整数参数(参数, 1);
    组.纵 = 整数参数(参数, 2);
    组.宽 = 整数参数(参数, 3);
    组.最小值 = 参数[4].取数字();
    组.最大值 = 参数[5].取数字();
    // A minimum above the maximum turns into a one-unit range; e.g. 5 and 2 give 5 to 6, and the
    // start value is clamped into it.
    if (组.最小值 > 组.最大值) 组.最大值 = 组.最小值 + 1;
    组.当前值 = std::min(组.最大值, std::max(组.最小值, 参数[6].取数字()));
    图形锁守卫 守(图形状态().图形锁);
    UI组件表().push_back(std::move(组));
    // The new widget's index is the last position in the table.
    return 值::从数字(static_cast<double>(UI组件表().size() - 1));
}

值 内置_添加按钮(解释器&, 值列表& 参数) {
    if (参数.size() < 5) return 值::从数字(0);
    UI组件数据 组;
    组.种类 = 1;
    组.标签 = 标签文本(参数[0]);
    组.横 = 整数参数(参数, 1);
    组.纵 = 整数参数(参数, 2);
    组.宽 = 整数参数(参数, 3);
    组.高 = 整数参数(参数, 4);
    图形锁守卫 守(图形状态().图形锁);
    UI组件表().push_back(std::move(组));
    return 值::从数字(static_cast<double>(UI组件表().size() - 1));
}

值 内置_读取滑块(解释器&, 值列表& 参数) {
    图形锁守卫 守(图形状态().图形锁);
    const int64_t i = 索引(参数);
    if (i < 0 || UI组件表()[i].种类 != 0) return 值::从数字(0);
    return 值::从数字(UI组件表()[i].当前值);
}

值 内置_按钮被点(解释器&, 值列表& 参数) {
    图形锁守卫 守(图形状态().图形锁);
    const int64_t i = 索引(参数);
    if (i < 0 || UI组件表()[i].种类 != 1) return 值::从布尔(false);
    const bool 点了 = UI组件表()[i].被点击;
    // Reading clears the flag, so each registered click is reported once.
    UI组件表()[i].被点击 = false;
    return 值::从布尔(点了);
}

值 内置_清空UI组件(解释器&, 值列表&) {
    图形锁守卫 守(图形状态().图形锁);
    UI组件表().clear();
    return 值();
}

值 内置_绘制UI组件(解释器&, 值列表&) {
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    // Without a canvas or widgets nothing is drawn, and a canvas without a usable pen draws
    // nothing either.
    if (!状态.画布对象 || UI组件表().empty()) return 值();
    std::unique_ptr<UI画笔> 笔 = 创建画布UI画笔();
    if (!笔) return 值();
    // The mouse state is copied while the lock is held, so every widget in this pass sees the same
    // snapshot.
    UI鼠标快照 鼠标;
    鼠标.横 = 状态.鼠标横坐标;
    鼠标.纵 = 状态.鼠标纵坐标;
    鼠标.左键 = 状态.左键按下;
    鼠标.点击次数 = 状态.点击次数;
    鼠标.点击横 = 状态.点击横坐标;
    鼠标.点击纵 = 状态.点击纵坐标;
    更新并绘制UI组件(UI组件表(), 鼠标, *笔);
    return 值();
}

void 注册UI组件函数(解释器& 解) {
    解.注册内置函数(U"添加滑块", 内置_添加滑块);
    解.注册内置函数(U"添加按钮", 内置_添加按钮);
    解.注册内置函数(U"读取滑块", 内置_读取滑块);
    解.注册内置函数(U"按钮被点", 内置_按钮被点);
    解.注册内置函数(U"清空UI组件", 内置_清空UI组件);
    解.注册内置函数(U"绘制UI组件", 内置_绘制UI组件);
}
