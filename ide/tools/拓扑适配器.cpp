/*
 * Builds the topology under the adapter's lock. It counts each module's symbols through the index,
 * makes a circular node at the fixed place of every module that has any, and keeps the sample
 * edges whose ends both have nodes. Nodes and edges are collected first and added to the canvas
 * afterwards, and the counts and message are rebuilt from them.
 */
#include "ide/tools/拓扑适配器.h"
#include <algorithm>
#include <vector>
#include "ide/tools/画布引擎.h"

namespace {

struct 拓扑_布局项 {
    const char* 名称;
    float x, y;
};
// Indexed by module number 0..5, giving each node its name and centre.
constexpr 拓扑_布局项 拓扑_布局[6] = {{"金模块", 200, 200}, {"木模块", 500, 150}, {"水模块", 750, 250},
                                      {"火模块", 600, 450}, {"土模块", 300, 450}, {"根目录", 400, 300}};

struct 拓扑_示例项 {
    int32_t 起, 止;
    bool 违规;
    const char* 标签;
};
constexpr 拓扑_示例项 拓扑_示例[5] = {
    {0, 1, false, "金模块调用木模块公开函数(合法)"},
    {1, 3, false, "木模块调用火模块公开函数(合法)"},
    {2, 4, false, "水模块调用土模块公开函数(合法)"},
    {3, 2, true, "火模块非法访问水模块私有成员(违规)"},
    {0, 4, true, "金模块非法访问土模块私有成员(违规)"},
};

}  // namespace

拓扑适配器::~拓扑适配器() { 解绑(); }

void 拓扑适配器::绑定索引器(const 符号索引接口* 索引) {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = 索引;
}

void 拓扑适配器::绑定检测器(检测器* 检测) {
    std::lock_guard<std::mutex> 守(锁);
    检测器_ = 检测;
}

bool 拓扑适配器::生成拓扑(画布引擎& 画布) {
    std::lock_guard<std::mutex> 守(锁);
    if (!索引_) {
        消息_ = "[拓扑] 索引器未绑定,无法生成拓扑";
        return false;
    }
    画布.清空();
    size_t 符号数[6];
    for (int32_t m = 0; m < 6; ++m) 符号数[m] = 索引_->查询模块符号(m).size();

    // Nodes in module order; the canvas numbers them from 1 in the order they are added.
    int32_t 画布编号[6] = {0, 0, 0, 0, 0, 0};
    std::vector<画布节点> 节点;
    for (int32_t m = 0; m < 6; ++m) {
        if (符号数[m] == 0) continue;
        画布节点 n;
        n.名称 = 拓扑_布局[m].名称;
        n.种类 = m;
        n.中心X = 拓扑_布局[m].x;
        n.中心Y = 拓扑_布局[m].y;
        // The size is 100 plus 20 per full ten symbols, capped at 200: 35 symbols give 160, and 50
        // or more give 200.
        n.宽 = n.高 = static_cast<float>(std::min<size_t>(200, 100 + 20 * (符号数[m] / 10)));
        n.符号数 = static_cast<int32_t>(std::min<size_t>(符号数[m], INT32_MAX));
        n.圆形 = true;
        n.源码路径 = n.名称 + "目录";
        n.行号 = 1;
        n.附加值 = 2;
        节点.push_back(std::move(n));
        // The 1-based canvas number; zero stays for modules without a node, which drops their
        // edges below.
        画布编号[m] = static_cast<int32_t>(节点.size());
    }

    // A violating sample stands for access to a private member of its target module: it is
    // placed only when that module holds one.
    std::vector<画布连线> 连线;
    for (const 拓扑_示例项& s : 拓扑_示例) {
        if (!画布编号[s.起] || !画布编号[s.止]) continue;
        if (s.违规 && 索引_->统计模块私有符号(s.止) == 0) continue;
        画布连线 e;
        e.起点 = 画布编号[s.起];
        e.终点 = 画布编号[s.止];
        // Violations get kind 7 and weight 3; legal calls get kind 6 and weight 2.
        e.种类 = s.违规 ? 7 : 6;
        e.违规 = s.违规;
        e.权重 = s.违规 ? 3.0f : 2.0f;
        e.标签 = s.标签;
        连线.push_back(std::move(e));
    }

    // Added in module order, so the nodes get the numbers stored in 画布编号.
    for (const 画布节点& n : 节点) 画布.添加节点(n);
    // Reset only on success, so a call without an index keeps the previous counts.
    统计_ = {};
    for (const 画布连线& e : 连线) {
        画布.添加连线(e);
        if (e.违规) ++统计_.违规数;
    }
    统计_.节点数 = static_cast<int32_t>(节点.size());
    统计_.连线数 = static_cast<int32_t>(连线.size());
    消息_ = "[拓扑] 生成成功: 节点=" + std::to_string(统计_.节点数) + " 连线=" + std::to_string(统计_.连线数) +
            " 违规=" + std::to_string(统计_.违规数);
    return true;
}

拓扑统计 拓扑适配器::获取统计() const {
    std::lock_guard<std::mutex> 守(锁);
    return 统计_;
}

std::string 拓扑适配器::最后消息() const {
    std::lock_guard<std::mutex> 守(锁);
    return 消息_;
}

检测器* 拓扑适配器::绑定的检测器() const {
    std::lock_guard<std::mutex> 守(锁);
    return 检测器_;
}

void 拓扑适配器::解绑() {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = nullptr;
    检测器_ = nullptr;
    统计_ = {};
    消息_.clear();
}
