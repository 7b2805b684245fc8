/*
 * Script builtins for the electrolysis scene. Each drawing builtin registers an object at (x, y)
 * in the object manager, draws the piece, and returns the object number, or 0 when arguments are
 * too few. Bubbles and gas molecules also record their gas under that number in the shared
 * chemistry state; popping a bubble turns its record into collected hydrogen or oxygen. Moving and
 * merging bubbles touch registered objects only.
 */
#include "scene/化学内置.h"
#include "interpreter/解释器.h"
#include "library/输出与转换.h"
#include "scene/化学状态数据.h"
#include "scene/化学绘制.h"
#include "scene/物体内置.h"
#include "scene/物体管理器.h"

namespace {

// A drawn piece becomes a registry object at (x, y); 另设 sets the field its builtin names.
template <class F>
int32_t 化学登记(const char32_t* 类型, std::u32string 名称, double x, double y, F&& 另设) {
    物体管理器& 表 = 物体管理器实例();
    const int32_t 编号 = 表.创建物体(类型, std::move(名称));
    表.修改(编号, [&](物体属性& 物) {
        物.x = x;
        物.y = y;
        另设(物);
    });
    return 编号;
}

void 记气体(int32_t 编号, std::u32string 气体) {
    化学状态数据& 态 = 化学状态();
    std::lock_guard 守(态.锁);
    态.气体表[编号] = std::move(气体);
}

// There is no index check; every caller tests the argument count first.
double 化学数(const 值列表& 参数, std::size_t i) { return 参数[i].取数字(); }
int32_t 化学色(const 值列表& 参数, std::size_t i) { return 数字转整数(参数[i].取数字()); }

}  // namespace

