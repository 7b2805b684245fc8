// The code tools as functions of the editor text: formatting, the comment-and-string scan behind
// the zero-English check and the score, the score's bounds, the layering check, tensor shapes; and
// the AST export's command line and outcomes, the error summary and the placeholders.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ide/intel/代码工具.h"

namespace {

// Expectations are written as UTF-8 literals and converted to the wide text the tools take, so
// every call below goes through this.
宽字符串 宽(const std::string& s) { return utf8转宽字符串(s); }

// Joins n copies with a line feed between them and none after the last. For example, 行(11, "q") is
// 11 lines with 10 line feeds.
std::string 行(int n, const std::string& 每行) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "\n" : "") + 每行;
    return s;
}

// The box is asserted present before it is dereferenced. A fatal failure here returns only from
// this helper, not from the calling test.
void 核对框(const 代码工具结果& r, const std::string& 标题, const std::string& 文本, 框图标枚举 图标) {
    ASSERT_TRUE(r.框.has_value());
    EXPECT_EQ(r.框->标题, 标题);
    EXPECT_EQ(r.框->文本, 文本);
    EXPECT_EQ(r.框->图标, 图标);
}

}  // namespace

TEST(代码工具, 空编辑框只给提示框) {
    struct 用例 {
        // All five editor tools share this signature, so one table can drive them.
        代码工具结果 (*工具)(const 宽字符串&);
        const char* 标题;
        const char* 文本;
    };
    for (const 用例& c : {用例{工具_代码格式化, "代码格式化", "编辑框无内容"}, 用例{工具_零英文校验, "零英文校验", "编辑框无内容"},
                          用例{工具_规范评分, "规范评分", "编辑框无内容,无法评分"},
                          用例{工具_架构分层检测, "架构分层检测", "编辑框无内容"},
                          用例{工具_张量维度校验, "张量维度校验", "编辑框无内容"}}) {
        // {} is an empty wide string, which stands for an empty editor.
        const 代码工具结果 r = c.工具({});
        核对框(r, c.标题, c.文本, 框图标枚举::信息);
        // Besides the box, status, log and new text must each be absent for an empty editor.
        EXPECT_FALSE(r.状态 || r.日志 || r.新文本) << c.标题;
    }
}

TEST(代码工具, 格式化去尾随空白并统一为CRLF) {
    struct 用例 {
        std::string 入, 出;
    };
    // Each row pins the whole output. Trailing blanks and tabs go, inner and leading ones stay,
    // and every line break, however it was written, comes out as exactly one CR LF.
    const std::vector<用例> 表 = {
        {"甲  \r\n\n乙\t \n   \n丙 ", "甲\r\n\r\n乙\r\n\r\n丙"},
        {"甲\n", "甲\r\n"},          // a final line feed keeps exactly one CR LF
        {"甲\n\n", "甲\r\n\r\n"},
        {"\n", "\r\n"},
        {"  缩进 \t", "  缩进"},      // leading indentation stays
        {"甲 \r\r\n乙\r", "甲\r\n乙"},
        {"中 间\t保留", "中 间\t保留"},
    };
    // Formatting answers with new text only: no box, and the same status and log whatever the
    // input.
    for (const 用例& c : 表) {
        const 代码工具结果 r = 工具_代码格式化(宽(c.入));
        ASSERT_TRUE(r.新文本.has_value()) << c.入;
        EXPECT_EQ(宽字符串转utf8(*r.新文本), c.出) << c.入;
        EXPECT_FALSE(r.框.has_value());
        EXPECT_EQ(r.状态, "代码格式化完成:已统一换行符并去除尾随空格");
        EXPECT_EQ(r.日志, "[代码增强] 代码格式化完成\r\n");
    }
}

