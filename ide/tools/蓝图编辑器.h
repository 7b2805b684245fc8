// The blueprint editor: one graph edited in a window of its own. Nodes come from a context menu,
// are dragged and deleted; the view pans and zooms; links are dragged from an output port to an
// input port of another node. Its check of the execution order and the generated source are shown
// in boxes.
//
// Every decision lives in this portable model: hit tests, the handlers of presses, moves,
// releases, the wheel and commands (each says what the window must redo), the panel and status
// texts, the menu items and the primitive list of a paint. The window (蓝图编辑窗口_win32.h) makes
// itself and its controls, routes messages here and plays the list with the GDI player.
// UI thread only; nothing is locked.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "ide/base/交互服务.h"
#include "ide/tools/图元列表.h"
#include "scene/蓝图画布.h"

// The port under a point: its index, whether it is an input, its node; (-1, false, -1) for none.
struct 端口命中 {
    int32_t 端口 = -1;
    bool 是输入 = false;
    int32_t 节点 = -1;
    bool operator==(const 端口命中&) const = default;
};

// What the window must do after a handler.
struct 编辑器反应 {
    bool 重绘 = false;
    bool 刷新面板 = false;
    bool 刷新状态栏 = false;
    bool 捕获鼠标 = false;
    bool 释放鼠标 = false;
    bool operator==(const 编辑器反应&) const = default;
};

// One item of the context menu: a command, a separator (command 0, no text) or a submenu (its
// items in 子项).
struct 蓝图菜单项 {
    int32_t 命令 = 0;
    std::string 文本;
    std::vector<蓝图菜单项> 子项;
};

// Commands of the context menu and the toolbar.
enum 蓝图命令 : int32_t {
    蓝图命令_首个节点 = 3001,  // 3001 to 3010: a node of kind 0 to 9
    蓝图命令_末个节点 = 3010,
    蓝图命令_删除选中 = 3011,
    蓝图命令_执行 = 3013,
    蓝图命令_生成源码 = 3014,
    蓝图命令_保存画布 = 3015,
    蓝图命令_加载画布 = 3016,
};

class 蓝图编辑器 {
public:
    // Boxes go to 交互 when given, else to the system's boxes without an owner.
    explicit 蓝图编辑器(交互服务* 交互 = nullptr);
    蓝图编辑器(const 蓝图编辑器&) = delete;
    蓝图编辑器& operator=(const 蓝图编辑器&) = delete;

    void 设置交互(交互服务* 交互);

    // Its view offset and zoom are the editor's view; it lives as long as the editor.
    蓝图画布 画布;
    int32_t 拖动节点 = -1;
    double 拖动偏移x = 0, 拖动偏移y = 0;  // pointer minus node position, graph units
    bool 连接中 = false;
    int32_t 连接源节点 = -1, 连接源端口 = -1;
    int32_t 橡皮筋x = 0, 橡皮筋y = 0;
    bool 平移中 = false;
    int32_t 平移起点x = 0, 平移起点y = 0;
    double 平移起始偏移x = 0, 平移起始偏移y = 0;
    int32_t 选中节点 = -1;
    int32_t 悬停节点 = -1;
    // Background, grid, node, selected node, hovered node, links, free port, connected port,
    // outlines and text.
    std::array<图元颜色, 9> 调色板;
    static constexpr 图元颜色 连接色{255, 255, 0};

    端口命中 命中端口(int32_t x, int32_t y) const;
    int32_t 命中节点(int32_t x, int32_t y) const;

    // Client coordinates, signed.
    编辑器反应 左键按下(int32_t x, int32_t y);
    编辑器反应 鼠标移动(int32_t x, int32_t y);
    编辑器反应 左键松开(int32_t x, int32_t y);
    编辑器反应 滚轮(int32_t 增量);
    编辑器反应 执行命令(int32_t 命令);
    // Ends a link, a node drag or a pan in progress: the window went away.
    void 中止拖动();

    void 执行蓝图();
    void 生成源码();

    // Lines joined by CR LF.
    std::string 属性面板文本() const;
    // The node and link counts; the zoom.
    std::array<std::string, 2> 状态栏文本() const;
    std::vector<蓝图菜单项> 右键菜单项() const;

    // The paint of a client area of 宽 × 高 pixels; empty for an empty area.
    图元列表 绘制(int32_t 宽, int32_t 高) const;
    void 绘制连线(图元列表& 列表, const 蓝图连线& 线) const;
    void 绘制节点(图元列表& 列表, const 蓝图节点& 节点) const;
    void 绘制端口(图元列表& 列表, const 蓝图节点& 节点) const;

    // Screen geometry. Rectangles and port circles truncate each product; link ends scale the
    // port rows with the node (they meet the circles only at zoom 1.0).
    图元矩形 节点矩形(const 蓝图节点& 节点) const;
    图元点 输出端点(const 蓝图节点& 节点, int32_t 端口) const;
    图元点 输入端点(const 蓝图节点& 节点, int32_t 端口) const;

private:
    交互服务& 交互();

    交互服务* 交互_ = nullptr;
    std::unique_ptr<交互服务> 自有交互_;
};
