// Stand-in of the profiler: binding stores the indexer.
#pragma once

class 符号索引器;

class 性能剖析器 {
public:
    void 绑定索引器(符号索引器* 索引器) { 索引器_ = 索引器; }

private:
    符号索引器* 索引器_ = nullptr;
};