TEST(代码工具, 注释与字符串扫描) {
    struct 用例 {
        std::string 文本;
        int64_t 行数, 注释行数, 字母数;
    };
    const std::vector<用例> 表 = {
        {"甲", 1, 0, 0},
        {"\"abc\" # def\nx", 2, 0, 1},         // letters in a string or after "#" are no violations
        {"// ab", 1, 0, 2},                      // "//" opens no comment
        {"\"ab\ncd", 2, 0, 2},                   // an unclosed string ends at the line feed
        {"#ab\n  #cd\n#\n\"#\"x", 4, 2, 1},      // only a "#" at a line's start counts as a comment line
        {"\"a#\"b", 1, 0, 1},                    // "#" inside a string opens nothing
        {"ＡＢｃ", 1, 0, 0},                     // full-width letters are not English
    };
    // Lines are counted by line feeds plus one. Letters are counted only outside strings and
    // outside lines opened by "#".
    for (const 用例& c : 表) {
        const 注释字符串扫描 计 = 扫描注释与字符串(宽(c.文本));
        EXPECT_EQ(计.行数, c.行数) << c.文本;
        EXPECT_EQ(计.注释行数, c.注释行数) << c.文本;
        EXPECT_EQ(计.英文字母数, c.字母数) << c.文本;
    }
}

TEST(代码工具, 零英文校验列出前十处) {
    const 代码工具结果 少 = 工具_零英文校验(宽("甲\n\"引号a\" b # c\n乙Z"));
    核对框(少, "零英文校验", "零英文校验发现 2 处英文字母违规:\n\n行2: 字符'b'\n行3: 字符'Z'\n", 框图标枚举::警告);
    EXPECT_EQ(少.状态, "零英文校验:发现 2 处违规");
    EXPECT_EQ(少.日志, "[代码增强] 零英文校验完成,违规数:2\r\n");

    std::string 明细;
    for (int i = 1; i <= 10; ++i) 明细 += "行" + std::to_string(i) + ": 字符'q'\n";
    核对框(工具_零英文校验(宽(行(11, "q"))), "零英文校验",
           "零英文校验发现 11 处英文字母违规:\n\n" + 明细 + "\n(仅显示前10处,共11处)", 框图标枚举::警告);
    // Exactly ten violations are all listed, so no truncation note appears.
    EXPECT_EQ(工具_零英文校验(宽(行(10, "q"))).框->文本.find("仅显示"), std::string::npos);

    const 代码工具结果 无 = 工具_零英文校验(宽("# english\n\"text\""));
    核对框(无, "零英文校验", "零英文校验通过:未发现英文字母违规", 框图标枚举::信息);
    EXPECT_EQ(无.状态, "零英文校验通过");
    EXPECT_EQ(无.日志, "[代码增强] 零英文校验完成,违规数:0\r\n");
}

TEST(代码工具, 规范评分的分项与边界) {
    // Worked total: no letters gives 40, 3 comment lines of 10 give 9 (0.3 × 30), and 10 lines
    // give 30. That makes 79, which rates 良好.
    const 代码工具结果 r = 工具_规范评分(宽("#注\n#注\n#注\n" + 行(7, "输出 1")));
    核对框(r, "规范评分",
           "ZQLumo代码规范评分报告\n\n总行数: 10\n注释行数: 3\n英文字母数: 0\n\n零英文评分: 40/40\n注释率评分: 9/30\n"
           "行数适中评分: 30/30\n总分: 79/100  评级: 良好",
           框图标枚举::信息);  // 3 of 10 is not above 0.3
    EXPECT_EQ(r.状态, "规范评分: 79/100 良好");
    EXPECT_EQ(r.日志, "[代码增强] 规范评分完成,总分:79\r\n");

    struct 用例 {
        std::string 文本;
        const char* 总分行;
    };
    // Line count scores 30 for 10 and for 500 lines but 15 for 1 and for 501. 45 letters zero the
    // letter score, and 4 comment lines of 10 reach the full 30.
    const std::vector<用例> 表 = {
        {"甲", "零英文评分: 40/40\n注释率评分: 0/30\n行数适中评分: 15/30\n总分: 55/100  评级: 合格"},
        {行(500, "甲"), "行数适中评分: 30/30\n总分: 70/100  评级: 良好"},
        {行(501, "甲"), "行数适中评分: 15/30\n总分: 55/100  评级: 合格"},
        {std::string(45, 'x'), "零英文评分: 0/40\n注释率评分: 0/30\n行数适中评分: 15/30\n总分: 15/100  评级: 不合格"},
        {"#1\n#2\n#3\n#4\n" + 行(6, "甲"), "注释率评分: 30/30\n行数适中评分: 30/30\n总分: 100/100  评级: 优秀"},
        {"#\n" + 行(9, "甲"), "注释率评分: 3/30\n"},  // 0.1 × 30, not 2.999...
    };
    for (const 用例& c : 表) {
        const std::string 文 = 工具_规范评分(宽(c.文本)).框->文本;
        EXPECT_NE(文.find(c.总分行), std::string::npos) << 文;
    }
    // The grade thresholds are 90, 70 and 50, each inclusive.
    for (auto [分, 级] : std::vector<std::pair<int, std::string>>{
             {100, "优秀"}, {90, "优秀"}, {89, "良好"}, {70, "良好"}, {69, "合格"}, {50, "合格"}, {49, "不合格"}, {0, "不合格"}})
        EXPECT_EQ(规范评级(分), 级) << 分;
}

