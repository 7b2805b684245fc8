// The TCP client against loopback peers: connection failures, the exact framed bytes on the
// wire, framed receives with every way a peer can get the length wrong, the state after a
// failure, and the reconnection limit.
#include "tests/services/回环对端.h"

using namespace 网络测试;

namespace {

std::string 字节(std::initializer_list<int> 表) {
    std::string s;
    for (int b : 表) s.push_back(static_cast<char>(b));
    return s;
}

// A peer that sends 发出 and closes; the client receives framed with 最大长度.
网络传输结果 收自(const std::string& 发出, int32_t 最大长度) {
    TCP对端 对端([&](套接字句柄 s) { 全发(s, 发出); });
    TCP客户端 c;
    EXPECT_TRUE(c.连接("127.0.0.1", 对端.端口(), 3000, false));
    return c.接收(最大长度, true);
}

}  // namespace

TEST(TCP客户端, 连接失败给出原因与状态4) {
    关闭的端口 关;
    TCP客户端 c;
    EXPECT_FALSE(c.连接("127.0.0.1", 关.端口(), 1000, false));
    EXPECT_EQ(c.获取错误信息(), "连接服务器失败:127.0.0.1:" + std::to_string(关.端口()));
    EXPECT_EQ(c.获取状态(), 连接状态::连接失败);
    EXPECT_FALSE(c.是否已连接());

    EXPECT_FALSE(c.连接("no-such-host.invalid", 80, 1000, false));
    EXPECT_EQ(c.获取错误信息(), "无法解析主机地址:no-such-host.invalid");
    EXPECT_EQ(static_cast<int>(c.获取状态()), 4);

    TCP客户端 从未连接;
    从未连接.断开();
    EXPECT_EQ(static_cast<int>(从未连接.获取状态()), 3);
    EXPECT_EQ(从未连接.发送("x", false).错误信息, "未连接服务器");
}

TEST(TCP客户端, 分帧发送的线上字节) {
    std::string 线上;
    {
        TCP对端 对端([&](套接字句柄 s) { 线上 = 读到关闭(s); });
        TCP客户端 c;
        ASSERT_TRUE(c.连接("127.0.0.1", 对端.端口(), 3000, false));
        struct { std::string 负载; bool 分帧; int32_t 字节数; } 表格[] = {
            {"abc", true, 7}, {"", true, 4}, {"", false, 0}, {"xy", false, 2},
        };
        for (const auto& 例 : 表格) {
            网络传输结果 r = c.发送(例.负载, 例.分帧);
            EXPECT_TRUE(r.成功) << r.错误信息;
            EXPECT_EQ(r.发送字节数, 例.字节数) << 例.负载;
        }
        c.断开();
    }
    EXPECT_EQ(线上, 字节({0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 'x', 'y'}));
}

TEST(TCP客户端, 分帧接收检查对端给的长度) {
    const std::string 百字节(100, 'z');
    struct { const char* 说明; std::string 发出; int32_t 最大长度; bool 成功; std::string 错误; size_t 字节数; } 表格[] = {
        {"恰好最大", 字节({0, 0, 0, 100}) + 百字节, 100, true, "", 100},
        {"超过最大", 字节({0, 0, 0, 101}) + 百字节 + "z", 100, false, "消息长度超过最大限制:101", 0},
        {"空消息", 字节({0, 0, 0, 0}), 100, true, "", 0},
        {"前缀不全", 字节({0, 0}), 100, false, "读取长度前缀失败", 0},
        {"消息体不全", 字节({0, 0, 0, 10}) + "abc", 100, false, "读取消息体失败", 0},
        // A negative maximum reads as a huge unsigned one; the announced 2 GiB are never
        // allocated up front, so the short payload simply fails.
        {"负最大长度不预分配", 字节({0x7F, 0xFF, 0xFF, 0xFF}) + "abc", -1, false, "读取消息体失败", 0},
        {"超过32位有符号", 字节({0xFF, 0xFF, 0xFF, 0xFF}), -1, false, "消息长度超过最大限制:4294967295", 0},
    };
    for (const auto& 例 : 表格) {
        网络传输结果 r = 收自(例.发出, 例.最大长度);
        EXPECT_EQ(r.成功, 例.成功) << 例.说明;
        EXPECT_EQ(r.错误信息, 例.错误) << 例.说明;
        EXPECT_EQ(r.数据.size(), 例.字节数) << 例.说明;
        EXPECT_EQ(r.接收字节数, static_cast<int32_t>(例.字节数)) << 例.说明;
    }
}

