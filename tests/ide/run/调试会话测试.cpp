// Debug sessions over a fake client: the start's checks, the target kept from the first session,
// the breakpoints handed over per file (enabled lines only), the step, continue and stop lines, the
// side panel's watch text; one session against the debugger stand-in as a real child.
#include <gtest/gtest.h>
#include "tests/ide/run/构建夹具.h"

namespace {

// Records each call as a text in 调用 and moves 当前行 the way a debugger would. Configuring puts it at
// 首行 (3), each step adds one, and continuing or disconnecting sets it to -1.
class 假调试客户端 : public 调试客户端接口 {
public:
    bool 启动(const std::string& 调试器, const std::string& 程序) override {
        调用.push_back("启动 " + 程序);
        调试器路径 = 调试器;
        // The comma expression stores the error text and yields false. That text is what the
        // failed-start test expects to see inside the error box.
        return 启动成功 || (最后错误 = "启动ZQ调试器.exe失败,错误码:2", false);
    }
    bool 设置断点(const std::string& 路径, const std::vector<int32_t>& 行号) override {
        // Each line is appended with a leading space, so a file whose list is empty produces just
        // "path:".
        std::string s = "断点 " + 路径 + ":";
        for (int32_t 行 : 行号) s += " " + std::to_string(行);
        调用.push_back(s);
        return true;
    }
    bool 完成配置() override { return 走("配置", 配置成功, 首行); }
    bool 单步步过() override { return 走("步过", true, 当前行 + 1); }
    bool 单步进入() override { return 走("进入", true, 当前行 + 1); }
    bool 单步跳出() override { return 走("跳出", 跳出成功, 当前行 + 1); }
    bool 继续运行() override { return 走("继续", true, -1); }
    void 断开连接() override {
        调用.push_back("断开");
        当前行 = -1;
    }
    const std::string& 取最后错误() const override { return 最后错误; }
    int32_t 取当前行() const override { return 当前行; }

    bool 走(const char* 名, bool 成, int32_t 新行) {
        调用.push_back(名);
        if (!成) {
            最后错误 = std::string("读取") + 名 + "响应超时";
            return false;
        }
        当前行 = 新行;
        return true;
    }
    std::vector<std::string> 调用;
    std::string 调试器路径, 最后错误;
    int32_t 当前行 = -1, 首行 = 3;
    bool 启动成功 = true, 配置成功 = true, 跳出成功 = true;
};

class 调试会话夹具 : public 构建夹具 {
protected:
    void SetUp() override {
        构建夹具::SetUp();
        // Every session in this fixture talks to the fake. The real-session test points the
        // interface back at the UI's own client.
        界面->调试状态.调试接口 = &客户端;
    }
    // Records are appended as given, with no merging or sorting. Their order decides the order of
    // the lines handed over per file.
    void 加断点(const std::string& 路径, int32_t 行, bool 启用 = true) {
        断点记录 记录;
        记录.文件路径 = 路径;
        记录.行号 = 行;
        记录.启用 = 启用;
        界面->调试状态.断点列表.push_back(记录);
    }
    假调试客户端 客户端;
};

}  // namespace

TEST_F(调试会话夹具, 无断点与无文件时每条启动路径只给提示) {
    // With no breakpoint, each of the four commands only shows the info box and never reaches the
    // client.
    for (int 命令 : {1707, 1203, 1202, 1205}) 界面->执行命令(命令);
    ASSERT_EQ(交互.框.size(), 4u);
    for (const 记录的框& 框 : 交互.框) {
        EXPECT_EQ(框.文本, "请先设置至少一个断点");
        EXPECT_EQ(框.标题, "提示");
        EXPECT_EQ(框.图标, 框图标枚举::信息);
    }
    加断点("a.zq", 2);
    界面->标签页状态.当前文件路径.clear();
    // Breakpoints are checked before the file. This start has one breakpoint but no current file,
    // so it gets the warning instead.
    界面->执行命令(1707);
    EXPECT_EQ(交互.框.back().文本, "请先打开或编译.zq源码文件");
    EXPECT_EQ(交互.框.back().图标, 框图标枚举::警告);
    // Step out and stop do nothing without a session.
    界面->执行命令(1204);
    界面->执行命令(1206);
    EXPECT_EQ(编译日志(), "");
    EXPECT_TRUE(客户端.调用.empty());
}