TEST(代码工具, 架构分层检测) {
    struct 用例 {
        std::string 文本;
        const char* 阳, * 阴;
        int P, Q;
        const char* 结论;
    };
    // In the first row "私有私有" adds two, so occurrences are counted, not words. By these rows 私有
    // only counts between a 阳层 and a later 阴层, and a 阳层 mentioned in a "#" line still marks the
    // layer as defined.
    const std::vector<用例> 表 = {
        {"阳层 { 私有 函数 甲 私有私有 }\n阴层 { 公共 }", "已定义", "已定义", 3, 1, "结论:发现违规,请按YY001/YY002规范修正"},
        // 阴层 first: no YY001, and every 公共 after the first 阴层 counts, the later 阳层's included.
        {"阴层 { 私有 }\n阳层 { 公共 私有 公共 }", "已定义", "已定义", 0, 2, "结论:发现违规,请按YY001/YY002规范修正"},
        {"阳层 { 私有 }", "已定义", "未定义", 0, 0, "结论:架构分层合规,无违规"},
        {"# 阳层 注释里也算\n阴层", "已定义", "已定义", 0, 0, "结论:架构分层合规,无违规"},
        {"函数 甲() {}", "未定义", "未定义", 0, 0, "提示:当前代码未定义阴阳层结构,建议补充阳层/阴层块"},
    };
    for (const 用例& c : 表) {
        // The report layout is fixed: both layer states, both counts, then a verdict that depends
        // on whether any count or any layer is present.
        const 代码工具结果 r = 工具_架构分层检测(宽(c.文本));
        核对框(r, "架构分层检测",
               std::string("ZQLumo架构分层检测报告\n\n阳层结构: ") + c.阳 + "\n阴层结构: " + c.阴 + "\nYY001违规(阳层含私有): " +
                   std::to_string(c.P) + " 处\nYY002违规(阴层含公共): " + std::to_string(c.Q) + " 处\n\n" + c.结论,
               框图标枚举::信息);
        EXPECT_EQ(r.状态, "架构分层检测完成");
        EXPECT_EQ(r.日志, "[代码增强] 架构分层检测完成,YY001:" + std::to_string(c.P) + " YY002:" + std::to_string(c.Q) + "\r\n");
    }
}

TEST(代码工具, 张量形状的合法性) {
    struct 用例 {
        std::string 形状;
        int64_t 维度;  // 0: illegal
    };
    // A shape is legal only as comma-separated ASCII digit runs with no blanks and no empty
    // fields; 0 is allowed as a size. The result is the number of fields, or 0 when illegal.
    for (const 用例& c : std::vector<用例>{{"3,4,5", 3}, {"7", 1}, {"0,12", 2}, {"3, 4", 0}, {"3,,4", 0}, {",3", 0},
                                           {"-3", 0}, {"", 0}, {"3,4,", 0}, {"３", 0}, {"a", 0}})
        EXPECT_EQ(张量形状维度(宽(c.形状)), c.维度) << c.形状;
}

