// The debug views' texts, the project log (panel text, filters, run log file, clearing) and the
// memory monitor over a fake clock and fake counters (text, growth check and its box, the cap,
// the snapshot file, the chart's geometry).
#include <gtest/gtest.h>
#include "tests/ide/run/构建夹具.h"

namespace {

class 假内存计数 : public 内存计数源 {
public:
    // Both counters return whatever the test last stored, so memory values are fixed by hand.
    uint64_t 工作集() override { return 工作; }
    uint64_t 峰值工作集() override { return 峰值; }
    uint64_t 工作 = 0, 峰值 = 0;
};

class 内存监控夹具 : public 构建夹具 {
protected:
    void SetUp() override {
        构建夹具::SetUp();
        // The monitor reads the fake counters through this pointer for as long as the fixture
        // lives.
        界面->内存监控状态.内存计数 = &计数;
    }
    // Adds minutes with carry into hours, e.g. 分 = 50 plus 75: 分 becomes 65, 时 gains 1 + 1 = 2, 分
    // ends at 5; hours are not wrapped at 24.
    void 过分钟(int 分) {
        时钟.UTC.分 += 分 % 60;
        时钟.UTC.时 += 分 / 60 + 时钟.UTC.分 / 60;
        时钟.UTC.分 %= 60;
    }
    std::string 运行日志() { return 读文本(输出("运行日志.txt")); }
    假内存计数 计数;
};

}  // namespace

// The stack is listed from the highest index down; variables with the shared flag set go under the
// global heading, the others under the module heading with their module; the stack list shows
// nothing when empty and adds a top line naming the last entry.
TEST(调试面板文本, 空列表与条目) {
    EXPECT_EQ(调用栈文本({}), "调用栈深度: 0 层\r\n" + std::string(40, '=') + "\r\n(调用栈为空,尚未进入调试或无函数调用)\r\n");
    EXPECT_EQ(变量分类文本({}), "变量总数: 0\r\n" + std::string(40, '=') + "\r\n(暂无分类变量,在调试过程中会自动采集)\r\n");
    const std::string 横 = std::string(40, '-') + "\r\n";
    EXPECT_EQ(调用栈文本({{"C:\\a.zq", "a.zq", "主", "金", 3, 0}, {"C:\\b.zq", "b.zq", "算", "木", 9, 1}}),
              "调用栈深度: 2 层\r\n" + std::string(40, '=') + "\r\n#1 [木] 算(b.zq:9)\r\n  路径: C:\\b.zq\r\n" + 横 +
                  "#0 [金] 主(a.zq:3)\r\n  路径: C:\\a.zq\r\n" + 横);
    EXPECT_EQ(变量分类文本({{"x", "1", "整数", 0, "金"}, {"g", "2", "整数", 1, ""}, {"y", "3", "文本", 0, "水"}}),
              "变量总数: 3\r\n" + std::string(40, '=') + "\r\n【项目全局共享变量】\r\n  g = 2  [类型:整数]\r\n" + 横 +
                  "【模块私有变量】\r\n  x = 1  [类型:整数]  [模块:金]\r\n  y = 3  [类型:文本]  [模块:水]\r\n" + 横);
    EXPECT_EQ(变量监视文本({{"速度", "3.5", "小数"}}, -1, 0, false),
              "=== 变量监视 ===\r\n当前行: -1\r\n断点数: 0\r\n--------------------\r\n速度 = 3.5\r\n  类型: 小数\r\n"
              "--------------------\r\n调试状态: 已停止\r\n");
    EXPECT_TRUE(五行栈列表项({}).empty());
    EXPECT_EQ(五行栈列表项({"金", "水"}), (std::vector<std::string>{"[0] 金", "[1] 水", ">> 当前顶层: 水"}));
}

