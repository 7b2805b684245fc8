// The chat-completions request over WinHTTP (synchronous; TLS exactly when the port is 443).
// Redirects are not followed: the bearer token goes to the configured endpoint and nowhere else.
#include <windows.h>
#include <winhttp.h>
#include "core/文本转换.h"
#include "services/语言模型设置.h"
#include "services/语言模型调用.h"

namespace {

// Owns one WinHTTP handle and closes it on scope exit, so every early return releases what was
// opened so far.
struct AI句柄 {
    HINTERNET h = nullptr;
    ~AI句柄() {
        if (h) WinHttpCloseHandle(h);
    }
};

std::string AI错误号(DWORD 号) { return std::to_string(static_cast<unsigned long>(号)); }

// Answers built here carry false, unlike the true results that hold a server body or a JSON
// message.
AI传输结果 AI答案(std::string 文本) { return {false, std::move(文本)}; }

}  // namespace

AI传输结果 AI发送请求(const std::string& 请求体) {
    // Declared in closing order: request, connection, session.
    AI句柄 会话, 连接, 请求;
    会话.h = WinHttpOpen(L"ZQ-AI-Assistant/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                         WINHTTP_NO_PROXY_BYPASS, 0);
    if (!会话.h) return AI答案("AI连接失败(WinHttpOpen " + AI错误号(GetLastError()) + ")");
    // The four limits are resolve, connect and send at 10 s each, and receive at 30 s.
    WinHttpSetTimeouts(会话.h, 10000, 10000, 10000, 30000);
    const std::wstring 主机 = utf8转宽字符串(g_AI主机), 路径 = utf8转宽字符串(g_AI路径);
    连接.h = WinHttpConnect(会话.h, 主机.c_str(), static_cast<INTERNET_PORT>(g_AI端口), 0);
    if (!连接.h) return AI答案("AI连接失败(WinHttpConnect)");
    请求.h = WinHttpOpenRequest(连接.h, L"POST", 路径.c_str(), nullptr, WINHTTP_NO_REFERER,
                                WINHTTP_DEFAULT_ACCEPT_TYPES, g_AI端口 == 443 ? WINHTTP_FLAG_SECURE : 0);
    if (!请求.h) return AI答案("AI连接失败(WinHttpOpenRequest)");
    DWORD 策略 = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(请求.h, WINHTTP_OPTION_REDIRECT_POLICY, &策略, sizeof 策略);

    const std::wstring 头 = utf8转宽字符串("Authorization: Bearer " + g_AI令牌 + "\r\nContent-Type: application/json");
    const DWORD 长 = static_cast<DWORD>(请求体.size());
    // An empty body is sent as WINHTTP_NO_REQUEST_DATA with length 0.
    LPVOID 数据 = 请求体.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(请求体.data());
    // A header length of -1 tells WinHTTP the header text ends at its terminating null.
    if (!WinHttpSendRequest(请求.h, 头.c_str(), static_cast<DWORD>(-1L), 数据, 长, 长, 0) ||
        !WinHttpReceiveResponse(请求.h, nullptr)) {
        // Failures after the request is opened are shaped as a JSON message with true, so the
        // caller handles them like a server answer.
        return {true, "{\"message\":\"HTTP请求失败(错误码" + AI错误号(GetLastError()) + ")\"}"};
    }
    std::string 回复;
    for (;;) {
        DWORD 可读 = 0;
        // Reading stops when nothing more is available or a read yields nothing; an error midway
        // leaves a partial reply.
        if (!WinHttpQueryDataAvailable(请求.h, &可读) || 可读 == 0) break;
        std::string 块(可读, '\0');
        DWORD 读到 = 0;
        if (!WinHttpReadData(请求.h, 块.data(), 可读, &读到) || 读到 == 0) break;
        回复.append(块.data(), 读到);
    }
    return {true, std::move(回复)};
}
