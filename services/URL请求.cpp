// URL parsing and the choice of road of HTTP客户端::请求URL.
#include "services/URL请求.h"
#include <climits>
#include "services/HTTP客户端.h"

namespace {

// Decimal like the C library's conversion: leading blanks and one sign, digits up to the first
// other character, 0 without digits; saturated instead of overflowing.
int32_t 读端口(std::string_view s) {
    // For example "42abc" gives 42, "-5" gives -5, "" gives 0, and "99999999999" saturates to
    // INT32_MAX.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f' || s[i] == '\r')) ++i;
    bool 负 = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) 负 = s[i++] == '-';
    long long 数 = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (数 <= INT32_MAX) 数 = 数 * 10 + (s[i] - '0');
    if (负) 数 = -数;
    if (数 > INT32_MAX) return INT32_MAX;
    if (数 < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(数);
}

bool 含控制字节(std::string_view s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

// Trims only leading spaces and tabs, and only trailing spaces, CR and LF.
std::optional<URL部件> 解析URL(std::string_view url) {
    while (!url.empty() && (url.front() == ' ' || url.front() == '\t')) url.remove_prefix(1);
    while (!url.empty() && (url.back() == ' ' || url.back() == '\r' || url.back() == '\n')) url.remove_suffix(1);
    URL部件 部件;
    int32_t 默认端口;
    if (url.starts_with("https://")) {
        部件.安全 = true;
        默认端口 = 443;
        url.remove_prefix(8);
    } else if (url.starts_with("http://")) {
        默认端口 = 80;
        url.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    const size_t 斜杠 = url.find('/');
    std::string_view 主机端口 = url.substr(0, 斜杠);
    部件.路径 = 斜杠 == std::string_view::npos ? "/" : std::string(url.substr(斜杠));
    const size_t 冒号 = 主机端口.find(':');
    部件.主机 = std::string(主机端口.substr(0, 冒号));
    // The part after the first colon is the port: "h:8080" gives 8080, while "h:" reads 0 and
    // falls back to the default port.
    部件.端口 = 冒号 == std::string_view::npos ? 默认端口 : 读端口(主机端口.substr(冒号 + 1));
    if (部件.端口 < 1) 部件.端口 = 默认端口;
    if (部件.主机.empty() || 含控制字节(部件.主机) || 含控制字节(部件.路径)) return std::nullopt;
    return 部件;
}

HTTP响应 HTTP客户端::请求URL(const std::string& url, const std::string& 方法, const std::string& 请求体,
                             int32_t 超时毫秒) {
    const auto 部件 = 解析URL(url);
    if (!部件) return HTTP失败响应("URL格式不合法(需以http://或https://开头): " + url);
    // Only these exact spellings post; "Post" or "Put" are sent as a GET.
    const bool 是POST = 方法 == "POST" || 方法 == "post" || 方法 == "PUT" || 方法 == "put";
    if (部件->安全) return 安全URL请求(部件->主机, 部件->端口, 部件->路径, 是POST, 请求体, 超时毫秒);
    if (是POST) return POST字符串(部件->主机, 部件->端口, 部件->路径, 请求体, 超时毫秒);
    return GET(部件->主机, 部件->端口, 部件->路径, 超时毫秒);
}
