// The analysis commands through the dispatcher: their single-file refusals, then each family on a
// small project with its boxes and log lines. Windows are not created natively, so the canvas and
// centre commands end in their window failure boxes here (the Windows tests open them).
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "ide/tools/分析文本.h"
#include "tests/ide/shell/外壳夹具.h"
#include "tests/ide/intel/LSP测试辅助.h"

namespace {

// Builds a one-file project on disk and drains the boxes and logs between steps. Each expectation
// then sees only what the command under test produced.
class 分析命令 : public 外壳夹具 {
protected:
    // Binds the indexer to a project holding 金/加密.zq and waits for indexing to finish, so the
    // commands see a complete index rather than one still being filled.
    void 开工程() {
        工程 = 在("工程");
        ASSERT_TRUE(平台_创建多级目录(工程 + 分 + "金"));
        写文本(工程 + 分 + "金" + 分 + "加密.zq", "函数 加密(甲) {\n    变量 计数 = 1\n    返回 甲\n}\n");
        界面->工程状态.当前工程配置.工程路径 = 工程;
        界面->绑定索引器();
        while (界面->分析服务.符号索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Clearing after binding drops whatever binding itself showed or logged, so each test
        // starts from empty boxes and an empty compile log.
        交互.框.clear();
        控件.文本[控件枚举::编译日志框].clear();
    }
    // The boxes asked since the last call as "标题|文本".
    std::vector<std::string> 框() {
        // Reading also clears the recorded boxes, so two calls in a row return the boxes of
        // separate steps.
        std::vector<std::string> r;
        for (const 记录的框& b : 交互.框) r.push_back(b.标题 + "|" + b.文本);
        交互.框.clear();
        return r;
    }
    // Takes a log's text and empties that log, so a later call returns only lines written since.
    std::string 取日志(控件枚举 c) {
        std::string s = 控件.文本[c];
        控件.文本[c].clear();
        return s;
    }
    // Writes the file, then makes it the current tab's path and the editor's text together, so the
    // commands see the same content on disk and in the editor.
    void 开文件(const std::string& 名, const std::string& 内容) {
        const std::string p = 工程 + 分 + 名;
        写文本(p, 内容);
        界面->标签页状态.当前文件路径 = p;
        控件.文本[控件枚举::编辑器] = 内容;
    }

    std::string 工程;
    // A one-character string of the platform separator, used to join every path these tests build.
    const std::string 分 = std::string(1, 平台_路径分隔符());
};

TEST_F(分析命令, 单文件模式只显示提示) {
    取日志(控件枚举::编译日志框);  // the theme line of construction
    // The single-file hint that most of the refusals below end with.
    const std::string 长 = "当前为单文件模式,请打开.zqPro工程启用全量分析工具";
    struct 例 {
        int 命令;
        std::string 框;
    };
    // With no project bound, each command is answered by exactly one box. 1642 is refused because
    // no canvas exists, not because something is unbound.
    const 例 表[] = {
        {1610, "提示|" + 长}, {1611, "提示|" + 长}, {1612, "提示|" + 长}, {1613, "提示|" + 长},
        {1620, "智能补全|补全器未绑定," + 长}, {1621, "加载原子库|补全器未绑定," + 长}, {1622, "补全日志|暂无补全日志"},
        {1630, "静态检测|检测器未绑定," + 长}, {1705, "静态检测|检测器未绑定," + 长}, {1631, "静态检测|检测器未绑定," + 长},
        {1632, "缺陷面板|检测器未绑定," + 长}, {1633, "保存报告|检测器未绑定," + 长},
        {1641, "拓扑图谱|拓扑适配器未绑定," + 长}, {1642, "保存快照|画布未创建,请先打开拓扑图谱面板"},
        {1643, "架构分析中心|架构中心未绑定," + 长}, {1644, "导出报告|架构中心未绑定," + 长},
        {1645, "安全重命名|重构引擎未绑定," + 长}, {1646, "提取函数|重构引擎未绑定"}, {1647, "内联函数|重构引擎未绑定"},
        {1648, "移动模块|重构引擎未绑定"}, {1649, "提取常量|重构引擎未绑定"}, {1650, "快照管理|重构引擎未绑定"},
        {1651, "启动采样|性能剖析器未绑定," + 长}, {1652, "停止采样|性能剖析器未绑定"}, {1653, "查看报告|性能剖析器未绑定"},
        {1654, "导出报告|性能剖析器未绑定"}, {1660, "LSP启动失败|LSP服务未绑定底层组件," + 长},
        {1661, "LSP停止|LSP服务未绑定,无需停止"}, {1662, "LSP快照导出失败|LSP服务未绑定,无法导出快照"},
        {1663, "LSP日志|LSP服务未绑定,暂无日志"}, {1664, "插件市场|插件沙箱未绑定," + 长},
        {1665, "安装插件|插件沙箱未绑定," + 长}, {1666, "卸载插件|插件沙箱未绑定," + 长},
        {1667, "违规日志|插件沙箱未绑定,暂无违规日志"}, {1668, "导出插件快照|插件沙箱未绑定," + 长},
    };
    // The box helper clears after each command, so any extra box from a command makes that
    // command's comparison fail.
    for (const 例& e : 表) {
        界面->执行命令(e.命令);
        EXPECT_EQ(框(), std::vector<std::string>{e.框}) << e.命令;
    }
    // The refusals write to neither log and open no file dialog.
    EXPECT_EQ(取日志(控件枚举::编译日志框), "");
    EXPECT_EQ(取日志(控件枚举::报错日志框), "");
    EXPECT_TRUE(交互.对话框.empty());
#ifndef _WIN32
    // Natively the canvas test cannot create its window (the Windows tests open it).
    界面->执行命令(1640);
    EXPECT_EQ(框(), std::vector<std::string>{"画布测试|画布窗口创建失败"});
#endif
}

TEST_F(分析命令, 符号索引命令) {
    开工程();
    界面->执行命令(1612);
    ASSERT_EQ(交互.框.size(), 1u);
    // The status is read after the command, so the expected box text is rebuilt from the same
    // values the command used.
    const 符号索引器::状态 状态 = 界面->分析服务.符号索引器.读取状态();
    EXPECT_EQ(交互.框[0].文本, 索引状态文本(状态, 界面->分析服务.符号索引器.符号总数(), false));
    EXPECT_NE(交互.框[0].文本.find("Merkle根哈希: " + 状态.默克尔根 + "\n"), std::string::npos);
    EXPECT_FALSE(状态.默克尔根.empty());
    框();
    界面->执行命令(1613);
    EXPECT_EQ(框(), std::vector<std::string>{"符号查询|" + 符号查询文本(界面->分析服务.符号索引器.符号总数())});

    // The cache file deleted once; the second try only logs its failure.
    ASSERT_TRUE(平台_创建多级目录(平台_所在目录(状态.索引路径)));
    // Writes a stale cache file at the index path so the first clean has something to delete.
    写文本(状态.索引路径, "旧");
    界面->执行命令(1611);
    EXPECT_EQ(框(), std::vector<std::string>{"清理完成|索引缓存已清理,下次打开工程将重建"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单5-1] 索引缓存已清理: " + 状态.索引路径 + "\r\n");
    // The file is already gone, so this clean fails: no box, only a line in the error log.
    界面->执行命令(1611);
    EXPECT_TRUE(框().empty());
    EXPECT_EQ(取日志(控件枚举::报错日志框), "[工单5-1] 索引缓存清理失败\r\n");

    界面->执行命令(1610);
    EXPECT_EQ(框(), std::vector<std::string>{"重建索引|全量索引已启动,后台异步执行中"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单5-1] 重建全量索引...\r\n");
}

TEST_F(分析命令, 智能补全插入与取消) {
    开工程();
    开文件("木.zq", "变量 计数 = 1\n输出(加");
    // The cursor is placed at the end of the editor text, counted in wide characters rather than
    // UTF-8 bytes.
    控件.选区 = {int64_t(utf8转宽字符串(控件.文本[控件枚举::编辑器]).size()),
                 int64_t(utf8转宽字符串(控件.文本[控件枚举::编辑器]).size())};
    界面->执行命令(1620);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "智能补全候选");
    EXPECT_TRUE(交互.框[0].文本.ends_with("\n输入序号插入对应补全项(0取消):"));
    const std::string 日志 = 取日志(控件枚举::编译日志框);
    EXPECT_TRUE(日志.starts_with("[工单5-2] [补全]")) << 日志;
    EXPECT_NE(日志.find("\r\n[工单5-2] 已插入补全项: "), std::string::npos) << 日志;
    // The inserted item is appended after the prefix, so the text still starts with the original
    // and differs from it.
    const std::string 插入后 = 控件.文本[控件枚举::编辑器];
    EXPECT_NE(插入后, "变量 计数 = 1\n输出(加");
    EXPECT_TRUE(插入后.starts_with("变量 计数 = 1\n输出(加"));

    // 0 and Cancel insert nothing.
    for (std::optional<std::string> 答 : {std::optional<std::string>("0"), std::optional<std::string>()}) {
        框();
        控件.文本[控件枚举::编辑器] = "计";
        控件.选区 = {1, 1};
        交互.输入答复.push_back(答);
        界面->执行命令(1620);
        EXPECT_EQ(控件.文本[控件枚举::编辑器], "计");
        EXPECT_EQ(取日志(控件枚举::编译日志框).find("已插入"), std::string::npos);
    }
    // Nothing matching: the box quotes the prefix, the completer's line still logged.
    控件.文本[控件枚举::编辑器] = "无此前缀zz";
    控件.选区 = {8, 8};
    框();
    界面->执行命令(1620);
    EXPECT_EQ(框(), std::vector<std::string>{"智能补全|未找到匹配的补全项\n前缀: 无此前缀zz"});
    EXPECT_TRUE(取日志(控件枚举::编译日志框).starts_with("[工单5-2] "));

    // An atom file that is not one: the error log and the error box carry the completer's line.
    写文本(在("坏.zqatoms"), "不是原子库");
    交互.路径答复.push_back(在("坏.zqatoms"));
    界面->执行命令(1621);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::错误);
    EXPECT_TRUE(交互.框[0].文本.starts_with("原子知识库加载失败\n[补全]"));
    EXPECT_TRUE(取日志(控件枚举::报错日志框).starts_with("[工单5-2] [补全]"));
}

TEST_F(分析命令, 加载原子库) {
    开工程();
    // Prefixes a string with its byte length as four bytes, least significant first: a three-byte
    // string gets 03 00 00 00 in front.
    const auto 文 = [](const std::string& t) {
        const uint32_t n = uint32_t(t.size());
        return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + t;
    };
    // The file is a fixed header, four bytes holding 1, three length-prefixed strings and four
    // zero bytes; the box reports one unit loaded.
    写文本(在("好.zqatoms"), std::string("CalvostraZQ\xE5\x8E\x9F\xE5\xAD") + std::string("\x01\0\0\0", 4) + 文("金原子") +
                                 文("金原子()") + 文("说明") + std::string(4, '\0'));
    交互.路径答复.push_back(在("好.zqatoms"));
    界面->执行命令(1621);
    EXPECT_EQ(框(), std::vector<std::string>{"加载原子库|原子知识库加载成功\n单元数: 1"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单5-2] " + 界面->分析服务.补全器.最近日志() + "\r\n");
    界面->执行命令(1621);  // cancelled: nothing
    EXPECT_TRUE(框().empty());
    // Both loads opened the file dialog; the second had no path answer queued, so it ended at the
    // dialog.
    EXPECT_EQ(交互.对话框, (std::vector<std::string>{"open", "open"}));
}

// The metadata engine loaded by the test and enabled: the three commands answer first and the
// string-based paths do not run.
TEST_F(分析命令, 元数据驱动命令) {
    开工程();
    // Before the engine is loaded and enabled, none of the three metadata-driven entry points
    // reports that it ran.
    EXPECT_FALSE(界面->元数据驱动高亮() || 界面->元数据驱动检测() || 界面->元数据驱动补全());
    const std::string 源 = "函数 主() {\n    变量 计数 = 1\n    变量 总计 = 2\n    计\n}\n";
    开文件("主.zq", 源);
    // The engine is loaded from the same source the editor holds, then enabled. Both are needed
    // before the commands below take the metadata path.
    ASSERT_TRUE(界面->分析服务.元数据引擎.从源码加载(源));
    界面->分析服务.元数据引擎已启用 = true;

    // Scanning the current file shows the panel at once, from what the detector held (nothing).
    界面->执行命令(1631);
    EXPECT_EQ(框(), std::vector<std::string>{"缺陷面板|暂无缺陷记录\n请先执行扫描"});
    const size_t 违规数 = 界面->分析服务.元数据引擎.架构违规列表().size();
    EXPECT_EQ(取日志(控件枚举::编译日志框),
              "[阶段4] 元数据驱动检测完成,共发现 " + std::to_string(违规数) + " 个架构违规\r\n");

    // Completion at the end of line 4 after 计: the scope's 计数 is offered, 总计 is not.
    const 宽字符串 宽 = utf8转宽字符串(源);
    const int64_t 光标 = int64_t(宽.find(utf8转宽字符串("计\n}"))) + 1;
    控件.选区 = {光标, 光标};
    // Answering "0" picks nothing, so only the candidate list is checked and the editor is not
    // changed.
    交互.输入答复.push_back(std::optional<std::string>("0"));
    界面->执行命令(1620);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_NE(交互.框[0].文本.find(" 计数"), std::string::npos) << 交互.框[0].文本;
    EXPECT_EQ(交互.框[0].文本.find("总计"), std::string::npos);
    框();
    EXPECT_TRUE(取日志(控件枚举::编译日志框).starts_with("[阶段4] 元数据驱动补全完成,候选数: "));

    // Highlighting applies the engine's spans through the editor's format calls.
    控件.格式调用记录.clear();
    EXPECT_TRUE(界面->元数据驱动高亮());
    EXPECT_GT(控件.格式调用记录.size(), 1u);
    // Highlighting moves the selection for each format call but puts it back at the cursor
    // afterwards.
    EXPECT_EQ(控件.选区.起点, 光标);
    // Lines scrolled into view get the engine's colours too, the selection kept.
    控件.格式调用记录.clear();
    控件.选区 = {2, 4};
    界面->着色可见区();
    EXPECT_GT(控件.格式调用记录.size(), 1u);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{2, 4}));

