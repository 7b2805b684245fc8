// The five-element canvas: nodes and edges in canvas units, drawn into a window with pan and
// zoom, hit tests, and the graph snapshot 构建输出/五行图谱快照.zqgraph. One engine serves the
// IDE's topology and canvas-test windows; the window opened last holds it. No lock: the UI thread
// and the topology adapter (on the thread of the calling command) use it one at a time.
//
// The engine knows whether a window shows it, not which: 绘制 computes the primitive list of a
// client size, and on Windows 画布窗口 (画布窗口_win32.h) keeps the window and plays the list
// into it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "ide/base/时钟源.h"
#include "ide/tools/图元列表.h"

struct 画布节点 {
    int32_t 编号 = 0;        // given by the engine
    std::string 名称;
    int32_t 种类 = 0;        // palette index of the fill
    float 中心X = 0, 中心Y = 0;
    float 宽 = 0, 高 = 0;
    int32_t 符号数 = 0;      // shown after the name on circle nodes
    bool 圆形 = false;       // a circle (its diameter the width), else a rectangle with curved corners
    std::string 源码路径;
    int32_t 行号 = 0;
    int32_t 附加值 = 0;      // carried into the snapshot only

    bool operator==(const 画布节点&) const = default;
};

struct 画布连线 {
    int32_t 编号 = 0;        // given by the engine
    int32_t 起点 = 0, 终点 = 0;  // node ids; a missing node leaves the edge undrawn
    int32_t 种类 = 0;        // palette index of the line
    bool 违规 = false;       // dotted, with a red end marker
    float 权重 = 1;          // line width in canvas units
    std::string 标签;        // carried into the snapshot only

    bool operator==(const 画布连线&) const = default;
};

struct 图谱快照信息 {
    std::string 工程路径, 指纹, 时间;
    int32_t 节点数 = 0, 连线数 = 0, 违规数 = 0;
    float 偏移X = 0, 偏移Y = 0, 缩放 = 0;
    bool 拖动中 = false;
    int32_t 上次X = 0, 上次Y = 0;
    int32_t 选中节点 = 0;
};

// Pan, zoom, drag and selection as the window's input left them.
struct 画布视图 {
    float 偏移X = 0, 偏移Y = 0;  // screen position of the canvas origin, pixels
    float 缩放 = 1;              // pixels per canvas unit, 0.2 to 5.0
    bool 拖动中 = false;
    int32_t 上次X = 0, 上次Y = 0;
    int32_t 选中节点 = -1;
};

class 画布引擎 {
public:
    画布引擎() = default;
    ~画布引擎();
    画布引擎(const 画布引擎&) = delete;
    画布引擎& operator=(const 画布引擎&) = delete;

    // The clock of snapshot times (the system's when not set).
    void 设置时钟(时钟源* 时钟) { 时钟_ = 时钟; }

    // Attached to a window from now on, the view reset. Already attached: nothing changes.
    void 绑定窗口();
    // 清空, then detached.
    void 解绑窗口();
    bool 是否已绑定() const { return 已绑定_; }
    // No nodes or edges, the view reset, ids from 1 again.
    void 清空();
    // A copy under the next id; returns the id.
    int32_t 添加节点(const 画布节点& 节点);
    int32_t 添加连线(const 画布连线& 连线);
    bool 查找节点(int32_t 编号, 画布节点& 节点) const;
    int32_t 节点数() const { return static_cast<int32_t>(节点_.size()); }
    int32_t 连线数() const { return static_cast<int32_t>(连线_.size()); }
    const std::vector<画布节点>& 节点列表() const { return 节点_; }
    const std::vector<画布连线>& 连线列表() const { return 连线_; }
    const 画布视图& 视图() const { return 视图_; }

    // The whole graph for a client area of 宽 × 高 pixels: white, the grid, the edges, the nodes.
    // Empty for an empty area.
    图元列表 绘制(int32_t 宽, int32_t 高) const { return 绘制图元(节点_, 连线_, 视图_, 宽, 高); }
    static 图元列表 绘制图元(const std::vector<画布节点>& 节点, const std::vector<画布连线>& 连线,
                            const 画布视图& 视图, int32_t 宽, int32_t 高);

    // The first node in list order whose box holds the canvas point; -1 for none.
    int32_t 命中测试(float x, float y) const;
    int32_t 屏幕命中测试(int32_t x, int32_t y) const;
    void 按下(int32_t x, int32_t y);
    void 拖动(int32_t x, int32_t y);
    void 松开();
    // One zoom step (in for a positive delta) around the client point, which stays in place.
    void 滚轮缩放(int32_t 增量, int32_t x, int32_t y);

    // Writes the snapshot whole, through a file beside it. False for an empty path or a failed
    // write (the stored info unchanged); a folder that cannot be made raises 文件系统错误.
    bool 保存快照(const std::string& 工程路径, const std::string& 指纹);
    // False before the first snapshot.
    bool 获取快照信息(图谱快照信息& 信息) const;

    static 图元颜色 调色板颜色(int32_t 序号);
    static std::string 序列化快照(const std::string& 工程路径, const std::string& 指纹, const std::string& 时间,
                                  const std::vector<画布节点>& 节点, const std::vector<画布连线>& 连线,
                                  const 画布视图& 视图);
    // The first 25 bytes of "Calvostra五行图谱快照V1.0": the cut falls after the first byte of 照.
    static constexpr std::string_view 快照魔数{"Calvostra五行图谱快\xE7", 25};

private:
    bool 已绑定_ = false;
    画布视图 视图_;
    std::vector<画布节点> 节点_;
    std::vector<画布连线> 连线_;
    图谱快照信息 快照信息_;
    int32_t 下个节点编号_ = 1;
    int32_t 下个连线编号_ = 1;
    时钟源* 时钟_ = nullptr;
};
