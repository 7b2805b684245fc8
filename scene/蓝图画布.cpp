/*
 * Builds and edits blueprint canvases and orders their nodes. 创建节点 takes the next id, names the
 * node and gives it the ports and default parameters of its kind through 初始化节点端口. 创建连线 checks both
 * ends before it stores a link and marks the two ports connected, and 删除节点 removes a node with its
 * links and then recomputes the marks at the far ends. 拓扑排序 only reads the node and link tables
 * and orders the ids by Kahn's method. 全局画布 hands out the one shared canvas, built on first use.
 */
#include "scene/蓝图画布.h"
#include <deque>
#include <string>

namespace {

// Builds a port record; 默认值 keeps its default and 已连接 starts false until 创建连线 sets it.
蓝图端口 蓝图口(int32_t 索引, const char32_t* 名称, int32_t 类型, bool 是输入) {
    蓝图端口 口;
    口.索引 = 索引;
    口.名称 = 名称;
    口.数据类型 = 类型;
    口.是输入 = 是输入;
    return 口;
}

// Widening each char is exact because std::to_string of an unsigned number yields only ASCII
// digits, e.g. 12 becomes U"12".
std::u32string 十进制(std::size_t n) {
    const std::string s = std::to_string(n);
    return std::u32string(s.begin(), s.end());
}

}  // namespace

std::u32string 蓝图节点默认名(蓝图节点类型 类型) {
    switch (类型) {
        case 蓝图节点类型::数据输入: return U"数据输入";
        case 蓝图节点类型::数据输出: return U"数据输出";
        case 蓝图节点类型::算术运算: return U"算术运算";
        case 蓝图节点类型::逻辑运算: return U"逻辑运算";
        case 蓝图节点类型::流程控制: return U"流程控制";
        case 蓝图节点类型::时序控制: return U"时序控制";
        case 蓝图节点类型::仿真调用: return U"仿真调用";
        case 蓝图节点类型::物体操作: return U"物体操作";
        case 蓝图节点类型::画布绘制: return U"画布绘制";
        case 蓝图节点类型::函数调用: return U"函数调用";
    }
    // Reached only for a value outside the enumeration, since every listed kind returns inside the
    // switch.
    return U"未知节点";
}

// Ports are numbered from 1 in 索引, while links address them by their 0-based position in the list.
// The lists are appended to, so a fresh 算术运算 node ends with two inputs and one output. For the
// call kinds the function name goes into both 参数 and 函数名, and 画布绘制 gets no ports at all.
void 蓝图画布::初始化节点端口(蓝图节点& 节点) {
    auto& 入 = 节点.输入;
    auto& 出 = 节点.输出;
    auto& 参 = 节点.参数;
    switch (节点.类型) {
        case 蓝图节点类型::数据输入:
            出.push_back(蓝图口(1, U"值", 蓝图类型_任意, false));
            参[U"值"] = 值::从数字(0);
            break;
        case 蓝图节点类型::数据输出:
            入.push_back(蓝图口(1, U"输入", 蓝图类型_任意, true));
            break;
        case 蓝图节点类型::算术运算:
            入.push_back(蓝图口(1, U"操作数1", 蓝图类型_数值, true));
            入.push_back(蓝图口(2, U"操作数2", 蓝图类型_数值, true));
            出.push_back(蓝图口(1, U"结果", 蓝图类型_数值, false));
            参[U"运算符"] = 值(U"+");
            break;
        case 蓝图节点类型::逻辑运算:
            入.push_back(蓝图口(1, U"操作数1", 蓝图类型_真值, true));
            入.push_back(蓝图口(2, U"操作数2", 蓝图类型_真值, true));
            出.push_back(蓝图口(1, U"结果", 蓝图类型_真值, false));
            参[U"运算符"] = 值(U"且");
            break;
        case 蓝图节点类型::流程控制:
            入.push_back(蓝图口(1, U"条件", 蓝图类型_真值, true));
            参[U"类型"] = 值(U"如果");
            break;
        case 蓝图节点类型::时序控制:
            入.push_back(蓝图口(1, U"时间轴ID", 蓝图类型_标识, true));
            出.push_back(蓝图口(1, U"时间轴ID", 蓝图类型_标识, false));
            参[U"操作"] = 值(U"创建时间轴");
            参[U"总时长"] = 值::从数字(60);
            参[U"帧率"] = 值::从数字(30);
            break;
        case 蓝图节点类型::仿真调用:
            出.push_back(蓝图口(1, U"对象ID", 蓝图类型_标识, false));
            参[U"函数名"] = 值(U"绘制电极");
            节点.函数名 = U"绘制电极";
            break;
        case 蓝图节点类型::物体操作:
            入.push_back(蓝图口(1, U"对象ID", 蓝图类型_标识, true));
            参[U"操作"] = 值(U"物体_移动");
            节点.函数名 = U"物体_移动";
            break;
        case 蓝图节点类型::画布绘制:
            参[U"函数名"] = 值(U"画布_画文本");
            节点.函数名 = U"画布_画文本";
            break;
        case 蓝图节点类型::函数调用:
            出.push_back(蓝图口(1, U"返回值", 蓝图类型_任意, false));
            参[U"函数名"] = 值(U"输出");
            节点.函数名 = U"输出";
            break;
    }
}

int32_t 蓝图画布::创建节点(蓝图节点类型 类型, double x, double y, std::u32string 名称) {
    蓝图节点 节点;
    // Post-increment makes ids start at 1; deleting a node never lowers the counter, so no id is
    // handed out twice.
    节点.编号 = 下一节点编号++;
    节点.名称 = 名称.empty() ? 蓝图节点默认名(类型) : std::move(名称);
    节点.标题 = 节点.名称;
    节点.类型 = 类型;
    节点.x = x;
    节点.y = y;
    初始化节点端口(节点);
    // The id is saved before the node is moved into the table, because the moved-from node can no
    // longer be read.
    const int32_t 编号 = 节点.编号;
    节点表.emplace(编号, std::move(节点));
    return 编号;
}

