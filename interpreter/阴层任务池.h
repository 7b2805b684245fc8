// The yin-task body shared by the pool workers and by the threads that run a claimed task inline.
#pragma once
#include "interpreter/阴任务.h"

// Runs a task that the calling thread has claimed (state 3), then publishes it as finished.
// Runs outside the concurrency gate: inline runs are neither counted nor limited by it.
void 内联执行阴任务(解释器& 解, 阴任务状态& 任务);

// Claims a pending task for the calling thread and runs it there; false when another thread has
// claimed it already (it is running or finished).
bool 认领并内联执行(解释器& 解, 阴任务状态& 任务);

// The record behind a task handle, or null when the value is no task handle.
阴任务状态* 取阴任务(const 值& 句柄) noexcept;
