// Natively "https://" addresses fail with a record that says why.
#include "services/URL请求.h"

HTTP响应 安全URL请求(const std::string&, int32_t, const std::string&, bool, std::string_view, int32_t, bool) {
    return HTTP失败响应("HTTPS请求仅在Windows上可用(本平台没有WinHTTP)");
}
