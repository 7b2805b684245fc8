// POSIX side of the socket layer. A handle is the descriptor plus one, so that 0 stays "none";
// sends never raise SIGPIPE (a closed peer is an error result like any other).
#include "services/网络套接字.h"
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// A handle is always the descriptor plus one, so descriptor 0 maps to handle 1, and handle 0 stays
// free to mean "none".
int 描述符(套接字句柄 s) { return static_cast<int>(s) - 1; }

// For example, 1500 ms becomes 1 s and 500000 µs; a value of 0 or less leaves the timeval at zero,
// which the system reads as no limit.
bool 设置毫秒选项(套接字句柄 s, int 选项, int 毫秒) {
    timeval t{};
    if (毫秒 > 0) {
        t.tv_sec = 毫秒 / 1000;
        t.tv_usec = (毫秒 % 1000) * 1000;
    }
    return ::setsockopt(描述符(s), SOL_SOCKET, 选项, &t, sizeof t) == 0;
}

}  // namespace

// POSIX sockets need no process-wide start or clean-up.
bool 套接字_启动() { return true; }
void 套接字_清理() {}

int 套接字_最近错误() { return errno; }

// An expired SO_RCVTIMEO or SO_SNDTIMEO shows up as EAGAIN or EWOULDBLOCK.
bool 套接字_是超时(int 错误号) { return 错误号 == EAGAIN || 错误号 == EWOULDBLOCK || 错误号 == ETIMEDOUT; }

套接字句柄 套接字_创建(int 族, int 类型, int 协议) {
    // SOCK_CLOEXEC is set atomically together with the socket's creation.
    int fd = ::socket(族, 类型 | SOCK_CLOEXEC, 协议);
    return fd < 0 ? 0 : static_cast<套接字句柄>(fd) + 1;
}

#include "services/网络套接字_共用.inc"

bool 套接字_连接(套接字句柄 s, const 套接字地址& 地址) {
    int r;
    do r = ::connect(描述符(s), reinterpret_cast<const sockaddr*>(地址.字节), static_cast<socklen_t>(地址.长度));
    while (r != 0 && errno == EINTR);
    return r == 0;
}

void 套接字_关闭(套接字句柄 s, bool 先停止) {
    // The shutdown ends both directions before the descriptor is released.
    if (先停止) ::shutdown(描述符(s), SHUT_RDWR);
    ::close(描述符(s));
}

long long 套接字_发送(套接字句柄 s, const void* 数据, std::size_t 字节数) {
    ssize_t n;
    // MSG_NOSIGNAL turns a write to a closed peer into -1 with EPIPE rather than a signal, and a
    // call cut short by a signal is repeated.
    do n = ::send(描述符(s), 数据, 字节数, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

long long 套接字_接收(套接字句柄 s, void* 缓冲, std::size_t 字节数) {
    ssize_t n;
    do n = ::recv(描述符(s), 缓冲, 字节数, 0);
    while (n < 0 && errno == EINTR);
    return n;
}

bool 套接字_启用广播(套接字句柄 s) {
    int 开 = 1;
    return ::setsockopt(描述符(s), SOL_SOCKET, SO_BROADCAST, &开, sizeof 开) == 0;
}

long long 套接字_发送到(套接字句柄 s, const void* 数据, std::size_t 字节数, const 套接字地址& 地址) {
    ssize_t n;
    do n = ::sendto(描述符(s), 数据, 字节数, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(地址.字节),
                    static_cast<socklen_t>(地址.长度));
    while (n < 0 && errno == EINTR);
    return n;
}

long long 套接字_广播到(套接字句柄 s, const void* 数据, std::size_t 字节数, int 端口) {
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    地址.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    地址.sin_port = htons(static_cast<uint16_t>(端口));
    ssize_t n;
    do n = ::sendto(描述符(s), 数据, 字节数, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&地址), sizeof 地址);
    while (n < 0 && errno == EINTR);
    return n;
}

long long 套接字_接收自(套接字句柄 s, void* 缓冲, std::size_t 字节数, 套接字地址* 来源) {
    套接字地址 地址;
    // In and out: the room in the buffer goes in, and the size of the sender's address comes out.
    socklen_t 长 = sizeof 地址.字节;
    ssize_t n;
    do n = ::recvfrom(描述符(s), 缓冲, 字节数, 0, reinterpret_cast<sockaddr*>(地址.字节), &长);
    while (n < 0 && errno == EINTR);
    // The address is copied out only when the receive succeeded and the caller asked for it.
    if (n >= 0 && 来源) {
        地址.长度 = static_cast<int>(长);
        *来源 = 地址;
    }
    return n;
}

bool 套接字_绑定回环(套接字句柄 s, int& 端口) {
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    // The port is left at 0 so that bind picks a free one; getsockname then reads which one it
    // chose.
    地址.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(描述符(s), reinterpret_cast<const sockaddr*>(&地址), sizeof 地址) != 0) return false;
    socklen_t 长 = sizeof 地址;
    if (::getsockname(描述符(s), reinterpret_cast<sockaddr*>(&地址), &长) != 0) return false;
    端口 = ntohs(地址.sin_port);
    return true;
}

bool 套接字_允许地址重用(套接字句柄 s) {
    int 开 = 1;
    return ::setsockopt(描述符(s), SOL_SOCKET, SO_REUSEADDR, &开, sizeof 开) == 0;
}

bool 套接字_绑定IPv4(套接字句柄 s, uint32_t 地址值, int 端口) {
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    // The address is given in host order and converted here, so INADDR_LOOPBACK can be passed as
    // it is.
    地址.sin_addr.s_addr = htonl(地址值);
    地址.sin_port = htons(static_cast<uint16_t>(端口));
    return ::bind(描述符(s), reinterpret_cast<const sockaddr*>(&地址), sizeof 地址) == 0;
}

bool 套接字_绑定回环端口(套接字句柄 s, int 端口) {
    套接字_允许地址重用(s);
    return 套接字_绑定IPv4(s, INADDR_LOOPBACK, 端口);
}

bool 套接字_监听(套接字句柄 s, int 积压) { return ::listen(描述符(s), 积压) == 0; }

套接字句柄 套接字_接受(套接字句柄 s, uint32_t* 对端地址) {
    sockaddr_in 对端{};
    socklen_t 长 = sizeof 对端;
    int fd;
    // The accepted socket is made close-on-exec atomically, and an accept cut short by a signal is
    // repeated.
    do fd = ::accept4(描述符(s), reinterpret_cast<sockaddr*>(&对端), &长, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return 0;
    // A peer of any other family reports 0.
    if (对端地址) *对端地址 = 对端.sin_family == AF_INET ? ntohl(对端.sin_addr.s_addr) : 0;
    return static_cast<套接字句柄>(fd) + 1;
}

bool 套接字_唤醒等待(套接字句柄 s) {
    ::shutdown(描述符(s), SHUT_RDWR);
    // False tells the caller that the descriptor is still open and remains theirs to close.
    return false;
}
