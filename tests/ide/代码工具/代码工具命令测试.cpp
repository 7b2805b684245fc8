// The ZQIDE commands of the code tools over controls held in memory: what each shows on an empty
// and a filled editor, formatting's new text, the AI panel's buttons, the AST export with the real
// VM program beside the IDE (and without it), the error summary from the compile-error list.
#include <gtest/gtest.h>
#include "frontend/语法分析器.h"
#include "frontend/语法树转储.h"
#include "frontend/词法分析器.h"
#include "ide/shell/外壳文本.h"
#include "tests/ide/shell/外壳夹具.h"

namespace {

class 代码工具命令 : public 外壳夹具 {
protected:
    void SetUp() override {
        外壳夹具::SetUp();
        控件.文本[控件枚举::编译日志框].clear();
        控件.文本[控件枚举::状态栏].clear();
    }
    // What the command added to the compile log and the boxes it showed.
    std::string 新日志() {
        std::string s = 文本(控件枚举::编译日志框);
        控件.文本[控件枚举::编译日志框].clear();
        return s;
    }
    std::string 状态() { return 文本(控件枚举::状态栏); }
    // The message at the head of the status bar, after the current file's segment.
    std::string 状态消息() {
        std::string s = 状态();
        if (s.rfind("文件: ", 0) == 0) s = s.substr(s.find(" | ") + 3);
        return s.substr(0, s.find(" | "));
    }
    void 放虚拟机() { ASSERT_TRUE(平台_复制文件(ZQ_虚拟机程序, 在("ZQ虚拟机.exe"))); }
};

struct 编辑器命令 {
    int16_t 号;
    const char* 标题;
    const char* 空文本;
};
const 编辑器命令 编辑器命令表[] = {
    {2701, "代码格式化", "编辑框无内容"},
    {2702, "零英文校验", "编辑框无内容"},
    {2703, "规范评分", "编辑框无内容,无法评分"},
    {2706, "架构分层检测", "编辑框无内容"},
    {2802, "张量维度校验", "编辑框无内容"},
};

std::string 语法树JSON(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 分析器(词法.分析());
    return 语法树转JSON(分析器.解析().get());
}

}  // namespace

TEST_F(代码工具命令, 空编辑框只弹提示框) {
    for (const 编辑器命令& c : 编辑器命令表) {
        交互.框.clear();
        界面->执行命令(c.号);
        ASSERT_EQ(交互.框.size(), 1u) << c.号;
        EXPECT_EQ(交互.框[0].标题, c.标题);
        EXPECT_EQ(交互.框[0].文本, c.空文本);
        EXPECT_EQ(交互.框[0].图标, 框图标枚举::信息);
        EXPECT_EQ(状态(), "") << c.号;
        EXPECT_EQ(新日志(), "") << c.号;
    }
}

TEST_F(代码工具命令, 有内容时依次弹框_刷状态栏_写编译日志) {
    界面->置编辑器文本("阳层 {\n  私有 函数 甲() {}\n}\n张量(形状: \"3,4\")\n输出 x\n");
    struct 期望 {
        int16_t 号;
        const char* 状态;
        const char* 日志;
        框图标枚举 图标;
    };
    for (const 期望& c : {期望{2702, "零英文校验:发现 1 处违规", "[代码增强] 零英文校验完成,违规数:1\r\n", 框图标枚举::警告},
                          期望{2703, "规范评分: 54/100 合格", "[代码增强] 规范评分完成,总分:54\r\n", 框图标枚举::信息},
                          期望{2706, "架构分层检测完成", "[代码增强] 架构分层检测完成,YY001:0 YY002:0\r\n", 框图标枚举::信息},
                          期望{2802, "张量维度校验: 1个张量,合法1非法0", "[AI工具箱] 张量维度校验完成,总数:1\r\n", 框图标枚举::信息},
                          期望{2704, "冗余清理:工具调用待启用", "[代码增强] 冗余清理-工具调用待启用\r\n", 框图标枚举::信息},
                          期望{2705, "五行标注:工具调用待启用", "[代码增强] 五行标注-工具调用待启用\r\n", 框图标枚举::信息},
                          期望{2803, "模型权重预处理:工具调用待启用", "[AI工具箱] 模型权重预处理-工具调用待启用\r\n", 框图标枚举::信息},
                          期望{2804, "AI推理流水测试:待编译AI语法", "[AI工具箱] AI推理流水测试-待编译AI语法\r\n", 框图标枚举::信息},
                          期望{2805, "AI算力耗时报表:待运行AI程序", "[AI工具箱] AI算力耗时报表-待运行AI程序\r\n", 框图标枚举::信息}}) {
        交互.框.clear();
        界面->执行命令(c.号);
        ASSERT_EQ(交互.框.size(), 1u) << c.号;
        EXPECT_EQ(交互.框[0].图标, c.图标) << c.号;
        EXPECT_EQ(状态消息(), c.状态);
        EXPECT_EQ(新日志(), c.日志);
    }
    // 私有 under a 阳层 with no 阴层 after it is no YY001 finding.
    界面->执行命令(2706);
    EXPECT_EQ(交互.框.back().文本.rfind("ZQLumo架构分层检测报告\n\n阳层结构: 已定义\n阴层结构: 未定义\nYY001违规(阳层含私有): 0 处\n", 0), 0u);
}