// Of four entries, the one on the compile channel is left out of the run tab, so 3 are counted;
// level 7 shows as 错误 and -3 as 全部; a message that ends in "\n" keeps it and gets no CRLF.
TEST(工程日志面板文本, 标题过滤与计数) {
    const std::string 线 = std::string(77, '=') + "\r\n";
    std::vector<工程日志条目> 条目 = {
        {"基线", "金", 0, "09:05:01", false}, {"预警", "金", 1, "09:05:03", false},
        {"已结束\n", "根", 2, "09:05:04", false}, {"编译", "木", 0, "09:05:05", true}};
    EXPECT_EQ(工程日志面板文本(条目, false, "", -1),
              "当前标签: 运行日志  模块过滤: 全部  等级过滤: 全部\r\n" + 线 +
                  "[09:05:01] [金] [信息] 基线\r\n[09:05:03] [金] [警告] 预警\r\n[09:05:04] [根] [错误] 已结束\n" + 线 +
                  "共 3 条日志\r\n");
    EXPECT_EQ(工程日志面板文本(条目, false, "金", 1),
              "当前标签: 运行日志  模块过滤: 金模块  等级过滤: 警告\r\n" + 线 + "[09:05:03] [金] [警告] 预警\r\n" + 线 +
                  "共 1 条日志\r\n");
    EXPECT_EQ(工程日志面板文本(条目, false, "木", 7),
              "当前标签: 运行日志  模块过滤: 木模块  等级过滤: 错误\r\n" + 线 + 线 +
                  "共 0 条日志\r\n(无匹配日志,可切换标签页或调整过滤条件)\r\n");
    EXPECT_EQ(工程日志面板文本({}, true, "", -3),
              "当前标签: 编译日志  模块过滤: 全部  等级过滤: 全部\r\n" + 线 + 线 +
                  "共 0 条日志\r\n(无匹配日志,可切换标签页或调整过滤条件)\r\n");
}

TEST_F(内存监控夹具, 日志条目进运行日志文件与清空) {
    界面->记录工程日志("编译通过", "", 0, true);  // compile channel: not in the file
    界面->记录工程日志("预警", "金", 1, false);
    界面->记录工程日志("行尾\n", "水", 2, false);
    // An empty module is recorded as the root module 根.
    EXPECT_EQ(界面->工程日志状态.工程日志列表[0].模块, "根");
    EXPECT_EQ(界面->工程日志状态.工程日志列表[1].时间, "09:07:02");
    EXPECT_EQ(运行日志(), "[09:07:02] [金] [警告] 预警\n[09:07:02] [水] [错误] 行尾\n");
    // After these three buttons the module filter is 水, the level filter is 2 and the run tab is
    // shown.
    EXPECT_TRUE(界面->日志面板命令(1218));
    EXPECT_TRUE(界面->日志面板命令(1223));
    EXPECT_TRUE(界面->日志面板命令(2124));
    EXPECT_EQ(界面->工程日志状态.日志模块过滤, "水");
    EXPECT_EQ(界面->工程日志状态.日志等级过滤, 2);
    EXPECT_FALSE(界面->工程日志状态.日志面板显示编译日志);
    EXPECT_TRUE(界面->日志面板命令(1215));
    EXPECT_EQ(界面->工程日志状态.日志模块过滤, "");
    EXPECT_EQ(界面->工程日志状态.日志等级过滤, 2);  // no button returns the level filter to all
    // An unknown command code is not handled and returns false.
    EXPECT_FALSE(界面->日志面板命令(1300));
    // Clearing counts all 3 entries, including the compile-channel one, and leaves the run log
    // file as it was.
    界面->日志面板命令(1214);
    EXPECT_TRUE(界面->工程日志状态.工程日志列表.empty());
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "已清空 3 条日志");
    EXPECT_EQ(交互.框[0].标题, "提示");
    EXPECT_EQ(运行日志(), "[09:07:02] [金] [警告] 预警\n[09:07:02] [水] [错误] 行尾\n");  // not touched
}

