// The secure road of the URL request over WinHTTP (synchronous, the system's proxy settings,
// redirects followed except from HTTPS to HTTP). The certificate checks of the system stay on.
#include "services/URL请求.h"
#include <windows.h>
#include <winhttp.h>
#include <algorithm>
#include "core/文本转换.h"

namespace {

constexpr size_t 读块上限 = 64 * 1024;

struct 句柄 {
    HINTERNET h = nullptr;
    ~句柄() { 关(); }
    void 关() {
        if (h) WinHttpCloseHandle(h);
        h = nullptr;
    }
};

std::string 错误号文本(DWORD 号) { return std::to_string(static_cast<unsigned long>(号)); }

}  // namespace

HTTP响应 安全URL请求(const std::string& 主机, int32_t 端口, const std::string& 路径, bool 是POST,
                      std::string_view 请求体, int32_t 超时毫秒, bool 使用TLS) {
    if (请求体.size() > MAXDWORD) return HTTP失败响应("请求体过大");
    const std::wstring 宽主机 = utf8转宽字符串(主机), 宽路径 = utf8转宽字符串(路径);
    const wchar_t* 动词 = 是POST ? L"POST" : L"GET";
    // Declared in closing order: request, connection, session.
    句柄 会话, 连接, 请求;
    会话.h = WinHttpOpen(L"ZQ-HTTP-Client/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                         WINHTTP_NO_PROXY_BYPASS, 0);
    if (!会话.h) return HTTP失败响应("WinHttpOpen失败(错误码" + 错误号文本(GetLastError()) + ")");
    const int 整秒 = std::max(1000, 超时毫秒 / 1000 * 1000);
    WinHttpSetTimeouts(会话.h, 超时毫秒, 整秒, 整秒, 整秒);
    连接.h = WinHttpConnect(会话.h, 宽主机.c_str(), static_cast<INTERNET_PORT>(端口), 0);
    if (!连接.h) return HTTP失败响应("连接服务器失败:" + 主机);

    const DWORD 长 = static_cast<DWORD>(请求体.size());
    LPVOID 数据 = 请求体.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(请求体.data());
    DWORD 错误号 = 0;
    auto 打开请求 = [&]() -> bool {
        请求.关();
        请求.h = WinHttpOpenRequest(连接.h, 动词, 宽路径.c_str(), nullptr, WINHTTP_NO_REFERER,
                                    WINHTTP_DEFAULT_ACCEPT_TYPES, 使用TLS ? WINHTTP_FLAG_SECURE : 0);
        if (!请求.h) { 错误号 = GetLastError(); return false; }
        DWORD 策略 = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
        WinHttpSetOption(请求.h, WINHTTP_OPTION_REDIRECT_POLICY, &策略, sizeof 策略);
        return true;
    };
    // 0 when the answer arrived; 1 when sending failed; 2 when the request went out and its
    // answer failed.
    auto 交换 = [&]() -> int {
        if (!WinHttpSendRequest(请求.h, L"Content-Type: application/json\r\nUser-Agent: ZQ-HTTP-Client/1.0",
                                static_cast<DWORD>(-1L), 数据, 长, 长, 0)) {
            错误号 = GetLastError();
            return 1;
        }
        if (!WinHttpReceiveResponse(请求.h, nullptr)) {
            错误号 = GetLastError();
            return 2;
        }
        return 0;
    };
    if (!打开请求()) return HTTP失败响应("构造请求失败(WinHttpOpenRequest)");
    if (int 首次 = 交换(); 首次 != 0) {
        // One more attempt only where it cannot make the server act twice: after a failed send,
        // or for a GET.
        if ((首次 == 2 && 是POST) || !打开请求() || 交换() != 0)
            return HTTP失败响应("请求失败(错误码" + 错误号文本(错误号) + ")");
    }

    HTTP响应 r;
    DWORD 码 = 0, 码长 = sizeof 码;
    WinHttpQueryHeaders(请求.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &码, &码长, WINHTTP_NO_HEADER_INDEX);
    r.状态码 = static_cast<int32_t>(码);
    r.成功 = r.状态码 >= 200 && r.状态码 <= 299;
    std::string 缓冲;
    for (;;) {
        DWORD 可读 = 0;
        if (!WinHttpQueryDataAvailable(请求.h, &可读) || 可读 == 0) break;
        std::string 块(std::min<size_t>(可读, 读块上限), '\0');
        DWORD 读到 = 0;
        if (!WinHttpReadData(请求.h, 块.data(), static_cast<DWORD>(块.size()), &读到) || 读到 == 0) break;
        if (r.响应体.size() + 读到 > HTTP响应上限字节) return HTTP失败响应(HTTP响应过大消息);
        r.响应体.append(块.data(), 读到);
    }
    r.响应文本 = r.响应体;
    return r;
}
