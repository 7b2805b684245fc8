// Blocking IPv4 sockets for the network clients: one function per system call they make. The
// Windows side is Winsock, the native side POSIX sockets; error numbers are the system's own
// (WSAGetLastError there, errno here).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A socket; 0 means none.
using 套接字句柄 = std::uintptr_t;

// One resolved address with the family, type and protocol it was resolved for.
struct 套接字地址 {
    alignas(8) unsigned char 字节[128] = {};
    int 长度 = 0;
    int 族 = 0, 类型 = 0, 协议 = 0;
};

// Starts the socket layer of the process (WSAStartup 2.2 on Windows); true when it is started.
bool 套接字_启动();
void 套接字_清理();

// The error number of the calling thread's last failed socket call.
int 套接字_最近错误();
// Whether an error number means that a send or receive time-out ran out.
bool 套接字_是超时(int 错误号);

// Resolves host and service (a decimal port) to the first IPv4 address, for a stream (TCP) or
// datagram (UDP) socket. False when nothing resolves.
bool 套接字_解析(const std::string& 主机, const std::string& 服务, bool 流式, 套接字地址& 出);
// A new socket for that family, type and protocol; 0 on failure. Children never inherit it.
套接字句柄 套接字_创建(int 族, int 类型, int 协议);
// Sets the send and/or receive time-out in milliseconds; 0 (or less) waits without limit.
bool 套接字_设置超时(套接字句柄 s, int 毫秒, bool 发送, bool 接收);
bool 套接字_连接(套接字句柄 s, const 套接字地址& 地址);
// Closes the socket; with 先停止, both directions are shut down first.
void 套接字_关闭(套接字句柄 s, bool 先停止);
// Bytes sent or received, or -1 on failure (0 from 接收 means the peer closed).
long long 套接字_发送(套接字句柄 s, const void* 数据, std::size_t 字节数);
long long 套接字_接收(套接字句柄 s, void* 缓冲, std::size_t 字节数);

// Datagram sockets.
套接字句柄 套接字_创建UDP();
bool 套接字_绑定任意地址(套接字句柄 s, int 端口);
bool 套接字_启用广播(套接字句柄 s);
long long 套接字_发送到(套接字句柄 s, const void* 数据, std::size_t 字节数, const 套接字地址& 地址);
long long 套接字_广播到(套接字句柄 s, const void* 数据, std::size_t 字节数, int 端口);
// 来源, when given, receives the sender's address.
long long 套接字_接收自(套接字句柄 s, void* 缓冲, std::size_t 字节数, 套接字地址* 来源 = nullptr);

// Local servers (the IDE's language server, the tests' loopback peers): a TCP socket, binding to
// 127.0.0.1 on a port the system picks (returned in 端口), listening and accepting.
套接字句柄 套接字_创建TCP();
bool 套接字_绑定回环(套接字句柄 s, int& 端口);
// Binds to 127.0.0.1 on the given port for a server that must own it. On Windows the port is taken
// exclusively (SO_EXCLUSIVEADDRUSE): there SO_REUSEADDR would let another program bind the same
// port and take the server's connections. Natively SO_REUSEADDR, which only lets a restart bind
// while connections of the last run linger (a second listener is refused all the same).
bool 套接字_绑定回环端口(套接字句柄 s, int 端口);
// Binds to an IPv4 address (host order) and port as given, with no option (a client's source
// address, say).
bool 套接字_绑定IPv4(套接字句柄 s, uint32_t 地址, int 端口);
// SO_REUSEADDR on the socket.
bool 套接字_允许地址重用(套接字句柄 s);
bool 套接字_监听(套接字句柄 s, int 积压 = 16);
// 对端地址, when given, receives the peer's IPv4 address in host order (0 for another family).
套接字句柄 套接字_接受(套接字句柄 s, uint32_t* 对端地址 = nullptr);
// Makes a thread blocked in 套接字_接受 or 套接字_接收 on s return with a failure. Natively the
// socket is shut down in both directions and stays open (false): the caller closes it once that
// thread is done, so no descriptor is closed under a call still using it. On Windows, where only
// closing wakes an accept, it is shut down and closed (true).
bool 套接字_唤醒等待(套接字句柄 s);
