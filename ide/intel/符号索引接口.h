// What the analysis tools read of the project's symbol index, and nothing more: the symbol
// indexer implements it for the IDE; tests, zq_dump and the benchmarks give a table of their own.
// Every query hands out copies and may be called from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/intel/符号记录.h"

class 符号索引接口 {
public:
    virtual ~符号索引接口() = default;
    // Every record whose name equals 名称 byte for byte, in index order (empty when none).
    virtual std::vector<符号记录> 按名称查找(const std::string& 名称) const = 0;
    // The records of module 0-5 whose access is not private (access other than 1).
    virtual std::vector<符号记录> 查询模块符号(int32_t 模块) const = 0;
    // How many records of module 0-5 are private (access 1).
    virtual uint64_t 统计模块私有符号(int32_t 模块) const = 0;
};
