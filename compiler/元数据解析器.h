// Reads back the syntax tree stored as the metadata section of a ZQE file (from the file, or from
// the section's bytes), indexes its nodes by ID and in walk order, answers queries about layers,
// five-element blocks, annotations, lines and owners, and runs the architecture compliance checks
// over it. It never changes the tree.
//
// The bytes are outside input: the syntax-tree reader checks every count against the bytes left
// and limits nesting, so the recursive walks here stay within that depth. A malformed tree raises
// the reader's error through the load; the parser then holds nothing. Texts of the tree quoted in
// findings show bytes that do not form UTF-8 as \xNN.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "compiler/架构合规报告.h"
#include "frontend/节点.h"

class 元数据解析器 {
public:
    节点 根节点;
    std::string 错误信息;  // why the last load failed; emptied by every load
    std::unordered_map<int32_t, 节点> 节点ID索引;
    节点列表 节点表;  // every node the index walk reached, in walk order

    元数据解析器() = default;

    // Strips the metadata section of the file (without checking its digest) and loads it.
    bool 从文件解析(const std::string& utf8路径);
    // Loads a tree from the bytes of a metadata section; a malformed tree raises the reader's error.
    bool 从缓冲区解析(const std::vector<uint8_t>& 字节);
    void 构建节点索引();

    节点 按ID查询(int32_t ID) const;
    节点列表 查询所有层级节点() const;
    节点列表 查询所有阳层节点() const;
    节点列表 查询所有阴层节点() const;
    节点列表 查询所有测试块节点() const;
    节点列表 按行号范围查询(int32_t 起始行, int32_t 结束行) const;
    节点列表 按归属层级查询(const std::u32string& 层级) const;
    节点列表 按归属板块查询(const std::u32string& 板块) const;
    节点列表 查询所有注解节点() const;
    节点列表 查询所有五行板块节点() const;
    节点列表 查询金板块节点() const;
    节点列表 查询木板块节点() const;
    节点列表 查询水板块节点() const;
    节点列表 查询火板块节点() const;
    节点列表 查询土板块节点() const;

    // The compliance checks: layers (YY), five elements (WX), access modifiers (QQ), and all three
    // merged in that order.
    架构合规报告 检测阴阳架构合规() const;
    架构合规报告 检测五行架构合规() const;
    架构合规报告 检测权限修饰合规() const;
    架构合规报告 执行全部合规检测() const;

    // Which children a walk follows (one bit per walk; the index walk follows them all).
    enum 走法 : unsigned {
        走法_索引 = 1,
        走法_层级 = 2,
        走法_注解 = 4,
        走法_函数 = 8,
        走法_变量 = 16,
        走法_调用 = 32,
        走法_板块 = 64,
    };

private:
    void 清空();
    void 递归收集节点(const 节点& 节);
    void 递归收集层级节点(const 节点& 节, 节点列表& 出) const;
    void 递归收集注解节点(const 节点& 节, 节点列表& 出) const;
    void 递归收集函数定义(const 节点& 节, 节点列表& 出) const;
    void 递归收集变量声明(const 节点& 节, 节点列表& 出) const;
    void 递归收集函数调用(const 节点& 节, 节点列表& 出) const;
    void 递归收集五行板块节点(const 节点& 节, 节点列表& 出) const;
};

// A text of the tree for a finding: UTF-8, with every byte that is not part of a well-formed UTF-8
// sequence (a stored code unit that is no character) written as \xNN.
std::string 元数据文本(const std::u32string& 文本);
