// The architecture centre: scores and heat rows from the detector's list, the global score over
// the rows with defects, and the compliance report's lines.
#include <gtest/gtest.h>
#include "ide/tools/工具文件.h"
#include "ide/tools/架构分析中心.h"
#include "ide/tools/检测器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

class 架构中心夹具 : public 工具夹具 {
protected:
    void SetUp() override {
        工具夹具::SetUp();
        中心.设置时钟(&时钟);
        中心.绑定检测器(&检测);
        // The index stays empty, so 未知名 is never a known symbol and each such line written by 写模块
        // yields one fatal defect.
        检测.绑定索引器(&索引);
    }
    // One file per module folder whose lines give the wanted undefined names (fatal), storage
    // calls in 火 (architecture) and magic literals (smells).
    void 写模块(const std::string& 文件, int 致命, int 异味) {
        // Each call rewrites the whole file, so calling it again for the same path replaces that
        // module's earlier defects rather than adding to them.
        std::string t;
        for (int i = 0; i < 致命; ++i) t += "未知名\n";
        for (int i = 0; i < 异味; ++i) t += "ab = 7\n";
        写源("工程/" + 文件, t);
    }
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void; on a failure the caller still receives a default result.
    架构分析结果 分析() {
        EXPECT_TRUE(检测.扫描工程(路径("工程")));
        EXPECT_TRUE(中心.执行分析());
        架构分析结果 r;
        EXPECT_TRUE(中心.获取分析结果(r));
        return r;
    }

    固定时钟 时钟;
    固定符号索引 索引;
    检测器 检测;
    架构分析中心 中心;
};

TEST_F(架构中心夹具, 空列表) {
    平台_创建多级目录(路径("工程"));
    const 架构分析结果 r = 分析();
    // One score row and one heat row per module index 0 to 5, in index order.
    ASSERT_EQ(r.评分行.size(), 6u);
    ASSERT_EQ(r.热力行.size(), 6u);
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(r.评分行[m].模块, m);
        EXPECT_EQ(r.评分行[m].评分, 100);
        EXPECT_EQ(r.评分行[m].名称, 架构分析中心::模块标签(m));
        EXPECT_EQ(r.热力行[m].密度, 0);
        // With no defects each heat row is plain green at density 0.
        EXPECT_EQ(std::tie(r.热力行[m].红, r.热力行[m].绿, r.热力行[m].蓝), std::make_tuple(0, 200, 0));
    }
    EXPECT_EQ(r.全局评分, 100);
    EXPECT_EQ(r.报告时间, "2026-03-05 01:07:02");
}

TEST_F(架构中心夹具, 全局评分只计有缺陷的行) {
    写模块("金/a.zq", 1, 0);
    // One fatal defect costs ten points, leaving 金 at 90; averaging all six rows would give about
    // 98 instead.
    EXPECT_EQ(分析().全局评分, 90);  // not the mean of all six rows
    写模块("金/a.zq", 5, 0);
    写模块("木/b.zq", 0, 5);
    const 架构分析结果 r = 分析();
    EXPECT_EQ(r.评分行[0].评分, 50);
    EXPECT_EQ(r.评分行[1].评分, 95);
    // The global score is the mean over defective rows only, truncated: (50 + 95) / 2 = 72.5 gives
    // 72, each smell having cost one point.
    EXPECT_EQ(r.全局评分, 72);
    EXPECT_EQ(std::tie(r.缺陷总数, r.致命总数, r.架构违规总数, r.异味总数), std::make_tuple(10, 5, 0, 5));
    写模块("金/a.zq", 11, 0);
    // Eleven fatal defects would give 100 - 110 = -10; the score is held at 0.
    EXPECT_EQ(分析().评分行[0].评分, 0);
}

TEST_F(架构中心夹具, 热力颜色) {
    const struct {
        int32_t 总数, 密度, 红, 绿;
        std::string 标签;
    } 表[] = {
        {3, 30, 210, 140, "金模块(安全/加密) 缺陷数:3 评分:70"},
        {4, 40, 238, 120, "金模块(安全/加密) 缺陷数:4 评分:60"},
        {6, 60, 255, 80, "金模块(安全/加密) 缺陷数:6 评分:40"},
        {7, 70, 255, 60, "金模块(安全/加密) 缺陷数:7 评分:30"},
        {12, 100, 255, 0, "金模块(安全/加密) 缺陷数:12 评分:0"},
    };
    for (const auto& t : 表) {
        模块评分 行;
        行.名称 = "金模块(安全/加密)";
        行.总数 = t.总数;
        行.评分 = std::max(0, 100 - 10 * t.总数);
        // Density is ten per defect, capped at 100 for 12 defects; green falls by two per density
        // point from 200, while red climbs and stops at 255.
        const 热力图数据 h = 架构分析中心::热力行(行);
        EXPECT_EQ(std::tie(h.密度, h.红, h.绿, h.蓝), std::make_tuple(t.密度, t.红, t.绿, 0)) << t.总数;
        EXPECT_EQ(h.标签, t.标签);
    }
}