TEST_F(调试会话夹具, 一次会话的日志断点分组与侧栏) {
    加断点("C:\\课\\main.zq", 7);
    加断点("C:\\课\\金\\b.zq", 5);
    加断点("C:\\课\\main.zq", 3);
    加断点("C:\\课\\main.zq", 9, false);  // disabled: counted, not sent
    加断点("C:\\课\\土\\c.zq", 4, false); // a file with only disabled lines gets an empty list
    // Only the trailing ".zq" becomes ".zqe". The ".zq" inside "main.zq.bak" stays, giving x.zqe.
    界面->标签页状态.当前文件路径 = "C:\\课\\main.zq.bak\\x.zq";
    界面->执行命令(1707);
    EXPECT_EQ(界面->调试状态.调试目标路径, "C:\\课\\main.zq.bak\\x.zqe");
    const std::string 程序名 = "ZQ调试器.exe";
    EXPECT_TRUE(界面->调试状态.调试器路径.size() > 程序名.size() &&
                界面->调试状态.调试器路径.compare(界面->调试状态.调试器路径.size() - 程序名.size(), 程序名.size(), 程序名) == 0)
        << 界面->调试状态.调试器路径;
    const std::vector<std::string> 期望调用 = {"启动 C:\\课\\main.zq.bak\\x.zqe", "断点 C:\\课\\main.zq: 7 3",
                                            "断点 C:\\课\\金\\b.zq: 5", "断点 C:\\课\\土\\c.zq:", "配置"};
    EXPECT_EQ(客户端.调用, 期望调用);
    EXPECT_TRUE(界面->调试状态.调试中);
    // The 3 comes from the fake's 首行 after configuring, not from any breakpoint.
    EXPECT_EQ(界面->调试状态.调试当前行, 3);
    EXPECT_EQ(控件.布局次数, 1);
    EXPECT_EQ(文本(控件枚举::调试侧栏),
              "=== 变量监视 ===\r\n当前行: 3\r\n断点数: 5\r\n--------------------\r\n(暂无监视变量)\r\n"
              "--------------------\r\n调试状态: 运行中\r\n");
    界面->执行命令(1203);
    界面->执行命令(1202);
    界面->执行命令(1204);
    界面->执行命令(1205);
    界面->执行命令(1206);
    EXPECT_EQ(编译日志(),
              "=== 启动DAP调试会话 ===\r\n调试器: " + 界面->调试状态.调试器路径 +
                  "\r\n目标: C:\\课\\main.zq.bak\\x.zqe\r\n断点数量: 5\r\n调试已启动,当前行: 3\r\n"
                  "单步步过: 行 4\r\n单步进入: 行 5\r\n跳出函数: 行 6\r\n继续运行至下一断点...\r\n已停止在: 行 -1\r\n"
                  "=== 调试已停止 ===\r\n");
    EXPECT_FALSE(界面->调试状态.调试中);
    // Stopping resets the line to 0 and lays the window out a second time; starting laid it out
    // once.
    EXPECT_EQ(界面->调试状态.调试当前行, 0);
    EXPECT_EQ(控件.布局次数, 2);
    // The side panel keeps its last text until the next refresh.
    EXPECT_NE(文本(控件枚举::调试侧栏).find("调试状态: 运行中"), std::string::npos);
    界面->执行命令(1207);
    EXPECT_NE(文本(控件枚举::调试侧栏).find("当前行: 0\r\n"), std::string::npos);
    EXPECT_NE(文本(控件枚举::调试侧栏).find("调试状态: 已停止"), std::string::npos);
}

