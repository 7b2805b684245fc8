// Plain HTTP/1.1 over one TCP connection per request: the request text is written here, the
// answer read until the server closes the connection (or stays silent for the time-out) and
// parsed here. 请求URL takes a whole URL and sends "https://" addresses through the system's
// secure client instead. The caller starts the socket layer (确保网络环境) first.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "services/HTTP响应.h"

class HTTP客户端 {
public:
    HTTP客户端() = default;

    // Appends a header line; an earlier pair of the same name stays.
    void 设置请求头(std::string 名称, std::string 值);
    void 清空请求头() { 请求头.clear(); }

    std::string 构造请求(std::string_view 方法, const std::string& 主机, int32_t 端口, std::string_view 路径,
                         std::string_view 请求体) const;
    // Parses a whole answer: status line, header block, body (chunked bodies decoded, a
    // Content-Length checked). Never throws.
    static HTTP响应 解析响应(std::string_view 数据);

    HTTP响应 GET(const std::string& 主机, int32_t 端口, std::string_view 路径, int32_t 超时毫秒);
    HTTP响应 POST(const std::string& 主机, int32_t 端口, std::string_view 路径, std::string_view 请求体,
                  int32_t 超时毫秒);
    // POST labelled as a form unless a "Content-Type" header (exact name) is set; the label stays
    // in the header list.
    HTTP响应 POST字符串(const std::string& 主机, int32_t 端口, std::string_view 路径, std::string_view 请求体,
                        int32_t 超时毫秒);
    // "http://" and "https://" addresses; methods POST and PUT (upper or lower case) post, every
    // other method gets.
    HTTP响应 请求URL(const std::string& url, const std::string& 方法, const std::string& 请求体, int32_t 超时毫秒);

    // Largest answer kept (bytes as received); tests lower it.
    size_t 响应上限 = HTTP响应上限字节;

private:
    HTTP响应 执行(std::string_view 方法, const std::string& 主机, int32_t 端口, std::string_view 路径,
                  std::string_view 请求体, int32_t 超时毫秒);

    std::vector<std::pair<std::string, std::string>> 请求头;
};