namespace 化学内置 {

值 绘制电极(const 值列表& 参数) {
    if (参数.size() < 6) return 值::从数字(0);
    const double x = 化学数(参数, 0), y = 化学数(参数, 1);
    // Arguments: x, y, width, height, colour and label; the label also becomes the object's name.
    const int32_t 色 = 化学色(参数, 4);
    std::u32string 标签 = 参数[5].转文本();
    const int32_t 编号 = 化学登记(U"电极", 标签, x, y, [&](物体属性& 物) { 物.颜色 = 色; });
    化学画电极(x, y, 化学数(参数, 2), 化学数(参数, 3), 色, 标签);
    return 值::从数字(编号);
}

值 绘制试管(const 值列表& 参数) {
    if (参数.size() < 5) return 值::从数字(0);
    const double x = 化学数(参数, 0), y = 化学数(参数, 1);
    const int32_t 色 = 化学色(参数, 4);
    const int32_t 编号 = 化学登记(U"试管", U"容器", x, y, [&](物体属性& 物) { 物.颜色 = 色; });
    化学画试管(x, y, 化学数(参数, 2), 化学数(参数, 3), 色);
    return 值::从数字(编号);
}

值 绘制水分子(const 值列表& 参数) {
    if (参数.size() < 3) return 值::从数字(0);
    const double x = 化学数(参数, 0), y = 化学数(参数, 1), s = 化学数(参数, 2);
    // The scale goes to the object's scale field and also sizes the drawn atoms.
    const int32_t 编号 = 化学登记(U"水分子", U"H2O", x, y, [&](物体属性& 物) { 物.缩放 = s; });
    化学画水分子(x, y, s);
    return 值::从数字(编号);
}

值 绘制气体分子(const 值列表& 参数) {
    if (参数.size() < 3) return 值::从数字(0);
    const double x = 化学数(参数, 0), y = 化学数(参数, 1);
    std::u32string 气体 = 参数[2].转文本();
    const int32_t 编号 = 化学登记(U"气体分子", 气体, x, y, [](物体属性&) {});
    记气体(编号, 气体);
    化学画气体分子(x, y, 气体);
    return 值::从数字(编号);
}

值 设置通电状态(const 值列表& 参数) {
    if (参数.empty()) return 值();
    化学状态数据& 态 = 化学状态();
    std::lock_guard 守(态.锁);
    态.通电 = 参数[0].转布尔();
    return 值();
}

值 获取气体收集量(const 值列表& 参数) {
    if (参数.empty()) return 值::从数字(0);
    const std::u32string 气体 = 参数[0].转文本();
    化学状态数据& 态 = 化学状态();
    std::lock_guard 守(态.锁);
    if (气体 == U"氢气") return 值::从数字(态.氢气收集量);
    if (气体 == U"氧气") return 值::从数字(态.氧气收集量);
    return 值::从数字(0);
}

// Arguments: x, y, radius, colour and gas. With 绘制 false, the bubble is registered and recorded
// but not drawn.
值 创建气泡(const 值列表& 参数, bool 绘制) {
    if (参数.size() < 5) return 值::从数字(0);
    const double x = 化学数(参数, 0), y = 化学数(参数, 1), r = 化学数(参数, 2);
    const int32_t 色 = 化学色(参数, 3);
    std::u32string 气体 = 参数[4].转文本();
    // The radius is kept in the scale field.
    const int32_t 编号 = 化学登记(U"气泡", 气体, x, y, [&](物体属性& 物) {
        物.颜色 = 色;
        物.缩放 = r;
    });
    记气体(编号, std::move(气体));
    if (绘制) 化学画气泡(x, y, r, 色);
    return 值::从数字(编号);
}

值 气泡_上浮(const 值列表& 参数) {
    if (参数.size() < 2) return 值();
    // Sets up a one-second move straight up by 高 (y decreases) from the current position; only the
    // motion fields are set here.
    const double 高 = 参数[1].取数字();
    物体管理器实例().修改(物体内置::物体编号(参数[0]), [&](物体属性& 物) {
        物.运动中 = true;
        物.起点x = 物.x;
        物.起点y = 物.y;
        物.目标x = 物.x;
        物.目标y = 物.y - 高;
        物.时长 = 1.0;
    });
    return 值();
}

值 气泡_合并(const 值列表& 参数) {
    if (参数.size() < 2) return 值::从数字(0);
    物体管理器& 表 = 物体管理器实例();
    const int32_t a = 物体内置::物体编号(参数[0]), b = 物体内置::物体编号(参数[1]);
    // Positions are read before both objects are destroyed. The merged bubble sits at their
    // midpoint and takes the first bubble's gas, or hydrogen when none is recorded; it gets no
    // colour or radius and is not drawn.
    const auto [ax, ay] = 表.获取位置(a);
    const auto [bx, by] = 表.获取位置(b);
    表.销毁(a);
    表.销毁(b);
    std::u32string 气体 = U"氢气";
    {
        化学状态数据& 态 = 化学状态();
        std::lock_guard 守(态.锁);
        auto 项 = 态.气体表.find(a);
        if (项 != 态.气体表.end()) 气体 = 项->second;
    }
    const int32_t 新 = 化学登记(U"气泡", 气体, (ax + bx) / 2, (ay + by) / 2, [](物体属性&) {});
    记气体(新, std::move(气体));
    return 值::从数字(新);
}

值 气泡_破裂(const 值列表& 参数) {
    if (参数.empty()) return 值();
    const int32_t 编号 = 物体内置::物体编号(参数[0]);
    {
        // An entry counts even when its object is no longer live (a bubble merged away).
        化学状态数据& 态 = 化学状态();
        std::lock_guard 守(态.锁);
        auto 项 = 态.气体表.find(编号);
        if (项 != 态.气体表.end()) {
            // Each pop counts one unit, and erasing the entry stops a repeated pop of the same
            // number from counting twice.
            if (项->second == U"氢气") 态.氢气收集量 += 1.0;
            else if (项->second == U"氧气") 态.氧气收集量 += 1.0;
            态.气体表.erase(项);
        }
    }
    物体管理器实例().销毁(编号);
    return 值();
}

}  // namespace 化学内置

值 解释器版_绘制电极(解释器&, 值列表& 参数) { return 化学内置::绘制电极(参数); }
值 解释器版_绘制试管(解释器&, 值列表& 参数) { return 化学内置::绘制试管(参数); }
值 解释器版_绘制水分子(解释器&, 值列表& 参数) { return 化学内置::绘制水分子(参数); }
值 解释器版_绘制气体分子(解释器&, 值列表& 参数) { return 化学内置::绘制气体分子(参数); }
值 解释器版_设置通电状态(解释器&, 值列表& 参数) { return 化学内置::设置通电状态(参数); }
值 解释器版_获取气体收集量(解释器&, 值列表& 参数) { return 化学内置::获取气体收集量(参数); }
值 解释器版_创建气泡(解释器&, 值列表& 参数) { return 化学内置::创建气泡(参数, true); }

// Only the seven 解释器版_ wrappers are bound here; the bubble move, merge and pop operations are not.
void 注册化学函数到解释器(解释器& 解) {
    解.注册内置函数(U"绘制电极", 解释器版_绘制电极);
    解.注册内置函数(U"绘制试管", 解释器版_绘制试管);
    解.注册内置函数(U"绘制水分子", 解释器版_绘制水分子);
    解.注册内置函数(U"绘制气体分子", 解释器版_绘制气体分子);
    解.注册内置函数(U"设置通电状态", 解释器版_设置通电状态);
    解.注册内置函数(U"获取气体收集量", 解释器版_获取气体收集量);
    解.注册内置函数(U"创建气泡", 解释器版_创建气泡);
}