    // Unbinding (a tab switch) turns it all off again.
    界面->解绑元数据引擎();
    EXPECT_FALSE(界面->元数据驱动检测());
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[阶段4] 元数据引擎已解绑,切回字符串模糊匹配模式\r\n");
}

TEST_F(分析命令, 重构命令) {
    开工程();
    界面->执行命令(1645);
    // Rename shows two boxes: the explanation first, then a refusal whose broken chain names the
    // sample symbol.
    const std::vector<std::string> 重命名 = 框();
    ASSERT_EQ(重命名.size(), 2u);
    EXPECT_EQ(重命名[0], "安全重命名符号|" + 重命名说明文本());
    EXPECT_TRUE(重命名[1].starts_with("重命名熔断|重命名预览失败\n\n违规链路:\n  - ")) << 重命名[1];
    EXPECT_NE(重命名[1].find("示例符号"), std::string::npos);
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单7-1] 安全重命名预览:修改0文件 0条\r\n");

    界面->执行命令(1646);  // no current file
    EXPECT_EQ(框(), std::vector<std::string>{"提取函数|未打开文件,无法提取函数"});
    // A one-line file is too short for extraction, so 1646 reports a failed preview. Inline finds
    // no function; constant extraction succeeds with no changes.
    开文件("短.zq", "变量 甲 = 1\n");
    界面->执行命令(1646);
    界面->执行命令(1647);
    界面->执行命令(1649);
    界面->执行命令(1650);
    EXPECT_EQ(框(), (std::vector<std::string>{"提取函数|提取函数预览失败", "内联函数|内联函数预览失败,函数未找到",
                                              "提取常量预览|提取常量预览成功\n变更条数: 0",
                                              "重构快照管理|" + 重构快照文本({})}));
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单7-1] 提取函数预览完成\r\n[工单7-1] 内联函数预览完成\r\n"
                                           "[工单7-1] 提取常量预览完成\r\n[工单7-1] 快照管理:共0个快照\r\n");
    std::string 十行;
    for (int i = 0; i < 12; ++i) 十行 += "变量 甲" + std::to_string(i) + " = 100\n";
    // Twelve one-line declarations give extraction one change it is allowed to carry out.
    开文件("长.zq", 十行);
    界面->执行命令(1646);
    EXPECT_EQ(框(), std::vector<std::string>{"提取函数预览|提取函数预览成功\n\n变更条数: 1\n允许执行: 是"});
}

