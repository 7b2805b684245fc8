// Goal-tree builtins: a root goal broken into prioritised subgoals, each pending, done or failed.
// A handle is a "目标树" object sharing one 目标树数据; trees live in memory only.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "core/值类型.h"

class 解释器;

struct 目标树节点 {
    std::u32string 父;   // empty for the root
    int32_t 状态 = 0;    // 0 pending, 1 done, 2 failed
    double 优先级 = 0;   // smaller is chosen first
    int64_t 序号 = 0;    // order of creation; the root has 0
    std::vector<std::u32string> 子目标;  // in the order they were added
};

struct 目标树数据 {
    std::u32string 名称;
    std::u32string 根;
    int64_t 下序 = 1;
    std::map<std::u32string, 目标树节点> 节点表;  // ordered by code units
    mutable std::mutex 锁;  // held by each builtin for its whole call (see 记忆数据)
};

// The tree behind a handle; throws the handle message when the value is not one.
目标树数据& 取目标树(const 值& 句柄);
// A new handle on the given tree.
值 目标树句柄(std::shared_ptr<目标树数据> 数据);
// The canonical UTF-8 text that the audit chain fingerprints and replay compares.
std::string A8_目标树规范(const 目标树数据& 树);

值 内置_目标树(解释器& 解, 值列表& 参数);
值 内置_加子目标(解释器& 解, 值列表& 参数);
值 内置_删目标(解释器& 解, 值列表& 参数);
值 内置_选目标(解释器& 解, 值列表& 参数);
值 内置_完成目标(解释器& 解, 值列表& 参数);
值 内置_失败目标(解释器& 解, 值列表& 参数);
值 内置_目标态(解释器& 解, 值列表& 参数);
