// The plain HTTP client: the exact request bytes, the parsing of every answer shape (malformed
// ones included), and the failures of a real exchange with a loopback peer.
#include "services/HTTP客户端.h"
#include "tests/services/回环对端.h"

using namespace 网络测试;

namespace {

// Builds the request head the client sends to a loopback peer: the request line, a Host line that
// always carries the port, then Connection: close. 其余 must hold any extra headers, then the blank
// line and the body.
std::string 期望请求(const std::string& 首行, int 端口, const std::string& 其余) {
    return 首行 + "\r\nHost: 127.0.0.1:" + std::to_string(端口) + "\r\nConnection: close\r\n" + 其余;
}

}  // namespace

// Port 80 is left out of Host and any other port is appended. Custom headers keep their order and
// duplicates and sit between Connection and Content-Length. Content-Length appears only for a
// non-empty body.
TEST(HTTP客户端, 构造请求的字节) {
    HTTP客户端 c;
    EXPECT_EQ(c.构造请求("GET", "127.0.0.1", 80, "/a?b=1", ""),
              "GET /a?b=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(c.构造请求("GET", "127.0.0.1", 8080, "/", ""),
              "GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nConnection: close\r\n\r\n");
    c.设置请求头("X-A", "1");
    c.设置请求头("X-A", "2");
    EXPECT_EQ(c.构造请求("POST", "h", 80, "/p", "{}"),
              "POST /p HTTP/1.1\r\nHost: h\r\nConnection: close\r\nX-A: 1\r\nX-A: 2\r\nContent-Length: 2\r\n\r\n{}");
    // After 清空请求头 the two X-A lines are gone, and the empty body adds no Content-Length.
    c.清空请求头();
    EXPECT_EQ(c.构造请求("POST", "h", 80, "/p", ""), "POST /p HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
}

TEST(HTTP客户端, 解析各种应答) {
    // A single 70000-byte header line pushes the head past the 64 KiB limit checked in the table.
    const std::string 大头 = "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a') + "\r\n\r\nbody";
    // Any parse error gives status 0 with empty text and body. The code is read up to its first
    // non-digit, so "200abc" gives 200, but it must be present, numeric and fit in 32 bits, and a
    // reason phrase is required. Chunk extensions after ';' are ignored. "chunked" is found
    // case-insensitively inside a coding list. Content-Length drops extra bytes, and two different
    // lengths are refused.
    struct { const char* 说明; std::string 应答; int32_t 码; std::string 文本; std::string 体; std::string 错误; } 表格[] = {
        {"404带体", "HTTP/1.1 404 Not Found\r\nServer: t\r\n\r\nmissing", 404, "Not Found", "missing", ""},
        {"204无体", "HTTP/1.1 204 No Content\r\nServer: t\r\n\r\n", 204, "No Content", "", ""},
        {"原因短语含空格", "HTTP/1.1 500 Internal Server Error\r\n\r\nx", 500, "Internal Server Error", "x", ""},
        {"只有状态行", "HTTP/1.1 200 OK\r\n\r\nbody", 200, "OK", "body", ""},
        {"码后有字母", "HTTP/1.1 200abc OK\r\nA: b\r\n\r\n", 200, "OK", "", ""},
        {"空应答", "", 0, "", "", "响应数据为空"},
        {"没有空行", "HTTP/1.1 200 OK\r\nA: b\r\n", 0, "", "", "响应格式错误,未找到头部结束标记"},
        {"缺原因短语", "HTTP/1.1 200\r\nA: b\r\n\r\nx", 0, "", "", "状态行格式错误"},
        {"码不是数字", "HTTP/1.1 abc OK\r\n\r\nx", 0, "", "", "状态行格式错误"},
        {"码超出32位", "HTTP/1.1 99999999999 OK\r\n\r\nx", 0, "", "", "状态行格式错误"},
        {"头部过大", 大头, 0, "", "", "响应头过大,超过64KiB上限"},
        {"分块解码", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\nWiki\r\n5\r\npedia\r\nE\r\n in\r\n\r\nchunks.\r\n0\r\n\r\n",
         200, "OK", "Wikipedia in\r\n\r\nchunks.", ""},
        {"分块名称不分大小写", "HTTP/1.1 200 OK\r\ntransfer-encoding:  gzip, Chunked\r\n\r\n1\r\na\r\n0\r\n\r\n", 200, "OK", "a", ""},
        {"分块被截断", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", 0, "", "", "响应体不完整"},
        {"分块缺结尾块", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", 0, "", "", "响应体不完整"},
        {"分块大小不是十六进制", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", 0, "", "", "分块编码格式错误"},
        {"分块大小溢出", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n", 0, "", "", "分块编码格式错误"},
        {"分块数据后缺行尾", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcX\r\n0\r\n\r\n", 0, "", "", "分块编码格式错误"},
        {"长度截去多余字节", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", 200, "OK", "abc", ""},
        {"长度多于收到的", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", 0, "", "", "响应体不完整"},
        {"长度不是数字", "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\nabc", 0, "", "", "Content-Length格式错误"},
        {"两个不同长度", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nabc", 0, "", "", "Content-Length格式错误"},
    };
    for (const auto& 例 : 表格) {
        HTTP响应 r = HTTP客户端::解析响应(例.应答);
        EXPECT_EQ(r.状态码, 例.码) << 例.说明;
        EXPECT_EQ(r.状态文本, 例.文本) << 例.说明;
        EXPECT_EQ(r.响应体, 例.体) << 例.说明;
        EXPECT_EQ(r.响应文本, 例.体) << 例.说明;
        EXPECT_EQ(r.错误信息, 例.错误) << 例.说明;
        // 成功 means exactly a 2xx status, so every failed parse, with its code of 0, counts as
        // failure.
        EXPECT_EQ(r.成功, 例.码 >= 200 && 例.码 <= 299) << 例.说明;
        // The plain parser never fills 校验值.
        EXPECT_TRUE(r.校验值.empty());
    }
}

TEST(HTTP客户端, GET与POST的请求字节和应答) {
    {
        HTTP对端 对端("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n你好");
        HTTP客户端 c;
        HTTP响应 r = c.GET("127.0.0.1", 对端.端口(), "/a?b=1", 3000);
        // A GET with no body ends at the blank line, with no Content-Length.
        EXPECT_EQ(对端.请求(), 期望请求("GET /a?b=1 HTTP/1.1", 对端.端口(), "\r\n"));
        EXPECT_TRUE(r.成功);
        EXPECT_EQ(r.状态码, 200);
        EXPECT_EQ(r.响应文本, "你好");
        EXPECT_EQ(r.错误信息, "");
    }
    {
        HTTP对端 对端("HTTP/1.1 404 Not Found\r\nA: b\r\n\r\nmissing");
        HTTP客户端 c;
        c.设置请求头("Content-Type", "application/json");
        HTTP响应 r = c.POST("127.0.0.1", 对端.端口(), "/p", "{}", 3000);
        EXPECT_EQ(对端.请求(), 期望请求("POST /p HTTP/1.1", 对端.端口(),
                                         "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}"));
        // A 404 is still a completed exchange: 错误信息 stays empty while 成功 is false.
        EXPECT_FALSE(r.成功);
        EXPECT_EQ(r.状态码, 404);
        EXPECT_EQ(r.响应文本, "missing");
        EXPECT_EQ(r.错误信息, "");
    }
}

// POST字符串 adds the form Content-Type only when no header named exactly "Content-Type" is set. The
// match is case-sensitive, so a lowercase name gets both. The added header is not kept in the
// client, so a second call on the same client sends it once, not twice.
TEST(HTTP客户端, 表单类型只在没有同名请求头时添加) {
    const std::string 表单 = "Content-Type: application/x-www-form-urlencoded\r\n";
    struct { const char* 说明; std::vector<std::pair<std::string, std::string>> 已有; int 次数; std::string 头; } 表格[] = {
        {"没有请求头", {}, 1, 表单},
        {"第二次不再添加", {}, 2, 表单},
        {"已有同名", {{"Content-Type", "text/plain"}}, 1, "Content-Type: text/plain\r\n"},
        {"小写名不算", {{"content-type", "text/plain"}}, 1, "content-type: text/plain\r\n" + 表单},
    };
    for (const auto& 例 : 表格) {
        HTTP客户端 c;
        for (const auto& [名, 值] : 例.已有) c.设置请求头(名, 值);
        for (int i = 0; i < 例.次数; ++i) {
            HTTP对端 对端("HTTP/1.1 200 OK\r\n\r\n");
            c.POST字符串("127.0.0.1", 对端.端口(), "/f", "a=1", 3000);
            EXPECT_EQ(对端.请求(), 期望请求("POST /f HTTP/1.1", 对端.端口(), 例.头 + "Content-Length: 3\r\n\r\na=1"))
                << 例.说明 << i;
        }
    }
}

TEST(HTTP客户端, 交换失败的记录) {
    {
        关闭的端口 关;
        HTTP客户端 c;
        HTTP响应 r = c.GET("127.0.0.1", 关.端口(), "/", 1000);
        // The connection message is nested: the request's prefix wraps the socket's own message,
        // which names host and port.
        EXPECT_EQ(r.错误信息, "连接服务器失败:连接服务器失败:127.0.0.1:" + std::to_string(关.端口()));
        EXPECT_EQ(r.状态码, 0);
        EXPECT_FALSE(r.成功);
    }
    {
        // A peer that accepts and never answers: the request ends after the receive time-out.
        HTTP对端 沉默("", true);
        HTTP客户端 c;
        const auto 起 = std::chrono::steady_clock::now();
        HTTP响应 r = c.GET("127.0.0.1", 沉默.端口(), "/", 300);
        EXPECT_EQ(r.错误信息, "响应数据为空");
        // At least 250 of the 300 ms time-out must pass, which leaves room for timer slack.
        EXPECT_GE(std::chrono::steady_clock::now() - 起, std::chrono::milliseconds(250));
    }
    {
        // A peer that sends nothing and closes gives the same error as the silent peer.
        HTTP对端 空("");
        HTTP客户端 c;
        EXPECT_EQ(c.GET("127.0.0.1", 空.端口(), "/", 3000).错误信息, "响应数据为空");
    }
}

TEST(HTTP客户端, 应答超过上限时结束请求) {
    HTTP对端 对端("HTTP/1.1 200 OK\r\n\r\n" + std::string(300000, 'x'));
    HTTP客户端 c;
    // The limit is lowered so that a 300000-byte answer goes over it.
    c.响应上限 = 100000;
    HTTP响应 r = c.GET("127.0.0.1", 对端.端口(), "/big", 3000);
    // The message names 256MiB even though the limit was set to 100000, and the partial data is
    // dropped, leaving status 0 and an empty body.
    EXPECT_EQ(r.错误信息, "响应数据过大,超过256MiB上限");
    EXPECT_EQ(r.状态码, 0);
    EXPECT_TRUE(r.响应体.empty());
}
