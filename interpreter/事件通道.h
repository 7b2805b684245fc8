// Event channels: handlers subscribe to a channel name, payloads wait until the channel is
// dispatched, at once (派发) or as a batch through the yang callback queue (异步派发).
#pragma once
#include <memory>
#include <string>
#include "core/值类型.h"

class 解释器;
class 函数对象;

// Nested dispatches (counted over every thread of the interpreter) stop at this depth.
inline constexpr int32_t 最大事件派发深度 = 100;

void 订阅事件(解释器& 解, const std::u32string& 频道, std::shared_ptr<函数对象> 处理);
void 发布事件(解释器& 解, const std::u32string& 频道, 值 载荷);
// Takes the channel's waiting payloads and calls every subscriber with each; the number of calls.
double 立即派发(解释器& 解, const std::u32string& 频道);
// Calls each subscriber of the channel (a snapshot taken now) with each payload, payload by
// payload; the number of calls. Used by 立即派发 and by the pump for event batches.
double 派发事件快照(解释器& 解, const std::u32string& 频道, const 值列表& 载荷表);