TEST(代码工具, 张量维度校验报告) {
    // Every 形状 counts, the one on a "#" line included. One illegal shape turns the icon into a
    // warning.
    const 代码工具结果 r = 工具_张量维度校验(宽("张量(形状: \"3,4,5\")\n# 形状 在注释里 \"7\"\n张量(形状: \"3,4,\")\n形状 无引号"));
    核对框(r, "张量维度校验",
           "AI张量维度校验报告\n\n张量总数: 4\n合法: 2\n非法: 1\n\n张量1: 形状\"3,4,5\" 合法(维度3)\n张量2: 形状\"7\" 合法(维度1)\n"
           "张量3: 形状\"3,4,\" 非法\n",
           框图标枚举::警告);  // the fourth has no quotes: counted, neither legal nor illegal
    EXPECT_EQ(r.状态, "张量维度校验: 4个张量,合法2非法1");
    EXPECT_EQ(r.日志, "[AI工具箱] 张量维度校验完成,总数:4\r\n");

    // With every found shape legal, the icon stays informational.
    const 代码工具结果 好 = 工具_张量维度校验(宽("形状 \"2\""));
    EXPECT_EQ(好.框->图标, 框图标枚举::信息);

    // No 形状 at all gives a usage hint instead of a report, while the status still carries the zero
    // counts.
    const 代码工具结果 无 = 工具_张量维度校验(宽("变量 甲 = 1"));
    核对框(无, "张量维度校验", "未检测到张量形状参数\n请在代码中使用 张量(形状: \"3,4,5\") 语法", 框图标枚举::信息);
    EXPECT_EQ(无.状态, "张量维度校验: 0个张量,合法0非法0");

    // The details stop once they reach 500 UTF-16 units; the last line appended may pass them.
    std::string 多;
    // Forty identical shapes give forty detail lines, enough to pass the 500-unit cut-off.
    for (int i = 0; i < 40; ++i) 多 += "形状\"1,2\"\n";
    const std::string 文 = 工具_张量维度校验(宽(多)).框->文本;
    const size_t 明细起 = 文.find("张量1:");
    const 宽字符串 明细 = 宽(文.substr(明细起));
    // From 张量10 on, every detail line has this length, so it bounds how far the last appended line
    // can overshoot.
    const 宽字符串 一行 = 宽("张量10: 形状\"1,2\" 合法(维度2)\n");
    EXPECT_GE(明细.size(), 500u);
    EXPECT_LT(明细.size(), 500u + 一行.size());
    // The totals still count all forty shapes, although the details are cut.
    EXPECT_NE(文.find("张量总数: 40\n合法: 40\n"), std::string::npos);
}

TEST(代码工具, AST导出的命令行与结果) {
    std::string 命令;
    // The tool directory already ends in its separator and is joined as is. Each path is quoted,
    // so blanks survive, and the output path is the source path plus ".ast.bin".
    ASSERT_TRUE(AST导出命令行("C:\\工具 目录\\", "D:\\我的 程序\\主程序.zq", 命令));
    EXPECT_EQ(命令, "\"C:\\工具 目录\\ZQ虚拟机.exe\" 导出AST \"D:\\我的 程序\\主程序.zq\" \"D:\\我的 程序\\主程序.zq.ast.bin\"");
    // A double quote in either path cannot be quoted, so no command line is built.
    EXPECT_FALSE(AST导出命令行("/甲/", "/乙\"丙.zq", 命令));
    EXPECT_FALSE(AST导出命令行("/甲\"/", "/乙.zq", 命令));

    const 代码工具结果 成 = AST导出结果("主程序.zq.ast.bin", 0);
    核对框(成, "AST导出成功", "AST可视化导出成功\n导出路径: 主程序.zq.ast.bin", 框图标枚举::信息);
    EXPECT_EQ(成.状态, "AST导出成功: 主程序.zq.ast.bin");
    EXPECT_EQ(成.日志, "[代码增强] AST可视化导出完成,退出码:0\r\n");

    const 代码工具结果 败 = AST导出结果("x", 3221225477u);  // shown unsigned
    核对框(败, "AST导出失败", "AST导出失败,退出码: 3221225477", 框图标枚举::错误);
    EXPECT_EQ(败.状态, "AST导出失败");
    EXPECT_EQ(败.日志, "[代码增强] AST可视化导出完成,退出码:3221225477\r\n");

    平台子进程结果 运行;
    运行.结局 = 平台子进程结局枚举::超时;
    // A timeout is reported through the exit-code message, not as a launch failure.
    EXPECT_EQ(AST导出运行结果("x", 运行).框->文本, "AST导出失败,退出码: 259");
    // Both a launch failure and a pipe failure produce the launch-failure text, carrying the
    // system error code.
    for (auto 结局 : {平台子进程结局枚举::无法启动, 平台子进程结局枚举::管道失败}) {
        运行.结局 = 结局;
        运行.系统错误码 = 2;
        const 代码工具结果 起败 = AST导出运行结果("x", 运行);
        核对框(起败, "AST导出失败", "无法启动ZQ虚拟机.exe,错误码: 2", 框图标枚举::错误);
        EXPECT_EQ(起败.状态, "AST导出失败");
        EXPECT_EQ(起败.日志, "[代码增强] AST可视化导出失败,无法启动ZQ虚拟机.exe,错误码:2\r\n");
    }
    // Without a current file there is only a warning box, with no status and no log.
    const 代码工具结果 无文件 = AST导出无文件();
    核对框(无文件, "AST可视化导出", "请先保存或打开文件", 框图标枚举::警告);
    EXPECT_FALSE(无文件.状态 || 无文件.日志);
}

