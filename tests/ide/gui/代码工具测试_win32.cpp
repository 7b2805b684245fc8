// The code-tool commands on the IDE's real window: boxes, the status bar and the compile log on an
// empty and a filled editor, formatting's new text, the AI panel's buttons, the AST export with
// the real ZQ虚拟机.exe beside the IDE, with one that never ends and with none, the error summary.
#include <gtest/gtest.h>
#include "frontend/语法分析器.h"
#include "frontend/语法树转储.h"
#include "frontend/词法分析器.h"
#include "界面夹具_win32.h"

namespace {

// Each test starts from an empty editor with the compile log and the box record cleared, so every
// check can compare against exact strings.
class 代码工具窗口 : public 界面夹具 {
protected:
    void SetUp() override {
        界面夹具::SetUp();
        界面->置编辑器文本("");  // the window starts with a sample program
        清日志();
    }
    // Clears both the log panel and the recorded boxes, so each step's checks see only that step's
    // output.
    void 清日志() {
        SetWindowTextW(界面->主窗口句柄.编译日志框, L"");
        交互.框.clear();
    }
    std::string 编译日志() { return 文本(界面->主窗口句柄.编译日志框); }
    std::string 状态栏() { return 文本(界面->主窗口句柄.状态栏); }
    void 编辑器文本(const std::string& s) { 界面->置编辑器文本(s); }
    // Copies a built program into the test folder under the name the command will launch; the
    // assert stops the test if the copy fails.
    void 放程序(const char* 源, const char* 名) { ASSERT_TRUE(平台_复制文件(源, 在(名))); }
    // Runs a command as the menu does: WM_COMMAND to the main window.
    void 命令(int 号) {
        // lParam 0 matches what a menu sends; the pump afterwards lets any posted messages run
        // before the caller checks.
        SendMessageW(界面->主窗口句柄.主窗口, WM_COMMAND, WPARAM(号), 0);
        泵();
    }
};

// Builds the expected export in process with the same lexer, parser and JSON dump, so the exported
// file can be compared byte for byte.
std::string 语法树JSON(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 分析器(词法.分析());
    return 语法树转JSON(分析器.解析().get());
}

}  // namespace

TEST_F(代码工具窗口, 空编辑框与有内容的编辑框) {
    const std::string 状态前 = 状态栏();
    // On an empty editor each of these commands must show exactly one box starting with 编辑框无内容,
    // and change neither the status bar nor the log.
    for (int 号 : {2701, 2702, 2703, 2706, 2802}) {
        交互.框.clear();
        命令(号);
        ASSERT_EQ(交互.框.size(), 1u) << 号;
        EXPECT_EQ(交互.框[0].文本.rfind("编辑框无内容", 0), 0u) << 号;
        EXPECT_EQ(状态栏(), 状态前) << 号;
        EXPECT_EQ(编译日志(), "") << 号;
    }
    // One 阴层 block and one tensor whose shape "3,,4" has an empty dimension, so the tensor check
    // reports one tensor that is not valid.
    编辑器文本("#注释\n阴层 {\n  公共 函数 甲() {}\n}\n张量(形状: \"3,,4\")\n");
    struct 期望 {
        int 号;
        const char* 状态;
        const char* 日志;
        框图标枚举 图标;
    };
    // Each case expects one box with the given icon, a status bar that starts with the message
    // followed by " | ", and exactly one log line.
    for (const 期望& c : {期望{2702, "零英文校验通过", "[代码增强] 零英文校验完成,违规数:0\r\n", 框图标枚举::信息},
                          期望{2703, "规范评分: 60/100 合格", "[代码增强] 规范评分完成,总分:60\r\n", 框图标枚举::信息},
                          期望{2706, "架构分层检测完成", "[代码增强] 架构分层检测完成,YY001:0 YY002:1\r\n", 框图标枚举::信息},
                          期望{2802, "张量维度校验: 1个张量,合法0非法1", "[AI工具箱] 张量维度校验完成,总数:1\r\n", 框图标枚举::警告},
                          期望{2705, "五行标注:工具调用待启用", "[代码增强] 五行标注-工具调用待启用\r\n", 框图标枚举::信息}}) {
        清日志();
        命令(c.号);
        ASSERT_EQ(交互.框.size(), 1u) << c.号;
        EXPECT_EQ(交互.框[0].图标, c.图标) << c.号;
        EXPECT_EQ(状态栏().rfind(std::string(c.状态) + " | ", 0), 0u) << 状态栏();
        EXPECT_EQ(编译日志(), c.日志);
    }
}