TEST_F(架构中心夹具, 未绑定与解绑) {
    架构分析中心 空中心;
    架构分析结果 r;
    EXPECT_FALSE(空中心.执行分析());
    EXPECT_FALSE(空中心.获取分析结果(r));
    EXPECT_FALSE(空中心.导出合规报告(路径("工程"), "指纹"));
    写模块("金/a.zq", 2, 0);
    r = 分析();
    EXPECT_EQ(r.缺陷总数, 2);
    检测.解绑();
    // Rerunning reads whatever the detector holds after its unbind, here no defects.
    EXPECT_TRUE(中心.执行分析());  // the detector's list, whatever it holds now
    EXPECT_TRUE(中心.获取分析结果(r));
    EXPECT_EQ(r.缺陷总数, 0);
    // Unbinding the centre also drops the stored result, so later queries fail.
    中心.解绑();
    EXPECT_FALSE(中心.获取分析结果(r));
    EXPECT_FALSE(中心.执行分析());
}

TEST_F(架构中心夹具, 合规报告) {
    写模块("金/a.zq", 1, 0);
    写模块("火/c.zq", 0, 2);
    分析();
    时钟.UTC = {2027, 1, 2, 3, 4, 5, 0};  // exporting does not analyse: the time stays
    ASSERT_TRUE(中心.导出合规报告(路径("工程"), "ab12"));
    const std::string 文本 = 读文本(路径("工程/构建输出/工程架构合规报告.zqarch"));
    const std::string 等(40, '='), 横(40, '-');
    std::string 期望 = 等 + "\r\nZQLumo工程架构合规报告\r\nLumo工具链\r\n" + 等 + "\r\n工程路径: " + 路径("工程") +
                       "\r\n工程SM3指纹: ab12\r\n生成时间: 2026-03-05 01:07:02\r\n" + 等 +
                       "\r\n\r\n【全局架构评分】\r\n全局评分: 94/100\r\n总缺陷数: 3\r\n致命错误: 1\r\n架构违规: 0\r\n"
                       "代码异味: 2\r\n\r\n【五行模块缺陷明细】\r\n" + 横 + "\r\n";
    // 金 has one fatal defect (90) and 火 at index 3 has two smells (98); the global 94 is the mean
    // of just these two rows.
    const int 分[6] = {90, 100, 100, 98, 100, 100};
    const int 致命[6] = {1, 0, 0, 0, 0, 0}, 异味[6] = {0, 0, 0, 2, 0, 0};
    for (int m = 0; m < 6; ++m)
        期望 += "模块: " + std::string(架构分析中心::模块标签(m)) + "\r\n  评分: " + std::to_string(分[m]) + "/100\r\n  致命: " +
                std::to_string(致命[m]) + " 架构违规: 0 异味: " + std::to_string(异味[m]) + " 总数: " +
                std::to_string(致命[m] + 异味[m]) + "\r\n" + 横 + "\r\n";
    期望 += "\r\n【五行热力图数据】\r\n";
    // Densities 10 and 20 give RGB(70,180,0) and RGB(140,160,0), matching the two-per-point green
    // rule of the heat-colour table.
    const char* 热[6] = {"密度:10 RGB(70,180,0)", "密度:0 RGB(0,200,0)", "密度:0 RGB(0,200,0)",
                         "密度:20 RGB(140,160,0)", "密度:0 RGB(0,200,0)", "密度:0 RGB(0,200,0)"};
    for (int m = 0; m < 6; ++m) 期望 += std::string(架构分析中心::模块标签(m)) + " " + 热[m] + "\r\n";
    期望 += "\r\n" + 等 + "\r\n报告结束 - 可单独SM3校验防篡改\r\n";
    EXPECT_EQ(文本, 期望);
    // An empty project path is refused even with a stored result.
    EXPECT_FALSE(中心.导出合规报告("", "ab12"));
}

}  // namespace
