// Winsock side of the socket layer. Sockets are made without handle inheritance, so child
// processes (compilers, speech) never hold a connection open, and overlapped-capable, which the
// send and receive time-outs need.
#include "services/网络套接字.h"
#include <winsock2.h>
#include <ws2tcpip.h>
#include <climits>
#include <cstring>

namespace {

SOCKET 原(套接字句柄 s) { return static_cast<SOCKET>(s); }

// Winsock send and recv take an int length, so larger requests are capped to INT_MAX per call; a 3
// GiB buffer moves at most 2147483647 bytes, and the caller sees that as a partial count.
int 块长(std::size_t 字节数) { return 字节数 > INT_MAX ? INT_MAX : static_cast<int>(字节数); }

// The value is passed as a DWORD of milliseconds, and zero or a negative 毫秒 becomes 0, which
// Winsock treats as no time-out for the send and receive time-out options.
bool 设置毫秒选项(套接字句柄 s, int 选项, int 毫秒) {
    DWORD 值 = 毫秒 > 0 ? static_cast<DWORD>(毫秒) : 0;
    return ::setsockopt(原(s), SOL_SOCKET, 选项, reinterpret_cast<const char*>(&值), sizeof 值) == 0;
}

}  // namespace

// Asks for Winsock 2.2 and is true only when WSAStartup succeeds; each successful start is
// balanced by one 套接字_清理.
bool 套接字_启动() {
    WSADATA 数据;
    return ::WSAStartup(MAKEWORD(2, 2), &数据) == 0;
}

void 套接字_清理() { ::WSACleanup(); }

// Read it right after the failing call, since it is the calling thread's last Winsock error.
int 套接字_最近错误() { return ::WSAGetLastError(); }

bool 套接字_是超时(int 错误号) { return 错误号 == WSAETIMEDOUT; }

套接字句柄 套接字_创建(int 族, int 类型, int 协议) {
    // INVALID_SOCKET is mapped to 0, so callers test a new handle against 0.
    SOCKET s = ::WSASocketW(族, 类型, 协议, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return s == INVALID_SOCKET ? 0 : static_cast<套接字句柄>(s);
}

#include "services/网络套接字_共用.inc"

bool 套接字_连接(套接字句柄 s, const 套接字地址& 地址) {
    return ::connect(原(s), reinterpret_cast<const sockaddr*>(地址.字节), 地址.长度) == 0;
}

// With 先停止 both directions are shut down before the close; the handle is released either way and
// must not be used again.
void 套接字_关闭(套接字句柄 s, bool 先停止) {
    if (先停止) ::shutdown(原(s), SD_BOTH);
    ::closesocket(原(s));
}

// Returns the bytes Winsock accepted, which may be fewer than 字节数; -1 on error, with the code from
// 套接字_最近错误.
long long 套接字_发送(套接字句柄 s, const void* 数据, std::size_t 字节数) {
    int n = ::send(原(s), static_cast<const char*>(数据), 块长(字节数), 0);
    return n == SOCKET_ERROR ? -1 : n;
}

// A result of 0 means the peer closed the connection in order; -1 means an error.
long long 套接字_接收(套接字句柄 s, void* 缓冲, std::size_t 字节数) {
    int n = ::recv(原(s), static_cast<char*>(缓冲), 块长(字节数), 0);
    return n == SOCKET_ERROR ? -1 : n;
}

// Winsock refuses sendto a broadcast address until this option is set.
bool 套接字_启用广播(套接字句柄 s) {
    BOOL 开 = TRUE;
    return ::setsockopt(原(s), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&开), sizeof 开) == 0;
}

long long 套接字_发送到(套接字句柄 s, const void* 数据, std::size_t 字节数, const 套接字地址& 地址) {
    int n = ::sendto(原(s), static_cast<const char*>(数据), 块长(字节数), 0,
                     reinterpret_cast<const sockaddr*>(地址.字节), 地址.长度);
    return n == SOCKET_ERROR ? -1 : n;
}

