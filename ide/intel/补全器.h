// The completer: a caret position in a Lumo source becomes a short ranked list of candidates
// from the symbol index, the atom knowledge base and the AI keywords, in seven groups from the
// nearest (the current function) to the farthest (other modules), filtered by the context in
// front of the caret and the typed prefix, one per name and kind (the nearest group's), sorted by
// group and label length, cut to 50.
//
// The UI thread and the language server's connection thread call it; one mutex serialises every
// operation. A trigger reads the index under the indexer's lock while it holds its own: the lock
// order is completer, then indexer, and the indexer never calls the completer.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include "ide/intel/原子知识库.h"

class 符号索引器;

struct 补全候选 {
    std::string 标签;       // shown to the user
    std::string 插入文本;   // put at the caret
    std::string 分组标签;   // "【局部】" … "【AI语法】"
    int32_t 类别 = 0;       // 0..5, the source that made it (the context filter tests it)
    int32_t 分组优先级 = 0; // 1..7, the first sort key
    std::string 文档;       // empty for candidates from the index
    int32_t 模块 = 5;       // 0 金 … 4 土, 5 根

    bool operator==(const 补全候选&) const = default;
};

class 补全器 {
public:
    static constexpr size_t 最多候选 = 50;

    补全器() = default;
    ~补全器();
    补全器(const 补全器&) = delete;
    补全器& operator=(const 补全器&) = delete;

    // The completer never owns the indexer.
    void 绑定索引器(符号索引器* 索引器);
    // Forgets the indexer, drops the atom units, empties the last log line.
    void 解绑();
    // Replaces the atom units with those of the file; true when the whole file was accepted.
    bool 加载原子知识库(const std::string& 路径);
    size_t 原子单元数() const;
    std::vector<原子单元> 获取原子单元() const;
    std::string 最近日志() const;
    // The candidates for the caret at byte 列 of 行文本 in the file, at most 50. 列 below 1 or
    // past the line's end gives the general context; an empty 前缀 filters nothing.
    std::vector<补全候选> 触发补全(const std::string& 文件路径, const std::string& 行文本, int32_t 列,
                                   const std::string& 前缀);

private:
    mutable std::mutex 补全锁;
    符号索引器* 索引器_ = nullptr;
    std::vector<原子单元> 原子单元_;
    std::string 最近日志_;
};
