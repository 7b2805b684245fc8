// Blueprint graphs: typed nodes with ports and parameters, links from an output port to an input
// port, and the topological order that the executor and the source generator follow. The graph
// lives in memory only.
//
// Nodes and links are kept ordered by id, so every walk of a canvas (and with it the order, the
// inputs chosen and the generated text) is the same on every run.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include "core/值类型.h"

enum class 蓝图节点类型 : int32_t {
    数据输入 = 0,
    数据输出 = 1,
    算术运算 = 2,
    逻辑运算 = 3,
    流程控制 = 4,
    时序控制 = 5,
    仿真调用 = 6,
    物体操作 = 7,
    画布绘制 = 8,
    函数调用 = 9,
};

// Port data type codes.
inline constexpr int32_t 蓝图类型_数值 = 0;
inline constexpr int32_t 蓝图类型_标识 = 1;
inline constexpr int32_t 蓝图类型_真值 = 3;
inline constexpr int32_t 蓝图类型_任意 = 6;

struct 蓝图端口 {
    int32_t 索引 = 0;  // position in its node's list, counted from 1
    std::u32string 名称;
    int32_t 数据类型 = 0;
    bool 是输入 = false;
    值 默认值;
    bool 已连接 = false;
};

struct 蓝图节点 {
    int32_t 编号 = 0;
    std::u32string 名称;
    std::u32string 标题;
    蓝图节点类型 类型 = 蓝图节点类型::数据输入;
    double x = 0.0;
    double y = 0.0;
    double 宽 = 160.0;
    double 高 = 80.0;
    std::vector<蓝图端口> 输入;
    std::vector<蓝图端口> 输出;
    std::map<std::u32string, 值> 参数;
    bool 首节点 = false;
    bool 跳过 = false;
    std::u32string 函数名;
};

struct 蓝图连线 {
    int32_t 编号 = 0;
    int32_t 源节点 = 0;
    int32_t 源端口 = 0;  // index from 0 into the source node's outputs
    int32_t 目标节点 = 0;
    int32_t 目标端口 = 0;  // index from 0 into the target node's inputs
    int32_t 数据类型 = 0;
    bool 标志 = false;
};

class 蓝图画布 {
public:
    std::map<int32_t, 蓝图节点> 节点表;
    std::map<int32_t, 蓝图连线> 连线表;
    double 视图偏移x = 0.0;
    double 视图偏移y = 0.0;
    double 缩放 = 1.0;
    int32_t 下一节点编号 = 1;
    int32_t 下一连线编号 = 1;
    std::u32string 名称 = U"未命名蓝图";

    // The new node's id; an empty name takes the kind's default name.
    int32_t 创建节点(蓝图节点类型 类型, double x, double y, std::u32string 名称);
    static void 初始化节点端口(蓝图节点& 节点);
    // The new link's id, or -1 (nothing changed) when a node is missing or a port index is out of
    // range. Types, repeated links and self-links are not tested.
    int32_t 创建连线(int32_t 源节点, int32_t 源端口, int32_t 目标节点, int32_t 目标端口);
    // Removes the node and every link at either of its ends; false (nothing changed) for an
    // unknown id. The ports at the far ends of the removed links stay marked only while another
    // link still uses them, so no port shows a connection it no longer has.
    bool 删除节点(int32_t 编号);
    const 蓝图节点* 查找节点(int32_t 编号) const;
};

// The kind's default node name ("未知节点" for a value outside the enumeration).
std::u32string 蓝图节点默认名(蓝图节点类型 类型);

// Kahn's order: the nodes ready at the start in ascending id, each node's successors in the order
// of its links. On a cycle: an empty list and 错误 set; otherwise 错误 cleared.
std::vector<int32_t> 拓扑排序(const 蓝图画布& 画布, std::u32string& 错误);

// The one canvas the blueprint builtins work on. Its lock is held for every read or change and
// never while a script function runs; 蓝图_创建画布 empties the canvas in place, so the object
// itself lives until exit.
struct 共享蓝图画布 {
    std::mutex 锁;
    蓝图画布 画布;
};
共享蓝图画布& 全局画布();
