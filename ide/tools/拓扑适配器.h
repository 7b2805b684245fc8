// Stand-in of the topology adapter: bindings store their objects.
#pragma once

class 符号索引器;
class 检测器;

class 拓扑适配器 {
public:
    void 绑定索引器(符号索引器* 索引器) { 索引器_ = 索引器; }
    void 绑定检测器(检测器* 检测) { 检测器_ = 检测; }
    void 解绑() { 索引器_ = nullptr; 检测器_ = nullptr; }

private:
    符号索引器* 索引器_ = nullptr;
    检测器* 检测器_ = nullptr;
};