TEST_F(分析命令, 缺陷命令与零英文检查) {
    开工程();
    开文件("金/坏.zq", "变量 甲 = 12345\n");
    界面->执行命令(1705);
    // The count is read after the scan, so the box and log are checked against what the detector
    // actually found.
    const uint64_t 数 = 界面->分析服务.检测器.缺陷总数();
    EXPECT_EQ(框(), std::vector<std::string>{"静态检测|工程扫描完成\n共发现 " + std::to_string(数) +
                                             " 个缺陷\n\n请查看缺陷面板了解详情"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单5-3] 开始扫描整个工程缺陷...\r\n[工单5-3] 工程扫描完成,共发现 " +
                                                 std::to_string(数) + " 个缺陷\r\n");
    界面->执行命令(1632);
    const std::vector<缺陷记录> 缺陷 = 界面->分析服务.检测器.获取缺陷列表();
    // Either box is accepted, depending on whether the scan left any defects.
    EXPECT_EQ(框(), std::vector<std::string>{缺陷.empty() ? "缺陷面板|暂无缺陷记录\n请先执行扫描"
                                                          : "静态缺陷面板|" + 缺陷面板文本(缺陷)});
    界面->执行命令(1633);
    const std::string 报告 = 工程 + 分 + "构建输出" + 分 + "静态缺陷报告.zqreport";
    EXPECT_TRUE(平台_文件存在(报告));
    EXPECT_EQ(框(), std::vector<std::string>{"保存报告|缺陷报告已保存\n路径: " + 报告 + "\n\n缺陷总数: " + std::to_string(数)});

    // The compile log was not drained after 1633, so the next read holds the report line followed
    // by the two single-file scan lines.
    开文件("金/净.zq", "");
    界面->执行命令(1631);
    EXPECT_EQ(框(), std::vector<std::string>{"静态检测|当前文件未发现缺陷"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单5-3] 缺陷报告已保存: " + 报告 +
                                                 "\r\n[工单5-3] 扫描当前文件: " + 界面->标签页状态.当前文件路径 +
                                                 "\r\n[工单5-3] 文件扫描完成,发现 0 个缺陷\r\n");

    // Zero-English: empty text says nothing; a clean text passes; letters are listed.
    控件.文本[控件枚举::编辑器] = "";
    // Empty editor text returns false and shows no box.
    EXPECT_FALSE(界面->零英文检查());
    EXPECT_TRUE(框().empty());
    控件.文本[控件枚举::编辑器] = "输出(\"abc\")\n";
    EXPECT_TRUE(界面->零英文检查());
    EXPECT_EQ(框(), std::vector<std::string>{"检查结果|零英文检查通过\n未发现英文字母违规"});
    控件.文本[控件枚举::编辑器] = "abc = 1\n";
    界面->执行命令(1604);
    EXPECT_EQ(框(), std::vector<std::string>{"检查结果|零英文检查发现 1 处违规:\n\n行1: 含有英文字母 'a'\n"});
    EXPECT_EQ(取日志(控件枚举::编译日志框), "");
}

