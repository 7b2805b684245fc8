/*
 * Keeps a canvas of nodes and edges with their own id counters, and a view of pan, zoom, drag
 * state and selection. Mouse handlers change only the view. 绘制图元 and 序列化快照 are static and work on
 * whatever nodes, edges and view they are given. 保存快照 passes the engine's own state through 序列化快照
 * and records what it wrote for 获取快照信息.
 */
#include "ide/tools/画布引擎.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include "core/平台.h"
#include "core/数值转换.h"
#include "ide/intel/追加长度前缀文本.h"
#include "ide/tools/工具文件.h"

namespace {

// Whole-pixel arithmetic in 64 bits, then clamped back to what GDI takes.
int32_t 画布_夹紧(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

画布引擎::~画布引擎() { 解绑窗口(); }

void 画布引擎::绑定窗口() {
    // A second bind does nothing; binding resets the view but keeps nodes and edges.
    if (已绑定_) return;
    已绑定_ = true;
    视图_.偏移X = 视图_.偏移Y = 0;
    视图_.缩放 = 1.0f;
    视图_.选中节点 = -1;
}

void 画布引擎::解绑窗口() {
    清空();
    已绑定_ = false;
}

void 画布引擎::清空() {
    节点_.clear();
    连线_.clear();
    视图_.偏移X = 视图_.偏移Y = 0;
    视图_.缩放 = 1.0f;
    视图_.选中节点 = -1;
    下个节点编号_ = 1;
    下个连线编号_ = 1;
}

int32_t 画布引擎::添加节点(const 画布节点& 节点) {
    节点_.push_back(节点);
    // The id in the argument is overwritten by the next counter value, so ids rise from 1 and are
    // not reused until 清空.
    节点_.back().编号 = 下个节点编号_++;
    return 节点_.back().编号;
}

int32_t 画布引擎::添加连线(const 画布连线& 连线) {
    连线_.push_back(连线);
    连线_.back().编号 = 下个连线编号_++;
    return 连线_.back().编号;
}

bool 画布引擎::查找节点(int32_t 编号, 画布节点& 节点) const {
    for (const 画布节点& n : 节点_)
        if (n.编号 == 编号) {
            节点 = n;
            return true;
        }
    return false;
}

图元颜色 画布引擎::调色板颜色(int32_t 序号) {
    static constexpr 图元颜色 调色板[12] = {{255, 215, 0},   {34, 139, 34},   {30, 144, 255},  {220, 20, 60},
                                            {210, 180, 140}, {128, 128, 128}, {0, 180, 0},     {255, 0, 0},
                                            {80, 80, 80},    {200, 200, 200}, {100, 100, 100}, {150, 150, 150}};
    return 序号 >= 0 && 序号 < 12 ? 调色板[序号] : 图元颜色{};
}

图元列表 画布引擎::绘制图元(const std::vector<画布节点>& 节点, const std::vector<画布连线>& 连线,
                            const 画布视图& 视图, int32_t 宽, int32_t 高) {
    图元列表 列表;
    // Drawing order is background, grid, edges, then nodes on top; a zero or negative size draws
    // nothing.
    if (宽 <= 0 || 高 <= 0) return 列表;
    const float 缩放 = 视图.缩放;
    列表.填充({0, 0, 宽, 高}, {255, 255, 255});

    // The grid moves with the pan and widens with the zoom; the first line may lie left of or
    // above the client area (the remainder keeps the offset's sign).
    const 图元颜色 网格色{240, 240, 240};
    const int32_t 间距 = std::max(10, 饱和i32(缩放 * 50.0f));
    // Example: offset −70 with spacing 50 starts at −20, then 30, 80 and so on; offset 70 starts
    // at 20.
    for (int64_t x = 饱和i32(视图.偏移X) % 间距; x < 宽; x += 间距)
        列表.直线({int32_t(x), 0}, {int32_t(x), 高}, 网格色, 1, false);
    for (int64_t y = 饱和i32(视图.偏移Y) % 间距; y < 高; y += 间距)
        列表.直线({0, int32_t(y)}, {宽, int32_t(y)}, 网格色, 1, false);

    auto 屏幕 = [&](float x, float y) {
        // Maps world to screen as zoom × coordinate + offset; 屏幕命中测试 inverts it.
        return 图元点{饱和i32(缩放 * x + 视图.偏移X), 饱和i32(缩放 * y + 视图.偏移Y)};
    };
    std::unordered_map<int32_t, const 画布节点*> 按编号;
    for (const 画布节点& n : 节点) 按编号.emplace(n.编号, &n);  // the first node of an id wins

    for (const 画布连线& e : 连线) {
        const auto 起 = 按编号.find(e.起点), 止 = 按编号.find(e.终点);
        if (起 == 按编号.end() || 止 == 按编号.end()) continue;
        const 图元点 a = 屏幕(起->second->中心X, 起->second->中心Y);
        const 图元点 b = 屏幕(止->second->中心X, 止->second->中心Y);
        const 图元颜色 色 = 调色板颜色(e.种类);
        const int32_t 线宽 = std::max(1, 饱和i32(缩放 * e.权重));
        const int64_t m = (int64_t(a.x) + b.x) / 2;
        const int64_t d = std::llabs(int64_t(a.x) - b.x) / 4;
        // Both control points sit on the x midpoint: the first a quarter of the horizontal
        // distance above a, the second that far below b. For a = (0,100) and b = (200,300) they
        // are (100,50) and (100,350).
        const 图元点 点[4] = {a, {画布_夹紧(m), 画布_夹紧(a.y - d)}, {画布_夹紧(m), 画布_夹紧(b.y + d)}, b};
        列表.贝塞尔(点, 色, 线宽, e.违规);
        if (e.违规) {
            const 图元颜色 红{255, 0, 0};
            // Violating edges also get an 8-pixel ellipse centred on the end point.
            列表.椭圆({画布_夹紧(b.x - 4LL), 画布_夹紧(b.y - 4LL), 画布_夹紧(b.x + 4LL), 画布_夹紧(b.y + 4LL)}, 色, 线宽,
                      true, &红);
        }
    }

    const 图元颜色 黑{0, 0, 0};
    for (const 画布节点& n : 节点) {
        const 图元点 c = 屏幕(n.中心X, n.中心Y);
        // Circle nodes use half the width for both radii, so their height only shapes the text
        // box.
        const int64_t 半 = 饱和i32(缩放 * n.宽) / 2;
        const int64_t 高度 = 饱和i32(缩放 * n.高);
        const 图元颜色 填 = 调色板颜色(n.种类);
        const 图元矩形 框{画布_夹紧(c.x - 半), 画布_夹紧(c.y - 高度 / 2), 画布_夹紧(c.x + 半), 画布_夹紧(c.y + 高度 / 2)};
        if (n.圆形)
            列表.椭圆({画布_夹紧(c.x - 半), 画布_夹紧(c.y - 半), 画布_夹紧(c.x + 半), 画布_夹紧(c.y + 半)}, 黑, 2, false, &填);
        else
            列表.圆角矩形(框, 黑, 2, &填, 8, 8);
        std::string 文字 = n.名称;
        if (n.圆形 && n.符号数 > 0) 文字 += " (" + std::to_string(n.符号数) + ")";
        列表.文本(框, 黑, std::move(文字), 文本水平居中 | 文本垂直居中);
    }
    return 列表;
}

int32_t 画布引擎::命中测试(float x, float y) const {
    // Works in world coordinates. The first node in list order whose rectangle holds the point,
    // borders included, wins; circle nodes are tested as rectangles too.
    for (const 画布节点& n : 节点_)
        if (n.中心X - n.宽 / 2 <= x && x <= n.中心X + n.宽 / 2 && n.中心Y - n.高 / 2 <= y && y <= n.中心Y + n.高 / 2)
            return n.编号;
    return -1;
}

int32_t 画布引擎::屏幕命中测试(int32_t x, int32_t y) const {
    float cx = 0, cy = 0;
    // Zoom 2 with offset (100,50) maps a click at (300,250) to world (100,100); a zero zoom tests
    // world (0,0).
    if (视图_.缩放 != 0) {
        cx = (static_cast<float>(x) - 视图_.偏移X) / 视图_.缩放;
        cy = (static_cast<float>(y) - 视图_.偏移Y) / 视图_.缩放;
    }
    return 命中测试(cx, cy);
}

void 画布引擎::按下(int32_t x, int32_t y) {
    视图_.拖动中 = true;
    视图_.上次X = x;
    视图_.上次Y = y;
    // Pressing selects the node under the pointer, or −1, and starts a drag.
    视图_.选中节点 = 屏幕命中测试(x, y);
}

void 画布引擎::拖动(int32_t x, int32_t y) {
    if (!视图_.拖动中) return;
    // Dragging pans the whole view, even with a node selected. The difference is taken in 64 bits
    // so extreme coordinates do not overflow.
    视图_.偏移X += static_cast<float>(int64_t(x) - 视图_.上次X);
    视图_.偏移Y += static_cast<float>(int64_t(y) - 视图_.上次Y);
    视图_.上次X = x;
    视图_.上次Y = y;
}

void 画布引擎::松开() {
    视图_.拖动中 = false;
    视图_.选中节点 = -1;
}

void 画布引擎::滚轮缩放(int32_t 增量, int32_t x, int32_t y) {
    const float 旧 = 视图_.缩放;
    // Each notch scales by 1.1 or 0.9, a zero delta counting as zoom-out, clamped to 0.2–5.
    const float 新 = std::clamp(旧 * (增量 <= 0 ? 0.9f : 1.1f), 0.2f, 5.0f);
    const float 比 = 新 / 旧;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // Keeps the point under the pointer fixed. Going from zoom 1 to 1.1 at x = 100 with offset 0
    // gives offset −10, and 1.1 × 100 − 10 = 100.
    视图_.偏移X = px - (px - 视图_.偏移X) * 比;
    视图_.偏移Y = py - (py - 视图_.偏移Y) * 比;
    视图_.缩放 = 新;
}

std::string 画布引擎::序列化快照(const std::string& 工程路径, const std::string& 指纹, const std::string& 时间,
                                 const std::vector<画布节点>& 节点, const std::vector<画布连线>& 连线,
                                 const 画布视图& 视图) {
    // Header: the magic, three texts, u32 counts of nodes, edges and violating edges, then offset
    // and zoom as f32. Each node or edge is built in 记录 and appended as one length-prefixed text.
    std::string b(快照魔数);
    追加长度前缀文本(b, 工程路径);
    追加长度前缀文本(b, 指纹);
    追加长度前缀文本(b, 时间);
    追加小端u32(b, static_cast<uint32_t>(节点.size()));
    追加小端u32(b, static_cast<uint32_t>(连线.size()));
    追加小端u32(b, static_cast<uint32_t>(std::count_if(连线.begin(), 连线.end(), [](const 画布连线& e) { return e.违规; })));
    追加小端f32(b, 视图.偏移X);
    追加小端f32(b, 视图.偏移Y);
    追加小端f32(b, 视图.缩放);
    std::string 记录;
    for (const 画布节点& n : 节点) {
        记录.clear();
        追加小端i32(记录, n.编号);
        追加长度前缀文本(记录, n.名称);
        追加小端i32(记录, n.种类);
        追加小端f32(记录, n.中心X);
        追加小端f32(记录, n.中心Y);
        追加小端f32(记录, n.宽);
        追加小端f32(记录, n.高);
        追加小端i32(记录, n.符号数);
        记录.push_back(n.圆形 ? 1 : 0);
        追加长度前缀文本(记录, n.源码路径);
        追加小端i32(记录, n.行号);
        追加小端i32(记录, n.附加值);
        追加长度前缀文本(b, 记录);
    }
    for (const 画布连线& e : 连线) {
        记录.clear();
        追加小端i32(记录, e.编号);
        追加小端i32(记录, e.起点);
        追加小端i32(记录, e.终点);
        追加小端i32(记录, e.种类);
        记录.push_back(e.违规 ? 1 : 0);
        追加小端f32(记录, e.权重);
        追加长度前缀文本(记录, e.标签);
        追加长度前缀文本(b, 记录);
    }
    return b;
}

bool 画布引擎::保存快照(const std::string& 工程路径, const std::string& 指纹) {
    if (工程路径.empty()) return false;
    const std::string 文件 = 连接路径(准备构建输出目录(工程路径), "五行图谱快照.zqgraph");
    const std::string 时间 = 日期时间文本((时钟_ ? *时钟_ : 系统时钟()).UTC时间());
    if (!平台_替换文件(文件, 序列化快照(工程路径, 指纹, 时间, 节点_, 连线_, 视图_))) return false;
    // The info is replaced only after a successful write, so it describes the last snapshot
    // written.
    图谱快照信息 i;
    i.工程路径 = 工程路径;
    i.指纹 = 指纹;
    i.时间 = 时间;
    i.节点数 = 节点数();
    i.连线数 = 连线数();
    i.违规数 = static_cast<int32_t>(std::count_if(连线_.begin(), 连线_.end(), [](const 画布连线& e) { return e.违规; }));
    i.偏移X = 视图_.偏移X;
    i.偏移Y = 视图_.偏移Y;
    i.缩放 = 视图_.缩放;
    i.拖动中 = 视图_.拖动中;
    i.上次X = 视图_.上次X;
    i.上次Y = 视图_.上次Y;
    i.选中节点 = 视图_.选中节点;
    快照信息_ = std::move(i);
    return true;
}

bool 画布引擎::获取快照信息(图谱快照信息& 信息) const {
    // An empty project path means no snapshot yet; 保存快照 rejects empty paths, so it never stores
    // one.
    if (快照信息_.工程路径.empty()) return false;
    信息 = 快照信息_;
    return true;
}
