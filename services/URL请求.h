// The pieces of a request URL and the secure road of HTTP客户端::请求URL.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "services/HTTP响应.h"

struct URL部件 {
    bool 安全 = false;  // "https://"
    std::string 主机;
    int32_t 端口 = 0;
    std::string 路径;
};

// Splits a URL after trimming it; nothing when the scheme is neither "http://" nor "https://"
// (case-sensitive), the host is empty, or host or path hold a blank or another control byte
// (which would otherwise end up raw in the request line and its headers).
std::optional<URL部件> 解析URL(std::string_view url);

// The secure road: one synchronous exchange through the system's HTTP service (Windows), with one
// more attempt when the first fails before anything reached the server (a GET also after a
// failed receive). Elsewhere a failure record that says why. 使用TLS is turned off only by the
// tests, to talk to a plain local peer.
HTTP响应 安全URL请求(const std::string& 主机, int32_t 端口, const std::string& 路径, bool 是POST,
                      std::string_view 请求体, int32_t 超时毫秒, bool 使用TLS = true);