TEST(代码工具, 报错汇总最多列五十条) {
    // An empty error list gives an informational box, with no status and no log.
    const 代码工具结果 空 = 工具_报错批量汇总({});
    核对框(空, "报错批量汇总", "当前无编译错误记录\n请先执行编译操作", 框图标枚举::信息);
    EXPECT_FALSE(空.状态 || 空.日志);

    auto 错误 = [](int n) {
        std::vector<std::string> 表;
        // The second message is empty, which checks that it still gets its own line.
        for (int i = 1; i <= n; ++i) 表.push_back(i == 2 ? "" : "错误" + std::to_string(i));
        return 表;
    };
    auto 列表 = [](int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += (i == 2 ? "" : "错误" + std::to_string(i)) + "\n";
        return s;
    };
    // Fifty errors are all listed with no footer; the icon is a warning whenever any error is
    // present.
    const 代码工具结果 五十 = 工具_报错批量汇总(错误(50));
    核对框(五十, "报错批量汇总", "ZQLumo编译错误批量汇总\n\n错误总数: 50\n\n" + 列表(50), 框图标枚举::警告);
    EXPECT_EQ(五十.状态, "报错汇总: 50 条错误");
    EXPECT_EQ(五十.日志, "[代码增强] 报错批量汇总完成,错误数:50\r\n");
    // At 51 only the first 50 are listed, followed by a note giving the full count.
    核对框(工具_报错批量汇总(错误(51)), "报错批量汇总",
           "ZQLumo编译错误批量汇总\n\n错误总数: 51\n\n" + 列表(50) + "\n...(仅显示前50条,共51条)", 框图标枚举::警告);
}

TEST(代码工具, 五个占位命令) {
    struct 用例 {
        int32_t 号;
        const char *标题, *状态, *日志;
    };
    for (const 用例& c : {用例{2704, "冗余清理", "冗余清理:工具调用待启用", "[代码增强] 冗余清理-工具调用待启用\r\n"},
                          用例{2705, "五行标注", "五行标注:工具调用待启用", "[代码增强] 五行标注-工具调用待启用\r\n"},
                          用例{2803, "模型权重预处理", "模型权重预处理:工具调用待启用", "[AI工具箱] 模型权重预处理-工具调用待启用\r\n"},
                          用例{2804, "AI推理流水测试", "AI推理流水测试:待编译AI语法", "[AI工具箱] AI推理流水测试-待编译AI语法\r\n"},
                          用例{2805, "AI算力耗时报表", "AI算力耗时报表:待运行AI程序", "[AI工具箱] AI算力耗时报表-待运行AI程序\r\n"}}) {
        // Each placeholder gives an informational box with a fixed title, status and log.
        const 代码工具结果 r = 工具_占位命令(c.号);
        ASSERT_TRUE(r.框.has_value()) << c.号;
        EXPECT_EQ(r.框->标题, c.标题);
        EXPECT_EQ(r.框->图标, 框图标枚举::信息);
        EXPECT_EQ(r.状态, c.状态);
        EXPECT_EQ(r.日志, c.日志);
    }
    EXPECT_EQ(工具_占位命令(2704).框->文本,
              "冗余代码清理功能\n\n本功能调用01集群\"03_代码冗余智能删减工具.zq\"\n请确保工具已预编译为.zqe并放置在工具目录\n\n"
              "当前版本:框架就绪,工具调用待预编译完成后启用");
    EXPECT_EQ(工具_占位命令(2805).框->文本,
              "AI算力耗时报表功能\n\n本功能汇总AI指令执行耗时,生成性能报表\n包括:向量运算/张量操作/模型载入/推理调度耗时统计\n\n"
              "当前版本:框架就绪,需先运行AI程序");
    // 2706 has a real tool, so the placeholder function gives no box for it.
    EXPECT_FALSE(工具_占位命令(2706).框.has_value());
}
