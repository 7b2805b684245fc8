// Loopback peers for the network tests: a TCP server that hands each accepted connection to a
// handler on its own thread, and a UDP echo. Nothing leaves 127.0.0.1.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include "services/TCP客户端.h"
#include "services/网络套接字.h"

namespace 网络测试 {

// Sends all bytes; false when the peer is gone.
inline bool 全发(套接字句柄 s, std::string_view 字节) {
    while (!字节.empty()) {
        long long n = 套接字_发送(s, 字节.data(), 字节.size());
        if (n <= 0) return false;
        字节.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads exactly n bytes; what arrived when the peer closes or times out first.
inline std::string 读满(套接字句柄 s, size_t n) {
    std::string 出;
    char 块[4096];
    while (出.size() < n) {
        long long r = 套接字_接收(s, 块, std::min(sizeof 块, n - 出.size()));
        if (r <= 0) break;
        出.append(块, static_cast<size_t>(r));
    }
    return 出;
}

// Reads one HTTP request: the header block and as many body bytes as its Content-Length says.
inline std::string 读请求(套接字句柄 s) {
    std::string 出;
    char 块[4096];
    size_t 头尾;
    while ((头尾 = 出.find("\r\n\r\n")) == std::string::npos) {
        long long r = 套接字_接收(s, 块, sizeof 块);
        if (r <= 0) return 出;
        出.append(块, static_cast<size_t>(r));
    }
    size_t 体长 = 0;
    const size_t 处 = 出.find("Content-Length: ");
    if (处 != std::string::npos && 处 < 头尾) 体长 = std::stoul(出.substr(处 + 16));
    const size_t 总长 = 头尾 + 4 + 体长;
    if (出.size() < 总长) 出 += 读满(s, 总长 - 出.size());
    return 出;
}

// Reads until the peer closes (or stays silent past the socket's time-out).
inline std::string 读到关闭(套接字句柄 s) {
    std::string 出;
    char 块[4096];
    for (;;) {
        long long r = 套接字_接收(s, 块, sizeof 块);
        if (r <= 0) return 出;
        出.append(块, static_cast<size_t>(r));
    }
}

// A TCP server on 127.0.0.1 for 连接数 connections, served one after another; each connection
// gets a 5-second receive time-out, so a test that fails never hangs the peer.
class TCP对端 {
public:
    using 处理函数 = std::function<void(套接字句柄)>;
    explicit TCP对端(处理函数 处理, int 连接数 = 1) : 处理_(std::move(处理)), 剩余_(连接数) {
        确保网络环境();
        监听_ = 套接字_创建TCP();
        if (!监听_ || !套接字_绑定回环(监听_, 端口_) || !套接字_监听(监听_)) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        线程_ = std::thread([this] { 服务(); });
    }
    ~TCP对端() {
        // Wake an accept that waits for a connection the test never made; connections the test
        // made come first in the queue and are served as usual. A handler given a waking
        // connection sees a peer that closed at once.
        while (线程_.joinable() && 剩余_.load() > 0) {
            TCP客户端 唤醒;
            if (!唤醒.连接("127.0.0.1", 端口_, 1000, false)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (线程_.joinable()) 线程_.join();
        if (监听_) 套接字_关闭(监听_, false);
    }
    int 端口() const { return 端口_; }

private:
    void 服务() {
        while (剩余_.load() > 0) {
            套接字句柄 连 = 套接字_接受(监听_);
            if (!连) break;
            --剩余_;
            套接字_设置超时(连, 5000, true, true);
            处理_(连);
            套接字_关闭(连, true);
        }
    }

    处理函数 处理_;
    std::atomic<int> 剩余_;
    套接字句柄 监听_ = 0;
    int 端口_ = 0;
    std::thread 线程_;
};

// An HTTP peer that records the exact request bytes and answers with a canned text (nothing at
// all when 应答 is empty and 沉默 is set: it then waits for the client to give up).
class HTTP对端 {
public:
    explicit HTTP对端(std::string 应答, bool 沉默 = false)
        : 对端_([this, 应答 = std::move(应答), 沉默](套接字句柄 s) {
              std::string 请求 = 读请求(s);
              {
                  std::lock_guard 锁(锁_);
                  请求_ = std::move(请求);
              }
              if (沉默) { 读到关闭(s); return; }
              全发(s, 应答);
          }) {}
    int 端口() const { return 对端_.端口(); }
    std::string 请求() {
        std::lock_guard 锁(锁_);
        return 请求_;
    }

private:
    std::mutex 锁_;
    std::string 请求_;
    TCP对端 对端_;
};

// A port on which nothing listens: bound, never listening, closed at the end of the test.
class 关闭的端口 {
public:
    关闭的端口() {
        确保网络环境();
        s_ = 套接字_创建TCP();
        套接字_绑定回环(s_, 端口_);
    }
    ~关闭的端口() { if (s_) 套接字_关闭(s_, false); }
    int 端口() const { return 端口_; }

private:
    套接字句柄 s_ = 0;
    int 端口_ = 0;
};

// Echoes every datagram to its sender until destroyed.
class UDP回声 {
public:
    UDP回声() {
        确保网络环境();
        s_ = 套接字_创建UDP();
        if (!s_ || !套接字_绑定回环(s_, 端口_)) {
            ADD_FAILURE() << "no loopback datagram socket";
            return;
        }
        套接字_设置超时(s_, 50, false, true);
        线程_ = std::thread([this] {
            std::string 缓冲(65536, '\0');
            while (!停止_) {
                套接字地址 来源;
                long long n = 套接字_接收自(s_, 缓冲.data(), 缓冲.size(), &来源);
                if (n >= 0) 套接字_发送到(s_, 缓冲.data(), static_cast<size_t>(n), 来源);
            }
        });
    }
    ~UDP回声() {
        停止_ = true;
        if (线程_.joinable()) 线程_.join();
        if (s_) 套接字_关闭(s_, false);
    }
    int 端口() const { return 端口_; }

private:
    套接字句柄 s_ = 0;
    int 端口_ = 0;
    std::atomic<bool> 停止_{false};
    std::thread 线程_;
};

}  // namespace 网络测试
