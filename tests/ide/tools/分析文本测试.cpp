// The analysis boxes' texts built from service copies: lists cut at their limits, the long logs
// cut at 32000 bytes, the tier and kind names, empty lists, and the zero-English walk.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ide/tools/分析文本.h"

namespace {

// The status text lists its fields in a fixed order between two rules of '=': the count comes from
// the second argument, the SM3 field here stays empty, and the last argument prints as 是 or 否.
TEST(分析文本, 索引状态与查询) {
    符号索引器::状态 s;
    s.工程路径 = "/甲";
    s.索引路径 = "/甲/工程索引.zqindex";
    s.默克尔根 = "ab";
    EXPECT_EQ(索引状态文本(s, 12, true),
              "ZQ符号索引状态\n==================\n工程路径: /甲\n索引库路径: /甲/工程索引.zqindex\n符号总数: 12\n"
              "Merkle根哈希: ab\n索引库SM3: \n是否索引中: 是\n==================\n本索引基于ZQLumo专属AST解析\n"
              "严格遵循阴阳五行模块化架构\n");
    // A default status with the flag false still yields the whole block, with 否 in the indexing
    // line.
    EXPECT_NE(索引状态文本({}, 0, false).find("是否索引中: 否\n"), std::string::npos);
    // The query text carries only the symbol count it is given.
    EXPECT_EQ(符号查询文本(7), "符号查询功能(简化版)\n当前工程符号总数: 7\n完整查询面板将在工单5-2补全面板中集成");
}

// 取补全位置 takes the caret's line up to the caret, and as prefix the run of word characters just
// before it; '.' and spaces end the prefix, while letters, digits and '_' belong to it.
TEST(分析文本, 补全位置与前缀) {
    struct 例 {
        std::string 文本;
        size_t 光标;
        std::string 行, 前缀;
    };
    // In "甲\n" the caret at byte 4 sits just after the line feed (3 bytes for 甲, 1 for LF), so the
    // line text and the prefix are both empty.
    const 例 表[] = {
        {"变量 计数", std::string("变量 计数").size(), "变量 计数", "计数"},
        {"甲\n变量 计数 = 1", std::string("甲\n变量 计数").size(), "变量 计数", "计数"},
        {"甲\n", 4, "", ""},                   // at the start of a line
        {"", 0, "", ""},
        {"输出 ", 7, "输出 ", ""},              // after a space
        {"x.ab_1", 6, "x.ab_1", "ab_1"},
        {"甲\n乙", 99, "乙", "乙"},             // a caret past the end stops at it
    };
    for (const 例& e : 表) {
        const 补全位置 p = 取补全位置(e.文本, e.光标);
        EXPECT_EQ(p.行文本, e.行) << e.文本;
        // The column is the byte length of the line text up to the caret: for "变量 计数" that is 6 +
        // 1 + 6 = 13, since each of these characters takes three bytes in UTF-8.
        EXPECT_EQ(p.列, int32_t(e.行.size())) << e.文本;
        EXPECT_EQ(p.前缀, e.前缀) << e.文本;
    }
}

TEST(分析文本, 补全候选列表与选择) {
    // 35 candidates: the count line says 35, but only the first 20 are listed.
    std::vector<补全候选> 候选(35);
    for (size_t i = 0; i < 候选.size(); ++i) {
        候选[i].标签 = "项" + std::to_string(i + 1);
        候选[i].分组标签 = "【局部】";
    }
    候选[0].文档 = "说明甲";
    const std::string t = 补全候选文本(候选);
    // The 说明 part appears only for a candidate whose 文档 is set.
    EXPECT_TRUE(t.starts_with("五行域感知智能补全候选列表(共35项)\n\n[1] 【局部】 项1  说明:说明甲\n[2] 【局部】 项2\n"));
    EXPECT_TRUE(t.ends_with("[20] 【局部】 项20\n\n输入序号插入对应补全项(0取消):"));
    EXPECT_EQ(t.find("[21]"), std::string::npos);
    // An empty list still gives the header, the blank lines and the prompt.
    EXPECT_EQ(补全候选文本({}), "五行域感知智能补全候选列表(共0项)\n\n\n输入序号插入对应补全项(0取消):");

    struct 答 {
        const char* 回答;
        int32_t 序号;
    };
    // The answer is trimmed and read against a limit of 20. "1" gives 0, " 3 " gives 2, an empty
    // answer picks the first item, and "0" cancels with -1. Out-of-range, non-numeric, negative
    // and overflowing answers also give -1.
    for (const 答& a : {答{"1", 0}, 答{" 3 ", 2}, 答{"", 0}, 答{"20", 19}, 答{"0", -1}, 答{"21", -1}, 答{"甲", -1},
                        答{"-1", -1}, 答{"99999999999999999999", -1}})
        EXPECT_EQ(补全选择序号(a.回答, 20), a.序号) << a.回答;
    // With no candidates, no answer selects anything.
    EXPECT_EQ(补全选择序号("1", 0), -1);
}

// Each entry becomes a bracketed time, the kind, the method and the ID, with the details indented
// on the next line; an entry marked as an error gets an extra [错误].
TEST(分析文本, LSP日志与截断) {
    LSP日志条目 e{"2026-12-14T10:00:00Z", "请求", "initialize", 3, "详情", false};
    LSP日志条目 错 = e;
    错.类型 = "错误";
    错.是否错误 = true;
    EXPECT_EQ(LSP日志文本({e, 错}), "[2026-12-14T10:00:00Z] 请求 initialize (ID=3)\n  详情\n"
                                   "[2026-12-14T10:00:00Z] 错误 initialize (ID=3) [错误]\n  详情\n");
    EXPECT_EQ(LSP日志文本({}), "");
    // There are 1000 entries of more than 200 bytes each, far beyond the limit, so the text is cut
    // at exactly 32000 bytes and then the note is added.
    e.详情 = std::string(200, 'd');
    const std::vector<LSP日志条目> 千条(1000, e);
    const std::string 注 = "\n... (日志已截断,完整日志见.zqlsp快照文件)";
    const std::string t = LSP日志文本(千条);
    ASSERT_EQ(t.size(), 32000 + 注.size());
    EXPECT_TRUE(t.ends_with(注));
    EXPECT_TRUE(t.starts_with("[2026-12-14T10:00:00Z] 请求 initialize (ID=3)\n  ddd"));
}

// The rename log ends in CR LF and prints zeros for an empty result.
TEST(分析文本, 重构文本) {
    重构预览结果 r;
    EXPECT_EQ(重命名日志(r), "[工单7-1] 安全重命名预览:修改0文件 0条\r\n");
    r.影响文件数 = 2;
    r.变更数 = 5;
    r.风险 = 1;
    r.允许 = true;
    r.消息 = {"甲", "乙"};
    EXPECT_EQ(重命名成功文本(r), "重命名预览成功\n\n修改文件数: 2\n符号变更条数: 5\n最高风险: 1\n允许执行: 是");
    EXPECT_EQ(重构消息列表(r), "  - 甲\n  - 乙\n");
    EXPECT_TRUE(重命名说明文本().ends_with("3. 预览拓扑链路变更\n4. 致命违规自动熔断阻断\n"));
    EXPECT_EQ(重构快照文本({}), "重构快照管理\n\n历史快照数量: 0\n\n(暂无历史快照)\n执行重构操作后会自动生成快照\n");
    // "2文件 3条" shows that the file count is the fourth field, while the change count is the size
    // of the change list.
    重构快照 s{"标签", "描述", std::vector<重构变更>(3), 2, 1};
    EXPECT_EQ(重构快照文本({s}),
              "重构快照管理\n\n历史快照数量: 1\n\n快照1: 标签\n  描述: 描述\n  变更: 2文件 3条\n  状态: 1\n\n");
}

// This helper builds a defect with its severity, line, message and an optional fix.
缺陷记录 缺陷(int32_t 级, int32_t 行, std::string 消息, std::string 修复 = "") {
    缺陷记录 d;
    d.严重度 = 级;
    d.行 = 行;
    d.消息 = std::move(消息);
    d.修复建议 = std::move(修复);
    return d;
}

// Severities 0, 1 and 2 are grouped in that order and sorted by line. The severity 7 entry counts
// in the total of 4 but shows in no group, and a fix line appears only when a fix is given.
TEST(分析文本, 缺陷面板) {
    const std::vector<缺陷记录> 少 = {缺陷(2, 9, "异"), 缺陷(0, 1, "致", "改"), 缺陷(1, 4, "架"), 缺陷(7, 1, "他")};
    EXPECT_EQ(缺陷面板文本(少), "静态缺陷报告(共4项)\n致命错误:1 架构违规:1 代码异味:1\n\n"
                                "=== 致命错误(红色) ===\n[1行] 致\n  修复:改\n"
                                "\n=== 架构违规(橙色) ===\n[4行] 架\n"
                                "\n=== 代码异味(黄色) ===\n[9行] 异\n");
    const std::string 更多 = "...(更多异味请查看完整报告)\n";
    // At most 20 smells are listed. The "more" note appears once the count reaches 20, so it also
    // appears at exactly 20.
    for (int 数 : {19, 20, 25}) {
        std::vector<缺陷记录> 异味;
        for (int i = 1; i <= 数; ++i) 异味.push_back(缺陷(2, i, "异" + std::to_string(i)));
        const std::string t = 缺陷面板文本(异味);
        EXPECT_EQ(t.ends_with("[" + std::to_string(std::min(数, 20)) + "行] 异" + std::to_string(std::min(数, 20)) + "\n" +
                              (数 >= 20 ? 更多 : "")),
                  true)
            << 数;
        EXPECT_EQ(t.find("[21行]"), std::string::npos);
    }
}

// Each line reports its first ASCII letter outside strings. Full-width letters do not count.
TEST(分析文本, 零英文检查) {
    struct 例 {
        std::string 文本;
        std::vector<std::string> 违规;
    };
    const 例 表[] = {
        {"输出(\"abc\")\n", {}},
        {"abc = 1\n", {"行1: 含有英文字母 'a'"}},
        {"abc = 1 # 注释\n", {}},                       // a line ending in a comment is not examined
        {"甲 = \"开\n bc\n 结\" x\n", {"行3: 含有英文字母 'x'"}},  // an open string runs across lines
        {"甲 = 1\n乙 Zy\n", {"行2: 含有英文字母 'Z'"}},
        {"全角ａｂ\n", {}},
        {"#\"\nq", {"行2: 含有英文字母 'q'"}},          // a quote in a comment opens nothing; last line without LF
        {"\"#\" k\n", {"行1: 含有英文字母 'k'"}},      // "#" inside a string is text
    };
    for (const 例& e : 表) EXPECT_EQ(零英文违规(e.文本), e.违规) << e.文本;

    // All 30 violations are returned, but the report lists only the first 20.
    std::string 三十行;
    for (int i = 0; i < 30; ++i) 三十行 += "a\n";
    const std::vector<std::string> 违规 = 零英文违规(三十行);
    ASSERT_EQ(违规.size(), 30u);
    const std::string t = 零英文报告文本(违规);
    EXPECT_TRUE(t.starts_with("零英文检查发现 30 处违规:\n\n行1: 含有英文字母 'a'\n"));
    EXPECT_TRUE(t.ends_with("行20: 含有英文字母 'a'\n"));
}

// The summary uses CR LF. A score row gives the counts, the total and the score before its label,
// and a heat row gives density and RGB before its label.
TEST(分析文本, 架构与图谱快照) {
    架构分析结果 r;
    r.全局评分 = 90;
    r.缺陷总数 = 3;
    r.致命总数 = 1;
    r.架构违规总数 = 1;
    r.异味总数 = 1;
    r.评分行 = {{0, 1, 1, 1, 3, 80, "金模块(安全/加密)"}};
    r.热力行 = {{0, 30, 255, 128, 0, "金"}};
    r.报告时间 = "2026-03-05 01:07:02";
    const std::string 横 = std::string(40, '-');
    EXPECT_EQ(架构汇总文本(r), "========== 架构合规分析汇总 ==========\r\n\r\n【全局架构评分】 90/100\r\n【总缺陷数】 3\r\n"
                               "  致命错误: 1\r\n  架构违规: 1\r\n  代码异味: 1\r\n\r\n【五行模块缺陷明细】\r\n" +
                                   横 + "\r\n金模块(安全/加密)\r\n  评分: 80/100\r\n  致命:1 架构违规:1 异味:1 总数:3\r\n" + 横 +
                                   "\r\n\r\n【五行热力图数据】\r\n金 密度:30 RGB(255,128,0)\r\n\r\n" + std::string(40, '=') +
                                   "\r\n生成时间: 2026-03-05 01:07:02");
    // An empty fingerprint leaves the SM3 field blank; the report file is named relative to the
    // project.
    EXPECT_EQ(架构导出文本("/工程", "", r), "架构报告已导出\n\n工程路径: /工程\nSM3指纹: \n生成时间: 2026-03-05 01:07:02\n"
                                            "全局评分: 90/100\n总缺陷数: 3\n\n报告文件: 构建输出/工程架构合规报告.zqarch");
    图谱快照信息 i;
    i.工程路径 = "/工程";
    i.指纹 = "f";
    i.时间 = "t";
    i.节点数 = 5;
    i.连线数 = 3;
    i.违规数 = 1;
    EXPECT_EQ(图谱快照文本(i), "图谱快照已保存\n\n工程路径: /工程\nSM3指纹: f\n生成时间: t\n节点总数: 5\n连线总数: 3\n"
                               "分层违规: 1\n\n快照文件: 构建输出/五行图谱快照.zqgraph");
}

TEST(分析文本, 性能报告) {
    性能报告 r;
    r.采样数 = 3;
    // Printed as 3000000000, this shows the total goes through a type wider than 32 bits and is
    // truncated, not rounded.
    r.CPU总时间 = 3000000000.75;  // past 2^31 microseconds, the fraction dropped
    const std::string 横 = std::string(40, '-') + "\r\n";
    EXPECT_EQ(性能报告文本(r, {}, {}), "========== 性能剖析报告 ==========\r\n\r\n采样时间: \r\n总采样数: 3\r\n"
                                       "总CPU耗时: 3000000000 微秒\r\n总内存分配: 0 字节\r\n总内存释放: 0 字节\r\n"
                                       "内存泄漏量: 0 字节\r\n\r\n【五行模块性能】\r\n" +
                                           横 + "\r\n【内存泄漏列表】\r\n(无内存泄漏)\r\n");
    // A negative red value is printed as it stands.
    模块性能汇总 m;
    m.标签 = "金";
    m.峰值内存 = 64;
    m.泄漏字节 = 8;
    m.红 = -1;
    性能采样 漏;
    漏.函数名 = "甲";
    漏.内存字节 = 8;
    const std::string t = 性能报告文本(r, {m}, {漏});
    EXPECT_NE(t.find("金\r\n  峰值内存: 64 字节\r\n  泄漏字节: 8 字节\r\n  热力RGB(-1,0,0)\r\n" + 横), std::string::npos);
    EXPECT_TRUE(t.ends_with("【内存泄漏列表】\r\n函数:甲 大小:8字节\r\n"));
    r.报告时间 = "2026-01-01 00:00:00";
    EXPECT_EQ(性能导出文本("/工程", "", r), "性能报告已导出\n\n工程路径: /工程\nSM3指纹: \n采样时间: 2026-01-01 00:00:00\n"
                                            "总采样数: 3\n总CPU耗时: 3000000000 微秒\n内存泄漏量: 0 字节\n\n"
                                            "报告文件: 构建输出/工程性能报告.zqperf");
}

// Level -1 falls to the enterprise text, as any level past 1 does here; violation types 8 and -1
// both read as unknown.
TEST(分析文本, 插件文本) {
    for (auto [等级, 文本] : std::vector<std::pair<int32_t, std::string>>{
             {0, "社区插件(只读)"}, {1, "专业插件(本模块读写)"}, {2, "企业私有插件(全权限)"}, {-1, "企业私有插件(全权限)"}})
        EXPECT_EQ(权限等级文本(等级), 文本);
    for (auto [类型, 文本] : std::vector<std::pair<int32_t, std::string>>{
             {0, "跨模块私有访问"}, {3, "直接操作内存"}, {7, "依赖版本不兼容"}, {8, "未知违规"}, {-1, "未知违规"}})
        EXPECT_EQ(违规类型文本(类型), 文本);

    // The defaults show in the list: version 1.0.0, author 未知, a stock description and an empty
    // install time.
    插件信息 甲;
    甲.名称 = "甲";
    甲.权限级别 = 1;
    插件信息 乙 = 甲;
    乙.名称 = "乙";
    乙.版本 = "2.0";
    乙.安装时间 = "2026-01-01 08:00:00";
    const std::string 横 = std::string(40, '-') + "\n";
    EXPECT_EQ(插件列表文本({甲}), "已安装插件数量: 1\n" + std::string(40, '=') +
                                      "\n\n插件名称: 甲\n版本: 1.0.0  作者: 未知\n功能说明: 插件功能说明\n"
                                      "权限等级: 专业插件(本模块读写)\n安装时间: \n" + 横);
    EXPECT_EQ(卸载询问文本({甲, 乙}), "已安装插件列表:\n\n1. 甲 (v1.0.0)\n2. 乙 (v2.0)\n\n是否卸载第一个插件: 甲 ?");

    // Type 5 reads as 资源超限, and the true flag adds [已熔断] after the action.
    插件违规记录 v{"括号", "标题", 5, "详情", "拦截", true};
    EXPECT_EQ(插件违规日志文本({v}), "违规日志总数: 1\n" + std::string(40, '=') +
                                         "\n\n[括号] 标题\n  违规类型: 资源超限\n  拦截动作: 拦截 [已熔断]\n  详情: 详情\n" + 横);
    // A 40000-byte detail is cut at 32000 bytes before the note. With the flag false, no [已熔断]
    // marker remains.
    v.详情 = std::string(40000, 'x');
    v.已熔断 = false;
    const std::string t = 插件违规日志文本({v});
    EXPECT_EQ(t.size(), 32000 + std::string("\n... (日志已截断)").size());
    EXPECT_TRUE(t.ends_with("xx\n... (日志已截断)"));
    EXPECT_EQ(t.find("[已熔断]"), std::string::npos);
}

}  // namespace
