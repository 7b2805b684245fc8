// The language server on real loopback sockets: sessions, framing failures that end a session,
// one client at a time, the peer check, a stop that wakes the service thread, restarts on the
// same port and the port held against other programs.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include "tests/ide/intel/LSP测试辅助.h"
#include "tests/services/回环对端.h"

namespace {

using namespace std::chrono_literals;
using 时钟 = std::chrono::steady_clock;

// A connected client socket, closed with the object.
struct LSP客户 {
    套接字句柄 s = 0;
    bool 已连接 = false;
    explicit LSP客户(int 端口, uint32_t 源地址 = 0, int 超时毫秒 = 5000) {
        s = 套接字_创建TCP();
        if (!s) return;
        if (源地址 && !套接字_绑定IPv4(s, 源地址, 0)) return;
        套接字_设置超时(s, 超时毫秒, true, true);
        套接字地址 a;
        已连接 = 套接字_解析("127.0.0.1", std::to_string(端口), true, a) && 套接字_连接(s, a);
    }
    ~LSP客户() {
        if (s) 套接字_关闭(s, true);
    }
    bool 发(const std::string& 字节) { return 网络测试::全发(s, 字节); }
    bool 发帧(const std::string& 体) { return 发(LSP服务::封帧(体)); }
    // One framed answer's body; empty when the connection ends or stays silent past the time-out.
    std::string 收帧() {
        std::string 头;
        char c;
        while (!头.ends_with("\r\n\r\n")) {
            if (套接字_接收(s, &c, 1) != 1) return {};
            头 += c;
        }
        const size_t 处 = 头.find("Content-Length: ");
        if (处 != 0) return "bad header: " + 头;
        return 网络测试::读满(s, std::stoul(头.substr(16)));
    }
    // Whether the server closed the connection (rather than answering or staying silent); a
    // close with bytes left unread reaches the client as a reset.
    bool 已被关闭() {
        char c;
        const long long r = 套接字_接收(s, &c, 1);
        return r == 0 || (r < 0 && !套接字_是超时(套接字_最近错误()));
    }
};

bool 等到(const std::function<bool()>& 条件, std::chrono::milliseconds 最长 = 5000ms) {
    const auto 限 = 时钟::now() + 最长;
    while (!条件()) {
        if (时钟::now() > 限) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class LSP套接字 : public LSP网络夹具 {
protected:
    static bool 日志含(const LSP服务& 服务, const std::string& 行) {
        for (const std::string& l : 日志行(服务))
            if (l == 行) return true;
        return false;
    }
    static int 日志数(const LSP服务& 服务, const std::string& 行) {
        int n = 0;
        for (const std::string& l : 日志行(服务)) n += l == 行;
        return n;
    }
};

TEST_F(LSP套接字, 一次完整会话) {
    LSP服务 服务;
    绑定服务(服务);
    const int 端口 = 启动(服务);
    ASSERT_TRUE(服务.是否运行());
    EXPECT_EQ(服务.获取状态(), 1);
    EXPECT_EQ(服务.获取端口(), 端口);
    EXPECT_TRUE(日志含(服务, "通知|启动服务|0|LSP服务已启动,监听127.0.0.1:" + std::to_string(端口)));
    LSP客户 客(端口);
    ASSERT_TRUE(客.已连接);
    ASSERT_TRUE(等到([&] { return 服务.获取状态() == 2; }));
    // Two messages in one segment, a notification between them: two answers, in order.
    ASSERT_TRUE(客.发(LSP服务::封帧(R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{"clientName":"编辑器"}})") +
                      LSP服务::封帧(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
                      LSP服务::封帧(位置请求("textDocument/definition", 源, 1))));
    EXPECT_EQ(客.收帧().rfind(R"({"jsonrpc":"2.0","id":7,"result":{"capabilities":)", 0), 0u);
    EXPECT_EQ(客.收帧(), 结果1(R"({"uri":")" + LSP服务::JSON转义(LSP服务::路径转URI(源)) +
                              R"(","range":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}}})"));
    EXPECT_EQ(服务.获取状态(), 4);
    // A body that is no message: the parse error, and the session goes on.
    ASSERT_TRUE(客.发帧("不是JSON"));
    EXPECT_EQ(客.收帧(), R"({"jsonrpc":"2.0","id":-1,"error":{"code":-32700,"message":"解析错误:无效的JSON"}})");
    ASSERT_TRUE(客.发帧(R"({"jsonrpc":"2.0","id":"s1","method":"shutdown"})"));
    EXPECT_EQ(客.收帧(), R"({"jsonrpc":"2.0","id":"s1","result":null})");
    EXPECT_EQ(服务.获取状态(), 5);
    // Exit ends the session after its entries; the server closes the connection.
    ASSERT_TRUE(客.发帧(R"({"jsonrpc":"2.0","method":"exit"})"));
    EXPECT_TRUE(客.已被关闭());
    // The session's last step is its log entry, after the state.
    ASSERT_TRUE(等到([&] { return 日志数(服务, "通知|客户端连接|0|客户端已断开") == 1; }));
    EXPECT_EQ(服务.获取状态(), 1);
    EXPECT_EQ(服务.获取请求计数(), 5);
    const std::vector<std::string> 行 = 日志行(服务);
    ASSERT_GE(行.size(), 3u);
    EXPECT_EQ(行[行.size() - 3], "请求|exit|-1|exit id=-1");
    EXPECT_EQ(行[行.size() - 2], "响应|exit|-1|成功 4字节");
    EXPECT_EQ(行.back(), "通知|客户端连接|0|客户端已断开");
    EXPECT_EQ(日志数(服务, "通知|服务线程|0|客户端已连接"), 1);
    EXPECT_TRUE(服务.停止服务());
    EXPECT_EQ(服务.获取状态(), 6);
}