long long 套接字_广播到(套接字句柄 s, const void* 数据, std::size_t 字节数, int 端口) {
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    地址.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    // The port is converted to u_short modulo 65536, so 70000 becomes 4464.
    地址.sin_port = htons(static_cast<u_short>(端口));
    int n = ::sendto(原(s), static_cast<const char*>(数据), 块长(字节数), 0,
                     reinterpret_cast<const sockaddr*>(&地址), sizeof 地址);
    return n == SOCKET_ERROR ? -1 : n;
}

long long 套接字_接收自(套接字句柄 s, void* 缓冲, std::size_t 字节数, 套接字地址* 来源) {
    套接字地址 地址;
    // 长 starts as the buffer capacity, and recvfrom shrinks it to the sender address's real size;
    // 来源 may be null and is written only on success.
    int 长 = sizeof 地址.字节;
    int n = ::recvfrom(原(s), static_cast<char*>(缓冲), 块长(字节数), 0, reinterpret_cast<sockaddr*>(地址.字节), &长);
    if (n == SOCKET_ERROR) return -1;
    if (来源) {
        地址.长度 = 长;
        *来源 = 地址;
    }
    return n;
}

bool 套接字_绑定回环(套接字句柄 s, int& 端口) {
    // The zeroed port 0 lets the system choose a free port, which getsockname then reads back; 端口
    // is written only when both calls succeed.
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    地址.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(原(s), reinterpret_cast<const sockaddr*>(&地址), sizeof 地址) != 0) return false;
    int 长 = sizeof 地址;
    if (::getsockname(原(s), reinterpret_cast<sockaddr*>(&地址), &长) != 0) return false;
    端口 = ntohs(地址.sin_port);
    return true;
}

// This must be set before bind to have any effect.
bool 套接字_允许地址重用(套接字句柄 s) {
    BOOL 开 = TRUE;
    return ::setsockopt(原(s), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&开), sizeof 开) == 0;
}

bool 套接字_绑定IPv4(套接字句柄 s, uint32_t 地址值, int 端口) {
    sockaddr_in 地址{};
    地址.sin_family = AF_INET;
    // 地址值 is in host byte order, as INADDR_LOOPBACK is.
    地址.sin_addr.s_addr = htonl(地址值);
    地址.sin_port = htons(static_cast<u_short>(端口));
    return ::bind(原(s), reinterpret_cast<const sockaddr*>(&地址), sizeof 地址) == 0;
}

bool 套接字_绑定回环端口(套接字句柄 s, int 端口) {
    BOOL 开 = TRUE;
    ::setsockopt(原(s), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&开), sizeof 开);
    return 套接字_绑定IPv4(s, INADDR_LOOPBACK, 端口);
}

bool 套接字_监听(套接字句柄 s, int 积压) { return ::listen(原(s), 积压) == 0; }

套接字句柄 套接字_接受(套接字句柄 s, uint32_t* 对端地址) {
    sockaddr_in 对端{};
    int 长 = sizeof 对端;
    SOCKET c = ::accept(原(s), reinterpret_cast<sockaddr*>(&对端), &长);
    if (c == INVALID_SOCKET) return 0;
    // Accepted sockets are made non-inheritable explicitly, matching the flag 套接字_创建 uses.
    SetHandleInformation(reinterpret_cast<HANDLE>(c), HANDLE_FLAG_INHERIT, 0);
    // The peer address is given in host order, or 0 when the peer is not IPv4.
    if (对端地址) *对端地址 = 对端.sin_family == AF_INET ? ntohl(对端.sin_addr.s_addr) : 0;
    return static_cast<套接字句柄>(c);
}

// Shutting down and closing the socket ends any wait another thread has blocked on it; the handle
// is gone afterwards, and the result is always true.
bool 套接字_唤醒等待(套接字句柄 s) {
    ::shutdown(原(s), SD_BOTH);
    ::closesocket(原(s));
    return true;
}
