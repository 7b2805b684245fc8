// The five menu commands over the incremental builder: start a full or an incremental build, clean
// its cache, show its progress or result, show its log. They ask, check and report; the build runs
// on the builder's own thread and is never waited for.
#pragma once
#include <string>
#include "compiler/增量构建器.h"
#include "ide/base/IDE外壳.h"

// What the commands read of the IDE: the builder, its bound flag, the project folder (empty: no
// project) and the fingerprint (the index's Merkle root, empty when the indexer is not bound).
struct 构建器命令环境 {
    IDE外壳& 外壳;
    增量构建器& 构建器;
    bool 已绑定;
    std::string 工程路径;
    std::string 指纹;
};

void 构建器_全量构建(const 构建器命令环境& 环境);
void 构建器_增量构建(const 构建器命令环境& 环境);
void 构建器_清理构建缓存(const 构建器命令环境& 环境);
void 构建器_显示构建进度(const 构建器命令环境& 环境);
void 构建器_显示构建日志(const 构建器命令环境& 环境);

// The progress box's text as the builder stands now.
std::string 构建进度文本(增量构建器& 构建器);