TEST_F(分析命令, 架构与画布命令) {
    开工程();
    界面->执行命令(1644);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "架构报告导出成功");
    // The exported report's fingerprint line carries the index's current Merkle root.
    EXPECT_NE(交互.框[0].文本.find("SM3指纹: " + 界面->分析服务.符号索引器.读取状态().默克尔根 + "\n"), std::string::npos);
    EXPECT_TRUE(平台_文件存在(工程 + 分 + "构建输出" + 分 + "工程架构合规报告.zqarch"));
    框();
    EXPECT_TRUE(取日志(控件枚举::编译日志框).starts_with("[工单6-3] 架构报告已导出至构建目录,全局评分:"));
#ifndef _WIN32
    界面->执行命令(1643);
    EXPECT_EQ(框(), std::vector<std::string>{"架构分析中心|架构中心窗口创建失败"});
    界面->执行命令(1641);
    EXPECT_EQ(框(), std::vector<std::string>{"拓扑图谱|拓扑窗口创建失败"});
#endif

    // A snapshot of an engine attached to some window.
    界面->分析服务.画布引擎.绑定窗口();
    界面->分析服务.画布引擎.添加节点({});
    界面->执行命令(1642);
    图谱快照信息 信息;
    ASSERT_TRUE(界面->分析服务.画布引擎.获取快照信息(信息));
    EXPECT_EQ(框(), std::vector<std::string>{"图谱快照保存成功|" + 图谱快照文本(信息)});
    // The snapshot's fingerprint is the index's Merkle root.
    EXPECT_EQ(信息.指纹, 界面->分析服务.符号索引器.读取状态().默克尔根);
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单6-2] 图谱快照已保存至构建目录,节点:1 连线:0\r\n");

    // A build-output path that is a file: the failure box and line, nothing thrown.
    std::filesystem::remove_all(路径对象(工程 + 分 + "构建输出"));
    写文本(工程 + 分 + "构建输出", "挡住");
    界面->执行命令(1642);
    界面->执行命令(1644);
    EXPECT_EQ(框(), (std::vector<std::string>{"保存失败|图谱快照保存失败,请检查工程目录权限",
                                              "导出失败|架构报告导出失败,请检查工程目录权限"}));
    EXPECT_EQ(取日志(控件枚举::报错日志框), "[工单6-2] 图谱快照保存失败\r\n[工单6-3] 架构报告导出失败\r\n");
}

