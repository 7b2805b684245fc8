// The plain HTTP client: request text, one connection per request, reading until the end.
#include "services/HTTP客户端.h"
#include "services/TCP客户端.h"

namespace {
// Most bytes asked for per receive call.
constexpr int32_t HTTP读块字节 = 8192;
}

void HTTP客户端::设置请求头(std::string 名称, std::string 值) {
    请求头.emplace_back(std::move(名称), std::move(值));
}

// The Host header carries the port unless it is 80. Connection: close makes the server end its
// answer by closing, which the read loop in 执行 relies on. Content-Length is sent only for a
// non-empty body. The caller's headers follow in the order they were added, and they are not
// checked against the generated ones.
std::string HTTP客户端::构造请求(std::string_view 方法, const std::string& 主机, int32_t 端口,
                                  std::string_view 路径, std::string_view 请求体) const {
    std::string 文;
    文.reserve(128 + 路径.size() + 请求体.size());
    文.append(方法).append(" ").append(路径).append(" HTTP/1.1\r\n");
    文.append("Host: ").append(主机);
    if (端口 != 80) 文.append(":").append(std::to_string(端口));
    文.append("\r\nConnection: close\r\n");
    for (const auto& [名称, 值] : 请求头) 文.append(名称).append(": ").append(值).append("\r\n");
    if (!请求体.empty()) 文.append("Content-Length: ").append(std::to_string(请求体.size())).append("\r\n");
    文.append("\r\n").append(请求体);
    return 文;
}

HTTP响应 HTTP客户端::执行(std::string_view 方法, const std::string& 主机, int32_t 端口, std::string_view 路径,
                          std::string_view 请求体, int32_t 超时毫秒) {
    TCP客户端 连接;
    if (!连接.连接(主机, 端口, 超时毫秒, false)) return HTTP失败响应("连接服务器失败:" + 连接.获取错误信息());
    网络传输结果 发出 = 连接.发送(构造请求(方法, 主机, 端口, 路径, 请求体), false);
    if (!发出.成功) return HTTP失败响应("发送请求失败:" + 发出.错误信息);
    // The answer ends when the server closes the connection, stays silent for the time-out or
    // the connection fails; an answer above the limit ends the request.
    std::string 缓冲;
    for (;;) {
        网络传输结果 块 = 连接.接收(HTTP读块字节, false);
        if (!块.成功 || 块.数据.empty()) break;
        // The check subtracts from the limit instead of adding to the size, so it cannot overflow,
        // and std::min keeps the subtraction from going below zero.
        if (块.数据.size() > 响应上限 - std::min(缓冲.size(), 响应上限)) return HTTP失败响应(HTTP响应过大消息);
        缓冲 += 块.数据;
    }
    连接.断开();
    // The whole buffer is parsed at once; an empty one yields the "响应数据为空" record.
    return 解析响应(缓冲);
}

HTTP响应 HTTP客户端::GET(const std::string& 主机, int32_t 端口, std::string_view 路径, int32_t 超时毫秒) {
    return 执行("GET", 主机, 端口, 路径, {}, 超时毫秒);
}

HTTP响应 HTTP客户端::POST(const std::string& 主机, int32_t 端口, std::string_view 路径, std::string_view 请求体,
                          int32_t 超时毫秒) {
    return 执行("POST", 主机, 端口, 路径, 请求体, 超时毫秒);
}

HTTP响应 HTTP客户端::POST字符串(const std::string& 主机, int32_t 端口, std::string_view 路径,
                                std::string_view 请求体, int32_t 超时毫秒) {
    bool 有类型 = false;
    // The name must match exactly, case included, so "content-type" does not count. The default
    // header is added to 请求头 and stays there for this client's later requests.
    for (const auto& 项 : 请求头) 有类型 = 有类型 || 项.first == "Content-Type";
    if (!有类型) 设置请求头("Content-Type", "application/x-www-form-urlencoded");
    return POST(主机, 端口, 路径, 请求体, 超时毫秒);
}