TEST_F(调试会话夹具, 目标取自首个会话且启动时停止正在进行的会话) {
    加断点("a.zq", 2);
    界面->标签页状态.当前文件路径 = "甲.zq";
    界面->执行命令(1707);
    界面->标签页状态.当前文件路径 = "乙.zq";
    界面->执行命令(1707);  // stops the first, then debugs 甲 again
    // The first session makes three calls (start, breakpoint, configure). Then come the disconnect
    // and the second session's three.
    ASSERT_EQ(客户端.调用.size(), 7u);
    EXPECT_EQ(客户端.调用[3], "断开");
    EXPECT_EQ(客户端.调用[4], "启动 甲.zqe");
    EXPECT_TRUE(界面->调试状态.调试中);
    // A path without ".zq" is taken as it stands.
    界面->执行命令(1706);
    // Once 1706 has ended the session, clearing the kept target lets the current file be taken
    // again.
    界面->调试状态.调试目标路径.clear();
    界面->标签页状态.当前文件路径 = "程序";
    界面->执行命令(1707);
    EXPECT_EQ(界面->调试状态.调试目标路径, "程序");
}

TEST_F(调试会话夹具, 失败的启动配置与单步) {
    加断点("a.zq", 2);
    界面->标签页状态.当前文件路径 = "a.zq";
    客户端.启动成功 = false;
    界面->执行命令(1707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "启动调试器失败:启动ZQ调试器.exe失败,错误码:2");
    EXPECT_EQ(交互.框[0].标题, "调试错误");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::错误);
    EXPECT_NE(编译日志().find("启动失败: 启动ZQ调试器.exe失败,错误码:2\r\n"), std::string::npos);
    EXPECT_NE(编译日志().find("=== 启动DAP调试会话 ===\r\n"), std::string::npos);
    EXPECT_FALSE(界面->调试状态.调试中);

    客户端.启动成功 = true;
    客户端.配置成功 = false;
    界面->执行命令(1707);
    EXPECT_EQ(交互.框.back().文本, "完成调试配置失败:读取配置响应超时");
    // A failed configure still disconnects the half-started session.
    EXPECT_EQ(客户端.调用.back(), "断开");
    EXPECT_FALSE(界面->调试状态.调试中);

    客户端.配置成功 = true;
    界面->执行命令(1707);
    ASSERT_TRUE(界面->调试状态.调试中);
    清空日志();
    客户端.跳出成功 = false;
    界面->执行命令(1204);
    EXPECT_EQ(编译日志(), "跳出函数失败: 读取跳出响应超时\r\n");
    // A failed step-out only logs. The line stays 3 and the session goes on.
    EXPECT_EQ(界面->调试状态.调试当前行, 3);
    EXPECT_TRUE(界面->调试状态.调试中);
}

TEST_F(调试会话夹具, 与调试器替身的真实会话) {
    放置程序(ZQ_调试器替身, "ZQ调试器.exe");
    界面->调试状态.调试接口 = &界面->调试状态.调试客户端;
    界面->调试状态.调试客户端.等待 = {1500, 400, 400, 400, 1000};
    界面->调试状态.调试器路径 = 根 + 平台_路径分隔符() + "ZQ调试器.exe";
    加断点(源路径("main.zq"), 4);
    加断点(源路径("main.zq"), 2, false);
    加断点(源路径("main.zq"), 6);
    界面->标签页状态.当前文件路径 = 源路径("main.zq");
    界面->执行命令(1707);
    界面->执行命令(1203);
    界面->执行命令(1205);
    界面->执行命令(1205);
    界面->执行命令(1706);
    const std::string 日志 = 编译日志();
    for (const char* 行 : {"断点数量: 3\r\n", "调试已启动,当前行: 4\r\n", "单步步过: 行 5\r\n", "已停止在: 行 6\r\n",
                          "已停止在: 行 -1\r\n", "=== 调试已停止 ===\r\n"})
        EXPECT_NE(日志.find(行), std::string::npos) << 行 << "\n" << 日志;
}
