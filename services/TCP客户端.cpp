// The TCP client. A peer's announced frame length is never trusted for an allocation: the payload
// buffer grows with the bytes that actually arrive.
#include "services/TCP客户端.h"
#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Set only after a successful start, so a failed start leaves it false and the next call tries the
// socket layer again.
std::atomic<bool> g_网络已初始化{false};

// Counted by 尝试重连 across attempts in a row; only a successful 连接 resets the count.
constexpr int32_t 重连上限 = 3;
// A reconnection uses this time-out for the new socket, whatever time-out the first 连接 was given.
constexpr int32_t 重连超时毫秒 = 5000;
// Caps one unframed read and each growth step of a framed message's buffer.
constexpr size_t 读块字节 = 64 * 1024;

}  // namespace

bool 确保网络环境() {
    if (g_网络已初始化.load()) return true;
    if (!套接字_启动()) return false;
    g_网络已初始化.store(true);
    return true;
}

// Leaves g_网络已初始化 untouched, so 确保网络环境 still starts the layer on its own first call.
bool TCP客户端::初始化环境() { return 套接字_启动(); }
void TCP客户端::清理环境() { 套接字_清理(); }

TCP客户端::~TCP客户端() {
    if (套接字) 套接字_关闭(套接字, true);
}

// Host, port and the reconnect flag are stored before any attempt, so 尝试重连 can reuse them even
// after this call fails.
bool TCP客户端::连接(const std::string& 主机名, int32_t 端口号, int32_t 超时毫秒, bool 重连开关) {
    主机 = 主机名;
    端口 = 端口号;
    自动重连 = 重连开关;
    if (套接字) {
        套接字_关闭(套接字, true);
        套接字 = 0;
        状态 = 连接状态::已断开;
    }
    套接字地址 地址;
    if (!套接字_解析(主机, std::to_string(端口), true, 地址)) {
        设置错误("无法解析主机地址:" + 主机, 连接状态::连接失败);
        return false;
    }
    套接字句柄 新 = 套接字_创建(地址.族, 地址.类型, 地址.协议);
    if (!新) {
        设置错误("创建套接字失败", 连接状态::连接失败);
        return false;
    }
    // The time-out is set on both directions before connecting and stays for every later send and
    // receive.
    套接字_设置超时(新, 超时毫秒, true, true);
    if (!套接字_连接(新, 地址)) {
        // Never connected, so it is closed without a shutdown.
        套接字_关闭(新, false);
        设置错误("连接服务器失败:" + 主机 + ":" + std::to_string(端口), 连接状态::连接失败);
        return false;
    }
    套接字 = 新;
    状态 = 连接状态::已连接;
    错误信息.clear();
    重连次数 = 0;
    return true;
}

void TCP客户端::断开() {
    if (套接字) {
        套接字_关闭(套接字, true);
        套接字 = 0;
    }
    状态 = 连接状态::已断开;
}

bool TCP客户端::是否已连接() const { return 套接字 != 0 && 状态 == 连接状态::已连接; }

void TCP客户端::设置错误(std::string 文本, 连接状态 新状态) {
    错误信息 = std::move(文本);
    状态 = 新状态;
}

// Loops over partial sends until every byte is out; a send that returns 0 is treated as a closed
// connection.
bool TCP客户端::内部发送全部(const char* 数据, size_t 字节数) {
    if (!套接字) return false;
    size_t 已发 = 0;
    while (已发 < 字节数) {
        long long n = 套接字_发送(套接字, 数据 + 已发, 字节数 - 已发);
        if (n > 0) {
            已发 += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) {
            设置错误("连接已关闭", 连接状态::发送失败);
        } else {
            int 错误号 = 套接字_最近错误();
            设置错误(套接字_是超时(错误号) ? "发送超时" : "发送失败,错误码:" + std::to_string(错误号),
                     连接状态::发送失败);
        }
        return false;
    }
    return true;
}

