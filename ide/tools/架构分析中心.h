// Stand-in of the architecture analysis centre: binding stores the detector.
#pragma once

class 检测器;

class 架构分析中心 {
public:
    void 绑定检测器(检测器* 检测) { 检测器_ = 检测; }
    void 解绑() { 检测器_ = nullptr; }

private:
    检测器* 检测器_ = nullptr;
};