TEST_F(分析命令, 性能剖析命令) {
    开工程();
    // Stopping before any start only says no sampling is running.
    界面->执行命令(1652);
    EXPECT_EQ(框(), std::vector<std::string>{"停止采样|当前无采样任务"});
    界面->执行命令(1651);
    // A second start while sampling is refused with its own box; the first start's box still comes
    // first.
    界面->执行命令(1651);
    const std::vector<std::string> 启动 = 框();
    ASSERT_EQ(启动.size(), 2u);
    EXPECT_TRUE(启动[0].starts_with("采样启动|性能采样已启动\n\n"));
    EXPECT_EQ(启动[1], "启动采样|采样正在进行中,请先停止当前采样");
    界面->执行命令(1652);
    // The sample count is read after stopping, so the stop box and the log lines are checked
    // against the final number.
    const std::string 数 = std::to_string(界面->分析服务.性能剖析器.采样数());
    EXPECT_EQ(框(), std::vector<std::string>{"采样停止|采样已停止\n\n采样数:" + 数 + "\n数据已聚合,可查看报告"});
    界面->执行命令(1653);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_TRUE(交互.框[0].文本.starts_with("========== 性能剖析报告 ==========\r\n"));
    框();
    界面->执行命令(1654);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "性能报告导出成功");
    EXPECT_TRUE(平台_文件存在(工程 + 分 + "构建输出" + 分 + "工程性能报告.zqperf"));
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单7-2] 性能采样已启动:10秒/100Hz\r\n[工单7-2] 采样已停止,采样数:" + 数 +
                                                 "\r\n[工单7-2] 性能报告已查看,采样数:" + 数 +
                                                 "\r\n[工单7-2] 性能报告已导出至构建目录\r\n");
}

