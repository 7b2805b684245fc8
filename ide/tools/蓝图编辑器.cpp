/*
 * Implements the blueprint editor model: screen geometry of nodes and ports from the canvas's zoom
 * and view offset, hit tests built on that geometry, mouse and command handlers that change the
 * canvas and the link, drag and pan state and return an 编辑器反应 saying what the window must redo,
 * and the texts, menu and primitive list the window shows. A press starts a link, a node drag or a
 * pan; later moves update that one, and the release ends it. Pixel sums are done in 64 bits and
 * clamped back through 蓝图_夹紧.
 */
#include "ide/tools/蓝图编辑器.h"
#include <algorithm>
#include <cstdlib>
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "scene/蓝图转源码器.h"

namespace {

// Whole-pixel sums in 64 bits, clamped back to what GDI takes.
int32_t 蓝图_夹紧(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Port rows on screen are 30 pixels below the node's top, 18 apart.
constexpr int32_t 端口首行 = 30;
constexpr int32_t 端口行距 = 18;
// Both radii are screen pixels, unscaled by zoom; the hit radius of 8 exceeds the drawn 6, so a
// press just outside a circle still finds its port.
constexpr int32_t 端口命中半径 = 8;
constexpr int32_t 端口半径 = 6;
constexpr int32_t 网格间距 = 40;
// The panel width and toolbar height match the window's panel, 260 wide, and its panel top at 40.
constexpr int32_t 面板宽 = 260;
constexpr int32_t 工具栏高 = 40;
constexpr double 缩放步 = 1.1;
constexpr double 最小缩放 = 0.3;
constexpr double 最大缩放 = 2.0;
constexpr double 新节点位置 = 200;

// Screen row of port i under a node whose top is 上, ignoring zoom: top 100, port 2 gives 100 + 30
// + 36 = 166.
int64_t 端口行(int32_t 上, std::size_t i) { return int64_t(上) + 端口首行 + 端口行距 * int64_t(i); }

// Zoom as a whole percentage: 1.1 gives "110%".
std::string 缩放百分比(double 缩放) { return std::to_string(饱和i32(缩放 * 100)) + "%"; }

}  // namespace

// Indices follow the header's order: 0 background, 1 grid, 2 node, 3 selected, 4 hovered, 5 links,
// 6 free port, 7 connected port, 8 outlines and text.
蓝图编辑器::蓝图编辑器(交互服务* 交互) : 交互_(交互) {
    调色板 = {图元颜色{45, 45, 48},   {60, 60, 65},    {70, 130, 180},  {255, 165, 0}, {100, 180, 220},
              {200, 200, 200},       {150, 150, 150}, {255, 215, 0},   {240, 240, 240}};
}

void 蓝图编辑器::设置交互(交互服务* 交互) { 交互_ = 交互; }

// Uses the given service when set; otherwise makes a system service once, on demand, whose owner
// callback returns null, and keeps it for later calls.
交互服务& 蓝图编辑器::交互() {
    if (交互_) return *交互_;
    if (!自有交互_) 自有交互_ = 创建系统交互服务([]() -> void* { return nullptr; });
    return *自有交互_;
}

// Screen = zoom × graph + offset; right and bottom add the scaled size to the already-truncated
// left and top. Zoom 2, offset (10, 0), node at (50, 20) sized 100×60 gives (110, 40, 310, 160).
图元矩形 蓝图编辑器::节点矩形(const 蓝图节点& 节点) const {
    const double z = 画布.缩放;
    const int64_t 左 = 饱和i32(z * 节点.x + 画布.视图偏移x), 上 = 饱和i32(z * 节点.y + 画布.视图偏移y);
    return {蓝图_夹紧(左), 蓝图_夹紧(上), 蓝图_夹紧(左 + 饱和i32(z * 节点.宽)), 蓝图_夹紧(上 + 饱和i32(z * 节点.高))};
}

// The row offset 30 + 18·port is scaled here: at zoom 2, port 1 ends 96 pixels below the scaled
// top, while 端口行 puts its circle 48 below.
图元点 蓝图编辑器::输出端点(const 蓝图节点& 节点, int32_t 端口) const {
    const double z = 画布.缩放;
    return {饱和i32((节点.x + 节点.宽) * z + 画布.视图偏移x),
            饱和i32((端口行距 * double(端口) + 节点.y + 端口首行) * z + 画布.视图偏移y)};
}

图元点 蓝图编辑器::输入端点(const 蓝图节点& 节点, int32_t 端口) const {
    const double z = 画布.缩放;
    return {饱和i32(z * 节点.x + 画布.视图偏移x), 饱和i32((端口行距 * double(端口) + 节点.y + 端口首行) * z + 画布.视图偏移y)};
}

// Nodes in map order, inputs before outputs; the first port whose circle centre lies within 8
// pixels in both x and y wins, so the hit area is a square. Rows come from 端口行, the same as the
// drawn circles.
端口命中 蓝图编辑器::命中端口(int32_t x, int32_t y) const {
    auto 近 = [](int64_t a, int64_t b) { return std::llabs(a - b) <= 端口命中半径; };
    for (const auto& [号, 节点] : 画布.节点表) {
        const 图元矩形 框 = 节点矩形(节点);
        for (std::size_t i = 0; i < 节点.输入.size(); ++i)
            if (近(x, 框.左) && 近(y, 端口行(框.上, i))) return {int32_t(i), true, 号};
        for (std::size_t i = 0; i < 节点.输出.size(); ++i)
            if (近(x, 框.右) && 近(y, 端口行(框.上, i))) return {int32_t(i), false, 号};
    }
    return {};
}

// Edges count as inside. 绘制 paints nodes in this same map order, so among overlapping nodes the
// hit goes to the one painted first, underneath the others.
int32_t 蓝图编辑器::命中节点(int32_t x, int32_t y) const {
    for (const auto& [号, 节点] : 画布.节点表) {
        const 图元矩形 框 = 节点矩形(节点);
        if (框.左 <= x && x <= 框.右 && 框.上 <= y && y <= 框.下) return 号;
    }
    return -1;
}

编辑器反应 蓝图编辑器::左键按下(int32_t x, int32_t y) {
    // Links start on output ports only; a press on an input port falls through to its node or
    // the canvas, so it never links the output of the same index.
    const 端口命中 口 = 命中端口(x, y);
    // Only capture is asked for: the rubber band is drawn from the first move on.
    if (口.节点 >= 0 && !口.是输入) {
        连接中 = true;
        连接源节点 = 口.节点;
        连接源端口 = 口.端口;
        橡皮筋x = x;
        橡皮筋y = y;
        编辑器反应 r;
        r.捕获鼠标 = true;
        return r;
    }
    const int32_t 号 = 命中节点(x, y);
    // A node press selects it and starts a drag; the grab offset is kept in graph units so the
    // same node point stays under the pointer at any zoom.
    if (号 >= 0) {
        const 蓝图节点& 节点 = 画布.节点表.at(号);
        选中节点 = 号;
        拖动节点 = 号;
        // Zoom 2, offset 0, node at x 50, press at 140: 140 / 2 − 50 = 20 units right of the
        // node's left edge.
        拖动偏移x = (x - 画布.视图偏移x) / 画布.缩放 - 节点.x;
        拖动偏移y = (y - 画布.视图偏移y) / 画布.缩放 - 节点.y;
    } else {
        // Empty canvas: the selection is dropped and a pan starts from the current offset.
        选中节点 = -1;
        平移中 = true;
        平移起点x = x;
        平移起点y = y;
        平移起始偏移x = 画布.视图偏移x;
        平移起始偏移y = 画布.视图偏移y;
    }
    编辑器反应 r;
    // Selection may have changed, hence the panel refresh alongside capture and repaint.
    r.捕获鼠标 = r.刷新面板 = r.重绘 = true;
    return r;
}

编辑器反应 蓝图编辑器::鼠标移动(int32_t x, int32_t y) {
    // Every move asks for a status bar refresh, whatever the state.
    编辑器反应 r;
    r.刷新状态栏 = true;
    if (连接中) {
        橡皮筋x = x;
        橡皮筋y = y;
    } else if (拖动节点 >= 0) {
        auto 项 = 画布.节点表.find(拖动节点);
        if (项 != 画布.节点表.end()) {
            // Pointer in graph units minus the grab offset, so the node follows without jumping to
            // its corner.
            项->second.x = (x - 画布.视图偏移x) / 画布.缩放 - 拖动偏移x;
            项->second.y = (y - 画布.视图偏移y) / 画布.缩放 - 拖动偏移y;
        }
    } else if (平移中) {
        // Travel is measured from the press, not the last move: start offset 5, press at 100,
        // pointer at 130 gives 35.
        画布.视图偏移x = 平移起始偏移x + (int64_t(x) - 平移起点x);
        画布.视图偏移y = 平移起始偏移y + (int64_t(y) - 平移起点y);
    } else {
        const int32_t 号 = 命中节点(x, y);
        // Same hovered node (or none again): no repaint, only the status refresh.
        if (号 == 悬停节点) return r;
        悬停节点 = 号;
    }
    r.重绘 = true;
    return r;
}

编辑器反应 蓝图编辑器::左键松开(int32_t x, int32_t y) {
    编辑器反应 r;
    // A link ends only on an input port of a node other than its source; any other release drops
    // it without a link.
    if (连接中) {
        const 端口命中 口 = 命中端口(x, y);
        if (口.节点 >= 0 && 口.节点 != 连接源节点 && 口.是输入)
            画布.创建连线(连接源节点, 连接源端口, 口.节点, 口.端口);  // -1 past the source's outputs
        连接中 = false;
        连接源节点 = 连接源端口 = -1;
        r.释放鼠标 = r.重绘 = true;
    }
    // Drag and pan just end; a release with nothing in progress returns no work for the window.
    if (拖动节点 >= 0 || 平移中) {
        拖动节点 = -1;
        平移中 = false;
        r.释放鼠标 = true;
    }
    return r;
}

编辑器反应 蓝图编辑器::滚轮(int32_t 增量) {
    // Any positive delta is one step in, any other delta, zero included, one step out, by 1.1
    // within 0.3 to 2.0: 1.0, 1.1, 1.21 …; 1.9 in gives 2.0. The offset stays, so the graph origin
    // keeps its screen spot.
    画布.缩放 = 增量 > 0 ? std::min(画布.缩放 * 缩放步, 最大缩放) : std::max(画布.缩放 / 缩放步, 最小缩放);
    编辑器反应 r;
    r.重绘 = true;
    return r;
}

编辑器反应 蓝图编辑器::执行命令(int32_t 命令) {
    编辑器反应 r;
    r.重绘 = true;
    // Ids 3001 to 3010 map to kinds 0 to 9 by subtracting the first: 3004 creates kind 3.
    if (命令 >= 蓝图命令_首个节点 && 命令 <= 蓝图命令_末个节点) {
        // Every new node lands on the same spot, named after its kind.
        画布.创建节点(蓝图节点类型(命令 - 蓝图命令_首个节点), 新节点位置, 新节点位置, {});
    } else if (命令 == 蓝图命令_删除选中) {
        // With nothing selected this changes nothing but the repaint already requested.
        if (选中节点 >= 0) {
            画布.删除节点(选中节点);
            选中节点 = -1;
            r.刷新面板 = true;
        }
    } else if (命令 == 蓝图命令_执行) {
        执行蓝图();
    } else if (命令 == 蓝图命令_生成源码) {
        生成源码();
    }
    return r;
}

// Selection and hover are kept; capture is not released here.
void 蓝图编辑器::中止拖动() {
    连接中 = 平移中 = false;
    拖动节点 = 连接源节点 = 连接源端口 = -1;
}

void 蓝图编辑器::执行蓝图() {
    // An empty canvas gets an info box and no sort.
    if (画布.节点表.empty()) {
        交互().消息框("画布为空,请先创建节点", "提示", 框图标枚举::信息);
        return;
    }
    std::u32string 错误;
    // The canvas is not empty here, so an empty order is taken as failure and 错误 is shown;
    // otherwise the box reports the number of nodes in the order.
    const std::vector<int32_t> 顺序 = 拓扑排序(画布, 错误);
    if (顺序.empty())
        交互().消息框(utf32转utf8(错误), "执行错误", 框图标枚举::错误);
    else
        交互().消息框("蓝图执行成功,共执行" + std::to_string(顺序.size()) + "个节点", "执行结果", 框图标枚举::信息);
}

void 蓝图编辑器::生成源码() {
    if (画布.节点表.empty()) {
        交互().消息框("画布为空,请先创建节点", "提示", 框图标枚举::信息);
        return;
    }
    // The generator reads the editor's own canvas through a pointer, used only within this call.
    蓝图转源码器 生成器(&画布);
    交互().消息框(utf32转utf8(生成器.生成源码()), "生成的ZQ源码", 框图标枚举::信息);
}

std::string 蓝图编辑器::属性面板文本() const {
    std::string t = "=== 节点属性 ===\r\n\r\n";
    if (选中节点 < 0) {
        t += "未选中节点\r\n右键画布创建节点\r\n拖拽端口创建连线\r\n";
    } else if (const 蓝图节点* 节点 = 画布.查找节点(选中节点)) {
        t += "节点ID: " + std::to_string(节点->编号) + "\r\n";
        t += "名称: " + utf32转utf8(节点->名称) + "\r\n";
        // The position is shown in whole graph units.
        t += "位置: (" + std::to_string(饱和i32(节点->x)) + ", " + std::to_string(饱和i32(节点->y)) + ")\r\n";
        t += "输入端口数: " + std::to_string(节点->输入.size()) + "\r\n";
        t += "输出端口数: " + std::to_string(节点->输出.size()) + "\r\n";
    }
    t += "\r\n=== 画布信息 ===\r\n";
    t += "节点数: " + std::to_string(画布.节点表.size()) + "\r\n";
    t += "连线数: " + std::to_string(画布.连线表.size()) + "\r\n";
    t += "缩放: " + 缩放百分比(画布.缩放);
    return t;
}

std::array<std::string, 2> 蓝图编辑器::状态栏文本() const {
    return {"节点:" + std::to_string(画布.节点表.size()) + " 连线:" + std::to_string(画布.连线表.size()),
            "缩放:" + 缩放百分比(画布.缩放)};
}

std::vector<蓝图菜单项> 蓝图编辑器::右键菜单项() const {
    // The submenu lists kinds 0 to 9 under ids 3001 to 3010, each titled with its kind's default
    // name; an empty item becomes a separator, and delete appears only with a selection.
    蓝图菜单项 创建{0, "创建节点", {}};
    for (int32_t 种 = 0; 种 <= 蓝图命令_末个节点 - 蓝图命令_首个节点; ++种)
        创建.子项.push_back({蓝图命令_首个节点 + 种, utf32转utf8(蓝图节点默认名(蓝图节点类型(种))), {}});
    std::vector<蓝图菜单项> 项{std::move(创建)};
    if (选中节点 >= 0) {
        项.push_back({});
        项.push_back({蓝图命令_删除选中, "删除选中节点", {}});
    }
    项.push_back({});
    项.push_back({蓝图命令_执行, "执行蓝图", {}});
    项.push_back({蓝图命令_生成源码, "生成ZQ源码", {}});
    项.push_back({});
    项.push_back({蓝图命令_保存画布, "保存画布", {}});
    项.push_back({蓝图命令_加载画布, "加载画布", {}});
    return 项;
}

图元列表 蓝图编辑器::绘制(int32_t 宽, int32_t 高) const {
    图元列表 列表;
    // The area is filled first; all later shapes are clipped to the strip below the 40-pixel
    // toolbar, above the bottom 24 pixels and left of the 260-pixel panel.
    if (宽 <= 0 || 高 <= 0) return 列表;
    列表.填充({0, 0, 宽, 高}, 调色板[0]);
    const int32_t 画区右 = 宽 - 面板宽;
    列表.裁剪({0, 工具栏高, 画区右, 高 - 24});

    // The grid keeps its spacing at every zoom and moves with the pan; the first line may lie
    // left of or above the area (the remainder keeps the offset's sign).
    const int32_t 网格下 = 高 - 48;
    // Offset −50: −50 % 40 = −10, so lines at −10, 30, 70 …; offset 50 gives 10, 50, 90.
    for (int64_t x = 饱和i32(画布.视图偏移x) % 网格间距; x < 画区右; x += 网格间距)
        列表.直线({int32_t(x), 工具栏高}, {int32_t(x), 网格下}, 调色板[1], 1, false);
    for (int64_t y = 饱和i32(画布.视图偏移y) % 网格间距 + 工具栏高; y < 网格下; y += 网格间距)
        列表.直线({0, int32_t(y)}, {画区右, int32_t(y)}, 调色板[1], 1, false);

    // Links first, so nodes painted later cover their ends; a link with a missing node is skipped
    // in 绘制连线.
    for (const auto& [号, 线] : 画布.连线表) 绘制连线(列表, 线);
    // The rubber band runs from the source's output port to the last pointer position, only while
    // the source node still exists.
    if (连接中)
        if (const 蓝图节点* 源 = 画布.查找节点(连接源节点))
            列表.直线(输出端点(*源, 连接源端口), {橡皮筋x, 橡皮筋y}, 连接色, 1, true);
    for (const auto& [号, 节点] : 画布.节点表) 绘制节点(列表, 节点);
    列表.取消裁剪();
    return 列表;
}

void 蓝图编辑器::绘制连线(图元列表& 列表, const 蓝图连线& 线) const {
    const 蓝图节点* 源 = 画布.查找节点(线.源节点);
    const 蓝图节点* 目标 = 画布.查找节点(线.目标节点);
    if (!源 || !目标) return;
    const 图元点 起 = 输出端点(*源, 线.源端口), 止 = 输入端点(*目标, 线.目标端口);
    // Control points sit half the horizontal distance in from each end at that end's height, so
    // the curve leaves and enters level even when the target lies left of the source. From (100,
    // 50) to (300, 90): d = 100, controls (200, 50) and (200, 90).
    const int64_t d = std::llabs(int64_t(止.x) - 起.x) / 2;
    const 图元点 点[4] = {起, {蓝图_夹紧(起.x + d), 起.y}, {蓝图_夹紧(止.x - d), 止.y}, 止};
    列表.贝塞尔(点, 调色板[5], 2, false);
}

void 蓝图编辑器::绘制节点(图元列表& 列表, const 蓝图节点& 节点) const {
    const 图元矩形 框 = 节点矩形(节点);
    const int32_t 号 = 节点.编号;
    // Selected beats hovered beats plain.
    列表.填充(框, 调色板[号 == 选中节点 ? 3 : 号 == 悬停节点 ? 4 : 2]);
    列表.圆角矩形(框, 调色板[8], 2, nullptr, 0, 0);
    // The name is centred in a 20-pixel band inset 4 pixels from the top and sides.
    列表.文本({蓝图_夹紧(int64_t(框.左) + 4), 蓝图_夹紧(int64_t(框.上) + 4), 蓝图_夹紧(int64_t(框.右) - 4),
              蓝图_夹紧(int64_t(框.上) + 24)},
             调色板[8], utf32转utf8(节点.名称), 文本水平居中 | 文本垂直居中);
    绘制端口(列表, 节点);
}

void 蓝图编辑器::绘制端口(图元列表& 列表, const 蓝图节点& 节点) const {
    const 图元矩形 框 = 节点矩形(节点);
    // Circles of radius 6 centred on the box edge at each row, filled by connection state.
    auto 圆 = [&](int64_t cx, int64_t cy, const 蓝图端口& 口) {
        const 图元颜色& 填 = 调色板[口.已连接 ? 7 : 6];
        列表.椭圆({蓝图_夹紧(cx - 端口半径), 蓝图_夹紧(cy - 端口半径), 蓝图_夹紧(cx + 端口半径), 蓝图_夹紧(cy + 端口半径)},
                  调色板[8], 1, false, &填);
    };
    // Name boxes are 16 pixels tall, centred on the port row.
    auto 名框 = [&](int64_t 左, int64_t 右, int64_t 行) {
        return 图元矩形{蓝图_夹紧(左), 蓝图_夹紧(行 - 8), 蓝图_夹紧(右), 蓝图_夹紧(行 + 8)};
    };
    for (std::size_t i = 0; i < 节点.输入.size(); ++i) {
        const int64_t 行 = 端口行(框.上, i);
        圆(框.左, 行, 节点.输入[i]);
        // Input names sit 10 to 80 pixels inside the left edge, left-aligned; outputs mirror this
        // on the right. Neither scales with zoom.
        列表.文本(名框(int64_t(框.左) + 10, int64_t(框.左) + 80, 行), 调色板[8], utf32转utf8(节点.输入[i].名称),
                  文本靠左 | 文本垂直居中);
    }
    for (std::size_t i = 0; i < 节点.输出.size(); ++i) {
        const int64_t 行 = 端口行(框.上, i);
        圆(框.右, 行, 节点.输出[i]);
        列表.文本(名框(int64_t(框.右) - 80, int64_t(框.右) - 10, 行), 调色板[8], utf32转utf8(节点.输出[i].名称),
                  文本靠右 | 文本垂直居中);
    }
}
