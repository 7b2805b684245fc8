// Parsing of a whole plain HTTP answer. Every length in it comes from the peer: the header block
// is bounded, the status code must be a 32-bit decimal number, a Content-Length must be a
// decimal number no larger than what arrived, and chunk sizes are checked against the bytes left.
#include "services/HTTP客户端.h"
#include <cctype>
#include <climits>
#include <optional>

namespace {

constexpr size_t 头部上限字节 = 64 * 1024;
constexpr std::string_view 行尾 = "\r\n";

bool 忽略大小写相等(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view 去空白(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A status code as a signed decimal number: leading white space and one sign accepted, reading
// stops at the first non-digit. Nothing when there is no digit or the number leaves 32 bits.
std::optional<int32_t> 读状态码(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool 负 = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) 负 = s[i++] == '-';
    const size_t 起 = i;
    long long 数 = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        数 = 数 * 10 + (s[i] - '0');
        if (数 > static_cast<long long>(INT32_MAX) + 1) return std::nullopt;
    }
    if (i == 起) return std::nullopt;
    if (负) 数 = -数;
    if (数 < INT32_MIN || 数 > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(数);
}

// A length made of digits only (decimal or hexadecimal); nothing when it is anything else or
// larger than 上限.
std::optional<size_t> 读长度(std::string_view s, size_t 上限, int 进制) {
    if (s.empty() || s.size() > 16) return std::nullopt;
    size_t 数 = 0;
    for (char c : s) {
        int 位;
        if (c >= '0' && c <= '9') 位 = c - '0';
        else if (进制 == 16 && c >= 'a' && c <= 'f') 位 = c - 'a' + 10;
        else if (进制 == 16 && c >= 'A' && c <= 'F') 位 = c - 'A' + 10;
        else return std::nullopt;
        数 = 数 * 进制 + 位;
        if (数 > 上限) return std::nullopt;
    }
    return 数;
}

struct 头部信息 {
    bool 分块 = false;
    bool 有长度 = false;
    bool 长度无效 = false;
    size_t 长度 = 0;
};

// Looks at the header lines after the status line for the two that say where the body ends.
头部信息 读头部(std::string_view 头行) {
    头部信息 信息;
    while (!头行.empty()) {
        size_t 尾 = 头行.find(行尾);
        std::string_view 行 = 头行.substr(0, 尾);
        头行 = 尾 == std::string_view::npos ? std::string_view() : 头行.substr(尾 + 2);
        size_t 冒号 = 行.find(':');
        if (冒号 == std::string_view::npos) continue;
        std::string_view 名 = 去空白(行.substr(0, 冒号)), 值 = 去空白(行.substr(冒号 + 1));
        if (忽略大小写相等(名, "Transfer-Encoding")) {
            // The last coding decides: chunked is always the outermost one.
            size_t 逗号 = 值.rfind(',');
            if (忽略大小写相等(去空白(逗号 == std::string_view::npos ? 值 : 值.substr(逗号 + 1)), "chunked"))
                信息.分块 = true;
        } else if (忽略大小写相等(名, "Content-Length")) {
            auto 长 = 读长度(值, HTTP响应上限字节, 10);
            if (!长 || (信息.有长度 && *长 != 信息.长度)) 信息.长度无效 = true;
            else 信息.长度 = *长;
            信息.有长度 = true;
        }
    }
    return 信息;
}

// Decodes a chunked body; false with the message when it is malformed or cut short.
bool 解分块(std::string_view 原, std::string& 出, std::string& 错误) {
    for (;;) {
        size_t 尾 = 原.find(行尾);
        if (尾 == std::string_view::npos) { 错误 = "响应体不完整"; return false; }
        std::string_view 大小行 = 原.substr(0, 尾);
        size_t 分号 = 大小行.find(';');  // chunk extensions are skipped
        auto 大小 = 读长度(去空白(大小行.substr(0, 分号)), HTTP响应上限字节, 16);
        if (!大小) { 错误 = "分块编码格式错误"; return false; }
        原.remove_prefix(尾 + 2);
        if (*大小 == 0) return true;  // trailer lines, if any, carry nothing needed
        if (原.size() < *大小 + 2) { 错误 = "响应体不完整"; return false; }
        if (原.substr(*大小, 2) != 行尾) { 错误 = "分块编码格式错误"; return false; }
        出.append(原.substr(0, *大小));
        原.remove_prefix(*大小 + 2);
    }
}

}  // namespace

HTTP响应 HTTP客户端::解析响应(std::string_view 数据) {
    if (数据.empty()) return HTTP失败响应("响应数据为空");
    const size_t 头尾 = 数据.substr(0, 头部上限字节 + 4).find("\r\n\r\n");
    if (头尾 == std::string_view::npos)
        return HTTP失败响应(数据.size() > 头部上限字节 + 4 ? "响应头过大,超过64KiB上限"
                                                              : "响应格式错误,未找到头部结束标记");
    const std::string_view 头块 = 数据.substr(0, 头尾);
    // A header block may be the status line alone.
    const size_t 行尾处 = 头块.find(行尾);
    const std::string_view 状态行 = 头块.substr(0, 行尾处);
    const std::string_view 头行 = 行尾处 == std::string_view::npos ? std::string_view() : 头块.substr(行尾处 + 2);
    const size_t 空1 = 状态行.find(' ');
    const size_t 空2 = 空1 == std::string_view::npos ? 空1 : 状态行.find(' ', 空1 + 1);
    if (空2 == std::string_view::npos) return HTTP失败响应("状态行格式错误");
    const auto 码 = 读状态码(状态行.substr(空1 + 1, 空2 - 空1 - 1));
    if (!码) return HTTP失败响应("状态行格式错误");

    std::string_view 原体 = 数据.substr(头尾 + 4);
    const 头部信息 信息 = 读头部(头行);
    HTTP响应 r;
    if (信息.分块) {
        std::string 错误;
        if (!解分块(原体, r.响应体, 错误)) return HTTP失败响应(std::move(错误));
    } else if (信息.有长度) {
        if (信息.长度无效) return HTTP失败响应("Content-Length格式错误");
        if (信息.长度 > 原体.size()) return HTTP失败响应("响应体不完整");
        r.响应体.assign(原体.substr(0, 信息.长度));
    } else {
        r.响应体.assign(原体);
    }
    r.状态码 = *码;
    r.状态文本.assign(状态行.substr(空2 + 1));
    r.响应文本 = r.响应体;
    r.成功 = r.状态码 >= 200 && r.状态码 <= 299;
    return r;
}
