// One static defect as the detector reports it, fields in the order of the defect report file.
#pragma once
#include <cstdint>
#include <string>

struct 缺陷记录 {
    std::string 文件;      // the path exactly as the scan received or produced it
    int32_t 行 = 0;        // 1-based
    int32_t 列 = 0;        // byte offset in the line; only magic literals set it
    int32_t 严重度 = 0;    // 0 fatal, 1 architecture violation, 2 code smell
    int32_t 类别 = 0;      // rule code: 0, 4, 5, 7, 9 or 11
    std::string 消息;
    std::string 类别名称;
    std::string 修复建议;
    std::string 附加;      // the subject: a name, the digits or a fixed word; may be empty
    int32_t 模块 = 5;      // 0 金 … 4 土, 5 root

    bool operator==(const 缺陷记录&) const = default;
};