TEST_F(内存监控夹具, 三十一分钟的阈值边界与预警) {
    // 100 MiB is 104857600 bytes, shown as 102400 KB in the baseline line below.
    计数.工作 = 100u << 20;
    计数.峰值 = 120u << 20;
    界面->执行命令(1224);  // opening resets the baseline
    EXPECT_TRUE(界面->内存监控状态.监控运行中);
    EXPECT_EQ(界面->内存监控状态.内存基线, 100u << 20);
    EXPECT_EQ(运行日志(), "[09:07:02] [金] [信息] 内存基线已重置: 102400 KB\n");
    界面->内存监控定时();
    EXPECT_EQ(界面->内存监控状态.内存采样列表.size(), 1u);
    过分钟(31);
    // Growth equal to the threshold, 51200 KB, still counts as normal: only a larger growth warns.
    计数.工作 = (100u << 20) + 内存增长阈值;  // exactly 50 MB more: no warning
    EXPECT_EQ(内存监控文本(计数.工作, 计数.峰值, 1, 界面->内存监控状态.内存基线, 界面->内存监控状态.基线时刻, 界面->当前纪元秒()),
              "=== 实时内存占用 ===\r\nIDE进程内存: 153600 KB (150 MB)\r\n虚拟机峰值: 122880 KB (120 MB)\r\n"
              "采样点数: 1\r\n内存基线: 102400 KB\r\n增量: 51200 KB (50 MB)\r\n已运行: 31 分钟\r\n"
              "[正常] 30分钟内存增量在阈值范围内\r\n");
    界面->内存监控定时();
    EXPECT_TRUE(交互.框.empty());
    EXPECT_EQ(界面->内存监控状态.内存采样列表.size(), 2u);

    计数.工作 += 1;
    EXPECT_NE(内存监控文本(计数.工作, 计数.峰值, 2, 界面->内存监控状态.内存基线, 界面->内存监控状态.基线时刻, 界面->当前纪元秒())
                  .find("[警告] 30分钟内存增量超过50MB阈值!\r\n"),
              std::string::npos);
    // One byte over the threshold: the timer opens the warning box, empties the samples and resets
    // the baseline to the current value, logging the warning and then the new baseline.
    界面->内存监控定时();
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "内存增量预警");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    EXPECT_EQ(交互.框[0].文本,
              "内存增量预警!\n\n运行时长: 31 分钟\n内存基线: 100 MB\n当前内存: 150 MB\n增量: 50 MB\n"
              "阈值: 50 MB (30分钟)\n\n建议:检查是否存在内存泄漏,或重置内存基线重新统计");
    EXPECT_TRUE(界面->内存监控状态.内存采样列表.empty());
    EXPECT_EQ(界面->内存监控状态.内存基线, 计数.工作);
    EXPECT_EQ(运行日志(), "[09:07:02] [金] [信息] 内存基线已重置: 102400 KB\n"
                          "[09:07:02] [金] [警告] 内存增量预警: 50 MB (阈值50MB)\n"
                          "[09:07:02] [金] [信息] 内存基线已重置: 153600 KB\n");
    // Under 30 minutes: no status line.
    EXPECT_EQ(内存监控文本(1, 0, 0, 1, 100, 100 + 29 * 60 + 59).find("分钟内存增量"), std::string::npos);
    // A baseline of zero leaves out the baseline line.
    EXPECT_EQ(内存监控文本(1, 0, 0, 0, 0, 0).find("内存基线"), std::string::npos);
}

// While a warning box is open, further timer ticks open no second box; the samples are emptied
// only after the box closes.
TEST_F(内存监控夹具, 预警框开着时的定时不再开框) {
    计数.工作 = 10u << 20;
    界面->重置内存基线();
    过分钟(40);
    计数.工作 = 200u << 20;
    // The box's modal loop lets the panel's timer through while it is open.
    交互.框打开时 = [&](const 记录的框&) {
        for (int i = 0; i < 3; ++i) 界面->内存监控定时();
    };
    界面->内存监控定时();
    EXPECT_EQ(交互.框.size(), 1u);
    EXPECT_TRUE(界面->内存监控状态.内存采样列表.empty());  // the reset after the box
}

