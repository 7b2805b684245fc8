// Helpers shared by the interpreter's evaluation, call and statement files.
#pragma once
#include <cmath>
#include <cstdint>
#include "core/线程对象.h"
#include "frontend/节点.h"
#include "interpreter/名号表.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器.h"
#include "interpreter/运算.h"

// A dictionary's entry for a key a node names, by the hash and position the node keeps (键位缓存,
// 文本键表::记位找): dictionaries made from one struct or literal hold a key at one position, so the
// entry tried first mostly holds it. 按键位找 gives null when the key is absent; 按键位取或建
// inserts it.
[[gnu::always_inline]] inline uint64_t 键位散列(const std::u32string& 键, 键位缓存& 缓存) noexcept {
    uint64_t 散列 = 缓存.散列.load(std::memory_order_relaxed);
    if (!散列) [[unlikely]] {
        散列 = 文本键表细节::散列(键);
        缓存.散列.store(散列, std::memory_order_relaxed);
    }
    return 散列;
}
[[gnu::always_inline]] inline 值* 按键位找(值字典& 典, const std::u32string& 键, 键位缓存& 缓存) noexcept {
    return 典.记位找(键, 键位散列(键, 缓存), 缓存.位);
}
[[gnu::always_inline]] inline 值& 按键位取或建(值字典& 典, const std::u32string& 键, 键位缓存& 缓存) {
    return 典.记位取或建(键, 键位散列(键, 缓存), 缓存.位);
}

// Whether a name cache entry still holds for a look-up starting at 起点 (see 查找起点): the same
// scope, with the identity and version it had when the entry was made.
[[gnu::always_inline]] inline bool 缓存命中(const 变量解析缓存& 缓存, const 作用域& 起点) noexcept {
    return 缓存.缓存值地址 && 缓存.缓存作用域 == &起点 && 缓存.缓存作用域ID == 起点.标识 &&
           缓存.缓存定义计数 == 起点.版本.load(std::memory_order_relaxed);
}

// The slot an earlier resolution found at a small-table position (缓存.局部序号) 局部层深 parent
// steps above 起点, when that place still holds the name and no scope on the way holds it; else
// null. Scopes of a call or a loop round are new each time, yet the same code defines the same
// names in the same order, so the place found once is found again without hashing the name.
// 号 is the name's number (名号表.h), or 0 (matched by its text).
// 看标记: whether the chain may be marked 无遮蔽 (only the tree walker marks its scopes).
template <bool 看标记 = true>
[[gnu::always_inline]] inline 值* 按位置重找(作用域& 起点, const std::u32string& 名, uint32_t 号, uint32_t 局部层深,
                                          uint32_t 局部序号) noexcept {
    作用域* 域 = &起点;
    for (uint32_t 步 = 局部层深; 步 > 0; --步) {
        // In a chain marked 无遮蔽 only one scope can hold the name: the one checked below.
        if (!(看标记 && 起点.无遮蔽) && (域->是全局 || 域->本层含有(名, 号))) return nullptr;
        域 = 域->父;
        if (!域) return nullptr;
    }
    const uint32_t 位置 = 局部序号 - 1u;
    if (域->是全局 || 位置 >= 域->小表数()) return nullptr;
    return 域->小表项是(位置, 名, 号) ? &域->小表项(位置).v : nullptr;
}

// Where a name resolves from 起点, for both engines: the cached entry while it still holds; the
// cached small-table place (see 按位置重找); a cached global that no scope on the way now
// shadows; else a walk of the scope chain. 写入 publishes a new entry whenever the walk was redone
// (an empty one when no scope holds the name). 全局 marks a slot of the global scope, which is
// read and written through that scope (a yin task takes its table lock, and the A3 rule applies).
struct 名称槽 {
    值* 槽 = nullptr;
    bool 全局 = false;
};
// The walk of the scope chain for 解析名称 (out of line: the callers' fast paths stay small).
// 局部序号 is 1 + the small-table position when a call or block scope holds the name, 局部层深 the
// parent steps to it.
struct 链上位置 {
    值* 槽 = nullptr;
    bool 全局 = false;
    uint8_t 局部层深 = 0;
    uint16_t 局部序号 = 0;
};
// For a name without a number (the bytecode's) and for one with a number (or 0).
链上位置 沿链查找(作用域& 起点, const std::u32string& 名) noexcept;
链上位置 沿链查找(作用域& 起点, const std::u32string& 名, uint32_t 号) noexcept;
// Out of line, for a name without a number (the bytecode's) and for one with a number.
值* 按位置重找出(作用域& 起点, const std::u32string& 名, uint32_t 局部层深, uint32_t 局部序号) noexcept;
值* 按号位置重找出(作用域& 起点, const std::u32string& 名, uint32_t 号, uint32_t 局部层深, uint32_t 局部序号) noexcept;

