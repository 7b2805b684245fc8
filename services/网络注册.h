// The URL request builtins 网络请求 (a dictionary of 状态码, 成功, 内容 and 错误) and 网络取回 (the
// page text, or "错误:" and the reason).
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_网络请求(解释器& 解, 值列表& 参数);
值 内置_网络取回(解释器& 解, 值列表& 参数);

// Registers both; the VM program calls it last among its registrations. It also plugs in the
// sender of the library's request builtins (装入网络发送), which the program then has anyway.
void 注册网络函数到解释器(解释器& 解);

// Gives the library's request builtins (网络发送请求, 网络发送请求加密) their network sender.
void 装入网络发送();
