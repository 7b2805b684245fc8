// Concurrency builtins: event channels (订阅, 发事件, 派发, 异步派发), one-shot timers (定时器) and
// yin tasks (阴启, 汇合, 设阴层并发度, 停止线程池). Misuse of 阴启, 汇合, 设阴层并发度, 定时器 and
// 异步派发 throws a script exception that a try statement catches; 订阅, 发事件 and 派发 answer
// misuse with a neutral result.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_订阅(解释器& 解, 值列表& 参数);
值 内置_发事件(解释器& 解, 值列表& 参数);
值 内置_派发(解释器& 解, 值列表& 参数);
值 内置_定时器(解释器& 解, 值列表& 参数);
值 内置_异步派发(解释器& 解, 值列表& 参数);
值 内置_阴启(解释器& 解, 值列表& 参数);
值 内置_汇合(解释器& 解, 值列表& 参数);
值 内置_设阴层并发度(解释器& 解, 值列表& 参数);
值 内置_停止线程池(解释器& 解, 值列表& 参数);
