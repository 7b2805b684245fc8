// The tree-based view of the source in the editor: the metadata parser's program tree indexed by
// line, answering which spans of a line to colour, which names a line sees for completion, and
// which architecture violations the compliance checks find. Every query answers empty (or none)
// while nothing is loaded or for a line number below 1.
//
// The IDE builds it unloaded and nothing in the IDE loads it; 从源码加载 fills it from a source text
// for the tests and zq_dump. UI thread only: no lock.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "compiler/元数据解析器.h"

// One span of one line: code-point indices, end exclusive; the colour is 0xRRGGBB.
struct 高亮区段 {
    int32_t 起点 = 0;
    int32_t 终点 = 0;
    uint32_t 颜色 = 0;
    bool 粗体 = false;
    bool 斜体 = false;
};

// One completion answer; 类别 1 a variable, 2 a function.
struct 元数据候选 {
    std::string 标签;
    std::string 插入文本;
    std::string 分组标签;
    std::string 文档;
    int32_t 类别 = 0;
};

struct 节点着色结果 {
    uint32_t 颜色 = 0;
    bool 粗体 = false;
    bool 斜体 = false;
};

class 元数据引擎 {
public:
    元数据引擎() = default;
    ~元数据引擎();
    元数据引擎(const 元数据引擎&) = delete;
    元数据引擎& operator=(const 元数据引擎&) = delete;

    void 重置();
    bool 已加载() const { return 已加载_; }

    // Lexes, parses and analyses the text, keeps the tree whatever the analysis finds and indexes
    // it; false (and unloaded) on a lexer or syntax error. For the tests and zq_dump only.
    bool 从源码加载(const std::string& utf8源码);

    std::vector<高亮区段> 行高亮区段(int32_t 行号, const std::string& utf8行文本) const;
    // The column is not used.
    std::vector<元数据候选> 作用域补全(int32_t 行号, int32_t 列, const std::string& 前缀) const;
    节点 查找作用域(int32_t 行号) const;
    节点 查找五行板块(int32_t 行号) const;
    void 收集作用域符号(const 节点& 作用域, std::vector<元数据候选>& 出, const std::string& 前缀) const;
    static 节点着色结果 节点着色(const 节点基类& 节);
    // The compliance checks run once per load; later calls copy the cache.
    std::vector<架构违规记录> 架构违规列表();

    const std::string& 源码文本() const { return 源码文本_; }

private:
    元数据解析器 解析器_;
    节点 树_;
    bool 已加载_ = false;
    std::string 源码文本_;
    std::unordered_map<int32_t, 节点列表> 行表_;
    节点列表 节点列表_;
    std::vector<架构违规记录> 违规缓存_;
    bool 违规缓存已填_ = false;
};