TEST(TCP客户端, 分帧回声往返) {
    TCP对端 回声([](套接字句柄 s) {
        for (;;) {
            std::string 前缀 = 读满(s, 4);
            if (前缀.size() < 4) return;
            const uint32_t 长 = (uint32_t(uint8_t(前缀[0])) << 24) | (uint32_t(uint8_t(前缀[1])) << 16) |
                               (uint32_t(uint8_t(前缀[2])) << 8) | uint8_t(前缀[3]);
            if (!全发(s, 前缀 + 读满(s, 长))) return;
        }
    });
    TCP客户端 c;
    ASSERT_TRUE(c.连接("127.0.0.1", 回声.端口(), 3000, false));
    for (const std::string& 消息 : {std::string("你好"), std::string(), std::string(200000, '\x01')}) {
        ASSERT_TRUE(c.发送(消息, true).成功);
        网络传输结果 r = c.接收(1 << 20, true);
        ASSERT_TRUE(r.成功) << r.错误信息;
        EXPECT_EQ(r.数据, 消息);
    }
}

TEST(TCP客户端, 对端关闭后接收失败且不再收发) {
    TCP对端 对端([](套接字句柄) {});
    TCP客户端 c;
    ASSERT_TRUE(c.连接("127.0.0.1", 对端.端口(), 3000, false));
    网络传输结果 r = c.接收(8192, false);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.错误信息, "接收数据失败");
    EXPECT_EQ(c.获取状态(), 连接状态::接收失败);
    EXPECT_EQ(c.发送("x", false).错误信息, "未连接服务器");
    EXPECT_EQ(c.接收(10, false).错误信息, "未连接服务器");
    EXPECT_EQ(c.获取错误信息(), "接收数据失败");
}

TEST(TCP客户端, 自动重连至多三次) {
    关闭的端口 关;
    TCP客户端 c;
    EXPECT_FALSE(c.尝试重连());  // never asked for
    EXPECT_FALSE(c.连接("127.0.0.1", 关.端口(), 500, true));
    const std::string 连不上 = "连接服务器失败:127.0.0.1:" + std::to_string(关.端口());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(c.尝试重连());
        EXPECT_EQ(c.获取错误信息(), 连不上) << i;
    }
    EXPECT_FALSE(c.尝试重连());
    EXPECT_EQ(c.获取错误信息(), "重连次数超过上限(3次)");
    EXPECT_EQ(c.获取状态(), 连接状态::连接失败);
}

TEST(TCP客户端, 发送失败后重连一次不成则停在连接失败) {
    int 端口;
    TCP客户端 c;
    {
        TCP对端 对端([](套接字句柄) {});
        端口 = 对端.端口();
        ASSERT_TRUE(c.连接("127.0.0.1", 端口, 3000, true));
    }
    // The peer and its listener are gone: a send fails once the reset has come back.
    网络传输结果 r;
    for (int i = 0; i < 200 && (r = c.发送(std::string(1024, 'q'), false)).成功; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(r.成功);
    EXPECT_FALSE(r.错误信息.empty());
    EXPECT_EQ(c.获取状态(), 连接状态::连接失败);
    EXPECT_EQ(c.获取错误信息(), "连接服务器失败:127.0.0.1:" + std::to_string(端口));
    EXPECT_EQ(c.发送("x", false).错误信息, "未连接服务器");
}
