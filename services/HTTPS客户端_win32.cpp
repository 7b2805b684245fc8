// The secure POST client over WinHTTP (synchronous). Texts handed to WinHTTP are decoded from
// UTF-8, which for the ASCII host names and paths it takes is the same as widening byte by byte.
#include "services/HTTPS客户端.h"
#include <windows.h>
#include <winhttp.h>
#include <algorithm>
#include "core/文本转换.h"

namespace {

// Chunk size of both read loops; each loop reads into a stack buffer of this size.
constexpr DWORD 读缓冲字节 = 8192;

std::wstring 宽(const std::string& utf8) { return utf8转宽字符串(utf8); }

// Must run right after the failing call, before another system call replaces the last error
// number.
std::string 错误号文本() { return std::to_string(static_cast<unsigned long>(GetLastError())); }

// The number stays 0 when the query fails, because 码 starts at 0.
DWORD 查状态码(HINTERNET 请求) {
    DWORD 码 = 0, 长 = sizeof 码;
    WinHttpQueryHeaders(请求, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &码, &长, WINHTTP_NO_HEADER_INDEX);
    return 码;
}

}  // namespace

void HTTPS客户端::关闭WinHTTP() {
    // Closes the request, then the connection, then the session. Each pointer is nulled, so a
    // second call after 失败 or from the destructor does nothing.
    for (void** 句柄 : {&请求句柄, &连接句柄, &会话句柄}) {
        if (*句柄) WinHttpCloseHandle(*句柄);
        *句柄 = nullptr;
    }
}

// Every failure path goes through 失败, which closes whatever handles are open so far and replaces
// 记录 with a failure record. On success the handles stay open for the caller, which reads the
// answer and then calls 关闭WinHTTP.
bool HTTPS客户端::交换(const std::string& 主机, int32_t 端口, const std::string& 路径, std::string_view 请求体,
                       int32_t 超时毫秒, HTTP响应& 记录) {
    记录 = HTTP响应{};
    auto 失败 = [&](std::string 文本) {
        关闭WinHTTP();
        记录 = HTTP失败响应(std::move(文本));
        return false;
    };
    // The body length is passed to WinHttpSendRequest as a DWORD, so a longer body is refused
    // here.
    if (请求体.size() > MAXDWORD) return 失败("请求体过大");
    会话句柄 = WinHttpOpen(L"ZQ虚拟机/1.0", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                           WINHTTP_NO_PROXY_BYPASS, 0);
    if (!会话句柄) return 失败("WinHttpOpen失败,错误码:" + 错误号文本());
    // One time-out is used for resolving, connecting, sending and receiving.
    WinHttpSetTimeouts(会话句柄, 超时毫秒, 超时毫秒, 超时毫秒, 超时毫秒);
    if (使用TLS) {
        // TLS 1.2 and 1.3 only; systems that know no 1.3 take 1.2 alone. The option belongs to
        // the session, where WinHTTP accepts it.
        DWORD 协议 = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
        if (!WinHttpSetOption(会话句柄, WINHTTP_OPTION_SECURE_PROTOCOLS, &协议, sizeof 协议)) {
            协议 = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
            WinHttpSetOption(会话句柄, WINHTTP_OPTION_SECURE_PROTOCOLS, &协议, sizeof 协议);
        }
    }
    连接句柄 = WinHttpConnect(会话句柄, 宽(主机).c_str(), static_cast<INTERNET_PORT>(端口), 0);
    if (!连接句柄) return 失败("WinHttpConnect失败:" + 主机 + ",错误码:" + 错误号文本());
    请求句柄 = WinHttpOpenRequest(连接句柄, L"POST", 宽(路径).c_str(), nullptr, WINHTTP_NO_REFERER,
                                  WINHTTP_DEFAULT_ACCEPT_TYPES, 使用TLS ? WINHTTP_FLAG_SECURE : 0);
    if (!请求句柄) return 失败("WinHttpOpenRequest失败,错误码:" + 错误号文本());
    // The result of adding each header is not checked; the length -1 makes WinHTTP measure the
    // null-terminated string.
    for (const auto& [名称, 值] : 请求头)
        WinHttpAddRequestHeaders(请求句柄, 宽(名称 + ": " + 值).c_str(), static_cast<DWORD>(-1L),
                                 WINHTTP_ADDREQ_FLAG_ADD);
    const DWORD 长 = static_cast<DWORD>(请求体.size());
    // WinHTTP takes a non-const pointer, but it only reads the body.
    LPVOID 数据 = 请求体.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(请求体.data());
    // The same length is passed as this call's data and as the total, so the whole body goes out
    // in this one call.
    if (!WinHttpSendRequest(请求句柄, WINHTTP_NO_ADDITIONAL_HEADERS, 0, 数据, 长, 长, 0))
        return 失败("WinHttpSendRequest失败,错误码:" + 错误号文本());
    if (!WinHttpReceiveResponse(请求句柄, nullptr)) return 失败("WinHttpReceiveResponse失败,错误码:" + 错误号文本());
    return true;
}

