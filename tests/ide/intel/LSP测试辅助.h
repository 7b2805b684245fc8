// Shared by the language server's tests: the small project (a function with a local in a 金
// folder), its index, a server bound to it, and messages run through parse, dispatch and envelope.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ide/intel/LSP服务.h"
#include "ide/intel/补全器.h"
#include "services/TCP客户端.h"
#include "tests/ide/intel/索引测试辅助.h"
#include "tests/services/回环对端.h"

inline constexpr const char* LSP测试源 = "函数 计算(a, b) {\n    变量 和 = a + b\n    返回 和\n}\n";

class LSP夹具 : public 索引夹具 {
protected:
    void SetUp() override {
        索引夹具::SetUp();
        工程 = 路径("工程");
        源 = 写源("工程/金/计算.zq", LSP测试源);
    }

    // Indexes the project and binds the indexer and a completer over it.
    void 绑定服务(LSP服务& 服务) {
        索引到底(索引器, 工程);
        补全.绑定索引器(&索引器);
        服务.绑定索引器(&索引器);
        服务.绑定补全器(&补全);
    }

    // One message through parse and dispatch; the answer's envelope, or "" for a notification.
    static std::string 发(LSP服务& 服务, const std::string& 体) {
        LSP请求 请求;
        if (!LSP服务::解析请求(体, 请求)) {
            ADD_FAILURE() << "not a message: " << 体;
            return {};
        }
        LSP响应 响应;
        服务.处理消息(请求, 响应);
        return 请求.是否通知 ? std::string() : LSP服务::构建响应(响应);
    }

    // A request of the method with id 1 whose params name the document and a line.
    static std::string 位置请求(const std::string& 方法, const std::string& 文件, int 行) {
        return R"({"jsonrpc":"2.0","id":1,"method":")" + 方法 + R"(","params":{"textDocument":{"uri":")" +
               LSP服务::JSON转义(LSP服务::路径转URI(文件)) + R"("},"position":{"line":)" + std::to_string(行) +
               R"(,"character":3}}})";
    }
    // The envelope of a result for id 1.
    static std::string 结果1(const std::string& 结果) { return R"({"jsonrpc":"2.0","id":1,"result":)" + 结果 + "}"; }

    // Log entries as "类型|方法|请求号|详情|错" lines, from entry 从 on.
    static std::vector<std::string> 日志行(const LSP服务& 服务, size_t 从 = 0) {
        std::vector<std::string> 行;
        const std::vector<LSP日志条目> 日志 = 服务.获取日志();
        for (size_t i = 从; i < 日志.size(); ++i) {
            const LSP日志条目& e = 日志[i];
            行.push_back(e.类型 + "|" + e.方法 + "|" + std::to_string(e.请求号) + "|" + e.详情 + (e.是否错误 ? "|错" : ""));
        }
        return 行;
    }

    std::string 工程, 源;
    符号索引器 索引器;
    补全器 补全;
};

// Starts the server on a port that was free a moment ago (tried again when another program took it
// meanwhile); 0 when none could be had.
inline int LSP启动于空闲端口(LSP服务& 服务) {
    for (int 次 = 0; 次 < 5; ++次) {
        int 端口 = 0;
        const 套接字句柄 探 = 套接字_创建TCP();
        const bool 有 = 套接字_绑定回环(探, 端口);
        套接字_关闭(探, false);
        if (有 && 服务.启动服务(端口)) return 端口;
    }
    return 0;
}

// Sends one framed message and reads the framed answer's body ("" when the server is gone).
inline std::string LSP往返(套接字句柄 s, const std::string& 体) {
    if (!网络测试::全发(s, LSP服务::封帧(体))) return {};
    std::string 头;
    char c;
    while (!头.ends_with("\r\n\r\n") && 套接字_接收(s, &c, 1) == 1) 头 += c;
    if (!头.ends_with("\r\n\r\n") || 头.size() <= 16) return {};
    return 网络测试::读满(s, std::stoul(头.substr(16)));
}

// For the tests on real sockets: the socket layer started, and the server started on a port that
// was free a moment ago (tried again when another program took it meanwhile).
class LSP网络夹具 : public LSP夹具 {
protected:
    void SetUp() override {
        LSP夹具::SetUp();
        确保网络环境();
    }
    static int 启动(LSP服务& 服务) {
        const int 端口 = LSP启动于空闲端口(服务);
        if (端口 == 0) ADD_FAILURE() << "no free port";
        return 端口;
    }
};
