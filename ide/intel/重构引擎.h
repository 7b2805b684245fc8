// Previews of five refactorings over the project's symbol index: safe rename, move to another
// five-element module, inline function, extract function and extract constant. A preview lists
// the changes, its messages and a risk from 0 to 3; risk 3 is the circuit breaker (熔断) and is
// never allowed. Nothing here writes a file, edits a buffer or changes the index: the result
// record the caller passes in is the only thing an operation changes.
//
// The UI thread and the automation thread (its rename builtin) call it; one mutex serialises
// every operation. Index queries run under the engine's mutex: the order is engine, then indexer.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class 符号索引器;

struct 重构变更 {
    std::string 文件;
    int32_t 起始行 = 0;  // 1-based
    int32_t 结束行 = 0;
    std::string 旧文本;
    std::string 新文本;
    int32_t 模块 = 5;    // 0 金 … 4 土, 5 root
    int32_t 访问 = 2;    // as in 符号记录
    int32_t 操作种类 = 0;  // 0 rename, 1 extract function, 2 inline, 3 move, 4 extract constant
    int32_t 风险 = 0;    // 0..3

    bool operator==(const 重构变更&) const = default;
};

struct 重构预览结果 {
    std::vector<重构变更> 变更;
    int32_t 影响文件数 = 0;  // distinct file texts among the changes
    int32_t 变更数 = 0;
    std::vector<std::string> 消息;  // violations and errors in the order met
    int32_t 风险 = 0;
    bool 允许 = false;
};

struct 重构快照 {
    std::string 标签;
    std::string 描述;
    std::vector<重构变更> 变更;
    int32_t 文件数 = 0;
    int32_t 状态 = 0;
};

class 重构引擎 {
public:
    重构引擎() = default;
    ~重构引擎();
    重构引擎(const 重构引擎&) = delete;
    重构引擎& operator=(const 重构引擎&) = delete;

    void 绑定索引器(符号索引器* 索引器);
    // Forgets the indexer and empties the snapshot list.
    void 解绑();
    std::vector<重构快照> 获取快照列表() const;

    bool 安全重命名(const std::string& 旧名, const std::string& 新名, 重构预览结果& 结果);
    bool 移动符号(const std::string& 名称, int32_t 目标模块, 重构预览结果& 结果);
    bool 内联函数(const std::string& 名称, 重构预览结果& 结果);
    bool 提取函数(const std::string& 文件路径, int32_t 首行, int32_t 末行, const std::string& 新函数名,
                  重构预览结果& 结果);
    // Works unbound too: it needs only the file.
    bool 提取常量(const std::string& 文件路径, const std::string& 字面量, const std::string& 常量名,
                  重构预览结果& 结果);

    // A file's lines split at LF alone (a CRLF line keeps its CR); false when it cannot be read.
    static bool 读取文件行(const std::string& 路径, std::vector<std::string>& 行);

private:
    static void 汇总结果(std::vector<重构变更> 变更, 重构预览结果& 结果);

    mutable std::mutex 引擎锁;
    符号索引器* 索引器_ = nullptr;
    // Both on from construction; nothing in the system changes them.
    bool 私有作用域熔断 = true;
    bool 局部符号告警 = true;
    std::vector<重构快照> 快照_;
};
