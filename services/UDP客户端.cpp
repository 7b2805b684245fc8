// The UDP client.
#include "services/UDP客户端.h"

namespace {
// One buffer of this size is allocated per receive; it is large enough for any IPv4 datagram.
constexpr size_t 数据报上限 = 65536;
const char* const 未创建消息 = "UDP套接字未创建";
}

UDP客户端::~UDP客户端() {
    if (套接字) 套接字_关闭(套接字, false);
}

// A port of 0 or below leaves the socket unbound, so the system picks the local port on its first
// send.
bool UDP客户端::创建(int32_t 本地端口) {
    if (已创建) 销毁();
    套接字句柄 新 = 套接字_创建UDP();
    if (!新) {
        错误信息 = "创建UDP套接字失败";
        return false;
    }
    if (本地端口 > 0 && !套接字_绑定任意地址(新, 本地端口)) {
        套接字_关闭(新, false);
        错误信息 = "绑定本地端口失败:" + std::to_string(本地端口);
        return false;
    }
    // The handle is kept only after the optional bind succeeded; on failure the new socket is
    // closed and any earlier one is already gone.
    套接字 = 新;
    已创建 = true;
    错误信息.clear();
    return true;
}

void UDP客户端::销毁() {
    if (套接字) 套接字_关闭(套接字, false);
    套接字 = 0;
    已创建 = false;
}

bool UDP客户端::启用广播() {
    if (!是否已创建()) {
        错误信息 = 未创建消息;
        return false;
    }
    if (!套接字_启用广播(套接字)) {
        错误信息 = "启用广播模式失败";
        return false;
    }
    return true;
}

网络传输结果 UDP客户端::失败(std::string 文本) {
    错误信息 = std::move(文本);
    网络传输结果 r;
    r.错误信息 = 错误信息;
    return r;
}

网络传输结果 UDP客户端::发送到(const std::string& 主机, int32_t 端口, std::string_view 数据) {
    网络传输结果 r;
    if (!是否已创建()) {
        r.错误信息 = 未创建消息;
        return r;
    }
    套接字地址 地址;
    if (!套接字_解析(主机, std::to_string(端口), false, 地址)) return 失败("无法解析主机地址:" + 主机);
    long long n = 套接字_发送到(套接字, 数据.data(), 数据.size(), 地址);
    if (n < 0) return 失败("UDP发送失败,错误码:" + std::to_string(套接字_最近错误()));
    r.成功 = true;
    r.发送字节数 = static_cast<int32_t>(n);
    return r;
}

网络传输结果 UDP客户端::发送广播(int32_t 端口, std::string_view 数据) {
    网络传输结果 r;
    if (!是否已创建()) {
        r.错误信息 = 未创建消息;
        return r;
    }
    // The option is turned on again before every broadcast; if that fails, the failure shows up as
    // the send's own error.
    启用广播();
    long long n = 套接字_广播到(套接字, 数据.data(), 数据.size(), 端口);
    if (n < 0) return 失败("广播发送失败,错误码:" + std::to_string(套接字_最近错误()));
    r.成功 = true;
    r.发送字节数 = static_cast<int32_t>(n);
    return r;
}

网络传输结果 UDP客户端::接收(int32_t 超时毫秒) {
    网络传输结果 r;
    if (!是否已创建()) {
        r.错误信息 = 未创建消息;
        return r;
    }
    // The receive time-out is set anew on each call, so a previous call's value never applies.
    套接字_设置超时(套接字, 超时毫秒, false, true);
    std::string 缓冲(数据报上限, '\0');
    // The sender's address is not requested and is dropped.
    long long n = 套接字_接收自(套接字, 缓冲.data(), 缓冲.size());
    if (n < 0) {
        int 错误号 = 套接字_最近错误();
        return 失败(套接字_是超时(错误号) ? "UDP接收超时" : "UDP接收失败,错误码:" + std::to_string(错误号));
    }
    // Shrinks the 64 KiB buffer to the datagram's actual size.
    缓冲.resize(static_cast<size_t>(n));
    r.成功 = true;
    r.接收字节数 = static_cast<int32_t>(n);
    r.数据 = std::move(缓冲);
    return r;
}
