// The detector's rules over one file's text, with a cache of index answers that lives for one
// scan: a project repeats its names thousands of times, and each index query copies records.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "ide/intel/符号索引接口.h"
#include "ide/tools/缺陷记录.h"

class 检测规则上下文 {
public:
    explicit 检测规则上下文(const 符号索引接口* 索引) : 索引_(索引) {}

    // Module and access of every record of that name (empty when the index has none).
    struct 符号概要 {
        int32_t 模块;
        int32_t 访问;
    };
    const std::vector<符号概要>& 查找(const std::string& 名称);

    // The four rule groups over the text, in their order, appended to 输出.
    void 检测(std::string_view 文本, const std::string& 路径, std::vector<缺陷记录>& 输出);

private:
    const 符号索引接口* 索引_;
    std::unordered_map<std::string, std::vector<符号概要>> 缓存_;
    std::vector<std::string_view> 行_;  // reused from file to file
};
