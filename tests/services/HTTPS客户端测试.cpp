// The secure POST client. Under Windows the WinHTTP exchange is checked against a plain local
// peer with TLS turned off (status, body, headers, the streamed road) and with TLS on against a
// peer that cannot speak it; natively every request reports that it needs Windows.
#include "services/HTTPS客户端.h"
#include "tests/services/回环对端.h"

using namespace 网络测试;

// The rows show that the X-Verify lookup ignores the header name's case and trims spaces and tabs
// around the value. A missing header or a blank value gives an empty string, and a final header
// with no closing line break is still found.
TEST(HTTPS客户端, 取校验值) {
    struct { std::u16string 头块; std::string 值; } 表格[] = {
        {u"HTTP/1.1 200 OK\r\nX-Verify:  AbC\t\r\nA: b\r\n\r\n", "AbC"},
        {u"HTTP/1.1 200 OK\r\nx-verify:   \r\n\r\n", ""},
        {u"HTTP/1.1 200 OK\r\nA: b\r\n\r\n", ""},
        {u"HTTP/1.1 200 OK\r\nX-VERIFY:v1", "v1"},
    };
    for (const auto& 例 : 表格) EXPECT_EQ(HTTPS_取校验值(例.头块), 例.值);
}

#ifdef _WIN32

// With 使用TLS off, the client speaks plain HTTP to the local peer, so the request bytes can be
// checked. A 500 answer is a completed exchange: 错误信息 stays empty and only 成功 follows the status.
TEST(HTTPS客户端, 明文对端上的POST加密) {
    HTTP对端 对端("HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\nboom");
    HTTPS客户端 c;
    c.使用TLS = false;
    c.设置请求头("X-Twice", "1");
    // Setting the same name twice keeps both values instead of replacing the first, as the two
    // finds below require.
    c.设置请求头("X-Twice", "2");
    HTTP响应 r = c.POST加密("127.0.0.1", 对端.端口(), "/api?x=1", "{\"a\":1}", 3000);
    EXPECT_EQ(r.错误信息, "");
    EXPECT_EQ(r.状态码, 500);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.响应体, "boom");
    EXPECT_EQ(r.响应文本, "boom");
    const std::string 请求 = 对端.请求();
    EXPECT_EQ(请求.rfind("POST /api?x=1 HTTP/1.1\r\n", 0), 0u) << 请求;
    EXPECT_NE(请求.find("X-Twice: 1\r\n"), std::string::npos) << 请求;
    EXPECT_NE(请求.find("X-Twice: 2\r\n"), std::string::npos) << 请求;
    // The client adds this User-Agent on its own; the test never sets it.
    EXPECT_NE(请求.find("User-Agent: ZQ虚拟机/1.0\r\n"), std::string::npos) << 请求;
    // The JSON body is the last 7 bytes, so nothing is written after it.
    EXPECT_EQ(请求.substr(请求.size() - 7), "{\"a\":1}");
}

TEST(HTTPS客户端, 流式读取交给回调并取校验值) {
    const std::string 体(20000, 'k');
    // The body runs twice: once with a callback that accepts every chunk, once with one that
    // returns false on its first call.
    for (bool 早停 : {false, true}) {
        HTTP对端 对端("HTTP/1.1 200 OK\r\nX-Verify:  AbC\t\r\nContent-Length: 20000\r\n\r\n" + 体);
        HTTPS客户端 c;
        c.使用TLS = false;
        std::string 收到;
        int 次数 = 0;
        HTTP响应 r;
        // A stale message is placed in the record so the checks show that a successful streamed
        // call clears it.
        r.错误信息 = "旧";
        EXPECT_TRUE(c.POST加密流式("127.0.0.1", 对端.端口(), "/s", "", 3000,
                                   [&](const uint8_t* p, uint64_t n) {
                                       ++次数;
                                       收到.append(reinterpret_cast<const char*>(p), n);
                                       return !早停;
                                   },
                                   &r));
        EXPECT_EQ(r.状态码, 200);
        EXPECT_TRUE(r.成功);
        EXPECT_EQ(r.校验值, "AbC");
        EXPECT_EQ(r.错误信息, "");
        // On the streamed road the body goes only to the callback, so 响应体 stays empty while status
        // and 校验值 are still filled.
        EXPECT_TRUE(r.响应体.empty());
        // Returning false stops the read after one call, yet the call as a whole still returns
        // true.
        if (早停) EXPECT_EQ(次数, 1);
        else EXPECT_EQ(收到, 体);
    }
}

TEST(HTTPS客户端, 失败的记录) {
    {
        // TLS on against a peer that closes at once: the handshake fails while sending.
        TCP对端 对端([](套接字句柄) {});
        HTTPS客户端 c;
        HTTP响应 r = c.POST加密("127.0.0.1", 对端.端口(), "/", "{}", 2000);
        EXPECT_EQ(r.错误信息.rfind("WinHttpSendRequest失败,错误码:", 0), 0u) << r.错误信息;
        EXPECT_EQ(r.状态码, 0);
        EXPECT_FALSE(r.成功);
    }
    {
        关闭的端口 关;
        HTTPS客户端 c;
        // A null callback and a null record are both accepted; the call just reports false.
        EXPECT_FALSE(c.POST加密流式("127.0.0.1", 关.端口(), "/", "", 1000, nullptr, nullptr));
        HTTP响应 r;
        bool 调用了 = false;
        EXPECT_FALSE(c.POST加密流式("127.0.0.1", 关.端口(), "/", "", 1000,
                                    [&](const uint8_t*, uint64_t) { return 调用了 = true; }, &r));
        // The send fails before any data arrives, so the callback is never run. The record gets
        // the same WinHttpSendRequest prefix as the non-streamed call.
        EXPECT_FALSE(调用了);
        EXPECT_EQ(r.错误信息.rfind("WinHttpSendRequest失败,错误码:", 0), 0u) << r.错误信息;
    }
}

#else

// Without WinHTTP, both calls fail with the fixed message and status 0 and never reach port 443.
// The streamed call copies that message into its record.
TEST(HTTPS客户端, 本平台没有安全请求) {
    HTTPS客户端 c;
    HTTP响应 r = c.POST加密("127.0.0.1", 443, "/", "{}", 1000);
    EXPECT_EQ(r.错误信息, "HTTPS请求仅在Windows上可用(本平台没有WinHTTP)");
    EXPECT_EQ(r.状态码, 0);
    EXPECT_FALSE(r.成功);
    HTTP响应 记录;
    EXPECT_FALSE(c.POST加密流式("127.0.0.1", 443, "/", "", 1000, nullptr, &记录));
    EXPECT_EQ(记录.错误信息, r.错误信息);
}

#endif