网络传输结果 TCP客户端::发送(std::string_view 负载, bool 分帧) {
    网络传输结果 结果;
    if (!是否已连接()) {
        结果.错误信息 = "未连接服务器";
        return 结果;
    }
    // A frame's length prefix is 32 bits, and the counts are signed 32-bit.
    if (负载.size() > static_cast<size_t>(INT32_MAX) - 4) {
        结果.错误信息 = "发送失败,消息过长";
        return 结果;
    }
    std::string 帧;
    std::string_view 线上 = 负载;
    if (分帧) {
        // Big-endian prefix: a 5-byte payload goes out as 00 00 00 05 plus the payload, and 发送字节数
        // is 9.
        const uint32_t 长 = static_cast<uint32_t>(负载.size());
        帧.reserve(负载.size() + 4);
        帧.push_back(static_cast<char>(长 >> 24));
        帧.push_back(static_cast<char>(长 >> 16));
        帧.push_back(static_cast<char>(长 >> 8));
        帧.push_back(static_cast<char>(长));
        帧.append(负载);
        线上 = 帧;
    }
    if (内部发送全部(线上.data(), 线上.size())) {
        结果.成功 = true;
        结果.发送字节数 = static_cast<int32_t>(线上.size());
        return 结果;
    }
    // The first failure's text stays in 结果.错误信息, even when the retry below succeeds.
    结果.错误信息 = 错误信息;
    // On the new connection the whole frame is sent again from its first byte.
    if (自动重连 && 尝试重连() && 内部发送全部(线上.data(), 线上.size())) {
        结果.成功 = true;
        结果.发送字节数 = static_cast<int32_t>(线上.size());
    }
    return 结果;
}

bool TCP客户端::尝试重连() {
    if (!自动重连) return false;
    // With the limit of 3, the fourth call in a row without a successful connect is refused.
    if (重连次数 >= 重连上限) {
        设置错误("重连次数超过上限(3次)", 连接状态::连接失败);
        return false;
    }
    ++重连次数;  // 连接 sets it back to 0 only when it succeeds
    return 连接(主机, 端口, 重连超时毫秒, true);
}

// Both a peer close (0) and an error (-1) end the read as a failure; the caller supplies the error
// text.
bool TCP客户端::读满(char* 目标, size_t 字节数) {
    size_t 已读 = 0;
    while (已读 < 字节数) {
        long long n = 套接字_接收(套接字, 目标 + 已读, 字节数 - 已读);
        if (n <= 0) return false;
        已读 += static_cast<size_t>(n);
    }
    return true;
}

网络传输结果 TCP客户端::接收失败(std::string 文本) {
    设置错误(std::move(文本), 连接状态::接收失败);
    网络传输结果 结果;
    结果.错误信息 = 错误信息;
    return 结果;
}

网络传输结果 TCP客户端::接收(int32_t 最大长度, bool 分帧) {
    网络传输结果 结果;
    if (!是否已连接()) {
        结果.错误信息 = "未连接服务器";
        return 结果;
    }
    if (!分帧) {
        // A zero or negative maximum cannot hold any bytes, so it fails without reading.
        if (最大长度 <= 0) return 接收失败("接收数据失败");
        // One read never needs more than a chunk: a large maximum costs no large buffer.
        std::string 缓冲(std::min<size_t>(static_cast<size_t>(最大长度), 读块字节), '\0');
        long long n = 套接字_接收(套接字, 缓冲.data(), 缓冲.size());
        if (n <= 0) return 接收失败("接收数据失败");
        缓冲.resize(static_cast<size_t>(n));
        结果.成功 = true;
        结果.接收字节数 = static_cast<int32_t>(n);
        结果.数据 = std::move(缓冲);
        return 结果;
    }
    unsigned char 前缀[4];
    if (!读满(reinterpret_cast<char*>(前缀), 4)) return 接收失败("读取长度前缀失败");
    // Big-endian: a prefix of 00 00 01 00 announces 256 bytes.
    const uint32_t 长度 = (uint32_t{前缀[0]} << 24) | (uint32_t{前缀[1]} << 16) | (uint32_t{前缀[2]} << 8) | 前缀[3];
    // The maximum is compared as unsigned, and no message is longer than a signed 32-bit count.
    const uint32_t 上限 = std::min(static_cast<uint32_t>(最大长度), static_cast<uint32_t>(INT32_MAX));
    if (长度 > 上限) return 接收失败("消息长度超过最大限制:" + std::to_string(长度));
    std::string 数据;
    // The buffer grows only as bytes arrive: a 150000-byte message is read in steps of 65536,
    // 65536 and 18928. A zero-length message skips the loop and succeeds with empty data.
    while (数据.size() < 长度) {
        const size_t 本块 = std::min<size_t>(读块字节, 长度 - 数据.size());
        const size_t 起 = 数据.size();
        数据.resize(起 + 本块);
        // A failure partway through drops whatever part of the body was already read.
        if (!读满(数据.data() + 起, 本块)) return 接收失败("读取消息体失败");
    }
    结果.成功 = true;
    结果.接收字节数 = static_cast<int32_t>(长度);
    结果.数据 = std::move(数据);
    return 结果;
}
