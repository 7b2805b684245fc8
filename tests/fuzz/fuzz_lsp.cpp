// The language server on hostile bytes: the input is a client's byte stream, read message by
// message through the framing reader (in pieces whose size the first byte picks); each message
// goes through the parser and the method table of a server bound to an indexed project, and its
// envelope is built. The value extractor also runs over the whole input.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include "core/平台.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"

namespace {

struct 环境 {
    std::string 工程;
    符号索引器* 索引器 = new 符号索引器;  // never destroyed: it would write its index at exit
    补全器 补全;
    LSP服务 服务;
};

std::string 临时工程() {
    const std::u8string t = std::filesystem::temp_directory_path().u8string();
    return std::string(t.begin(), t.end()) + "/zq_fuzz_lsp_" + std::to_string(平台_进程号());
}

void 删除临时工程() {
    std::error_code 错;
    const std::string 工程 = 临时工程();
    std::filesystem::remove_all(std::filesystem::path(std::u8string(工程.begin(), 工程.end())), 错);
}

环境& 取环境() {
    static 环境* e = [] {
        auto* n = new 环境;
        n->工程 = 临时工程();
        平台_创建多级目录(n->工程 + "/金");
        平台_替换文件(n->工程 + "/金/计算.zq", "函数 计算(a, b) {\n    变量 和 = a + b\n    返回 和\n}\n");
        n->索引器->绑定工程(n->工程);
        n->索引器->启动全量索引();
        while (n->索引器->是否索引中()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n->补全.绑定索引器(n->索引器);
        std::atexit(删除临时工程);
        return n;
    }();
    return *e;
}

bool 是子串(std::string_view 全, std::string_view 部) { return 全.find(部) != std::string_view::npos; }

void 检查提取(std::string_view 文本) {
    for (const char* 键 : {"id", "method", "params", "uri", "line"}) {
        std::string 值;
        if (!LSP服务::取JSON字段(文本, 键, 值)) continue;
        if (!是子串(文本, 值)) __builtin_trap();
        if (值.empty()) continue;
        const char 首 = 值.front(), 尾 = 值.back();
        if (首 == '"' && (值.size() < 2 || 尾 != '"')) __builtin_trap();
        if (首 == '{' && 尾 != '}') __builtin_trap();
        if (首 == '[' && 尾 != ']') __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string_view 字节(reinterpret_cast<const char*>(数据), 长度);
    检查提取(字节);
    环境& e = 取环境();
    // Every input starts from a fresh binding and leaves nothing behind (an empty log and document
    // list), so that what it allocates it frees, as the leak check wants.
    e.服务.绑定索引器(e.索引器);
    e.服务.绑定补全器(&e.补全);
    e.服务.绑定工程(e.工程);

    const size_t 块 = 长度 ? 1 + static_cast<unsigned char>(字节[0]) % 16 : 1;
    size_t 位置 = 0;
    const LSP服务::接收函数 接收 = [&](char* 缓冲, size_t n) -> long long {
        if (位置 >= 字节.size()) return 0;
        const size_t k = std::min({n, 块, 字节.size() - 位置});
        std::copy_n(字节.data() + 位置, k, 缓冲);
        位置 += k;
        return static_cast<long long>(k);
    };
    std::string 体;
    while (LSP服务::读取消息(接收, 体)) {
        if (体.empty() || 体.size() > 长度) __builtin_trap();
        LSP请求 请求;
        if (!LSP服务::解析请求(体, 请求)) continue;
        if (请求.原文 != 体 || 请求.方法码 != LSP服务::方法码之(请求.方法) ||
            (请求.是否通知 && !请求.标识原文.empty()) || !是子串(体, 请求.参数) ||
            !是子串(体, 请求.标识原文) || (请求.是否通知 && 请求.请求号 != -1))
            __builtin_trap();
        LSP响应 响应;
        e.服务.处理消息(请求, 响应);
        const std::string 信封 = LSP服务::构建响应(响应);
        if (!信封.starts_with(R"({"jsonrpc":"2.0","id":)") || 信封.back() != '}') __builtin_trap();
    }
    for (const LSP日志条目& 条目 : e.服务.获取日志())
        if (条目.方法.size() > LSP服务::日志字段上限 || 条目.详情.size() > LSP服务::日志字段上限) __builtin_trap();
    if (e.服务.获取日志().size() > LSP服务::日志上限) __builtin_trap();
    e.服务.解绑工程();
    e.服务.解绑组件();
    return 0;
}