TEST_F(代码工具窗口, 格式化替换编辑器全文) {
    // Trailing spaces and tabs go, a line of only spaces becomes empty, a leading tab stays, and
    // no final newline is added.
    编辑器文本("甲  \n\t乙\t\n   \n丙 ");
    命令(2701);
    // Formatting reports only through the status bar and log, never a box.
    EXPECT_TRUE(交互.框.empty());
    EXPECT_EQ(界面->取编辑器文本(), "甲\n\t乙\n\n丙");
    EXPECT_EQ(状态栏().rfind("代码格式化完成:已统一换行符并去除尾随空格 | ", 0), 0u);
    EXPECT_EQ(编译日志(), "[代码增强] 代码格式化完成\r\n");
}

TEST_F(代码工具窗口, AI面板按钮) {
    // A click on the button reaches the main window's dispatch through the panel.
    SendMessageW(界面->主窗口句柄.AI按钮[1], BM_CLICK, 0, 0);
    泵();
    EXPECT_EQ(文本(界面->主窗口句柄.AI输出框), "当前编辑框为空,请先输入代码");
    EXPECT_EQ(编译日志(), "[AI面板] 代码纠错按钮已点击\r\n");

    编辑器文本("函数 甲\n");
    清日志();
    SendMessageW(界面->主窗口句柄.AI按钮[2], BM_CLICK, 0, 0);
    泵();
    // The log's length of 11 is the UTF-8 byte count of "函数 甲\n": 6 + 1 + 3 + 1.
    EXPECT_EQ(文本(界面->主窗口句柄.AI输出框),
              "成功:AI代码重构建议:\r\n[建议] 代码包含函数但缺少阴阳架构,建议按阳层(公开接口)+阴层(私有实现)组织\r\n"
              "[建议] 未检测到五行指令标记,建议为可执行语句添加@元素·动作()标记\r\n\r\n汇总:重构建议2条\r\n"
              "结论:有2条优化建议可参考\r\n");
    EXPECT_EQ(编译日志(), "[AI] 代码重构分析开始,代码长度:11字符\r\n[AI] 代码重构分析完成,建议:2条\r\n[AI面板] 代码重构按钮已点击\r\n");
    清日志();
    SendMessageW(界面->主窗口句柄.AI按钮[0], BM_CLICK, 0, 0);
    泵();
    EXPECT_EQ(文本(界面->主窗口句柄.AI输出框).rfind("成功:AI已生成代码模板\r\n// AI生成的通用代码模板\r\n", 0), 0u);
    EXPECT_NE(文本(界面->主窗口句柄.AI输出框).find("需求: 通用"), std::string::npos);
    // With code present, buttons 1 and 3 give reports instead of the empty-editor message.
    for (int i : {1, 3}) {
        SendMessageW(界面->主窗口句柄.AI按钮[i], BM_CLICK, 0, 0);
        泵();
        EXPECT_EQ(文本(界面->主窗口句柄.AI输出框).rfind(i == 1 ? "成功:AI代码纠错报告:\r\n" : "成功:AI代码功能解释:\r\n", 0), 0u);
    }
}

