// POST requests over TLS through the system's HTTP service (WinHTTP, Windows only). Each request
// opens its own session, connection and request and closes all three before it returns; the
// system's certificate checks always apply. Natively every request fails with a record that says
// that secure requests need Windows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "services/HTTP响应.h"

class HTTPS客户端 {
public:
    // Receives each chunk of a streamed answer; returning false stops the reading.
    using 数据回调 = std::function<bool(const uint8_t* 数据, uint64_t 字节数)>;

    HTTPS客户端() = default;
    ~HTTPS客户端() { 关闭WinHTTP(); }
    HTTPS客户端(const HTTPS客户端&) = delete;
    HTTPS客户端& operator=(const HTTPS客户端&) = delete;

    void 设置请求头(std::string 名称, std::string 值) { 请求头.emplace_back(std::move(名称), std::move(值)); }
    void 清空请求头() { 请求头.clear(); }
    void 设置错误(std::string 文本) { 错误信息 = std::move(文本); }
    void 关闭WinHTTP();

    // Sends the body and collects the whole answer.
    HTTP响应 POST加密(const std::string& 主机, int32_t 端口, const std::string& 路径, std::string_view 请求体,
                      int32_t 超时毫秒);
    // Hands the answer to 回调 chunk by chunk (dropping it without one) and picks the value of
    // the header "x-verify"; fills *记录 when given. False when the exchange failed.
    bool POST加密流式(const std::string& 主机, int32_t 端口, const std::string& 路径, std::string_view 请求体,
                      int32_t 超时毫秒, const 数据回调& 回调, HTTP响应* 记录);

    // TLS for every request; the tests turn it off to talk to a plain local server.
    bool 使用TLS = true;

private:
    // Steps shared by both requests, up to the received answer; false with 错误 set.
    bool 交换(const std::string& 主机, int32_t 端口, const std::string& 路径, std::string_view 请求体,
              int32_t 超时毫秒, HTTP响应& 记录);

    void* 会话句柄 = nullptr;
    void* 连接句柄 = nullptr;
    void* 请求句柄 = nullptr;
    std::vector<std::pair<std::string, std::string>> 请求头;
    std::string 错误信息;
};

// The value of the header "x-verify" in a raw header block (name without case, value trimmed of
// blanks and tabs); empty when there is none.
std::string HTTPS_取校验值(std::u16string_view 头块);
