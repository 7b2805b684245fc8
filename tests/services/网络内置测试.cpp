// The network builtins through an interpreter's call table: the result dictionaries with their
// exact keys and texts, the argument conversions, and the request each call sends.
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/网络注册.h"
#include "tests/services/回环对端.h"

using namespace 网络测试;

namespace {

值 数(double d) { return 值::从数字(d); }
// The interpreter holds texts as UTF-32, so test strings are converted from UTF-8.
值 文(const std::string& s) { return 值(utf8转utf32(s)); }

// The dictionary as "键=值" pairs in key order, texts in «».
std::string 描述(const 值& v) {
    // Anything other than a non-null dictionary is rendered with the prefix 非字典:, so a failed
    // expectation shows what actually came back.
    if (v.类型 != 值类型枚举::字典 || !v.取字典()) return "非字典:" + utf32转utf8(v.转文本());
    // std::map sorts the keys by their UTF-8 bytes, so the output does not depend on the
    // dictionary's own order; a result prints as 内容, 成功, 状态码, 错误.
    std::map<std::string, std::string> 有序;
    for (const auto& [键, 项] : *v.取字典()) {
        std::string 文本 = utf32转utf8(项.转文本());
        // Only text values get «»; numbers and truth values print bare, as in 状态码=200 and 成功=真.
        有序[utf32转utf8(键)] = 项.类型 == 值类型枚举::文本 ? "«" + 文本 + "»" : 文本;
    }
    std::string 出;
    for (const auto& [键, 文本] : 有序) 出 += (出.empty() ? "" : " ") + 键 + "=" + 文本;
    return 出;
}

struct 网络解释器 {
    解释器 解;
    网络解释器() { 注册网络函数到解释器(解); }
    // Calls go through the interpreter's function table by name, the same way a script reaches the
    // builtins.
    值 调用(const char32_t* 名, 值列表 参数) { return 解.调用函数(名, std::move(参数)); }
};

std::string 地址(int 端口, const std::string& 路径) { return "http://127.0.0.1:" + std::to_string(端口) + 路径; }

}  // namespace

TEST(网络请求内置, 结果字典) {
    网络解释器 n;
    {
        HTTP对端 对端("HTTP/1.1 200 OK\r\n\r\n页面");
        EXPECT_EQ(描述(n.调用(U"网络请求", {文(地址(对端.端口(), "/a"))})), "内容=«页面» 成功=真 状态码=200 错误=«»");
        EXPECT_EQ(对端.请求().rfind("GET /a HTTP/1.1\r\n", 0), 0u);
    }
    {
        HTTP对端 对端("HTTP/1.1 201 Created\r\n\r\n");
        // The fourth argument "多余" is ignored, and the body closes the request, so its last 7
        // bytes are {"k":1}.
        EXPECT_EQ(描述(n.调用(U"网络请求", {文(地址(对端.端口(), "/p")), 文("post"), 文("{\"k\":1}"), 文("多余")})),
                  "内容=«» 成功=真 状态码=201 错误=«»");
        const std::string 请求 = 对端.请求();
        EXPECT_EQ(请求.rfind("POST /p HTTP/1.1\r\n", 0), 0u);
        EXPECT_EQ(请求.substr(请求.size() - 7), "{\"k\":1}");
    }
    {
        HTTP对端 对端("HTTP/1.1 404 Not Found\r\n\r\n");
        EXPECT_EQ(描述(n.调用(U"网络请求", {文(地址(对端.端口(), "/")), 文("DELETE"), 文("体")})),
                  "内容=«» 成功=假 状态码=404 错误=«»");
        // With DELETE, the given body "体" is not sent.
        EXPECT_EQ(对端.请求().find("体"), std::string::npos);
    }
    {
        // A status code that is no number ends nothing: the request reports it.
        HTTP对端 对端("HTTP/1.1 x20 OK\r\n\r\n");
        EXPECT_EQ(描述(n.调用(U"网络请求", {文(地址(对端.端口(), "/"))})), "内容=«» 成功=假 状态码=0 错误=«状态行格式错误»");
    }
    EXPECT_EQ(描述(n.调用(U"网络请求", {})),
              "内容=«» 成功=假 状态码=0 错误=«参数不足,用法:网络请求(URL, 方法, 请求体)»");
    EXPECT_EQ(描述(n.调用(U"网络请求", {数(42)})),
              "内容=«» 成功=假 状态码=0 错误=«URL格式不合法(需以http://或https://开头): 42»");
    // 关闭的端口 binds but never listens, so the connect fails; the expected error text carries the
    // prefix twice, followed by host and port.
    关闭的端口 关;
    EXPECT_EQ(描述(n.调用(U"网络请求", {文(地址(关.端口(), "/"))})),
              "内容=«» 成功=假 状态码=0 错误=«连接服务器失败:连接服务器失败:127.0.0.1:" + std::to_string(关.端口()) + "»");
}