TEST_F(代码工具窗口, AST导出用真正的虚拟机) {
    放程序(ZQ_虚拟机程序, "ZQ虚拟机.exe");
    const std::string 源 = 在("主 程序.zq");
    // The file name holds a space; the export must still succeed and report that exact path.
    const std::string 源码 = "尝试 {\n    抛出 \"坏\"\n} 捕获 (错) {\n    输出 错\n}\n";
    写(源, std::vector<uint8_t>(源码.begin(), 源码.end()));
    界面->标签页状态.当前文件路径 = 源;
    命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST导出成功");
    EXPECT_EQ(交互.框[0].文本, "AST可视化导出成功\n导出路径: " + 源 + ".ast.bin");
    // The message must start right after the first " | " in the status bar.
    EXPECT_EQ(状态栏().find("AST导出成功: " + 源 + ".ast.bin"), 状态栏().find(" | ") + 3) << 状态栏();
    EXPECT_EQ(编译日志(), "[代码增强] AST可视化导出完成,退出码:0\r\n");
    const std::vector<uint8_t> 输出 = 读(源 + ".ast.bin");
    EXPECT_EQ(std::string(输出.begin(), 输出.end()), 语法树JSON(源码));

    // Source that cannot be parsed makes the program exit with 1; the log still reports
    // completion, with that code.
    const std::string 坏 = "函数 (\n";
    写(源, std::vector<uint8_t>(坏.begin(), 坏.end()));
    清日志();
    命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST导出失败");
    EXPECT_EQ(交互.框[0].文本, "AST导出失败,退出码: 1");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::错误);
    EXPECT_NE(状态栏().find("AST导出失败 | "), std::string::npos);
    EXPECT_EQ(编译日志(), "[代码增强] AST可视化导出完成,退出码:1\r\n");
}

TEST_F(代码工具窗口, AST导出结束不结束的子进程) {
    放程序(ZQ_永不结束替身, "ZQ虚拟机.exe");
    写(在("甲.zq"), {'1'});
    界面->标签页状态.当前文件路径 = 在("甲.zq");
    界面->子进程时限.AST导出时限毫秒 = 1500;
    命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "AST导出失败,退出码: 259");
    EXPECT_EQ(编译日志(), "[代码增强] AST可视化导出完成,退出码:259\r\n");
    const std::vector<uint8_t> 号 = 读(在("替身进程号.txt"));
    ASSERT_FALSE(号.empty());
    const DWORD 进程号 = DWORD(std::stoul(std::string(号.begin(), 号.end())));
    HANDLE 进程 = OpenProcess(SYNCHRONIZE, FALSE, 进程号);
    if (进程) {
        EXPECT_EQ(WaitForSingleObject(进程, 0), WAIT_OBJECT_0);  // ended, only the handle is left
        CloseHandle(进程);
    }
}

TEST_F(代码工具窗口, AST导出缺少虚拟机) {
    写(在("甲.zq"), {'1'});
    界面->标签页状态.当前文件路径 = 在("甲.zq");
    命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST导出失败");
    EXPECT_EQ(交互.框[0].文本, "无法启动ZQ虚拟机.exe,错误码: 2");  // ERROR_FILE_NOT_FOUND
    EXPECT_EQ(编译日志(), "[代码增强] AST可视化导出失败,无法启动ZQ虚拟机.exe,错误码:2\r\n");
}

TEST_F(代码工具窗口, 报错汇总) {
    命令(2708);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "当前无编译错误记录\n请先执行编译操作");
    EXPECT_EQ(编译日志(), "");
    // 50 fits the summary's limit; 51 is the first count that adds the "only first 50" note.
    for (int n : {50, 51}) {
        界面->运行构建状态.编译错误列表.assign(size_t(n), {"a.zq", "a.zq", 1, "根", "语法错误", "语法错误[行1:列1]"});
        清日志();
        命令(2708);
        ASSERT_EQ(交互.框.size(), 1u);
        EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
        EXPECT_EQ(交互.框[0].文本.find("(仅显示前50条,共51条)") != std::string::npos, n == 51);
        EXPECT_EQ(状态栏().rfind("报错汇总: " + std::to_string(n) + " 条错误 | ", 0), 0u);
        EXPECT_EQ(编译日志(), "[代码增强] 报错批量汇总完成,错误数:" + std::to_string(n) + "\r\n");
    }
}
