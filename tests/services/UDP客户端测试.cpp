// The UDP client: creation and binding, sends to an echo peer, receive time-outs and the
// not-created and unresolved failures.
#include "services/UDP客户端.h"
#include "tests/services/回环对端.h"

using namespace 网络测试;

TEST(UDP客户端, 回声往返与空数据报) {
    UDP回声 回声;
    UDP客户端 c;
    ASSERT_TRUE(c.创建(0));
    EXPECT_TRUE(c.是否已创建());
    EXPECT_EQ(c.获取错误信息(), "");
    for (const std::string& 数据 : {std::string("你好,UDP"), std::string(), std::string(60000, '\x7f')}) {
        网络传输结果 发 = c.发送到("127.0.0.1", 回声.端口(), 数据);
        ASSERT_TRUE(发.成功) << 发.错误信息;
        EXPECT_EQ(发.发送字节数, static_cast<int32_t>(数据.size()));
        网络传输结果 收 = c.接收(3000);
        ASSERT_TRUE(收.成功) << 收.错误信息;
        EXPECT_EQ(收.数据, 数据);
        EXPECT_EQ(收.接收字节数, static_cast<int32_t>(数据.size()));
    }
}

TEST(UDP客户端, 接收超时) {
    UDP客户端 c;
    ASSERT_TRUE(c.创建(0));
    const auto 起 = std::chrono::steady_clock::now();
    网络传输结果 r = c.接收(200);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.错误信息, "UDP接收超时");
    EXPECT_EQ(c.获取错误信息(), "UDP接收超时");
    EXPECT_GE(std::chrono::steady_clock::now() - 起, std::chrono::milliseconds(150));
    EXPECT_TRUE(c.是否已创建());  // a failed transfer keeps the socket
}

TEST(UDP客户端, 失败与生命周期) {
    确保网络环境();
    UDP客户端 c;
    c.设置错误("旧");
    for (const 网络传输结果& r : {c.发送到("127.0.0.1", 9, "x"), c.发送广播(9, "x"), c.接收(10)})
        EXPECT_EQ(r.错误信息, "UDP套接字未创建");
    EXPECT_EQ(c.获取错误信息(), "旧");
    EXPECT_FALSE(c.启用广播());
    EXPECT_EQ(c.获取错误信息(), "UDP套接字未创建");

    // A port held by another socket cannot be bound.
    int 端口 = 0;
    套接字句柄 临时 = 套接字_创建UDP();
    ASSERT_TRUE(套接字_绑定回环(临时, 端口));
    套接字_关闭(临时, false);
    UDP客户端 占用;
    ASSERT_TRUE(占用.创建(端口));
    UDP客户端 冲突;
    EXPECT_FALSE(冲突.创建(端口));
    EXPECT_EQ(冲突.获取错误信息(), "绑定本地端口失败:" + std::to_string(端口));
    EXPECT_FALSE(冲突.是否已创建());

    ASSERT_TRUE(c.创建(0));
    ASSERT_TRUE(c.创建(0));  // a second creation replaces the first socket
    网络传输结果 r = c.发送到("no-such-host.invalid", 9, "x");
    EXPECT_EQ(r.错误信息, "无法解析主机地址:no-such-host.invalid");
    EXPECT_EQ(c.获取错误信息(), r.错误信息);
    c.销毁();
    EXPECT_FALSE(c.是否已创建());
    EXPECT_EQ(c.获取错误信息(), r.错误信息);
}
