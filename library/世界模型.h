// World-model builtins: a named table of beliefs that observations pull toward the observed value.
// A handle is a "世界模型" object sharing one 世界模型数据; 世界落盘 stores the beliefs in the
// key-value data store under the model's name.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include "core/值类型.h"

class 解释器;

struct 世界模型数据 {
    std::u32string 名称;
    std::map<std::u32string, double> 信念表;  // ordered by code units
    mutable std::mutex 锁;  // held by each builtin for its whole call (see 记忆数据)
};

// The model behind a handle; throws the handle message when the value is not one.
世界模型数据& 取世界模型(const 值& 句柄);
// A new handle on the given model.
值 世界模型句柄(std::shared_ptr<世界模型数据> 数据);
// The canonical UTF-8 text that the audit chain fingerprints and replay compares.
std::string A8_世界规范(const 世界模型数据& 模型);

// The data store as the agent builtins reach it: the store's own builtins, called directly so that
// a user function of the same name cannot stand in for them.
值 A7_取键值(解释器& 解, const std::u32string& 键);
bool A7_存键值(解释器& 解, const std::u32string& 键, const 值& 内容);

值 内置_世界模型(解释器& 解, 值列表& 参数);
值 内置_世界更新(解释器& 解, 值列表& 参数);
值 内置_世界查询(解释器& 解, 值列表& 参数);
值 内置_世界写入(解释器& 解, 值列表& 参数);
值 内置_世界落盘(解释器& 解, 值列表& 参数);
