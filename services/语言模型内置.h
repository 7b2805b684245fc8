// The assistant builtins AI_问答, AI_问答_忙碌 and AI_问答_结果: one question at a time answered
// on a detached thread, a busy flag and the last answer, shared by the whole process.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include "core/值类型.h"

class 解释器;

// True from the start of a request until its answer is stored.
extern std::atomic<bool> g_AI忙碌;
// The last answer; read and written only under g_AI结果锁. Neither is ever destroyed: the request
// thread may store its answer while exit destroys the program's static objects.
extern std::u32string& g_AI结果;
extern std::mutex& g_AI结果锁;

// AI_问答(问题 [, 电路状态]): 1 when a request was started, 0 when one is still running. Both
// arguments count only when they are texts.
值 AI_内置_问答(解释器& 解, 值列表& 参数);
值 AI_内置_问答_忙碌(解释器& 解, 值列表& 参数);
值 AI_内置_问答_结果(解释器& 解, 值列表& 参数);

// Starts the background request for the prompt unless one is running; true when it started.
bool 异步AI提问(const std::u32string& 提示);

void 注册AI函数到解释器(解释器& 解);