TEST_F(分析命令, 插件命令) {
    开工程();
    // With nothing installed, listing, uninstalling and the violation log each show their
    // empty-store text.
    界面->执行命令(1664);
    界面->执行命令(1666);
    界面->执行命令(1667);
    EXPECT_EQ(框(), (std::vector<std::string>{
                       "插件市场|当前工程未安装任何插件\n\n请通过\"安装插件\"菜单加载.zqplugin插件包",
                       "卸载插件|当前工程未安装任何插件,无可卸载项",
                       "违规日志|暂无违规日志\n\n所有插件运行正常,未发生沙箱熔断事件"}));
    std::string 包 = "Calvostra插件包V1.0";
    // The package header padded with 'x' to 31, 32 and 40 bytes. Per the logs, the 31-byte file is
    // refused and the 32- and 40-byte files are installed.
    for (auto [名, 长] : {std::pair<const char*, size_t>{"短.zqplugin", 31}, {"甲.zqplugin", 32}, {"乙.zqplugin", 40}}) {
        std::string 字节 = 包;
        字节.resize(长, 'x');
        写文本(在(名), 字节);
        交互.路径答复.push_back(在(名));
        界面->执行命令(1665);
    }
    交互.路径答复.push_back(在("甲.zqplugin"));  // already installed
    界面->执行命令(1665);
    界面->执行命令(1665);                        // cancelled: nothing
    const std::vector<std::string> 安装 = 框();
    // Four boxes for the five installs, since the cancelled one shows none. Only the first, second
    // and fourth are checked.
    ASSERT_EQ(安装.size(), 4u);
    EXPECT_TRUE(安装[0].starts_with("安装失败|插件安装失败\n\n可能原因:\n1. 插件包格式无效"));
    EXPECT_EQ(安装[1], "安装成功|插件安装成功\n\n插件包: " + 在("甲.zqplugin") + "\n已复制到工程插件仓库目录");
    EXPECT_TRUE(安装[3].starts_with("安装失败|"));
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单8-2] 插件安装成功: " + 在("甲.zqplugin") + "\r\n[工单8-2] 插件安装成功: " +
                                                 在("乙.zqplugin") + "\r\n");
    EXPECT_EQ(取日志(控件枚举::报错日志框), "[工单8-2] 插件安装失败: " + 在("短.zqplugin") + "\r\n[工单8-2] 插件安装失败: " +
                                                 在("甲.zqplugin") + "\r\n");

    界面->执行命令(1664);
    const std::vector<插件信息> 插件 = 界面->分析服务.插件沙箱.获取已安装插件();
    ASSERT_EQ(插件.size(), 2u);
    EXPECT_EQ(框(), std::vector<std::string>{"插件市场管理(共2个插件)|" + 插件列表文本(插件)});
    界面->执行命令(1666);  // No
    交互.框答复.push_back(框答复枚举::是);
    界面->执行命令(1666);
    // Both uninstall runs show the same question, and only the "是" run removes the first plugin
    // listed.
    EXPECT_EQ(框(), (std::vector<std::string>{"卸载插件确认|" + 卸载询问文本(插件), "卸载插件确认|" + 卸载询问文本(插件),
                                              "卸载成功|插件卸载成功\n\n已移除: " + 插件[0].名称 + "\n沙箱线程已安全终止"}));
    EXPECT_EQ(界面->分析服务.插件沙箱.获取已安装插件().size(), 1u);
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单8-2] 插件卸载成功: " + 插件[0].名称 + "\r\n");

    界面->执行命令(1668);
    const std::string 快照 = 工程 + 分 + "构建输出" + 分 + "插件配置快照.zqplugin";
    EXPECT_TRUE(平台_文件存在(快照));
    const std::vector<std::string> 导出 = 框();
    ASSERT_EQ(导出.size(), 1u);
    EXPECT_TRUE(导出[0].starts_with("导出成功|插件快照导出成功\n\n快照路径: " + 快照 + "\n\n"));
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单8-2] 插件快照已导出: " + 快照 + "\r\n");

    // A second project without a store: its snapshot export binds it, and then nothing is listed.
    const std::string 二 = 在("工程二");
    ASSERT_TRUE(平台_创建多级目录(二));
    界面->工程状态.当前工程配置.工程路径 = 二;
    界面->绑定索引器();
    while (界面->分析服务.符号索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    框();
    界面->执行命令(1668);
    EXPECT_TRUE(平台_文件存在(二 + 分 + "构建输出" + 分 + "插件配置快照.zqplugin"));
    界面->执行命令(1664);
    const std::vector<std::string> 二框 = 框();
    // The first box is the export's; the second is the listing of the empty store.
    ASSERT_EQ(二框.size(), 2u);
    EXPECT_EQ(二框[1], "插件市场|当前工程未安装任何插件\n\n请通过\"安装插件\"菜单加载.zqplugin插件包");
}

