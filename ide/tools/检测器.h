// The static defect detector: six text-pattern rules over the lines of Lumo source files
// (undefined references, unreleased resources, cross-module private access, storage in the 火
// module, over-long functions, magic number literals), with the symbol index telling which names
// exist and which are private. It keeps the defects of the last project scan, amended by
// single-file scans, and writes them as the defect report.
//
// Every public operation holds the detector's mutex from start to end, and the index queries run
// inside it: lock order detector, then index (the architecture centre takes its own first).
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "ide/intel/符号索引接口.h"
#include "ide/tools/缺陷记录.h"

class 检测器 {
public:
    检测器() = default;
    ~检测器();
    检测器(const 检测器&) = delete;
    检测器& operator=(const 检测器&) = delete;

    void 绑定索引器(const 符号索引接口* 索引);
    // Empties the list, then scans every ".zq" file of the folder outside 构建输出, 测试 and
    // 第三方. False (list empty) without an index, for an empty path or a missing folder. A path
    // that names a file raises 文件系统错误; folders below it that cannot be entered are passed
    // over.
    bool 扫描工程(const std::string& 工程路径);
    // The file's new defects, which replace the entries whose file field equals 文件路径. Empty,
    // list unchanged, without an index, for an empty path or an unreadable file.
    std::vector<缺陷记录> 扫描文件(const std::string& 文件路径);
    // Writes 构建输出/静态缺陷报告.zqreport whole, through a file beside it, so a failed write keeps
    // the old report. False for an empty path or a failed write; a folder that cannot be made
    // raises 文件系统错误.
    bool 保存报告(const std::string& 工程路径);
    // The same bytes to any path (the automation scripts name their own).
    bool 保存报告到文件(const std::string& 文件路径);
    std::vector<缺陷记录> 获取缺陷列表() const;
    uint64_t 缺陷总数() const;
    void 解绑();

    // ---- The rules, without detector state (also for the fuzz target) ----
    // The words of a line: runs of ASCII letters, digits, "_" and three-byte UTF-8 characters,
    // kept when longer than 2 bytes.
    static std::vector<std::string> 提取标识符(std::string_view 行);
    // Runs the rule groups over a file's text in their order, appending to 输出; 索引 may be null
    // (every name undefined, no private symbol).
    static void 检测文本(std::string_view 文本, const std::string& 路径, const 符号索引接口* 索引,
                         std::vector<缺陷记录>& 输出);
    // The report file's bytes.
    static std::string 序列化报告(const std::vector<缺陷记录>& 缺陷);

    static constexpr std::string_view 报告魔数{"CalvostraZQ缺陷报告V1"};

private:
    bool 写报告(const std::string& 文件路径) const;

    mutable std::mutex 锁;
    const 符号索引接口* 索引_ = nullptr;
    std::vector<缺陷记录> 缺陷_;
};
