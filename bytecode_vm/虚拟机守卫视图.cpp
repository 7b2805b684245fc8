/*
 * Answers the guards' name lookups from two maps built from the parser's current tree. Each lookup
 * first calls 跟上, which rebuilds both maps only when the parser's root is no longer the one held,
 * so repeated lookups against one tree cost a single hash lookup each.
 */
#include "bytecode_vm/虚拟机守卫视图.h"

ZQ_VM_NAMESPACE_BEGIN

void 虚拟机守卫视图::跟上(const 元数据解析器& 元数据) {
    if (根_ == 元数据.根节点) return;
    根_ = 元数据.根节点;
    函数板块_.clear();
    变量声明_.clear();
    // emplace keeps the first entry of a name: the search order of the rules.
    for (const char32_t* 板块 : 五行板块名)
        for (const 节点& 节 : 元数据.节点表)
            if (auto* 函 = dynamic_cast<函数定义节点*>(节.get()); 函 && 函->归属板块 == 板块)
                函数板块_.emplace(函->名称, 板块);
    // A declaration whose layer text is none of these three is not entered and so is never found.
    for (const char32_t* 层级 : {U"全局", U"阳层", U"阴层"})
        for (const 节点& 节 : 元数据.节点表)
            if (auto* 声 = dynamic_cast<变量声明节点*>(节.get()); 声 && 声->归属层级 == 层级)
                变量声明_.emplace(声->名称, 声);
}

const char32_t* 虚拟机守卫视图::函数所在板块(const 元数据解析器& 元数据, const std::u32string& 名) {
    跟上(元数据);
    const auto 处 = 函数板块_.find(名);
    return 处 == 函数板块_.end() ? nullptr : 处->second;
}

const 变量声明节点* 虚拟机守卫视图::变量声明(const 元数据解析器& 元数据, const std::u32string& 名) {
    跟上(元数据);
    const auto 处 = 变量声明_.find(名);
    return 处 == 变量声明_.end() ? nullptr : 处->second;
}

ZQ_VM_NAMESPACE_END
