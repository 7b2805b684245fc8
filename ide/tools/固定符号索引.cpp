/*
 * Keeps the records in construction order plus a map from each name to its record positions, built
 * once. Name lookups copy the matching records in table order, duplicates included. Module queries
 * scan the whole table and split records by whether 访问 equals 1.
 */
#include "ide/tools/固定符号索引.h"

固定符号索引::固定符号索引(std::vector<符号记录> 记录) : 记录_(std::move(记录)) {
    for (size_t i = 0; i < 记录_.size(); ++i) 按名称_[记录_[i].名称].push_back(i);
}

std::vector<符号记录> 固定符号索引::按名称查找(const std::string& 名称) const {
    std::vector<符号记录> 结果;
    const auto 位 = 按名称_.find(名称);
    if (位 != 按名称_.end())
        for (size_t i : 位->second) 结果.push_back(记录_[i]);
    return 结果;
}

std::vector<符号记录> 固定符号索引::查询模块符号(int32_t 模块) const {
    std::vector<符号记录> 结果;
    for (const 符号记录& r : 记录_)
        if (r.模块 == 模块 && r.访问 != 1) 结果.push_back(r);
    return 结果;
}

uint64_t 固定符号索引::统计模块私有符号(int32_t 模块) const {
    uint64_t 数 = 0;
    for (const 符号记录& r : 记录_)
        if (r.模块 == 模块 && r.访问 == 1) ++数;
    return 数;
}
