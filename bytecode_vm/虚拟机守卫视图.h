// What the run-time guards ask of the program's stored tree, answered from the metadata parser's
// node list: the block of the first function definition of a name (blocks in 金, 木, 水, 火, 土
// order, nodes in index order) and the first variable declaration of a name (layers 全局, 阳层,
// 阴层). The answers are gathered in one pass the first time a guard asks after the parser loaded
// another tree, so a guarded call or variable access costs one lookup, not a scan of every node.
// The view reads only what the parser holds; loading stays the parser's job.
#pragma once
#include <string>
#include <unordered_map>
#include "bytecode_vm/虚拟机构建.h"
#include "compiler/元数据解析器.h"

ZQ_VM_NAMESPACE_BEGIN

// The five block names in the order the call rule searches them (also the order of opcodes 240-244).
inline constexpr const char32_t* 五行板块名[] = {U"金板块", U"木板块", U"水板块", U"火板块", U"土板块"};

class 虚拟机守卫视图 {
public:
    // The block whose function definition of that name comes first, or null when no block defines it.
    const char32_t* 函数所在板块(const 元数据解析器& 元数据, const std::u32string& 名);
    // The variable declaration of that name that comes first, or null.
    const 变量声明节点* 变量声明(const 元数据解析器& 元数据, const std::u32string& 名);

private:
    void 跟上(const 元数据解析器& 元数据);

    // The tree the answers came from. Held, so that a newly loaded tree can never reuse its address
    // and be taken for it.
    节点 根_;
    std::unordered_map<std::u32string, const char32_t*> 函数板块_;
    std::unordered_map<std::u32string, const 变量声明节点*> 变量声明_;
};

ZQ_VM_NAMESPACE_END
