// The project log (ZQIDE_工程日志.cpp): its entries and what its panel shows of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/run/工程日志.h"

struct 工程日志状态 {
    std::vector<工程日志条目> 工程日志列表;
    // The panel's channel (compile log or run log) and filters: a module (empty for all) and a
    // level (-1 for all).
    bool 日志面板显示编译日志 = true;
    std::string 日志模块过滤;
    int32_t 日志等级过滤 = -1;
};
