// The five-element topology adapter: fills the canvas engine with one node per module that holds
// non-private symbols (sized by their count, at a fixed place) and the fixed sample edges between
// modules that both have a node. Every public operation holds the adapter's mutex; generation
// then queries the index (lock order adapter, then index).
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include "ide/intel/符号索引接口.h"

class 画布引擎;
class 检测器;

struct 拓扑统计 {
    int32_t 节点数 = 0;
    int32_t 连线数 = 0;
    int32_t 违规数 = 0;
};

class 拓扑适配器 {
public:
    拓扑适配器() = default;
    ~拓扑适配器();
    拓扑适配器(const 拓扑适配器&) = delete;
    拓扑适配器& operator=(const 拓扑适配器&) = delete;

    void 绑定索引器(const 符号索引接口* 索引);
    void 绑定检测器(检测器* 检测);
    // Clears the canvas and places the nodes and edges. False (canvas untouched, only the message
    // replaced) without an index.
    bool 生成拓扑(画布引擎& 画布);
    拓扑统计 获取统计() const;
    std::string 最后消息() const;
    检测器* 绑定的检测器() const;
    void 解绑();

private:
    mutable std::mutex 锁;
    const 符号索引接口* 索引_ = nullptr;
    检测器* 检测器_ = nullptr;
    拓扑统计 统计_;
    std::string 消息_;
};
