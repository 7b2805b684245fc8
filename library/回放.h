// Replay of an audit chain: verifies the file record by record and rebuilds, in memory, every
// memory, world model and goal tree the chain created, by re-applying each recorded operation.
#pragma once
#include "core/值类型.h"

class 解释器;

// 回放(path) → dictionary of the rebuilt objects by name, plus "记录数".
值 内置_回放(解释器& 解, 值列表& 参数);
