// Natively there is no system HTTP service with its certificate store: secure requests fail with
// a record that says so.
#include "services/HTTPS客户端.h"

namespace {
const char* const 不支持消息 = "HTTPS请求仅在Windows上可用(本平台没有WinHTTP)";
}

void HTTPS客户端::关闭WinHTTP() { 会话句柄 = 连接句柄 = 请求句柄 = nullptr; }

HTTP响应 HTTPS客户端::POST加密(const std::string&, int32_t, const std::string&, std::string_view, int32_t) {
    return HTTP失败响应(不支持消息);
}

bool HTTPS客户端::POST加密流式(const std::string&, int32_t, const std::string&, std::string_view, int32_t,
                               const 数据回调&, HTTP响应* 记录) {
    if (记录) *记录 = HTTP失败响应(不支持消息);
    return false;
}