TEST(网络请求内置, 取回页面或错误文本) {
    网络解释器 n;
    // On any status, 取回 yields the body as text; on failure, it yields "错误:" followed by the
    // message.
    auto 取回 = [&](值列表 参数) { return utf32转utf8(n.调用(U"网络取回", std::move(参数)).转文本()); };
    {
        HTTP对端 对端("HTTP/1.1 404 Not Found\r\n\r\n没有这页");
        EXPECT_EQ(取回({文(地址(对端.端口(), "/x")), 文("忽略")}), "没有这页");
    }
    {
        HTTP对端 对端("HTTP/1.1 204 No Content\r\n\r\n");
        EXPECT_EQ(取回({文(地址(对端.端口(), "/"))}), "");
    }
    {
        HTTP对端 对端("HTTP/1.1 500 Oops\r\n\r\n");
        // A 500 with an empty body is reported as "错误:" with nothing after it.
        EXPECT_EQ(取回({文(地址(对端.端口(), "/"))}), "错误:");
    }
    EXPECT_EQ(取回({}), "错误:参数不足,用法:网络取回(URL)");
    关闭的端口 关;
    EXPECT_EQ(取回({文(地址(关.端口(), "/"))}).rfind("错误:连接服务器失败:", 0), 0u);
    EXPECT_EQ(取回({文("mailto:x")}), "错误:URL格式不合法(需以http://或https://开头): mailto:x");
}

TEST(网络发送请求内置, 结果字典与请求头) {
    解释器 解;  // a core builtin: no registration needed
    EXPECT_EQ(描述(解.调用函数(U"网络发送请求", {文("127.0.0.1"), 数(80), 文("/")})),
              "内容=«参数不足:需要主机/端口/路径/请求体» 成功=假");
    // Each row adds an optional fifth argument; an empty token sends no Authorization line, the
    // same as no token.
    struct { const char* 说明; 值列表 令牌; std::string 授权; } 表格[] = {
        {"无令牌", {}, ""},
        {"空令牌", {文("")}, ""},
        {"有令牌", {文("abc")}, "Authorization: Bearer abc\r\n"},
    };
    for (const auto& 例 : 表格) {
        // A fresh peer is made for each row, because each HTTP对端 serves one connection.
        HTTP对端 对端("HTTP/1.1 404 Not Found\r\n\r\n{\"e\":1}");
        // Passing the port plus 0.7 checks that the fraction is dropped rather than rounded up.
        值列表 参数{文("127.0.0.1"), 数(对端.端口() + 0.7), 文("/v1/x"), 文("{\"问\":\"好\"}")};
        for (const 值& v : 例.令牌) 参数.push_back(v);
        EXPECT_EQ(描述(解.调用函数(U"网络发送请求", 参数)), "内容=«{\"e\":1}» 成功=假 状态码=404 错误=«»") << 例.说明;
        const std::string 体 = "{\"问\":\"好\"}";
        // The whole request is compared byte for byte, which pins the header order: Host with
        // port, Connection, Content-Type, the optional Authorization, then Content-Length.
        EXPECT_EQ(对端.请求(), "POST /v1/x HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(对端.端口()) +
                                  "\r\nConnection: close\r\nContent-Type: application/json\r\n" + 例.授权 +
                                  "Content-Length: " + std::to_string(体.size()) + "\r\n\r\n" + 体)
            << 例.说明;
    }
    // A port given as a text has the number part 0.
    const std::string 结果 = 描述(解.调用函数(U"网络发送请求", {文("127.0.0.1"), 文("8080"), 文("/"), 文("{}")}));
    EXPECT_EQ(结果.rfind("内容=«» 成功=假 状态码=0 错误=«连接服务器失败:", 0), 0u) << 结果;
}

TEST(网络发送请求内置, 加密请求的失败记录) {
    解释器 解;
    EXPECT_EQ(描述(解.调用函数(U"网络发送请求加密", {文("h"), 数(1), 文("/")})),
              "内容=«参数不足:需要主机/端口/路径/请求体» 成功=假");
    // The handler returns at once, so the connection closes without any answer and the encrypted
    // request has to fail.
    TCP对端 对端([](套接字句柄) {});
    const std::string 结果 = 描述(解.调用函数(U"网络发送请求加密", {文("127.0.0.1"), 数(对端.端口()), 文("/"), 文("{}")}));
#ifdef _WIN32
    EXPECT_EQ(结果.rfind("内容=«» 成功=假 状态码=0 错误=«WinHttpSendRequest失败,错误码:", 0), 0u) << 结果;
#else
    // Off Windows, the call fails with a fixed text before any connection is made.
    EXPECT_EQ(结果, "内容=«» 成功=假 状态码=0 错误=«HTTPS请求仅在Windows上可用(本平台没有WinHTTP)»");
#endif
}
