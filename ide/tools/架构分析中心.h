// The architecture analysis centre: scores the detector's current defect list per five-element
// module and for the whole project, derives a heat colour per module, and writes the compliance
// report 构建输出/工程架构合规报告.zqarch. It never scans by itself.
//
// Every public operation holds the centre's mutex; the analysis then takes the detector's (lock
// order centre, then detector).
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "ide/base/时钟源.h"

class 检测器;

struct 模块评分 {
    int32_t 模块 = 0;
    int32_t 致命数 = 0;
    int32_t 架构违规数 = 0;
    int32_t 异味数 = 0;
    int32_t 总数 = 0;
    int32_t 评分 = 100;
    std::string 名称;

    bool operator==(const 模块评分&) const = default;
};

struct 热力图数据 {
    int32_t 模块 = 0;
    int32_t 密度 = 0;
    int32_t 红 = 0;
    int32_t 绿 = 0;
    int32_t 蓝 = 0;
    std::string 标签;

    bool operator==(const 热力图数据&) const = default;
};

struct 架构分析结果 {
    std::vector<模块评分> 评分行;
    std::vector<热力图数据> 热力行;
    int32_t 全局评分 = 100;
    int32_t 缺陷总数 = 0;
    int32_t 致命总数 = 0;
    int32_t 架构违规总数 = 0;
    int32_t 异味总数 = 0;
    std::string 报告时间;
};

class 架构分析中心 {
public:
    架构分析中心() = default;
    ~架构分析中心();
    架构分析中心(const 架构分析中心&) = delete;
    架构分析中心& operator=(const 架构分析中心&) = delete;

    // The clock of the report time (the system's when not set).
    void 设置时钟(时钟源* 时钟);
    void 绑定检测器(检测器* 检测);
    // Scores the detector's current list; false, results kept, without a detector.
    bool 执行分析();
    // False, nothing filled, before the first analysis since construction or 解绑.
    bool 获取分析结果(架构分析结果& 结果) const;
    // Writes the report of the stored results (no new analysis) whole, through a file beside it.
    // False before an analysis, for an empty path or a failed write; a folder that cannot be made
    // raises 文件系统错误.
    bool 导出合规报告(const std::string& 工程路径, const std::string& 指纹);
    void 解绑();

    static std::string_view 模块标签(int32_t 模块);
    // The heat row of a score row.
    static 热力图数据 热力行(const 模块评分& 行);
    // The report's text, CR LF lines.
    static std::string 报告文本(const 架构分析结果& 结果, const std::string& 工程路径, const std::string& 指纹);

    static constexpr std::string_view 签发机构 = "Lumo工具链";

private:
    void 生成热力图();

    mutable std::mutex 锁;
    时钟源* 时钟_ = nullptr;
    检测器* 检测器_ = nullptr;
    架构分析结果 结果_;
    bool 已分析_ = false;
};
