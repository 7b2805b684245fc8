// Stand-in of the static defect detector: binding stores the indexer.
#pragma once

class 符号索引器;

class 检测器 {
public:
    void 绑定索引器(符号索引器* 索引器) { 索引器_ = 索引器; }
    void 解绑() { 索引器_ = nullptr; }

private:
    符号索引器* 索引器_ = nullptr;
};
