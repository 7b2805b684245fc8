// The debug, project-log and memory panels as real windows: their texts, the five-element panel's
// toggle, the side panel shown only during a session, and a growth warning box held open while
// the sampling timer ticks on opens no second box.
#include <gtest/gtest.h>
#include "tests/ide/gui/界面夹具_win32.h"

namespace {

class 面板假内存 : public 内存计数源 {
public:
    uint64_t 工作集() override { return 工作; }
    uint64_t 峰值工作集() override { return 峰值; }
    uint64_t 工作 = 64u << 20, 峰值 = 80u << 20;
};

class 面板假客户端 : public 调试客户端接口 {
public:
    bool 启动(const std::string&, const std::string&) override { return true; }
    bool 设置断点(const std::string&, const std::vector<int32_t>&) override { return true; }
    bool 完成配置() override { 行 = 2; return true; }
    bool 单步步过() override { ++行; return true; }
    bool 单步进入() override { ++行; return true; }
    bool 单步跳出() override { ++行; return true; }
    bool 继续运行() override { 行 = -1; return true; }
    void 断开连接() override { 行 = -1; }
    const std::string& 取最后错误() const override { return 错; }
    int32_t 取当前行() const override { return 行; }
    int32_t 行 = -1;
    std::string 错;
};

class 调试面板夹具 : public 界面夹具 {
protected:
    void SetUp() override {
        界面夹具::SetUp();
        界面->内存监控状态.内存计数 = &内存;
        界面->调试状态.调试接口 = &客户端;
    }
    HWND 子(HWND 面板, int 标识) { return GetDlgItem(面板, 标识); }
    面板假内存 内存;
    面板假客户端 客户端;
};

}  // namespace

TEST_F(调试面板夹具, 调用栈日志与五行栈面板) {
    界面->执行命令(1212);
    泵();
    ASSERT_TRUE(IsWindow(界面->工具面板句柄.调用栈面板));
    EXPECT_EQ(文本(界面->工具面板句柄.调用栈文本框),
              "调用栈深度: 0 层\r\n" + std::string(40, '=') + "\r\n(调用栈为空,尚未进入调试或无函数调用)\r\n");
    EXPECT_EQ(文本(子(界面->工具面板句柄.调用栈面板, 2009)),
              "变量总数: 0\r\n" + std::string(40, '=') + "\r\n(暂无分类变量,在调试过程中会自动采集)\r\n");
    SendMessageW(界面->工具面板句柄.调用栈面板, WM_COMMAND, 1004, 0);
    EXPECT_EQ(界面->工具面板句柄.调用栈面板, nullptr);

    界面->执行命令(1213);
    泵();
    ASSERT_TRUE(IsWindow(界面->工具面板句柄.日志面板));
    EXPECT_EQ(文本(界面->工具面板句柄.日志面板文本框).substr(0, 60).find("当前标签: 编译日志  模块过滤: 全部"), 0u);
    SendMessageW(界面->工具面板句柄.日志面板, WM_COMMAND, 1216, 0);
    EXPECT_EQ(文本(界面->工具面板句柄.日志面板文本框).find("当前标签: 编译日志  模块过滤: 金模块  等级过滤: 全部\r\n"), 0u);
    SendMessageW(界面->工具面板句柄.日志面板, WM_CLOSE, 0, 0);
    EXPECT_EQ(界面->工具面板句柄.日志面板, nullptr);

    // Closed by its close box, the five-element panel takes 1227 twice to open again.
    界面->执行命令(1227);
    泵();
    HWND 五行 = 界面->工具面板句柄.五行栈面板;
    ASSERT_TRUE(IsWindow(五行));
    EXPECT_EQ(SendMessageW(界面->工具面板句柄.五行板块栈列表框, LB_GETCOUNT, 0, 0), 0);
    SendMessageW(五行, WM_CLOSE, 0, 0);
    泵();
    EXPECT_FALSE(IsWindow(五行));
    EXPECT_TRUE(界面->调试状态.五行栈面板已打开);
    界面->执行命令(1227);
    EXPECT_FALSE(界面->调试状态.五行栈面板已打开);
    界面->执行命令(1227);
    EXPECT_TRUE(IsWindow(界面->工具面板句柄.五行栈面板));
    界面->执行命令(1227);
    EXPECT_EQ(界面->工具面板句柄.五行栈面板, nullptr);
}

TEST_F(调试面板夹具, 调试侧栏只在会话中显示) {
    断点记录 记录;
    记录.文件路径 = "a.zq";
    记录.行号 = 2;
    界面->调试状态.断点列表.push_back(记录);
    界面->标签页状态.当前文件路径 = "a.zq";
    EXPECT_FALSE(IsWindowVisible(界面->主窗口句柄.调试侧栏));
    界面->执行命令(1707);
    泵();
    EXPECT_TRUE(IsWindowVisible(界面->主窗口句柄.调试侧栏));
    EXPECT_NE(文本(界面->主窗口句柄.调试侧栏).find("调试状态: 运行中"), std::string::npos);
    界面->执行命令(1706);
    泵();
    EXPECT_FALSE(IsWindowVisible(界面->主窗口句柄.调试侧栏));
}

TEST_F(调试面板夹具, 预警框开着时的定时不再开框) {
    界面->执行命令(1224);
    泵();
    HWND 面板 = 界面->工具面板句柄.内存监控面板;
    ASSERT_TRUE(IsWindow(面板));
    EXPECT_NE(界面->内存监控状态.采样定时器, 0u);
    EXPECT_EQ(文本(界面->工具面板句柄.内存文本框).find("=== 实时内存占用 ===\r\nIDE进程内存: 65536 KB (64 MB)\r\n"), 0u);
    SendMessageW(面板, WM_TIMER, 1, 0);
    EXPECT_EQ(界面->内存监控状态.内存采样列表.size(), 1u);
    泵();  // the chart painted with one sample

    // The box's own message loop lets the timer's ticks through while it is open.
    时钟.UTC.时 += 1;
    内存.工作 += 200u << 20;
    交互.框打开时 = [&](const 记录的框&) {
        for (int i = 0; i < 3; ++i) SendMessageW(面板, WM_TIMER, 1, 0);
    };
    SendMessageW(面板, WM_TIMER, 1, 0);
    交互.框打开时 = nullptr;
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "内存增量预警");
    EXPECT_EQ(界面->内存监控状态.内存基线, 内存.工作);  // reset after the box
    SendMessageW(面板, WM_COMMAND, 1004, 0);
    EXPECT_FALSE(界面->内存监控状态.监控运行中);
    EXPECT_EQ(界面->工具面板句柄.内存监控面板, nullptr);
}
