// Builtins that POST a JSON text to a web service, over plain HTTP (网络发送请求) or HTTPS
// (网络发送请求加密), and answer with a dictionary of 成功, 状态码, 内容 and 错误. They never
// raise for a network failure.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_网络发送请求(解释器& 解, 值列表& 参数);
值 内置_网络发送请求加密(解释器& 解, 值列表& 参数);
