// A blocking IPv4 datagram client: one socket, optionally bound to a local port; sends to a named
// host or as a broadcast, and waits for one datagram with a time-out. The process must have
// started the socket layer (确保网络环境) before 创建.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "services/TCP客户端.h"

class UDP客户端 {
public:
    UDP客户端() = default;
    ~UDP客户端();
    UDP客户端(const UDP客户端&) = delete;
    UDP客户端& operator=(const UDP客户端&) = delete;

    // Opens the socket (closing one held before); binds it when 本地端口 is above 0.
    bool 创建(int32_t 本地端口);
    // Closes the socket; the last error text stays.
    void 销毁();
    bool 启用广播();
    网络传输结果 发送到(const std::string& 主机, int32_t 端口, std::string_view 数据);
    网络传输结果 发送广播(int32_t 端口, std::string_view 数据);
    // Waits for one datagram; a time-out of 0 waits without limit, and the time-out stays set.
    网络传输结果 接收(int32_t 超时毫秒);
    bool 是否已创建() const { return 已创建 && 套接字 != 0; }
    std::string 获取错误信息() const { return 错误信息; }
    void 设置错误(std::string 文本) { 错误信息 = std::move(文本); }

private:
    网络传输结果 失败(std::string 文本);

    套接字句柄 套接字 = 0;
    bool 已创建 = false;
    std::string 错误信息;
};
