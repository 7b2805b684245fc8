// The analysis services' binding chain and unbinding: the lines in their order, the guards, the
// index file written last, and destruction with the threaded services busy.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "ide/tools/分析服务组.h"
#include "tests/ide/tools/工具测试辅助.h"
#include "tests/ide/intel/LSP测试辅助.h"

namespace {

class 分析服务组测试 : public 工具夹具 {
protected:
    void SetUp() override {
        工具夹具::SetUp();
        工程 = 路径("工程");
        写源("工程/金/加密.zq", "函数 加密(甲) {\n    返回 甲\n}\n");
        组 = std::make_unique<分析服务组>(哈希器);
        组->编译日志 = [this](const std::string& s) { 日志.push_back("编译|" + s); };
        组->报错日志 = [this](const std::string& s) { 日志.push_back("报错|" + s); };
    }
    void TearDown() override {
        组.reset();
        工具夹具::TearDown();
    }
    // The log lines without their CR LF, each checked to have one.
    std::vector<std::string> 行() {
        std::vector<std::string> r;
        for (const std::string& s : 日志) {
            EXPECT_TRUE(s.ends_with("\r\n")) << s;
            r.push_back(s.substr(0, s.size() - 2));
        }
        日志.clear();
        return r;
    }

    SM3哈希器 哈希器;
    std::unique_ptr<分析服务组> 组;
    std::vector<std::string> 日志;
    std::string 工程;
};

const std::vector<std::string> 绑定行 = {
    "编译|[工单5-2] 补全器已绑定索引器,五行域感知补全就绪",
    "编译|[工单5-3] 检测器已绑定索引器,静态合规检测就绪",
    "编译|[工单6-2] 拓扑适配器已绑定索引器+检测器,五行调用拓扑分析就绪",
    "编译|[工单6-3] 架构分析中心已绑定检测器,合规分析就绪",
    "编译|[工单7-1] 重构引擎已绑定索引器,安全重构就绪",
    "编译|[工单7-2] 性能剖析器已绑定索引器,CPU/内存采样就绪",
    "编译|[工单7-3] 增量构建器已绑定索引器+SM3哈希器,增量编译就绪",
    "编译|[工单8-1] LSP服务已绑定索引器+补全器+检测器+SM3哈希器,外部编辑器兼容就绪",
    "编译|[工单8-2] 插件沙箱已绑定索引器+SM3哈希器,生态扩展底座就绪",
};

TEST_F(分析服务组测试, 新工程的绑定与关闭时的解绑) {
    组->绑定索引器(工程);
    std::vector<std::string> 期望 = {"编译|[工单5-1] 绑定索引器到工程: " + 工程, "编译|[工单5-1] 索引器绑定成功,启动全量索引..."};
    期望.insert(期望.end(), 绑定行.begin(), 绑定行.end());
    EXPECT_EQ(行(), 期望);
    for (bool 标志 : {组->索引器已绑定, 组->补全器已绑定, 组->检测器已绑定, 组->拓扑适配器已绑定, 组->架构分析中心已绑定,
                      组->重构引擎已绑定, 组->性能剖析器已绑定, 组->增量构建器已绑定, 组->LSP组件已绑定, 组->插件沙箱已绑定})
        EXPECT_TRUE(标志);
    // Binding starts nothing: no server, no sampling.
    EXPECT_FALSE(组->LSP服务.是否运行());
    EXPECT_FALSE(组->性能剖析器.是否运行中());
    画布节点 节点;
    组->画布引擎.绑定窗口();
    组->画布引擎.添加节点(节点);
    ASSERT_TRUE(组->性能剖析器.启动(0, 10, 1000));

    组->解绑全部();
    EXPECT_EQ(行(), (std::vector<std::string>{
                       "编译|[工单5-2] 补全器已解绑", "编译|[工单5-3] 检测器已解绑", "编译|[工单6-2] 拓扑适配器已解绑",
                       "编译|[工单6-3] 架构分析中心已解绑", "编译|[工单7-1] 重构引擎已解绑", "编译|[工单7-2] 性能剖析器已解绑",
                       "编译|[工单7-3] 增量构建器已解绑", "编译|[工单8-1] LSP服务已停止并解绑,旧会话已销毁",
                       "编译|[工单8-2] 插件沙箱已停止并解绑,所有沙箱线程已销毁",
                       "编译|[工单5-1] 解绑索引器,落盘索引数据...", "编译|[工单5-1] 索引器已解绑"}));
    EXPECT_TRUE(平台_文件存在(路径("工程/构建输出/工程索引.zqindex")));
    EXPECT_FALSE(组->性能剖析器.是否运行中());
    EXPECT_FALSE(组->画布引擎.是否已绑定());
    EXPECT_EQ(组->画布引擎.节点数(), 0);
    EXPECT_FALSE(组->索引器已绑定 || 组->补全器已绑定 || 组->LSP组件已绑定 || 组->插件沙箱已绑定);
    EXPECT_EQ(组->符号索引器.符号总数(), 0u);

    // A second unbinding (the destructor's) writes nothing.
    组->解绑全部();
    EXPECT_TRUE(行().empty());
}

TEST_F(分析服务组测试, 守卫不成立的步骤只写失败行) {
    // No project: only the error line.
    组->绑定索引器("");
    EXPECT_EQ(行(), (std::vector<std::string>{"报错|错误: 未打开工程,无法绑定索引器"}));
    EXPECT_FALSE(组->索引器已绑定);

    // Each later step on its own, the indexer unbound.
    组->绑定补全器与检测器();
    组->绑定拓扑适配器();
    组->绑定架构分析中心();
    组->绑定重构引擎();
    组->绑定性能剖析器();
    组->绑定增量构建器();
    组->绑定LSP服务();
    组->绑定插件沙箱();
    EXPECT_EQ(行(), (std::vector<std::string>{
                       "报错|[工单5-2] 索引器未绑定,无法绑定补全器", "报错|[工单6-2] 索引器未绑定,无法绑定拓扑适配器",
                       "报错|[工单6-3] 检测器未绑定,无法绑定架构分析中心", "报错|[工单7-1] 索引器未绑定,无法绑定重构引擎",
                       "报错|[工单7-2] 索引器未绑定,无法绑定性能剖析器", "报错|[工单7-3] 索引器未绑定,无法绑定增量构建器",
                       "报错|[工单8-1] 索引器未绑定,无法绑定LSP服务", "报错|[工单8-2] 索引器未绑定,无法绑定插件沙箱"}));

    // The indexer bound but the completer not: the server's step names the completer and the
    // sandbox stays unbound.
    组->索引器已绑定 = true;
    组->绑定LSP服务();
    EXPECT_EQ(行(), (std::vector<std::string>{"报错|[工单8-1] 补全器未绑定,无法绑定LSP服务"}));
    EXPECT_FALSE(组->LSP组件已绑定 || 组->插件沙箱已绑定);
    组->补全器已绑定 = true;
    组->绑定LSP服务();
    EXPECT_EQ(行(), (std::vector<std::string>{"报错|[工单8-1] 检测器未绑定,无法绑定LSP服务"}));
    组->补全器已绑定 = false;
    组->索引器已绑定 = false;

    // Unbinding with the indexer unbound does nothing, even with other flags set.
    组->检测器已绑定 = true;
    组->解绑全部();
    EXPECT_TRUE(行().empty());
    EXPECT_TRUE(组->检测器已绑定);
    组->检测器已绑定 = false;
}

TEST_F(分析服务组测试, 再次绑定只替换指针并重复日志) {
    组->绑定索引器(工程);
    const std::vector<std::string> 第一次 = 行();
    组->绑定补全器与检测器();
    EXPECT_EQ(行(), 绑定行);
    组->绑定索引器(工程);
    EXPECT_EQ(行(), 第一次);
}

TEST_F(分析服务组测试, 绑定失败报告与元数据引擎解绑) {
    组->报告模块绑定失败({});
    组->报告模块绑定失败({{"符号索引器", 2, "", ""}, {"补全器", 1, "", ""}});
    EXPECT_TRUE(行().empty());
    组->报告模块绑定失败({{"符号索引器", 3, "E001", "甲"}, {"补全器", 2, "", ""}, {"拓扑适配器", 3, "E009", "乙"}});
    EXPECT_EQ(行(), (std::vector<std::string>{"报错|[P4.3] 模块绑定失败: 符号索引器 错误码: E001 原因: 甲",
                                              "报错|[P4.3] 模块绑定失败: 拓扑适配器 错误码: E009 原因: 乙",
                                              "报错|[P4.3] 共 2 个模块绑定失败"}));

    组->解绑元数据引擎();
    EXPECT_TRUE(行().empty());
    ASSERT_TRUE(组->元数据引擎.从源码加载("变量 甲 = 1\n"));
    组->元数据引擎已启用 = true;
    组->解绑元数据引擎();
    EXPECT_EQ(行(), (std::vector<std::string>{"编译|[阶段4] 元数据引擎已解绑,切回字符串模糊匹配模式"}));
    EXPECT_FALSE(组->元数据引擎已启用 || 组->元数据引擎.已加载());
}

TEST_F(分析服务组测试, 索引指纹仅在索引器绑定时) {
    EXPECT_EQ(组->索引指纹(), "");
    组->绑定索引器(工程);
    等扫描结束(组->符号索引器);
    EXPECT_EQ(组->索引指纹(), 组->符号索引器.读取状态().默克尔根);
    EXPECT_FALSE(组->索引指纹().empty());
}

// A client of the group's language server that initialises and then keeps asking for completions
// (the session reaches the index and the completer) until the server goes.
class 忙客户 {
public:
    explicit 忙客户(int 端口, const std::string& 文件) {
        s_ = 套接字_创建TCP();
        套接字_设置超时(s_, 5000, true, true);
        套接字地址 a;
        if (!套接字_解析("127.0.0.1", std::to_string(端口), true, a) || !套接字_连接(s_, a)) return;
        已连接 = !LSP往返(s_, R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})").empty();
        const std::string 请求 = R"({"jsonrpc":"2.0","id":2,"method":"textDocument/completion","params":{"textDocument":{"uri":")" +
                                LSP服务::JSON转义(LSP服务::路径转URI(文件)) + R"("},"position":{"line":0,"character":0}}})";
        线程_ = std::thread([this, 请求] {
            while (!LSP往返(s_, 请求).empty()) ++回答;
        });
    }
    ~忙客户() {
        if (线程_.joinable()) 线程_.join();
        套接字_关闭(s_, true);
    }
    bool 已连接 = false;
    std::atomic<int> 回答{0};