template <class 写入器>
[[gnu::always_inline]] inline 名称槽 解析名称(作用域& 全局域, const std::u32string& 名, 作用域& 起点, bool 有缓存,
                                             const 变量解析缓存& 缓存, 写入器&& 写入, uint32_t 号 = 0) {
    if (有缓存) {
        if (缓存命中(缓存, 起点)) return {缓存.缓存值地址, 缓存.缓存写保护};
        if (缓存.局部序号) {
            if (值* 槽 = 号 ? 按号位置重找出(起点, 名, 号, 缓存.局部层深, 缓存.局部序号)
                              : 按位置重找出(起点, 名, 缓存.局部层深, 缓存.局部序号)) {
                // Published with this scope's identity: the bytecode's fast paths hit on that alone.
                变量解析缓存 新{&起点, 起点.标识, 起点.版本, 槽, false};
                新.局部层深 = 缓存.局部层深;
                新.局部序号 = 缓存.局部序号;
                写入(新);
                return {槽, false};
            }
        } else if (缓存.缓存值地址 && 缓存.缓存写保护 &&
                   全局未被遮蔽(起点, 全局域, 名, 号)) {
            写入(变量解析缓存{&起点, 起点.标识, 起点.版本, 缓存.缓存值地址, true});
            return {缓存.缓存值地址, true};
        }
    }
    const 链上位置 位 = 号 ? 沿链查找(起点, 名, 号) : 沿链查找(起点, 名);
    if (位.槽) {
        变量解析缓存 新{&起点, 起点.标识, 起点.版本, 位.槽, 位.全局};
        新.局部层深 = 位.局部层深;
        新.局部序号 = 位.局部序号;
        写入(新);
        return {位.槽, 位.全局};
    }
    if (有缓存 && 缓存.缓存值地址) 写入(变量解析缓存{});
    return {};
}

// 解析名称 for a name node that also keeps one-word places (标识符节点, 赋值节点: 局部位置 and
// 全局槽), tried first because they need neither the entry's sequence protocol nor, on a hit, a
// new entry: a call's or a loop round's scope is new each time, so the whole entry rarely hits,
// and publishing one again on every read of a global costs more than checking that no scope on
// the way holds the name. Every walk publishes the places with the entry.
// 名号 is the name's number as the name node keeps it: filled here before any place is published,
// so a place found again comes with the number (or, seen from another thread, with a 0 that is
// matched by the text).
template <class 名节点>
[[gnu::always_inline]] inline 名称槽 按节点解析名称(作用域& 全局域, 名节点& 点, const std::u32string& 名,
                                                 std::atomic<uint32_t>& 名号, 作用域& 起点) {
    if (const uint32_t 位 = 点.局部位置.load(std::memory_order_relaxed)) {
        if (值* 槽 = 按号位置重找出(起点, 名, 名号.load(std::memory_order_relaxed), 位 >> 16, 位 & 0xFFFFu))
            return {槽, false};
    } else if (值* 槽 = 点.全局槽.load(std::memory_order_acquire)) {
        if (&起点 == &全局域 || 全局未被遮蔽(起点, 全局域, 名, 名号.load(std::memory_order_relaxed))) return {槽, true};
    }
    const uint32_t 号 = 缓存名号(名号, 名);
    变量解析缓存 缓存;
    const bool 有缓存 = 点.解析缓存.读取(缓存);
    return 解析名称(全局域, 名, 起点, 有缓存, 缓存, [&](const 变量解析缓存& 新) {
        点.解析缓存.写入(新);
        点.局部位置.store(新.局部序号 ? (uint32_t{新.局部层深} << 16) | 新.局部序号 : 0u, std::memory_order_relaxed);
        点.全局槽.store(新.缓存写保护 ? 新.缓存值地址 : nullptr, std::memory_order_release);
    }, 号);
}

