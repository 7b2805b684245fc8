// The language server on the generated 100,000-line project (bench/基准工程.h), answering a C++
// client over loopback: the time from sending a request to having read its whole answer, as the
// median and the 99th percentile of many rounds. Targets: hover and definition under 1 ms,
// documentSymbol of the 2,000-record file under 10 ms, completion under 15 ms, a 10 MiB didChange
// under 250 ms. Build with the linux preset; never a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "bench/基准工程.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/补全器.h"
#include "services/网络套接字.h"

namespace {

using namespace 基准;
using 时钟 = std::chrono::steady_clock;

struct 客户端 {
    套接字句柄 s = 0;
    std::string 头;

    bool 连接(int 端口) {
        s = 套接字_创建TCP();
        套接字地址 a;
        return s && 套接字_解析("127.0.0.1", std::to_string(端口), true, a) && 套接字_连接(s, a);
    }
    bool 发(const std::string& 字节) {
        for (size_t 已 = 0; 已 < 字节.size();) {
            const long long n = 套接字_发送(s, 字节.data() + 已, 字节.size() - 已);
            if (n <= 0) return false;
            已 += static_cast<size_t>(n);
        }
        return true;
    }
    // One answer, read whole; its body's size, or 0 when the connection failed.
    size_t 收() {
        头.clear();
        char c;
        while (!头.ends_with("\r\n\r\n")) {
            if (套接字_接收(s, &c, 1) != 1) return 0;
            头 += c;
        }
        const size_t n = std::stoul(头.substr(16));
        std::string 体(n, '\0');
        for (size_t 已 = 0; 已 < n;) {
            const long long r = 套接字_接收(s, 体.data() + 已, n - 已);
            if (r <= 0) return 0;
            已 += static_cast<size_t>(r);
        }
        return n;
    }
};

struct 一项 {
    const char* 名称;
    std::string 请求;
    int 次数;
    double 目标毫秒;
};

std::string 位置请求(const std::string& 方法, const std::string& 文件, int 行) {
    return R"({"jsonrpc":"2.0","id":1,"method":")" + 方法 + R"(","params":{"textDocument":{"uri":")" +
           LSP服务::JSON转义(LSP服务::路径转URI(文件)) + R"("},"position":{"line":)" + std::to_string(行) +
           R"(,"character":4}}})";
}

}  // namespace

int main() {
    基准工程& p = 工程();
    符号索引器 索引器;
    索引器.绑定工程(p.根);
    索引到底(索引器);
    // The 2,000-record file joins the index as a saved file does.
    平台_替换文件(p.大文件, p.大文本[0]);
    索引器.增量索引文件(p.大文件);
    补全器 补全;
    补全.绑定索引器(&索引器);
    LSP服务 服务;
    服务.绑定索引器(&索引器);
    服务.绑定补全器(&补全);
    服务.绑定工程(p.根);
    int 端口 = 0;
    const 套接字句柄 探 = 套接字_创建TCP();
    套接字_绑定回环(探, 端口);
    套接字_关闭(探, false);
    if (!服务.启动服务(端口)) {
        std::fprintf(stderr, "the server did not start: %s\n", 服务.获取日志().back().详情.c_str());
        return 1;
    }
    客户端 客;
    if (!客.连接(端口)) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }

    const std::string 中文件 = p.根 + "/木/源1.zq";  // 40 records among 20,000
    std::string 大改 = R"({"jsonrpc":"2.0","id":1,"method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
                      LSP服务::JSON转义(LSP服务::路径转URI(中文件)) + R"(","version":2},"contentChanges":[{"text":")";
    while (大改.size() < 10 * 1024 * 1024 - 64) 大改 += "变量 数据 = \\\"文本\\\" + 1\\n";
    大改 += "\"}]}}";
    const 一项 项[] = {
        {"hover", 位置请求("textDocument/hover", 中文件, 42), 2000, 1},
        {"definition", 位置请求("textDocument/definition", 中文件, 42), 2000, 1},
        {"documentSymbol (2,001 records)", 位置请求("textDocument/documentSymbol", p.大文件, 0), 300, 10},
        {"completion", 位置请求("textDocument/completion", 中文件, 42), 300, 15},
        {"didChange of 10 MiB", 大改, 30, 250},
    };
    std::printf("%zu symbols, %u cores\n", static_cast<size_t>(索引器.符号总数()), std::thread::hardware_concurrency());
    std::printf("%-32s %8s %12s %12s %10s %10s\n", "request", "rounds", "median ms", "p99 ms", "target ms", "answer B");
    bool 全达标 = true;
    for (const 一项& e : 项) {
        const std::string 帧 = LSP服务::封帧(e.请求);
        std::vector<double> 毫秒;
        size_t 回答 = 0;
        for (int i = 0; i < e.次数 + e.次数 / 10; ++i) {
            const auto 起 = 时钟::now();
            if (!客.发(帧) || (回答 = 客.收()) == 0) {
                std::fprintf(stderr, "%s: the connection failed\n", e.名称);
                return 1;
            }
            if (i >= e.次数 / 10) 毫秒.push_back(std::chrono::duration<double, std::milli>(时钟::now() - 起).count());
        }
        std::sort(毫秒.begin(), 毫秒.end());
        const double 中 = 毫秒[毫秒.size() / 2];
        const double 九九 = 毫秒[std::min(毫秒.size() - 1, 毫秒.size() * 99 / 100)];
        全达标 = 全达标 && 九九 < e.目标毫秒;
        std::printf("%-32s %8zu %12.3f %12.3f %10.0f %10zu\n", e.名称, 毫秒.size(), 中, 九九, e.目标毫秒, 回答);
    }
    套接字_关闭(客.s, true);
    服务.停止服务();
    索引器.绑定工程("");  // nothing written into the generated project
    std::printf(全达标 ? "every 99th percentile within its target\n" : "a 99th percentile missed its target\n");
    return 0;
}
