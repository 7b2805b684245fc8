// The language server with its service thread busy while the UI thread binds and unbinds the
// project and the services, exports snapshots, reads the log and stops and restarts the server.
// Run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include "tests/ide/intel/LSP测试辅助.h"
#include "tests/services/回环对端.h"

namespace {

using LSP多线程 = LSP网络夹具;

// A client that keeps sending requests and reading what comes back until told to stop or the
// server goes; it counts the answers it read.
class 忙客户 {
public:
    忙客户(int 端口, std::vector<std::string> 请求) : 请求_(std::move(请求)) {
        线程_ = std::thread([this, 端口] { 运行(端口); });
    }
    ~忙客户() {
        停_ = true;
        线程_.join();
    }
    int 回答数() const { return 回答_.load(); }

private:
    void 运行(int 端口) {
        while (!停_) {
            const 套接字句柄 s = 套接字_创建TCP();
            套接字_设置超时(s, 2000, true, true);
            套接字地址 a;
            if (套接字_解析("127.0.0.1", std::to_string(端口), true, a) && 套接字_连接(s, a)) {
                for (size_t i = 0; !停_; ++i) {
                    if (!网络测试::全发(s, LSP服务::封帧(请求_[i % 请求_.size()]))) break;
                    std::string 头;
                    char c;
                    while (!头.ends_with("\r\n\r\n") && 套接字_接收(s, &c, 1) == 1) 头 += c;
                    if (!头.ends_with("\r\n\r\n")) break;
                    const std::string 体 = 网络测试::读满(s, std::stoul(头.substr(16)));
                    if (!体.starts_with(R"({"jsonrpc":"2.0")")) break;
                    ++回答_;
                }
            }
            套接字_关闭(s, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<std::string> 请求_;
    std::atomic<bool> 停_{false};
    std::atomic<int> 回答_{0};
    std::thread 线程_;
};

bool 等到回答(const 忙客户& 客, int 数) {
    const auto 限 = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (客.回答数() < 数)
        if (std::chrono::steady_clock::now() > 限) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

TEST_F(LSP多线程, 服务期间绑定解绑与导出) {
    LSP服务 服务;
    绑定服务(服务);
    服务.绑定工程(工程);
    const int 端口 = 启动(服务);
    const std::string 打开 = R"({"id":3,"method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
                            LSP服务::JSON转义(LSP服务::路径转URI(源)) + R"("}}})";
    const std::string 关闭 = R"({"id":4,"method":"textDocument/didClose","params":{"textDocument":{"uri":")" +
                            LSP服务::JSON转义(LSP服务::路径转URI(源)) + R"("}}})";
    {
        忙客户 客(端口, {位置请求("textDocument/hover", 源, 0), 打开, 位置请求("textDocument/documentSymbol", 源, 0),
                         位置请求("textDocument/completion", 源, 0), 关闭, R"({"id":5,"method":"ZQ/五行拓扑查询"})",
                         位置请求("textDocument/definition", 源, 1), R"({"id":6,"method":"textDocument/didSave","params":{}})"});
        补全器 另一补全;
        另一补全.绑定索引器(&索引器);
        for (int i = 0; i < 60; ++i) {
            if (i % 2) 服务.绑定工程(工程);
            else 服务.解绑工程();
            EXPECT_TRUE(服务.导出快照(工程, "指纹"));
            服务.获取日志();
            服务.打开文档();
            服务.绑定补全器(i % 3 ? &补全 : &另一补全);
            服务.绑定索引器(i % 4 ? &索引器 : nullptr);
            if (i % 10 == 0) 写源("工程/金/计算.zq", std::string(LSP测试源) + "变量 新" + std::to_string(i) + " = 1\n");
            if (i % 10 == 0) 索引器.增量索引文件(源);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        服务.绑定索引器(&索引器);
        服务.绑定补全器(&补全);
        EXPECT_TRUE(等到回答(客, 20));
        // Stops and restarts while the client keeps coming back.
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(服务.停止服务());
            EXPECT_EQ(服务.获取状态(), 6);
            ASSERT_TRUE(服务.启动服务(端口)) << 日志行(服务).back();
            const int 前 = 客.回答数();
            EXPECT_TRUE(等到回答(客, 前 + 3));
        }
    }
    服务.停止服务();
    服务.解绑工程();
    服务.解绑组件();
    EXPECT_TRUE(服务.获取日志().empty());
}

}  // namespace