TEST_F(代码工具命令, 格式化替换全文并刷新_不弹框) {
    界面->置编辑器文本("甲  \n\n乙\t\n   \n");
    界面->执行命令(2701);
    EXPECT_TRUE(交互.框.empty());
    // CR LF as the editor holds it: one paragraph end each.
    EXPECT_EQ(界面->取编辑器文本(), "甲\n\n乙\n\n");
    EXPECT_EQ(状态消息(), "代码格式化完成:已统一换行符并去除尾随空格");
    EXPECT_EQ(新日志(), "[代码增强] 代码格式化完成\r\n");
}

TEST_F(代码工具命令, 没有编辑器时什么也不做) {
    控件.文本.erase(控件枚举::编辑器);
    for (const 编辑器命令& c : 编辑器命令表) 界面->执行命令(c.号);
    EXPECT_TRUE(交互.框.empty());
    EXPECT_EQ(新日志(), "");
    EXPECT_EQ(状态(), "");
}

TEST_F(代码工具命令, AI面板四个按钮) {
    界面->执行命令(2052);  // empty editor: the assistant is not asked
    EXPECT_EQ(文本(控件枚举::AI输出框), "当前编辑框为空,请先输入代码");
    EXPECT_EQ(新日志(), "[AI面板] 代码纠错按钮已点击\r\n");

    界面->执行命令(2051);
    EXPECT_EQ(文本(控件枚举::AI输出框).rfind("成功:AI已生成代码模板\r\n// AI生成的通用代码模板\r\n", 0), 0u);
    EXPECT_EQ(新日志(), "[AI] 代码生成需求: 通用\r\n[AI] 代码生成完成,模板长度:131字符\r\n[AI面板] 代码生成按钮已点击\r\n");

    界面->置编辑器文本("输出 甲;\n");
    界面->执行命令(2052);
    EXPECT_EQ(文本(控件枚举::AI输出框), "成功:AI代码纠错报告:\r\n[警告] 输出语句末尾不应加分号: 输出 甲;\r\n\r\n"
                                        "汇总:错误0个,警告1个\r\n结论:无致命错误,有1个优化建议\r\n");
    EXPECT_EQ(新日志(), "[AI] 代码纠错开始,代码长度:12字符\r\n[AI] 代码纠错完成,错误:0 警告:1\r\n[AI面板] 代码纠错按钮已点击\r\n");
    界面->执行命令(2053);
    EXPECT_EQ(新日志(), "[AI] 代码重构分析开始,代码长度:12字符\r\n[AI] 代码重构分析完成,建议:0条\r\n[AI面板] 代码重构按钮已点击\r\n");
    界面->执行命令(2054);
    EXPECT_NE(文本(控件枚举::AI输出框).find("输出语句: 1个\r\n"), std::string::npos);
    EXPECT_EQ(新日志(), "[AI] 代码解释开始,代码长度:12字符\r\n[AI] 代码解释完成,函数:0 变量:0\r\n[AI面板] 代码解释按钮已点击\r\n");
    // The automation builtins call the members directly: the result as the assistant gives it.
    EXPECT_EQ(界面->AI代码生成("遍历"), "成功:AI已生成代码模板\n// AI生成的遍历循环代码\n遍历 (元素 属于 列表) {\n    输出 元素\n}\n");
}

