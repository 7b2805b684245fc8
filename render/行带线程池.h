// Runs a list of independent jobs on a thread pool and returns when all have finished. A job that
// cannot be handed to the pool runs on the calling thread, so a batch always completes.
#pragma once
#include <cstddef>

// Calls 执行(上下文, i) once for every i in 0..个数 − 1, on the pool's threads; blocks until done.
void 行带池_运行(size_t 个数, void (*执行)(void* 上下文, size_t 序号), void* 上下文);