HTTP响应 HTTPS客户端::POST加密(const std::string& 主机, int32_t 端口, const std::string& 路径,
                                std::string_view 请求体, int32_t 超时毫秒) {
    HTTP响应 记录;
    if (!交换(主机, 端口, 路径, 请求体, 超时毫秒, 记录)) return 记录;
    // An error status still counts as a finished exchange: 成功 is false, but 错误信息 stays empty.
    记录.状态码 = static_cast<int32_t>(查状态码(请求句柄));
    记录.成功 = 记录.状态码 >= 200 && 记录.状态码 <= 299;
    std::string 体;
    char 缓冲[读缓冲字节];
    for (;;) {
        DWORD 读到 = 0;
        if (!WinHttpReadData(请求句柄, 缓冲, 读缓冲字节, &读到) || 读到 == 0) break;
        // Checked before appending: with 100 bytes left under the limit, a read of 8192 bytes
        // drops the whole answer and returns the oversize record.
        if (体.size() + 读到 > HTTP响应上限字节) {
            关闭WinHTTP();
            return HTTP失败响应(HTTP响应过大消息);
        }
        体.append(缓冲, 读到);
    }
    关闭WinHTTP();
    记录.响应文本 = 体;
    记录.响应体 = std::move(体);
    return 记录;
}

bool HTTPS客户端::POST加密流式(const std::string& 主机, int32_t 端口, const std::string& 路径,
                               std::string_view 请求体, int32_t 超时毫秒, const 数据回调& 回调, HTTP响应* 记录) {
    HTTP响应 本;
    if (!交换(主机, 端口, 路径, 请求体, 超时毫秒, 本)) {
        if (记录) *记录 = 本;
        return false;
    }
    本.状态码 = static_cast<int32_t>(查状态码(请求句柄));
    本.成功 = 本.状态码 >= 200 && 本.状态码 <= 299;
    DWORD 头长 = 0;
    // Two-step query: the first call, without a buffer, fails with ERROR_INSUFFICIENT_BUFFER and
    // puts the needed size in bytes into 头长. Dividing by sizeof(wchar_t) and adding 1 leaves room
    // for the terminator.
    if (!WinHttpQueryHeaders(请求句柄, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                             WINHTTP_NO_OUTPUT_BUFFER, &头长, WINHTTP_NO_HEADER_INDEX) &&
        GetLastError() == ERROR_INSUFFICIENT_BUFFER && 头长 > 0) {
        std::wstring 头(头长 / sizeof(wchar_t) + 1, L'\0');
        if (WinHttpQueryHeaders(请求句柄, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, 头.data(),
                                &头长, WINHTTP_NO_HEADER_INDEX)) {
            // The second call reports the length in bytes without the terminator, which sets the
            // true size.
            头.resize(头长 / sizeof(wchar_t));
            // On Windows wchar_t is 16 bits, so the buffer can be read as char16_t.
            本.校验值 = HTTPS_取校验值(std::u16string_view(reinterpret_cast<const char16_t*>(头.data()), 头.size()));
        }
    }
    uint8_t 缓冲[读缓冲字节];
    for (;;) {
        DWORD 读到 = 0;
        if (!WinHttpReadData(请求句柄, 缓冲, 读缓冲字节, &读到) || 读到 == 0) break;
        // A callback that returns false ends the reading, but the call still returns true; no body
        // is kept in 本.
        if (回调 && !回调(缓冲, 读到)) break;
    }
    关闭WinHTTP();
    if (记录) *记录 = 本;
    return true;
}
