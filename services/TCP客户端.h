// The process-wide start of the socket layer, and a blocking IPv4 TCP client with an optional
// message framing (a 4-byte big-endian payload length before each message) and an optional
// automatic reconnection after a failed send. Texts are UTF-8, data raw bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "services/网络套接字.h"

// Starts the socket layer once per process; a failed start is tried again on the next call.
// Every user of the network clients calls it first.
bool 确保网络环境();

enum class 连接状态 : int32_t {
    未连接 = 0,
    已连接 = 2,
    已断开 = 3,
    连接失败 = 4,
    发送失败 = 5,
    接收失败 = 6,
};

// Result of a send or a receive of the TCP and UDP clients.
struct 网络传输结果 {
    bool 成功 = false;
    std::string 数据;          // the received message or chunk
    std::string 错误信息;
    int32_t 发送字节数 = 0;    // wire bytes of a successful send, frame prefix included
    int32_t 接收字节数 = 0;    // bytes of 数据 after a successful receive
};

class TCP客户端 {
public:
    TCP客户端() = default;
    ~TCP客户端();
    TCP客户端(const TCP客户端&) = delete;
    TCP客户端& operator=(const TCP客户端&) = delete;

    // Plain wrappers of the socket layer's start and clean-up; the system uses 确保网络环境.
    static bool 初始化环境();
    static void 清理环境();

    // Connects within no time limit of its own; the time-out becomes the socket's send and
    // receive time-out. A socket already held is closed first.
    bool 连接(const std::string& 主机, int32_t 端口, int32_t 超时毫秒, bool 自动重连);
    void 断开();
    bool 是否已连接() const;
    连接状态 获取状态() const { return 状态; }
    std::string 获取错误信息() const { return 错误信息; }
    void 设置错误(std::string 文本, 连接状态 新状态);

    网络传输结果 发送(std::string_view 负载, bool 分帧);
    // Unframed: one read of at most 最大长度 bytes. Framed: one whole message, refused when its
    // announced length is above 最大长度.
    网络传输结果 接收(int32_t 最大长度, bool 分帧);
    // Connects again to the last host and port (at most three attempts in a row).
    bool 尝试重连();
    bool 内部发送全部(const char* 数据, size_t 字节数);

private:
    bool 读满(char* 目标, size_t 字节数);
    网络传输结果 接收失败(std::string 文本);

    套接字句柄 套接字 = 0;
    连接状态 状态 = 连接状态::未连接;
    std::string 错误信息;
    int32_t 重连次数 = 0;
    std::string 主机;
    int32_t 端口 = 0;
    bool 自动重连 = false;
};
