// Runs a blueprint graph once: the nodes in topological order, each computing one value from the
// values of the nodes linked into its inputs; output nodes print theirs, and the call kinds call
// builtins or script functions by name through the interpreter.
//
// A called function may change the canvas (even empty it through 蓝图_创建画布): the executor
// holds no reference into it across a call. It copies each node when it reaches it (looking it up
// afresh, so a node gone meanwhile is skipped) and holds the canvas's lock, when it has one, only
// while it reads the canvas.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include "core/值类型.h"
#include "scene/蓝图画布.h"

class 解释器;

class 蓝图执行器 {
public:
    蓝图执行器(const 蓝图画布* 画布, 解释器* 解, std::mutex* 画布锁 = nullptr)
        : 画布_(画布), 解_(解), 画布锁_(画布锁) {}

    // True when the graph was run (also when a node failed along the way); false, with 错误文本
    // set, when it did not start.
    bool 执行();
    值 执行节点(const 蓝图节点& 节点);
    值 读取输入端口值(const 蓝图节点& 节点, int 索引);

    值 执行数据输出节点(const 蓝图节点& 节点);
    值 执行算术运算节点(const 蓝图节点& 节点);
    值 执行逻辑运算节点(const 蓝图节点& 节点);
    值 执行时序控制节点(const 蓝图节点& 节点);

    const std::u32string& 错误文本() const noexcept { return 错误文本_; }
    const std::map<int32_t, 值>& 结果() const noexcept { return 结果_; }

private:
    const 蓝图画布* 画布_;
    解释器* 解_;
    std::mutex* 画布锁_;
    std::map<int32_t, 值> 结果_;
    std::u32string 错误文本_;

    std::unique_lock<std::mutex> 锁画布();
};
