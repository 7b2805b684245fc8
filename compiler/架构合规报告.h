// The findings of the architecture compliance checks over a stored syntax tree: one record per
// finding, collected in a report that counts them by severity and says whether the program passes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Severity: 0 a hint, 1 a warning, 2 an error, 3 a severe error; 2 and 3 make a report fail.
struct 架构违规记录 {
    std::string 规则编号;   // "YY001", "WX006", "QQ010"...; 000 of a family: no tree loaded
    std::string 描述;
    int32_t 节点ID = -1;     // -1 and line 0 when the finding is about no single node
    int32_t 行号 = 0;
    std::string 层级;
    std::string 板块;
    int32_t 严重级别 = 1;
};

struct 架构合规报告 {
    bool 是否通过 = true;
    int32_t 提示数 = 0;
    int32_t 警告数 = 0;
    int32_t 错误数 = 0;
    int32_t 严重数 = 0;
    std::vector<架构违规记录> 违规列表;

    // Appends the record and counts it by severity; a severity outside 0..3 is kept but counted
    // nowhere.
    void 追加违规(const 架构违规记录& 记录);
};