const 蓝图节点* 蓝图画布::查找节点(int32_t 编号) const {
    auto 项 = 节点表.find(编号);
    return 项 == 节点表.end() ? nullptr : &项->second;
}

int32_t 蓝图画布::创建连线(int32_t 源节点, int32_t 源端口, int32_t 目标节点, int32_t 目标端口) {
    auto 源 = 节点表.find(源节点);
    auto 目标 = 节点表.find(目标节点);
    if (源 == 节点表.end() || 目标 == 节点表.end()) return -1;
    // Bounds follow the list sizes: an 算术运算 target has two inputs, so 目标端口 0 and 1 pass and 2
    // returns -1 before anything changes.
    if (源端口 < 0 || static_cast<std::size_t>(源端口) >= 源->second.输出.size()) return -1;
    if (目标端口 < 0 || static_cast<std::size_t>(目标端口) >= 目标->second.输入.size()) return -1;
    蓝图连线 线;
    线.编号 = 下一连线编号++;
    线.源节点 = 源节点;
    线.源端口 = 源端口;
    线.目标节点 = 目标节点;
    线.目标端口 = 目标端口;
    // The link takes its type from the source output port, not from the target.
    线.数据类型 = 源->second.输出[源端口].数据类型;
    源->second.输出[源端口].已连接 = true;
    目标->second.输入[目标端口].已连接 = true;
    const int32_t 编号 = 线.编号;
    连线表.emplace(编号, 线);
    return 编号;
}

bool 蓝图画布::删除节点(int32_t 编号) {
    auto 项 = 节点表.find(编号);
    if (项 == 节点表.end()) return false;
    std::vector<蓝图连线> 移除;
    // erase returns the next iterator, which keeps the walk valid while links are removed.
    for (auto 线 = 连线表.begin(); 线 != 连线表.end();) {
        if (线->second.源节点 == 编号 || 线->second.目标节点 == 编号) {
            移除.push_back(线->second);
            线 = 连线表.erase(线);
        } else {
            ++线;
        }
    }
    // The node is erased before the marks are recomputed, so 重算 finds nothing for ends on the
    // deleted node itself and skips them.
    节点表.erase(项);
    // A far-end port keeps its mark only while a remaining link still uses it.
    auto 仍有连线 = [&](int32_t 节点, int32_t 端口, bool 是输入) {
        for (const auto& [号, 线] : 连线表) {
            if (是输入 ? (线.目标节点 == 节点 && 线.目标端口 == 端口) : (线.源节点 == 节点 && 线.源端口 == 端口))
                return true;
        }
        return false;
    };
    auto 重算 = [&](int32_t 节点号, int32_t 端口, bool 是输入) {
        auto 节点 = 节点表.find(节点号);
        if (节点 == 节点表.end()) return;
        auto& 口列 = 是输入 ? 节点->second.输入 : 节点->second.输出;
        if (端口 < 0 || static_cast<std::size_t>(端口) >= 口列.size()) return;
        口列[端口].已连接 = 仍有连线(节点号, 端口, 是输入);
    };
    // A port shared by two removed links is recomputed twice, with the same result each time.
    for (const 蓝图连线& 线 : 移除) {
        重算(线.源节点, 线.源端口, false);
        重算(线.目标节点, 线.目标端口, true);
    }
    return true;
}

std::vector<int32_t> 拓扑排序(const 蓝图画布& 画布, std::u32string& 错误) {
    struct 度与后继 {
        int32_t 入度 = 0;
        std::vector<int32_t> 后继;
    };
    std::map<int32_t, 度与后继> 图;
    // Indexing creates an entry for every node, so a node without links is still counted, with
    // in-degree 0.
    for (const auto& [编号, 节点] : 画布.节点表) 图[编号];
    for (const auto& [编号, 线] : 画布.连线表) {
        auto 源 = 图.find(线.源节点);
        auto 目标 = 图.find(线.目标节点);
        // A link whose end is not in the node table is left out of the graph.
        if (源 == 图.end() || 目标 == 图.end()) continue;
        源->second.后继.push_back(线.目标节点);
        ++目标->second.入度;
    }
    std::deque<int32_t> 队列;
    // The map is ordered, so the first ready nodes enter the queue in ascending id.
    for (const auto& [编号, 项] : 图)
        if (项.入度 == 0) 队列.push_back(编号);
    std::vector<int32_t> 结果;
    while (!队列.empty()) {
        const int32_t 当前 = 队列.front();
        队列.pop_front();
        结果.push_back(当前);
        // Example with A→B, B→C and A→C: the queue holds [A]; popping A brings B to 0 and C to 1;
        // popping B brings C to 0, giving A, B, C. A repeated link adds to the in-degree twice and
        // is subtracted twice, so it still resolves.
        for (int32_t 后 : 图[当前].后继)
            if (--图[后].入度 == 0) 队列.push_back(后);
    }
    // Nodes on a cycle never reach in-degree 0. With A↔B plus a free C only C is sorted, and the
    // message reports 1 of 3.
    if (结果.size() == 画布.节点表.size()) {
        错误.clear();
        return 结果;
    }
    错误 = U"检测到环依赖:已排序" + 十进制(结果.size()) + U"个节点,总节点数" + 十进制(画布.节点表.size());
    return {};
}

共享蓝图画布& 全局画布() {
    // A function-local static is built on the first call, with initialization guarded by the
    // language, and lives until exit.
    static 共享蓝图画布 实例;
    return 实例;
}