private:
    套接字句柄 s_;
    std::thread 线程_;
};

// The group destroyed while a scan, a language-server session and a sampling profiler run. With
// the indexer's flag cleared the unbinding does nothing, so only the members' order keeps each
// thread from outliving the services it reaches.
TEST_F(分析服务组测试, 多线程_服务运行中销毁) {
    ASSERT_TRUE(确保网络环境());
    for (int i = 0; i < 40; ++i) 写源("工程/木/文件" + std::to_string(i) + ".zq", "函数 甲" + std::to_string(i) + "() {\n}\n");
    for (bool 先解绑 : {true, false}) {
        组->绑定索引器(工程);
        ASSERT_TRUE(组->LSP服务.绑定工程(工程));
        const int 端口 = LSP启动于空闲端口(组->LSP服务);
        ASSERT_NE(端口, 0);
        忙客户 客(端口, 路径("工程/金/加密.zq"));
        ASSERT_TRUE(客.已连接);
        while (客.回答 < 3) std::this_thread::yield();
        ASSERT_TRUE(组->性能剖析器.启动(0, 10, 1000));
        组->符号索引器.启动全量索引();
        if (先解绑) {
            组->解绑全部();
            EXPECT_FALSE(组->LSP服务.是否运行());
            EXPECT_FALSE(组->性能剖析器.是否运行中());
            EXPECT_FALSE(组->符号索引器.是否索引中());
        } else {
            组->索引器已绑定 = false;
        }
        组.reset();  // the client's loop ends with the server
        组 = std::make_unique<分析服务组>(哈希器);
    }
}

}  // namespace
