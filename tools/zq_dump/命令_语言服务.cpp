// zq_dump lsp-serve: the IDE's language server as a host for outside clients. It indexes the
// folder, binds the services as the IDE's start command does and serves on 127.0.0.1; standard
// input then drives it one command per line (log, snapshot, stop, start), each answered with
// one JSON line, flushed, so that a client script can follow along.
//
// Like the other code intelligence commands it ends without destroying the indexer, which would
// write its index into the project.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include "core/JSON值.h"
#include "core/SM3哈希器.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

void 服务命令_输出(const JSON值& 值) {
    打印JSON(值);
    std::fflush(stdout);
}

JSON值 服务命令_日志(const LSP服务& 服务) {
    JSON值 a = JSON值::创建数组();
    for (const LSP日志条目& e : 服务.获取日志()) {
        JSON值 o = JSON值::创建对象();
        o.设字段("时间", JSON值::创建字符串(e.时间));
        o.设字段("类型", JSON值::创建字符串(e.类型));
        o.设字段("方法", JSON值::创建字符串(e.方法));
        o.设字段("请求号", JSON值::创建整数(e.请求号));
        o.设字段("详情", JSON值::创建字符串(e.详情));
        o.设字段("是否错误", JSON值::创建布尔(e.是否错误));
        a.追加元素(std::move(o));
    }
    return a;
}

JSON值 服务命令_状态(const LSP服务& 服务) {
    JSON值 o = JSON值::创建对象();
    o.设字段("state", JSON值::创建整数(服务.获取状态()));
    o.设字段("port", JSON值::创建整数(服务.获取端口()));
    o.设字段("requests", JSON值::创建整数(服务.获取请求计数()));
    o.设字段("log", 服务命令_日志(服务));
    return o;
}

JSON值 服务命令_布尔(const char* 名, bool 值) {
    JSON值 o = JSON值::创建对象();
    o.设字段(名, JSON值::创建布尔(值));
    return o;
}

constexpr const char* 服务用法 = "lsp-serve DIR [--port P] [--no-indexer] [--no-completer]";
int 命令语言服务(const std::vector<std::string>& 参数) {
    std::string 工程;
    int32_t 端口 = LSP服务::默认端口;
    bool 给索引器 = true, 给补全器 = true;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--port" && i + 1 < 参数.size()) {
            char* 尾 = nullptr;
            const long n = std::strtol(参数[++i].c_str(), &尾, 10);
            if (参数[i].empty() || *尾 || n < 0 || n > 65535) return 转储_用法错误(服务用法);
            端口 = static_cast<int32_t>(n);
        } else if (参数[i] == "--no-indexer") {
            给索引器 = false;
        } else if (参数[i] == "--no-completer") {
            给补全器 = false;
        } else if (工程.empty() && 参数[i].rfind("--", 0) != 0) {
            工程 = 参数[i];
        } else {
            return 转储_用法错误(服务用法);
        }
    }
    if (工程.empty()) return 转储_用法错误(服务用法);

    // Objects the process ends without destroying (see the top of the file).
    auto* 索引器 = new 符号索引器;
    auto* 补全 = new 补全器;
    auto* 服务 = new LSP服务;
    static SM3哈希器 哈希器;
    索引器->绑定工程(工程);
    索引器->启动全量索引();
    索引器->等待扫描结束();
    补全->绑定索引器(索引器);
    if (给索引器) 服务->绑定索引器(索引器);
    if (给补全器) 服务->绑定补全器(补全);
    服务->绑定SM3哈希器(&哈希器);
    服务->绑定工程(工程);
    if (!服务->启动服务(端口)) {
        JSON值 o = JSON值::创建对象();
        o.设字段("ready", JSON值::创建布尔(false));
        o.设字段("log", 服务命令_日志(*服务));
        服务命令_输出(o);
        std::_Exit(1);
    }
    JSON值 就绪 = JSON值::创建对象();
    就绪.设字段("ready", JSON值::创建布尔(true));
    就绪.设字段("port", JSON值::创建整数(端口));
    就绪.设字段("symbols", JSON值::创建整数(static_cast<long long>(索引器->符号总数())));
    服务命令_输出(就绪);

    std::string 行;
    while (std::getline(std::cin, 行)) {
        if (!行.empty() && 行.back() == '\r') 行.pop_back();
        if (行 == "log") 服务命令_输出(服务命令_状态(*服务));
        else if (行 == "snapshot") 服务命令_输出(服务命令_布尔("snapshot", 服务->导出快照(工程, "")));
        else if (行 == "stop") 服务命令_输出(服务命令_布尔("stopped", 服务->停止服务()));
        else if (行 == "start") 服务命令_输出(服务命令_布尔("started", 服务->启动服务(端口)));
        else if (!行.empty()) std::fprintf(stderr, "lsp-serve: unknown command %s (log, snapshot, stop, start)\n", 行.c_str());
    }
    服务->停止服务();
    服务命令_输出(服务命令_状态(*服务));
    std::_Exit(0);
}

}  // namespace

转储命令登记 登记语言服务("lsp-serve", 命令语言服务, 服务用法);
