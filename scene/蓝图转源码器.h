// Turns a blueprint graph into the text of a Lumo program: one global variable per node, a public
// yang-layer function 启动蓝图 that does the nodes' work in topological order, and a 主 that calls
// it. The caller holds the canvas's lock, if any, for the whole generation (no script code runs).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "scene/蓝图画布.h"

class 蓝图转源码器 {
public:
    explicit 蓝图转源码器(const 蓝图画布* 画布) : 画布_(画布) {}

    // The whole program; empty without a canvas. A node without a parameter its kind reads ends
    // the generation with std::out_of_range (nodes made by 创建节点 always have them).
    std::u32string 生成源码();
    void 生成节点代码(const 蓝图节点& 节点);
    std::string 获取输入变量名(const 蓝图节点& 节点, int 索引) const;

private:
    const 蓝图画布* 画布_;
    std::string 输出_;
    std::map<int32_t, std::string> 变量名_;

    void 行(int 缩进, const std::string& 文本);
};
