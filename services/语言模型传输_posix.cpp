// The chat-completions request natively: plain HTTP over the raw client. There is no system HTTPS
// service here, so the secure port gives an error answer. Redirects are never followed.
#include "core/文本转换.h"
#include "services/HTTP客户端.h"
#include "services/TCP客户端.h"
#include "services/网络套接字.h"
#include "services/语言模型设置.h"
#include "services/语言模型调用.h"

AI传输结果 AI发送请求(const std::string& 请求体) {
    if (g_AI端口 == 443) return {false, "AI请求出错: HTTPS请求仅在Windows上可用(本平台没有WinHTTP)"};
    确保网络环境();  // a failed start shows as the connection failure below
    HTTP客户端 客户端;
    客户端.设置请求头("Authorization", "Bearer " + g_AI令牌);
    客户端.设置请求头("Content-Type", "application/json");
    const HTTP响应 r = 客户端.POST(g_AI主机, static_cast<uint16_t>(g_AI端口), g_AI路径, 请求体, 30000);
    if (r.状态码 == 0) {
        const int 号 = 套接字_最近错误();
        return {true, "{\"message\":\"HTTP请求失败(错误码" + std::to_string(号) + ")\"}"};
    }
    return {true, r.响应体};
}