TEST_F(LSP套接字, 读不成消息时会话结束) {
    LSP服务 服务;
    const int 端口 = 启动(服务);
    const std::string 体 = R"({"jsonrpc":"2.0","id":1,"method":"shutdown"})";
    const std::string n = std::to_string(体.size());
    const std::string 坏[] = {
        "CONTENT-LENGTH: " + n + "\r\n\r\n" + 体,
        "Content-Length: 0\r\n\r\n",
        "Content-Length: 10485761\r\n\r\n",
        // A web page's request to the port is no message, whatever fields it carries.
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: " + n + "\r\n\r\n" + 体,
        std::string(8193, 'a'),
    };
    int 断开 = 0;
    for (const std::string& 字节 : 坏) {
        // The server reads a header a byte per receive: 8193 of them take seconds under the emulator.
        LSP客户 客(端口, 0, 30000);
        ASSERT_TRUE(客.已连接);
        ASSERT_TRUE(客.发(字节));
        EXPECT_TRUE(客.已被关闭()) << 字节.substr(0, 40);
        ++断开;
        ASSERT_TRUE(等到([&] { return 日志数(服务, "通知|客户端连接|0|客户端已断开") == 断开; }));
    }
    EXPECT_EQ(服务.获取请求计数(), 0);
    {
        // The same body with a proper header is served.
        LSP客户 客(端口);
        ASSERT_TRUE(客.发("content-length:\t " + n + "\r\n\r\n" + 体));
        EXPECT_EQ(客.收帧(), R"({"jsonrpc":"2.0","id":1,"result":null})");
    }
    服务.停止服务();
}

TEST_F(LSP套接字, 一次只服务一个客户端) {
    LSP服务 服务;
    const int 端口 = 启动(服务);
    auto 甲 = std::make_unique<LSP客户>(端口);
    ASSERT_TRUE(甲->发帧(R"({"id":1,"method":"shutdown"})"));
    EXPECT_EQ(甲->收帧(), R"({"jsonrpc":"2.0","id":1,"result":null})");
    // The second connection waits in the backlog: no answer while the first is served.
    LSP客户 乙(端口, 0, 300);
    ASSERT_TRUE(乙.已连接);
    ASSERT_TRUE(乙.发帧(R"({"id":2,"method":"shutdown"})"));
    EXPECT_EQ(乙.收帧(), "");
    EXPECT_EQ(日志数(服务, "通知|服务线程|0|客户端已连接"), 1);
    甲.reset();
    套接字_设置超时(乙.s, 5000, true, true);
    EXPECT_EQ(乙.收帧(), R"({"jsonrpc":"2.0","id":2,"result":null})");
    EXPECT_EQ(日志数(服务, "通知|服务线程|0|客户端已连接"), 2);
    服务.停止服务();
}

TEST_F(LSP套接字, 只接受来自127_0_0_1的连接) {
    LSP服务 服务;
    const int 端口 = 启动(服务);
    LSP客户 外(端口, 0x7F000002);  // 127.0.0.2
    if (!外.已连接) GTEST_SKIP() << "no second loopback address here";
    外.发帧(R"({"id":1,"method":"shutdown"})");
    EXPECT_TRUE(外.已被关闭());
    ASSERT_TRUE(等到([&] { return 日志含(服务, "错误|服务线程|0|拒绝非本地连接|错"); }));
    EXPECT_FALSE(日志含(服务, "通知|服务线程|0|客户端已连接"));
    EXPECT_EQ(服务.获取状态(), 1);
    EXPECT_EQ(服务.获取请求计数(), 0);
    // The server goes on accepting.
    LSP客户 本(端口);
    ASSERT_TRUE(本.发帧(R"({"id":1,"method":"shutdown"})"));
    EXPECT_EQ(本.收帧(), R"({"jsonrpc":"2.0","id":1,"result":null})");
    服务.停止服务();
}

