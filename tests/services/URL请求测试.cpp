// The URL request: how a URL splits, which URLs are refused (header injection included), the
// method mapping on the plain road, and the secure road's failures.
#include "services/HTTP客户端.h"
#include "services/URL请求.h"
#include "tests/services/回环对端.h"

using namespace 网络测试;

namespace {
const std::string 格式消息 = "URL格式不合法(需以http://或https://开头): ";
}

TEST(URL请求, 拆分URL) {
    struct { const char* 说明; std::string url; bool 安全; std::string 主机; int32_t 端口; std::string 路径; } 表格[] = {
        {"前后空白", "  http://h/p \r\n", false, "h", 80, "/p"},
        {"带查询", "https://h/a/b?q=1#f", true, "h", 443, "/a/b?q=1#f"},
        {"无路径", "https://h", true, "h", 443, "/"},
        {"端口", "http://h:8080/x", false, "h", 8080, "/x"},
        {"端口非数字", "http://h:abc/x", false, "h", 80, "/x"},
        {"端口为零", "http://h:0", false, "h", 80, "/"},
        {"负端口", "https://h:-5/", true, "h", 443, "/"},
        {"端口前空白", "http://h: 81/", false, "h", 81, "/"},
        {"端口溢出", "http://h:99999999999/", false, "h", 2147483647, "/"},
    };
    for (const auto& 例 : 表格) {
        auto 部件 = 解析URL(例.url);
        ASSERT_TRUE(部件) << 例.说明;
        EXPECT_EQ(部件->安全, 例.安全) << 例.说明;
        EXPECT_EQ(部件->主机, 例.主机) << 例.说明;
        EXPECT_EQ(部件->端口, 例.端口) << 例.说明;
        EXPECT_EQ(部件->路径, 例.路径) << 例.说明;
    }
}

TEST(URL请求, 拒绝的URL原样出现在消息里) {
    const std::string 表格[] = {
        "HTTP://h/", "ftp://h/", "https:///x", "http://:80/", "", "\nhttp://h/", "http://h/\t",
        // Bytes that would end up raw in the request line or the Host header.
        "http://h/a b", "http://h/a\r\nX-Injected: 1", "http://h\r\nX: 1/", "http://h\x01/", "http://h/\x7f",
        "https://h h/",
    };
    for (const std::string& url : 表格) {
        EXPECT_FALSE(解析URL(url)) << url;
        HTTP客户端 c;
        HTTP响应 r = c.请求URL(url, "GET", "", 1000);
        EXPECT_EQ(r.错误信息, 格式消息 + url);
        EXPECT_EQ(r.状态码, 0);
        EXPECT_FALSE(r.成功);
    }
}

TEST(URL请求, 方法决定普通路上发出的请求) {
    struct { const char* 方法; std::string 期望首行; bool 带体; } 表格[] = {
        {"POST", "POST /p HTTP/1.1", true}, {"post", "POST /p HTTP/1.1", true}, {"PUT", "POST /p HTTP/1.1", true},
        {"put", "POST /p HTTP/1.1", true},  {"Post", "GET /p HTTP/1.1", false}, {"DELETE", "GET /p HTTP/1.1", false},
        {"", "GET /p HTTP/1.1", false},
    };
    for (const auto& 例 : 表格) {
        HTTP对端 对端("HTTP/1.1 200 OK\r\n\r\nok");
        HTTP客户端 c;
        HTTP响应 r = c.请求URL(" http://127.0.0.1:" + std::to_string(对端.端口()) + "/p\n", 例.方法, "a=1", 3000);
        EXPECT_EQ(r.响应文本, "ok") << 例.方法;
        const std::string 请求 = 对端.请求();
        std::string 期望 = 例.期望首行 + "\r\nHost: 127.0.0.1:" + std::to_string(对端.端口()) + "\r\nConnection: close\r\n";
        期望 += 例.带体 ? "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\na=1" : "\r\n";
        EXPECT_EQ(请求, 期望) << 例.方法;
    }
}

TEST(URL请求, 安全路的失败) {
    // A peer that closes at once: no TLS handshake can succeed, and the certificate checks stay on.
    TCP对端 对端([](套接字句柄) {}, 2);
    HTTP客户端 c;
    HTTP响应 r = c.请求URL("https://127.0.0.1:" + std::to_string(对端.端口()) + "/", "POST", "{}", 2000);
    EXPECT_EQ(r.状态码, 0);
    EXPECT_FALSE(r.成功);
    EXPECT_TRUE(r.响应体.empty());
#ifdef _WIN32
    EXPECT_EQ(r.错误信息.rfind("请求失败(错误码", 0), 0u) << r.错误信息;
#else
    EXPECT_EQ(r.错误信息, "HTTPS请求仅在Windows上可用(本平台没有WinHTTP)");
#endif
}

#ifdef _WIN32

TEST(URL请求, 安全路在明文对端上的请求与应答) {
    HTTP对端 对端("HTTP/1.1 404 Not Found\r\nContent-Length: 6\r\n\r\n没页");
    HTTP响应 r = 安全URL请求("127.0.0.1", 对端.端口(), "/p?q=1", false, "{}", 3000, false);
    EXPECT_EQ(r.错误信息, "");
    EXPECT_EQ(r.状态码, 404);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.响应文本, "没页");
    EXPECT_EQ(r.响应体, "没页");
    const std::string 请求 = 对端.请求();
    EXPECT_EQ(请求.rfind("GET /p?q=1 HTTP/1.1\r\n", 0), 0u) << 请求;
    EXPECT_NE(请求.find("Content-Type: application/json\r\n"), std::string::npos) << 请求;
    EXPECT_NE(请求.find("User-Agent: ZQ-HTTP-Client/1.0\r\n"), std::string::npos) << 请求;
    EXPECT_EQ(请求.substr(请求.size() - 2), "{}");  // a GET on this road carries the body
}

TEST(URL请求, 安全路只在服务器不会做两次时重试) {
    // The peer takes the whole request and closes without answering: the request went out, only
    // its answer failed. A POST is not sent again; a GET is.
    for (bool 是POST : {true, false}) {
        std::atomic<int> 收到{0};
        {
            TCP对端 对端([&](套接字句柄 s) { if (!读请求(s).empty()) ++收到; }, 2);
            HTTP响应 r = 安全URL请求("127.0.0.1", 对端.端口(), "/once", 是POST, "{}", 3000, false);
            EXPECT_EQ(r.错误信息.rfind("请求失败(错误码", 0), 0u) << r.错误信息;
            EXPECT_EQ(收到.load(), 是POST ? 1 : 2) << 是POST;
        }
    }
}

#endif
