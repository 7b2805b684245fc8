// The sender behind the library's request builtins (网络发送请求, 网络发送请求加密): a JSON content
// type and, with a token, a bearer authorization, over the plain or the secure client.
#include "core/文本转换.h"
#include "library/HTTP请求.h"
#include "services/HTTPS客户端.h"
#include "services/HTTP客户端.h"
#include "services/TCP客户端.h"
#include "services/网络注册.h"

namespace {

constexpr int32_t 发送超时毫秒 = 300000;

template <class 客户端, class 发送>
网络发送结果 经客户端发送(const 网络发送参数& p, 发送 发) {
    确保网络环境();  // a failed start shows as the request's own failure
    客户端 c;
    c.设置请求头("Content-Type", "application/json");
    if (!p.令牌.empty()) c.设置请求头("Authorization", "Bearer " + p.令牌);
    const HTTP响应 r = 发(c);
    return {r.成功, r.状态码, r.响应文本, r.错误信息};
}

网络发送结果 发送网络请求(const 网络发送参数& p) {
    if (p.加密) {
        return 经客户端发送<HTTPS客户端>(p, [&](HTTPS客户端& c) {
            return c.POST加密(p.主机, p.端口, p.路径, p.请求体, 发送超时毫秒);
        });
    }
    return 经客户端发送<HTTP客户端>(p, [&](HTTP客户端& c) {
        return c.POST(p.主机, p.端口, p.路径, p.请求体, 发送超时毫秒);
    });
}

// Any program that links the network family has the sender from its start, before a script or a
// test builds its first interpreter.
[[maybe_unused]] const bool 发送器已装入 = (装入网络发送(), true);

}  // namespace

void 装入网络发送() { 设置网络发送函数(发送网络请求); }
