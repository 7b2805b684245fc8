// The IDE's own language server on its fixed port, driven by an outside client: run only by
// tests/lsp/IDE会话检查.js, which starts this test with ZQ_LSP_SESSION_DIR set and talks to
// 127.0.0.1:9527 while the test waits on marker files in that folder (skipped otherwise).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "界面夹具_win32.h"

namespace {

class LSP会话 : public 界面夹具 {
protected:
    // Pumps the IDE's messages until the marker file exists (the client's step is done).
    bool 等标记(const std::string& 名) {
        const auto 限 = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!平台_文件存在(目录 + "\\" + 名)) {
            if (std::chrono::steady_clock::now() > 限) return false;
            泵();
        }
        return true;
    }
    void 标记(const std::string& 名) { ASSERT_TRUE(平台_替换文件(目录 + "\\" + 名, "1")); }
    std::vector<std::string> 框() {
        std::vector<std::string> r;
        for (const 记录的框& b : 交互.框) r.push_back(b.标题 + "|" + b.文本);
        交互.框.clear();
        return r;
    }

    std::string 目录;
};

TEST_F(LSP会话, 外部客户端的完整会话) {
    const wchar_t* 环境 = _wgetenv(L"ZQ_LSP_SESSION_DIR");
    if (!环境) GTEST_SKIP() << "run by the client script";
    目录 = 宽字符串转utf8(环境);
    const std::string 工程 = 开分析工程("函数 计算(a, b) {\n    变量 和 = a + b\n    返回 和\n}\n");
    SetWindowTextW(界面->主窗口句柄.编译日志框, L"");
    交互.框.clear();

    界面->执行命令(1660);
    const std::vector<std::string> 启动 = 框();
    ASSERT_EQ(启动.size(), 1u);
    ASSERT_TRUE(启动[0].starts_with("LSP服务启动成功|LSP语言服务已启动\n监听地址: 127.0.0.1:9527\n\n")) << 启动[0];
    EXPECT_EQ(文本(界面->主窗口句柄.编译日志框), "[工单8-1] LSP服务已启动,监听 127.0.0.1:9527\r\n");
    const std::string 会话 = 界面->分析服务.LSP服务.当前会话ID();
    标记("已启动");

    // The client has sent shutdown and got its answer: the server still runs (state 5), so
    // starting again only reports it running and keeps the session.
    ASSERT_TRUE(等标记("已关闭请求"));
    EXPECT_EQ(界面->分析服务.LSP服务.获取状态(), 5);
    界面->执行命令(1660);
    EXPECT_EQ(框(), std::vector<std::string>{"LSP服务状态|LSP服务已在运行中,端口: 9527"});
    EXPECT_EQ(界面->分析服务.LSP服务.当前会话ID(), 会话);
    EXPECT_EQ(文本(界面->主窗口句柄.报错日志框), "");
    标记("已再启动");

    ASSERT_TRUE(等标记("已退出"));
    界面->执行命令(1662);
    const std::string 快照 = 工程 + "\\构建输出\\LSP会话快照.zqlsp";
    EXPECT_TRUE(平台_文件存在(快照));
    const std::vector<std::string> 导出 = 框();
    ASSERT_EQ(导出.size(), 1u);
    EXPECT_TRUE(导出[0].starts_with("LSP快照导出成功|LSP会话快照已导出\n路径: " + 快照 + "\n\n"));
    std::string 字节;
    ASSERT_TRUE(平台_读取文件(快照, 字节));
    EXPECT_TRUE(字节.starts_with(std::string(LSP服务::快照魔数)));

    界面->执行命令(1663);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "LSP服务日志(最近" + std::to_string(界面->分析服务.LSP服务.获取日志().size()) + "条)");
    EXPECT_NE(交互.框[0].文本.find("客户端:IDE会话检查"), std::string::npos) << 交互.框[0].文本;
    框();

    界面->执行命令(1661);
    EXPECT_EQ(框(), std::vector<std::string>{"LSP服务已停止|LSP语言服务已停止\n监听端口 9527 已释放\n\n外部编辑器连接将断开"});
    EXPECT_FALSE(界面->分析服务.LSP服务.是否运行());
    const std::string 日志 = 文本(界面->主窗口句柄.编译日志框);
    EXPECT_NE(日志.find("[工单8-1] LSP会话快照已导出: " + 快照 + "\r\n[工单8-1] LSP服务已停止,端口 9527 已释放\r\n"),
              std::string::npos)
        << 日志;
}

}  // namespace
