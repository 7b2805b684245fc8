// Memory builtins: a named set of concepts with strengths, consolidated cycle by cycle into the
// key-value data store under its name. A handle is a "记忆" object sharing one 记忆数据.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include "core/值类型.h"

class 解释器;

struct 记忆条目 {
    double 强度 = 0.5;
    int64_t 最近轮 = 0;
    int64_t 次数 = 0;
};

struct 记忆数据 {
    std::u32string 名称;
    int64_t 轮 = 1;                             // the cycle now open
    std::map<std::u32string, 记忆条目> 条目表;  // ordered by code units; never holds "轮"
    // Held by each builtin for its whole call, the audit record included, so that calls from
    // yin tasks sharing a handle neither corrupt the memory nor interleave record and change.
    mutable std::mutex 锁;
};

// The memory behind a handle; throws the handle message when the value is not one.
记忆数据& 取记忆(const 值& 句柄);
// A new handle on the given memory.
值 记忆句柄(std::shared_ptr<记忆数据> 数据);
// Merges a stored or audited medium (dictionary) into a memory; any other value changes nothing.
void A7_记忆装载介质(记忆数据& 记忆, const 值& 介质);
// The canonical UTF-8 text that the audit chain fingerprints and replay compares.
std::string A8_记忆规范(const 记忆数据& 记忆);

值 内置_记忆(解释器& 解, 值列表& 参数);
值 内置_记忆写(解释器& 解, 值列表& 参数);
值 内置_记忆读(解释器& 解, 值列表& 参数);
值 内置_记忆巩固(解释器& 解, 值列表& 参数);
值 内置_记忆快照(解释器& 解, 值列表& 参数);