// A client's shutdown leaves the server running (state 5): starting again only shows the running
// box and keeps the session, instead of rebinding the project and reporting a busy port.
TEST_F(分析命令, 多线程_LSP关闭请求后再启动) {
    // Needs local sockets; without them the test stops here.
    ASSERT_TRUE(确保网络环境());
    开工程();
    界面->分析服务.LSP服务.绑定工程(工程);
    const int 端口 = LSP启动于空闲端口(界面->分析服务.LSP服务);  // the fixed port is the Windows session test's alone
    ASSERT_NE(端口, 0);
    const std::string 会话 = 界面->分析服务.LSP服务.当前会话ID();
    const 套接字句柄 s = 套接字_创建TCP();
    // A 5000 timeout on both directions keeps a silent server from hanging the test.
    套接字_设置超时(s, 5000, true, true);
    套接字地址 a;
    ASSERT_TRUE(套接字_解析("127.0.0.1", std::to_string(端口), true, a) && 套接字_连接(s, a));
    // Each of the two requests must get a non-empty reply before the state is checked.
    for (const char* 体 : {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})",
                          R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})"})
        ASSERT_FALSE(LSP往返(s, 体).empty()) << 体;
    // State 5 is the state the server reaches after the shutdown request here; the start command
    // below is checked against it.
    ASSERT_EQ(界面->分析服务.LSP服务.获取状态(), 5);
    界面->执行命令(1660);
    EXPECT_EQ(框(), std::vector<std::string>{"LSP服务状态|LSP服务已在运行中,端口: " + std::to_string(端口)});
    // Starting while the server runs keeps the session ID and writes no error line.
    EXPECT_EQ(界面->分析服务.LSP服务.当前会话ID(), 会话);
    EXPECT_EQ(取日志(控件枚举::报错日志框), "");

    界面->执行命令(1663);
    const std::vector<LSP日志条目> 日志 = 界面->分析服务.LSP服务.获取日志();
    EXPECT_EQ(框(), std::vector<std::string>{"LSP服务日志(最近" + std::to_string(日志.size()) + "条)|" + LSP日志文本(日志)});
    界面->执行命令(1662);
    const std::string 快照 = 工程 + 分 + "构建输出" + 分 + "LSP会话快照.zqlsp";
    EXPECT_TRUE(平台_文件存在(快照));
    EXPECT_EQ(框().size(), 1u);
    // The first stop releases the port; the second finds nothing running and says so.
    界面->执行命令(1661);
    EXPECT_EQ(框(), std::vector<std::string>{"LSP服务已停止|LSP语言服务已停止\n监听端口 " + std::to_string(端口) +
                                             " 已释放\n\n外部编辑器连接将断开"});
    界面->执行命令(1661);
    EXPECT_EQ(框(), std::vector<std::string>{"LSP停止|LSP服务未运行,无需停止"});
    // The compile log holds only the snapshot and stop lines. The start, log and second stop
    // commands wrote nothing to it.
    EXPECT_EQ(取日志(控件枚举::编译日志框), "[工单8-1] LSP会话快照已导出: " + 快照 + "\r\n[工单8-1] LSP服务已停止,端口 " +
                                                 std::to_string(端口) + " 已释放\r\n");
    // The client socket is closed only after the server has been stopped.
    套接字_关闭(s, true);
}

}  // namespace