// Leaves make most evaluations: answered inline in the caller, which has its registers saved
// already, instead of in a call of their own; binary operations and calls go to their own
// functions, everything else to 求值复合.
[[gnu::always_inline]] inline 值 解释器::求值节点(节点基类* 结点, 作用域& 域) {
    switch (节点种类(结点)) {
        case 种类_数字: return 值::从数字(static_cast<数字节点*>(结点)->数值);
        case 种类_文本: return 值(static_cast<文本节点*>(结点)->文本值);
        case 种类_布尔: return 值::从布尔(static_cast<布尔节点*>(结点)->布尔值);
        case 种类_标识符: {
            auto* 名 = static_cast<标识符节点*>(结点);
            // A parameter or block variable where the last evaluation found it: no cache slot read.
            // The number is there whenever the place is (求值名称 keeps it first), but another
            // thread may see the place alone: a 0 is matched by the text.
            if (const uint32_t 位 = 名->局部位置.load(std::memory_order_relaxed))
                if (值* 槽 = 按位置重找(查找起点(域), 名->名称, 名->名号.load(std::memory_order_relaxed), 位 >> 16,
                                        位 & 0xFFFFu))
                    return *槽;
            return 求值名称(结点, 域);
        }
        case 种类_二元运算: return 求值二元(结点, 域);
        case 种类_函数调用: return 求值调用(结点, 域);
        default: return 求值复合(结点, 域);
    }
}

[[gnu::always_inline]] inline 值 解释器::求值式(const 节点& 结点, 作用域& 域) {
    return 结点 ? 求值节点(结点.get(), 域) : 值();
}

// A keyword argument is an assignment whose target is a plain name.
inline const 标识符节点* 关键字参数名(节点基类* 参数) {
    if (!参数 || 节点种类(参数) != 种类_赋值) return nullptr;
    auto* 赋 = static_cast<赋值节点*>(参数);
    if (!赋->目标 || 节点种类(赋->目标.get()) != 种类_标识符) return nullptr;
    return static_cast<const 标识符节点*>(赋->目标.get());
}

// The slot of the call or block variable 式 names, where the last evaluation found it, for a
// member or index access that runs nothing else before it is done with the value (no copy, no
// count taken and dropped); null for anything else.
[[gnu::always_inline]] inline const 值* 局部变量槽(节点基类* 式, 作用域& 域) {
    if (!式 || 节点种类(式) != 种类_标识符) return nullptr;
    auto* 名 = static_cast<标识符节点*>(式);
    const uint32_t 位 = 名->局部位置.load(std::memory_order_relaxed);
    return 位 ? 按位置重找(查找起点(域), 名->名称, 名->名号.load(std::memory_order_relaxed), 位 >> 16, 位 & 0xFFFFu)
              : nullptr;
}

// The number a leaf operand holds without evaluating anything: a number literal, or a call or
// block variable (where the last evaluation found it) that holds a number.
[[gnu::always_inline]] inline bool 叶数字(节点基类* 式, 作用域& 域, double& 出) {
    if (!式) return false;
    const int32_t 种类 = 节点种类(式);
    if (种类 == 种类_数字) {
        出 = static_cast<数字节点*>(式)->数值;
        return true;
    }
    if (种类 != 种类_标识符) return false;
    const 值* 槽 = 局部变量槽(式, 域);
    if (!槽 || 槽->类型 != 值类型枚举::数字) return false;
    出 = 槽->取数字();
    return true;
}

