// Any bytes as an HTTP answer and as a URL: the parser refuses or parses without reading past
// the input, a refused answer has no status and no body, a parsed one keeps its body within the
// input; a URL that is accepted has a host and a path free of blanks and control bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "services/HTTP客户端.h"
#include "services/URL请求.h"

namespace {
bool 干净(std::string_view s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string_view 输入(reinterpret_cast<const char*>(数据), 长度);
    const HTTP响应 r = HTTP客户端::解析响应(输入);
    if (!r.错误信息.empty()) {
        if (r.状态码 != 0 || r.成功 || !r.响应体.empty() || !r.响应文本.empty()) __builtin_trap();
    } else {
        if (r.响应体 != r.响应文本 || r.响应体.size() > 长度) __builtin_trap();
        if (r.成功 != (r.状态码 >= 200 && r.状态码 <= 299)) __builtin_trap();
    }
    if (auto 部件 = 解析URL(输入)) {
        if (部件->主机.empty() || !干净(部件->主机) || !干净(部件->路径) || 部件->端口 < 1) __builtin_trap();
        if (部件->路径.empty() || 部件->路径[0] != '/') __builtin_trap();
    }
    return 0;
}