TEST_F(LSP套接字, 停止唤醒等待中的服务线程) {
    LSP服务 服务;
    启动(服务);
    std::this_thread::sleep_for(50ms);  // the service thread is waiting in accept
    auto 起 = 时钟::now();
    EXPECT_TRUE(服务.停止服务());
    EXPECT_LT(时钟::now() - 起, 1s);
    EXPECT_EQ(服务.获取状态(), 6);
    EXPECT_FALSE(服务.是否运行());
    EXPECT_EQ(日志行(服务).back(), "通知|停止服务|0|LSP服务已停止");

    // Half a message sent: the session waits for the rest until the stop.
    const int 端口 = 启动(服务);
    LSP客户 客(端口);
    ASSERT_TRUE(客.发("Content-Length: 100\r\n\r\n{\"id\":"));
    ASSERT_TRUE(等到([&] { return 服务.获取状态() == 2; }));
    std::this_thread::sleep_for(50ms);
    起 = 时钟::now();
    EXPECT_TRUE(服务.停止服务());
    EXPECT_LT(时钟::now() - 起, 1s);
    EXPECT_TRUE(客.已被关闭());
    EXPECT_EQ(服务.获取状态(), 6);
    EXPECT_EQ(日志数(服务, "通知|客户端连接|0|客户端已断开"), 1);
    // Stopping again does nothing.
    const size_t 数 = 服务.获取日志().size();
    EXPECT_TRUE(服务.停止服务());
    EXPECT_EQ(服务.获取日志().size(), 数);
}

TEST_F(LSP套接字, 会话之后在同一端口重启) {
    LSP服务 服务;
    绑定服务(服务);
    服务.绑定工程(工程);
    const int 端口 = 启动(服务);
    {
        // A session the client ends, then one the stop ends while it is open.
        LSP客户 客(端口);
        ASSERT_TRUE(客.发帧(R"({"method":"exit"})"));
        EXPECT_TRUE(客.已被关闭());
    }
    LSP客户 留(端口);
    ASSERT_TRUE(留.发帧(R"({"id":1,"method":"shutdown"})"));
    EXPECT_EQ(留.收帧(), R"({"jsonrpc":"2.0","id":1,"result":null})");
    ASSERT_TRUE(服务.停止服务());
    EXPECT_TRUE(留.已被关闭());
    // Right away, on the same port, a new service thread with a new session.
    服务.绑定工程(工程);
    ASSERT_TRUE(服务.启动服务(端口)) << 日志行(服务).back();
    LSP客户 新(端口);
    ASSERT_TRUE(新.发帧(位置请求("textDocument/hover", 源, 0)));
    EXPECT_NE(新.收帧().find("### 计算"), std::string::npos);
    // The count follows the answer's send.
    EXPECT_TRUE(等到([&] { return 服务.获取请求计数() == 3; }));
    EXPECT_EQ(日志数(服务, "通知|启动服务|0|LSP服务已启动,监听127.0.0.1:" + std::to_string(端口)), 2);
    服务.停止服务();
}

TEST_F(LSP套接字, 端口被占时启动失败且不可被抢占) {
    LSP服务 甲;
    const int 端口 = 启动(甲);
    EXPECT_FALSE(甲.启动服务(端口));
    EXPECT_EQ(日志行(甲).back(), "错误|启动服务|0|服务已在运行中|错");
    EXPECT_TRUE(甲.是否运行());

    // Another server on the same port: refused, with the system's error number.
    LSP服务 乙;
    EXPECT_FALSE(乙.启动服务(端口));
    EXPECT_FALSE(乙.是否运行());
    EXPECT_EQ(乙.获取状态(), 0);
    const std::string 行 = 日志行(乙).back();
    EXPECT_EQ(行.rfind("错误|启动服务|0|绑定端口失败,错误码:", 0), 0u) << 行;
    EXPECT_GT(LSP服务::读前导整数(行.substr(行.rfind(':') + 1)), 0) << 行;

    // Nor can a program that asks to share the address bind the port while the server listens.
    const 套接字句柄 抢 = 套接字_创建TCP();
    套接字_允许地址重用(抢);
    EXPECT_FALSE(套接字_绑定IPv4(抢, 0x7F000001, 端口));
    套接字_关闭(抢, false);
    LSP客户 客(端口);
    ASSERT_TRUE(客.发帧(R"({"id":1,"method":"shutdown"})"));
    EXPECT_EQ(客.收帧(), R"({"jsonrpc":"2.0","id":1,"result":null})");
    EXPECT_TRUE(日志含(甲, "通知|服务线程|0|客户端已连接"));
    甲.停止服务();
    // Once it stopped the port is free again.
    EXPECT_TRUE(乙.启动服务(端口)) << 日志行(乙).back();
    乙.停止服务();
}

}  // namespace