// The object of an index access. Behind a leaf index (evaluating it runs nothing) a local
// variable is used where it lives; anything else is evaluated, by 求, into 暂存.
template <class 求值>
[[gnu::always_inline]] inline const 值* 索引对象(节点基类* 对象式, bool 叶索引, 作用域& 域, 值& 暂存, 求值&& 求) {
    if (const 值* 槽 = 叶索引 ? 局部变量槽(对象式, 域) : nullptr) return 槽;
    暂存 = 求();
    return &暂存;
}

// A copy of the variable 位 names.
[[gnu::always_inline]] inline 值 读取名称槽(作用域& 全局域, const 名称槽& 位) {
    return 位.全局 ? 全局域.读取槽(*位.槽) : *位.槽;
}

// Stores into the variable 位 names, after the A3 check for a global.
[[gnu::always_inline]] inline void 写入名称槽(作用域& 全局域, const 名称槽& 位, 值&& 新值) {
    if (位.全局) {
        全局域.检查阴层写保护();
        全局域.写入槽(*位.槽, std::move(新值));
    } else {
        *位.槽 = std::move(新值);
    }
}

// The value of the last return statement run on this thread, taken by the caller.
struct 返回值槽 { 值 v; };
inline 值& 返回值缓存() { return 本线程对象<返回值槽>().v; }

// 转布尔 with the truth value of a comparison answered inline.
[[gnu::always_inline]] inline bool 为真(const 值& v) noexcept {
    return v.类型 == 值类型枚举::布尔 ? v.取布尔() : v.转布尔();
}

// Both operands of 二 as leaf numbers (叶数字), left first.
[[gnu::always_inline]] inline bool 两叶数字(二元运算节点* 二, 作用域& 域, double& 甲, double& 乙) {
    return 叶数字(二->左操作数.get(), 域, 甲) && 叶数字(二->右操作数.get(), 域, 乙);
}

// A condition 式 that compares (its operator's code worked out now if it was not yet) and whose
// leaves have not missed twice; null otherwise. A loop looks at its condition with it once.
inline 二元运算节点* 叶比较节点(节点基类* 式) {
    if (!式 || 节点种类(式) != 种类_二元运算) return nullptr;
    auto* 二 = static_cast<二元运算节点*>(式);
    int32_t 码 = 二->运算符缓存.load(std::memory_order_relaxed);
    if (码 < 0) {
        码 = 二元运算码(二->运算符);
        二->运算符缓存.store(码, std::memory_order_relaxed);
    }
    return 是比较运算(码) && 二->非叶次数.load(std::memory_order_relaxed) < 2 ? 二 : nullptr;
}

// A comparison of two numeric leaves (n < 2, with n a local number) is answered here, without
// the call that evaluates it or a value made for its result; a condition of any other shape, or
// one whose leaves missed (求值二元 counts the misses), is evaluated. Used by 如果; a loop looks at
// its condition once instead (执行当循环).
[[gnu::always_inline]] inline bool 解释器::条件为真(const 节点& 条件, 作用域& 域) {
    if (节点基类* 式 = 条件.get(); 式 && 节点种类(式) == 种类_二元运算) {
        auto* 二 = static_cast<二元运算节点*>(式);
        if (二->非叶次数.load(std::memory_order_relaxed) < 2) {
            const int32_t 码 = 二->运算符缓存.load(std::memory_order_relaxed);
            double 甲, 乙;
            if (是比较运算(码) && 两叶数字(二, 域, 甲, 乙))
                return 数字比较(码, 甲, 乙);
        }
    }
    return 为真(求值式(条件, 域));
}

// The number a value carries: 0 for every kind other than number.
inline double 数值(const 值& v) noexcept { return v.类型 == 值类型枚举::数字 ? v.取数字() : 0.0; }

// Truncation toward zero to 32 bits; NaN and numbers outside the range give INT32_MIN.
inline int32_t 截断为整数(double 数) noexcept {
    if (!(数 >= -2147483648.0 && 数 < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(数);
}

inline bool 有列表(const 值& v) noexcept { return v.类型 == 值类型枚举::列表 && v.取列表(); }
inline bool 有字典(const 值& v) noexcept { return v.类型 == 值类型枚举::字典 && v.取字典(); }