TEST_F(代码工具命令, 报错汇总读编译错误列表) {
    界面->执行命令(2708);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "当前无编译错误记录\n请先执行编译操作");
    EXPECT_EQ(状态(), "");
    EXPECT_EQ(新日志(), "");
    for (int n : {50, 51}) {
        界面->运行构建状态.编译错误列表.clear();
        for (int i = 0; i < n; ++i)
            界面->运行构建状态.编译错误列表.push_back({"a.zq", "a.zq", i, "根", "语法错误", "错" + std::to_string(i)});
        界面->执行命令(2708);
        EXPECT_EQ(交互.框.back().图标, 框图标枚举::警告);
        EXPECT_EQ(交互.框.back().文本.find("(仅显示前50条") != std::string::npos, n == 51);
        EXPECT_EQ(交互.框.back().文本.find("错49\n") != std::string::npos, true);
        EXPECT_EQ(交互.框.back().文本.find("错50\n"), std::string::npos);
        EXPECT_EQ(状态消息(), "报错汇总: " + std::to_string(n) + " 条错误");
        EXPECT_EQ(新日志(), "[代码增强] 报错批量汇总完成,错误数:" + std::to_string(n) + "\r\n");
    }
}

TEST_F(代码工具命令, AST导出没有当前文件只给警告) {
    界面->执行命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST可视化导出");
    EXPECT_EQ(交互.框[0].文本, "请先保存或打开文件");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    EXPECT_EQ(状态(), "");
    EXPECT_EQ(新日志(), "");
}

TEST_F(代码工具命令, AST导出用旁边的虚拟机写出语法树) {
    放虚拟机();
    // A folder and a name with blanks stay one argument each; 尝试 is a statement the ASTQ writer refuses.
    ASSERT_TRUE(平台_创建目录(在("我的 程序")));
    const std::string 源 = 在("我的 程序") + 平台_路径分隔符() + "主 程序.zq";
    const std::string 源码 = "尝试 {\n    抛出 \"坏\"\n} 捕获 (错) {\n    输出 错\n}\n函数 甲(乙) { 返回 乙 + 1 }\n";
    写文本(源, 源码);
    界面->标签页状态.当前文件路径 = 源;
    界面->置编辑器文本("未保存的文本不算");
    界面->执行命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST导出成功");
    EXPECT_EQ(交互.框[0].文本, "AST可视化导出成功\n导出路径: " + 源 + ".ast.bin");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::信息);
    EXPECT_NE(状态().find("AST导出成功: " + 源 + ".ast.bin"), std::string::npos);
    EXPECT_EQ(新日志(), "[代码增强] AST可视化导出完成,退出码:0\r\n");
    EXPECT_EQ(读文本(源 + ".ast.bin"), 语法树JSON(源码));

    // A syntax error: exit code 1, and the earlier output stays as it was.
    写文本(源, "函数 (\n");
    界面->执行命令(2707);
    EXPECT_EQ(交互.框.back().标题, "AST导出失败");
    EXPECT_EQ(交互.框.back().文本, "AST导出失败,退出码: 1");
    EXPECT_EQ(交互.框.back().图标, 框图标枚举::错误);
    EXPECT_EQ(新日志(), "[代码增强] AST可视化导出完成,退出码:1\r\n");
    EXPECT_EQ(读文本(源 + ".ast.bin"), 语法树JSON(源码));
}

TEST_F(代码工具命令, AST导出找不到虚拟机是启动失败) {
    写文本(在("甲.zq"), "输出 1\n");
    界面->标签页状态.当前文件路径 = 在("甲.zq");
    界面->执行命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "AST导出失败");
    EXPECT_EQ(交互.框[0].文本.rfind("无法启动ZQ虚拟机.exe,错误码: ", 0), 0u) << 交互.框[0].文本;
    EXPECT_NE(交互.框[0].文本, "无法启动ZQ虚拟机.exe,错误码: 0");
    EXPECT_EQ(状态消息(), "AST导出失败");
    EXPECT_EQ(新日志().rfind("[代码增强] AST可视化导出失败,无法启动ZQ虚拟机.exe,错误码:", 0), 0u);
    EXPECT_FALSE(平台_文件存在(在("甲.zq.ast.bin")));
}