TEST_F(内存监控夹具, 采样上限与快照文件) {
    // 721 samples against the cap: only the first, sample 0, is dropped, so the front holds sample
    // 1 (1 KB) and the cap is 720.
    for (int i = 0; i < 721; ++i) {
        计数.工作 = uint64_t(i) << 10;
        界面->采样内存();
    }
    ASSERT_EQ(界面->内存监控状态.内存采样列表.size(), 内存采样上限);
    EXPECT_EQ(界面->内存监控状态.内存采样列表.front().IDE内存, 1u << 10);  // the first dropped
    // Keeps the 1 KB and 2 KB samples for the snapshot's history section.
    界面->内存监控状态.内存采样列表.resize(2);

    计数.工作 = 3u << 20;
    计数.峰值 = 4u << 20;
    // Current 3 MiB against a 2 MiB baseline gives the 1048576-byte growth expected below.
    界面->内存监控状态.内存基线 = 2u << 20;
    界面->执行命令(1225);
    const std::string 路径 = 输出("内存快照_090702.txt");
    const std::string 快照 = 读文本(路径);
    const std::string 头 = "# ZQ工程内存快照\n#";
    EXPECT_EQ(快照.substr(0, 头.size()), 头);
    const std::string 时 = "\n# 导出时间: 09:07:02\n\n=== 实时内存状态 ===\n";
    const size_t 位 = 快照.find(时);
    ASSERT_NE(位, std::string::npos);
    // The comment line after the header has no newline inside it, so the next newline starts the
    // export-time line.
    EXPECT_EQ(快照.find('\n', 头.size()), 位);  // the comment line is one line
    EXPECT_EQ(快照.substr(位 + 时.size()),
              "IDE进程内存: 3145728 字节 (3072 KB / 3 MB)\n虚拟机峰值: 4194304 字节 (4096 KB / 4 MB)\n"
              "内存基线: 2097152 字节 (2048 KB)\n增量: 1048576 字节 (1024 KB / 1 MB)\n\n"
              "=== 采样历史(共 2 个点) ===\n[09:07:02] IDE: 1 KB  VM: 0 KB  总: 1 KB\n"
              "[09:07:02] IDE: 2 KB  VM: 0 KB  总: 2 KB\n");
    EXPECT_EQ(交互.框.back().标题, "导出成功");
    EXPECT_EQ(交互.框.back().文本, "内存快照已导出到:\n" + 路径);
    EXPECT_NE(运行日志().find("[金] [信息] 已导出内存快照: " + 路径 + "\n"), std::string::npos);
    // Not above the baseline: no growth line.
    界面->内存监控状态.内存基线 = 3u << 20;
    界面->执行命令(1225);
    EXPECT_EQ(读文本(路径).find("增量: "), std::string::npos);
    // Without a project only the hint box.
    界面->工程状态.当前工程配置.工程路径.clear();
    const size_t 框数 = 交互.框.size();
    界面->执行命令(1225);
    ASSERT_EQ(交互.框.size(), 框数 + 1);
    EXPECT_EQ(交互.框.back().标题, "提示");
    // 24 bytes are the eight characters of the prefix in UTF-8.
    EXPECT_EQ(交互.框.back().文本.substr(0, 24), "当前为单文件模式");
}

TEST(内存曲线几何, 网格曲线与基线) {
    // One sample is not enough to draw a curve; the grid still has 11 vertical lines across the
    // 657-pixel width, the second at 20 + 65, and its last horizontal line sits on the bottom
    // edge, 417.
    内存曲线几何 g = 计算内存曲线(20, 170, 677, 417, {{"", 1, 0, 1}}, 0);
    EXPECT_TRUE(g.等待采样);
    EXPECT_EQ(g.竖线x.size(), 11u);
    EXPECT_EQ(g.竖线x[1], 20 + 657 / 10);
    EXPECT_EQ(g.横线y.back(), 417);
    const uint64_t 大 = uint64_t(1) << 62;  // the products need 64 bits and more: no wrap
    // With a maximum of 2^62, y is 200 minus value × 200 / max: half gives 100, full gives 0 and
    // zero gives 200, with x spread 0, 50, 100; a baseline of max/4 lands at 200 − 50 = 150.
    g = 计算内存曲线(0, 0, 100, 200, {{"", 0, 0, 大 / 2}, {"", 0, 0, 大}, {"", 0, 0, 0}}, 大 / 4);
    ASSERT_FALSE(g.等待采样);
    EXPECT_EQ(g.最大, 大);
    const std::vector<std::pair<int32_t, int32_t>> 点 = {{0, 100}, {50, 0}, {100, 200}};
    EXPECT_EQ(g.点, 点);
    EXPECT_TRUE(g.有基线);
    EXPECT_EQ(g.基线y, 150);
    EXPECT_EQ(g.标注, "最大: " + std::to_string(大 >> 10) + " KB  采样点: 3");
    // When every sample is zero the maximum becomes 1, and a baseline of 5 lies above it, so no
    // baseline is drawn.
    g = 计算内存曲线(0, 0, 10, 10, {{"", 0, 0, 0}, {"", 0, 0, 0}}, 5);
    EXPECT_EQ(g.最大, 1u);
    EXPECT_FALSE(g.有基线);  // above the maximum
}
