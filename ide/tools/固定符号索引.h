// A symbol index over a fixed table of records, for the tools where no project indexer runs:
// zq_dump, the tests, the benchmarks and the fuzz targets. Never changes after construction, so
// any number of threads may query it.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>
#include "ide/intel/符号索引接口.h"

class 固定符号索引 final : public 符号索引接口 {
public:
    explicit 固定符号索引(std::vector<符号记录> 记录 = {});

    std::vector<符号记录> 按名称查找(const std::string& 名称) const override;
    std::vector<符号记录> 查询模块符号(int32_t 模块) const override;
    uint64_t 统计模块私有符号(int32_t 模块) const override;

private:
    std::vector<符号记录> 记录_;
    std::unordered_map<std::string, std::vector<size_t>> 按名称_;
};
