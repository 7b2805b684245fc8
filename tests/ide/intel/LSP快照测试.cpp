// The session snapshot 构建输出/LSP会话快照.zqlsp: its bytes against an image built here, the
// fixed-width fields, and a failed export that keeps the previous file.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/ide/intel/LSP测试辅助.h"
#include "tests/support/文件大小上限.h"

namespace {

class LSP快照 : public LSP夹具 {
protected:
    static std::string 分() { return std::string(1, 平台_路径分隔符()); }
    std::string 快照文件(const std::string& 目录) const { return 目录 + 分() + "构建输出" + 分() + "LSP会话快照.zqlsp"; }

    // The image the export must write, with the time read back from the file itself.
    static std::string 期望映像(const std::string& 工程, const std::string& 指纹64, const std::string& 根64,
                                const std::string& 时间, const std::string& 会话, int32_t 请求数,
                                const std::vector<std::string>& 文档) {
        std::string b("CalvostraZQ_LSP\xE5\xBF\xAB\xE7\x85", 20);
        b += 测试_文(工程) + 指纹64 + 根64 + 测试_文(时间) + 测试_文(会话) + 测试_文("ZQLumoV10.0.1");
        b += 测试_u32(static_cast<uint32_t>(请求数)) + 测试_u32(0) + 测试_u32(static_cast<uint32_t>(文档.size()));
        for (const std::string& d : 文档) b += 测试_文(d);
        return b;
    }
    // The 20-byte time at its place in a file written for a folder of 工程长 bytes.
    static std::string 时间之(const std::string& 文件, size_t 工程长) { return 文件.substr(156 + 工程长, 20); }
};

TEST_F(LSP快照, 无索引器时的字节) {
    // A 300-byte folder, no project bound to the server, no documents, a fingerprint of 70 bytes.
    std::string 长 = 路径("长");
    while (长.size() < 300) 长 += 分() + std::string(std::min<size_t>(100, 300 - 长.size() - 1), 'd');
    ASSERT_EQ(长.size(), 300u);
    LSP服务 服务;
    const std::string 指纹 = std::string(64, 'f') + "123456";
    ASSERT_TRUE(服务.导出快照(长, 指纹));
    const std::string 文件 = 读文本(快照文件(长));
    ASSERT_GE(文件.size(), 176u + 300u);
    EXPECT_EQ(文件.substr(20, 4), 测试_u32(300));
    EXPECT_EQ(文件.substr(324, 64), std::string(64, 'f'));
    EXPECT_EQ(文件.substr(388, 64), std::string(64, '\0'));
    EXPECT_EQ(文件.substr(452, 4), 测试_u32(20));
    const std::string 时间 = 时间之(文件, 300);
    EXPECT_EQ(时间.substr(0, 2), "20");
    EXPECT_EQ(时间.back(), 'Z');
    EXPECT_EQ(文件, 期望映像(长, std::string(64, 'f'), std::string(64, '\0'), 时间, "", 0, {}));
    // The entry's detail keeps the path's first bytes.
    EXPECT_EQ(日志行(服务), std::vector<std::string>{"通知|导出快照|0|" + ("快照已保存:" + 快照文件(长)).substr(0, 200)});
    EXPECT_FALSE(服务.导出快照("", ""));
}

TEST_F(LSP快照, 会话的字节) {
    LSP服务 服务;
    绑定服务(服务);
    服务.绑定工程(工程);
    发(服务, R"({"method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///b.zq"}}})");
    发(服务, R"({"method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///金/a.zq"}}})");
    // Only the service thread counts requests; dispatching by hand leaves the count at 0.
    ASSERT_TRUE(服务.导出快照(工程, ""));
    std::string 文件 = 读文本(快照文件(工程));
    const std::string 根 = 索引器.读取状态().默克尔根;
    ASSERT_EQ(根.size(), 64u);
    const std::vector<std::string> 文档{LSP服务::URI转路径("file:///b.zq"), LSP服务::URI转路径("file:///金/a.zq")};
    EXPECT_EQ(文件, 期望映像(工程, std::string(64, '\0'), 根, 时间之(文件, 工程.size()), 服务.当前会话ID(), 0, 文档));

    // A second export rewrites the whole file.
    发(服务, R"({"method":"textDocument/didClose","params":{"textDocument":{"uri":"file:///b.zq"}}})");
    ASSERT_TRUE(服务.导出快照(工程, "指纹"));
    文件 = 读文本(快照文件(工程));
    EXPECT_EQ(文件, 期望映像(工程, "指纹" + std::string(64 - 6, '\0'), 根, 时间之(文件, 工程.size()),
                             服务.当前会话ID(), 0, {文档[1]}));
}

TEST_F(LSP快照, 写不成时旧文件不动) {
    LSP服务 服务;
    // 构建输出 is a file: the folder cannot be made.
    写源("甲/构建输出", "x");
    EXPECT_FALSE(服务.导出快照(路径("甲"), ""));
    // The snapshot's name is taken by a folder: the replacement fails and the folder stays.
    ASSERT_TRUE(平台_创建多级目录(快照文件(路径("乙")) + 分() + "里"));
    EXPECT_FALSE(服务.导出快照(路径("乙"), ""));
    EXPECT_EQ(平台_路径种类(快照文件(路径("乙"))), 平台路径种类枚举::目录);
    EXPECT_TRUE(服务.获取日志().empty());

#ifndef _WIN32
    // A write that fails half-way (the file size limit) leaves the previous snapshot whole.
    ASSERT_TRUE(服务.导出快照(工程, ""));
    const std::string 旧 = 读文本(快照文件(工程));
    for (int i = 0; i < 3; ++i)
        发(服务, R"({"method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///)" + std::string(2000, 'a' + i) + R"("}}})");
    const size_t 日志数 = 服务.获取日志().size();
    bool 结果 = true;
    在文件大小上限下(4096, [&] { 结果 = 服务.导出快照(工程, ""); });
    EXPECT_FALSE(结果);
    EXPECT_EQ(读文本(快照文件(工程)), 旧);
    EXPECT_EQ(服务.获取日志().size(), 日志数);
    std::vector<std::string> 名称;
    平台_列出目录(路径("工程/构建输出"), 名称);
    EXPECT_EQ(名称, std::vector<std::string>{"LSP会话快照.zqlsp"});
#endif
}

}  // namespace
