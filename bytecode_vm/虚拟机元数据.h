// The program's stored syntax tree as the bytecode VM consults it: loaded from the metadata
// section of a ZQE file, with an index of its nodes in walk order and the queries the run-time
// guards and the pre-run passes ask. The compliance checks themselves belong to the compiler's
// metadata parser; 执行全部合规检测 runs them over the same section bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "bytecode_vm/虚拟机构建.h"
#include "frontend/节点.h"

ZQ_VM_NAMESPACE_BEGIN

struct 虚拟机合规报告 {
    bool 通过 = true;
    int32_t 违规数 = 0;
    std::vector<std::string> 记录;  // UTF-8, one line per finding
};

class 虚拟机元数据 {
public:
    // Both replace the loaded tree only on success; false with 错误 set.
    bool 从文件解析(const std::string& utf8路径);
    bool 从缓冲区解析(const std::vector<uint8_t>& 字节);
    bool 已加载() const { return 根_ != nullptr; }

    // Indexed nodes whose owning block (layer) equals the name exactly, in index order.
    std::vector<节点基类*> 按归属板块查询(const std::u32string& 板块) const;
    std::vector<节点基类*> 按归属层级查询(const std::u32string& 层级) const;
    std::vector<节点基类*> 查询所有五行板块节点() const;
    std::vector<节点基类*> 查询所有阳层节点() const;
    std::vector<节点基类*> 查询所有阴层节点() const;
    std::vector<节点基类*> 查询所有测试块节点() const;
    std::vector<节点基类*> 查询所有注解节点() const;

    虚拟机合规报告 执行全部合规检测() const;

    std::string 错误;

private:
    节点 根_;
    std::vector<uint8_t> 段_;  // the section the tree came from, for the compliance checks
    std::vector<节点基类*> 索引_;
    void 建立索引();
    template <class 类>
    std::vector<节点基类*> 按类查询() const;
};

ZQ_VM_NAMESPACE_END
