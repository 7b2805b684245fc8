// The response record of every HTTP operation of the network clients.
#pragma once
#include <cstdint>
#include <string>

struct HTTP响应 {
    int32_t 状态码 = 0;        // 0 when no status was obtained
    std::string 状态文本;      // reason phrase of the status line
    std::string 响应体;        // body bytes
    std::string 响应文本;      // the same bytes as a text
    bool 成功 = false;         // exactly when 状态码 is 200 to 299
    std::string 错误信息;      // why the exchange failed; empty when it worked (an error status included)
    std::string 校验值;        // value of the response header "x-verify" (streamed secure requests only)
};

// Responses are held in memory whole; a longer one ends the request with an error record.
inline constexpr size_t HTTP响应上限字节 = size_t{256} << 20;
inline constexpr const char* HTTP响应过大消息 = "响应数据过大,超过256MiB上限";

// A record that reports a failure: no status, no body.
inline HTTP响应 HTTP失败响应(std::string 错误) {
    HTTP响应 r;
    r.错误信息 = std::move(错误);
    return r;
}
