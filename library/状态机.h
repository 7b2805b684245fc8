// State-machine builtins: a finite-state machine as a native handle ("状态机"). Transitions map
// (state, event) to a new state and an optional action that 喂事件 calls after the move. Machines
// live in memory only; they are neither audited nor stored.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include "core/值类型.h"

class 解释器;
class 函数对象;

struct 状态机转移项 {
    std::u32string 新态;
    std::shared_ptr<函数对象> 动作;  // may be empty
};

struct 状态机数据 {
    std::u32string 名称;
    std::u32string 当前态;
    // Ordered by code units; a state may keep an empty inner map after its last event is removed.
    std::map<std::u32string, std::map<std::u32string, 状态机转移项>> 转移表;
    // Yin tasks share handles: each builtin holds this while it reads or edits the machine (never
    // while an action runs), so overlapping calls cannot corrupt the table.
    mutable std::mutex 锁;
};

// The machine behind a handle; throws the handle message when the value is not one.
状态机数据& 取状态机(const 值& 句柄);

值 内置_创建状态机(解释器& 解, 值列表& 参数);
值 内置_加转移(解释器& 解, 值列表& 参数);
值 内置_删转移(解释器& 解, 值列表& 参数);
值 内置_喂事件(解释器& 解, 值列表& 参数);
值 内置_当前态(解释器& 解, 值列表& 参数);
