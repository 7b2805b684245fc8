// Builtins that POST a JSON text to a web service, over plain HTTP (网络发送请求) or HTTPS
// (网络发送请求加密), and answer with a dictionary of 成功, 状态码, 内容 and 错误. They never
// raise for a network failure.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"

class 解释器;

值 内置_网络发送请求(解释器& 解, 值列表& 参数);
值 内置_网络发送请求加密(解释器& 解, 值列表& 参数);

// One request of these builtins as the library hands it on, and what comes back.
struct 网络发送参数 {
    std::string 主机, 路径, 请求体, 令牌;
    int32_t 端口 = 0;
    bool 加密 = false;
};
struct 网络发送结果 {
    bool 成功 = false;
    int32_t 状态码 = 0;
    std::string 内容, 错误;
};

// The library holds no network code: the network services plug their sender in (services/
// 网络发送.cpp, when a program links its network family). Until then a request fails with the
// 错误 "网络服务未装入".
using 网络发送函数 = 网络发送结果 (*)(const 网络发送参数&);
void 设置网络发送函数(网络发送函数 函数);
