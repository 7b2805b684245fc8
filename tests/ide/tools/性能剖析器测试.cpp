// The profiler: start arguments, the sampler's samples, aggregation into module rows and the
// call tree, the report bytes, and a stop that wakes the sampler at once.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>
#include "ide/tools/性能剖析器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

// Waits until the sampler has taken at least n samples.
void 等采样(const 性能剖析器& 剖析, uint32_t n) {
    while (剖析.采样数() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(性能剖析器, 启动参数) {
    const struct {
        uint32_t 秒, 频率;
        bool 成功;
    } 表[] = {{0, 100, false}, {3601, 100, false}, {10, 0, false}, {10, 1001, false}, {3600, 1000, true}, {1, 1, true}};
    for (const auto& t : 表) {
        性能剖析器 剖析;
        EXPECT_EQ(剖析.启动(0, t.秒, t.频率), t.成功) << t.秒 << " " << t.频率;
        EXPECT_EQ(剖析.是否运行中(), t.成功);
        EXPECT_TRUE(剖析.停止());
        EXPECT_FALSE(剖析.是否运行中());
    }
    性能剖析器 剖析;
    EXPECT_TRUE(剖析.停止());  // idle: nothing to do
}

TEST(性能剖析器, 采样与聚合) {
    固定时钟 时钟;
    性能剖析器 剖析;
    剖析.设置时钟(&时钟);
    EXPECT_FALSE(剖析.聚合分析());
    ASSERT_TRUE(剖析.启动(0, 10, 3));
    等采样(剖析, 1);
    EXPECT_FALSE(剖析.启动(0, 10, 100));  // already sampling: refused, samples kept
    EXPECT_GE(剖析.采样数(), 1u);
    剖析.停止();
    const uint32_t N = 剖析.采样数();
    ASSERT_TRUE(剖析.聚合分析());
    性能报告 r;
    ASSERT_TRUE(剖析.获取报告(r));
    ASSERT_EQ(r.采样.size(), N);
    EXPECT_EQ(r.采样数, static_cast<int32_t>(N));
    const 性能采样& s = r.采样[0];
    EXPECT_EQ(s.CPU时间, 333000.0);  // rate 3: a 333 ms interval
    EXPECT_EQ(std::tie(s.函数名, s.模块, s.内存字节, s.分配), std::make_tuple(std::string("主线程函数"), 3, int64_t(0), false));
    EXPECT_EQ(s.调用栈, (std::vector<std::string>{"主程序入口", "主线程函数"}));
    EXPECT_NE(s.线程号, 0u);
    EXPECT_GT(s.时间, int64_t(1700000000) * 1000000);
    EXPECT_EQ(r.CPU总时间, 333000.0 * N);
    EXPECT_EQ(r.报告时间, "2026-03-05 01:07:02");
    ASSERT_EQ(r.模块行.size(), 6u);
    for (int m = 0; m < 6; ++m) {
        const 模块性能汇总& 行 = r.模块行[m];
        if (m == 3) {
            EXPECT_EQ(std::tie(行.CPU, 行.红, 行.绿, 行.蓝), std::make_tuple(100.0, 255, 0, 0));
            EXPECT_EQ(行.标签, "火模块(渲染) CPU:100% 采样:" + std::to_string(N));
        } else {
            EXPECT_EQ(std::tie(行.CPU, 行.红, 行.绿), std::make_tuple(0.0, 0, 200));
            EXPECT_EQ(行.标签, std::string(性能剖析器::模块名称(m)) + " CPU:0% 采样:0");
        }
    }
    EXPECT_EQ(剖析.获取模块汇总(), r.模块行);
    EXPECT_TRUE(剖析.获取泄漏列表().empty());
    // 根 → 主程序入口 → 主线程函数, each with every sample.
    ASSERT_EQ(r.调用树.size(), 3u);
    const int32_t n = static_cast<int32_t>(N);
    EXPECT_EQ(r.调用树[0], (调用树节点{"根", 5, 1.0, 0, n, 333000.0 * N, {1}, -1}));
    EXPECT_EQ(r.调用树[1], (调用树节点{"主程序入口", 3, 1.0, 1, n, 333000.0 * N, {2}, 0}));
    EXPECT_EQ(r.调用树[2], (调用树节点{"主线程函数", 3, 1.0, 2, n, 333000.0 * N, {}, 1}));
    剖析.解绑();
    EXPECT_EQ(剖析.采样数(), 0u);
    EXPECT_FALSE(剖析.聚合分析());  // nothing left: the saved results stay
    ASSERT_TRUE(剖析.获取报告(r));
    EXPECT_EQ(r.调用树.size(), 3u);
    EXPECT_EQ(性能剖析器::模块名称(9), "未知");
}

// The mended fault: 停止 no longer waits out the sampler's sleep (nor gives up on it after
// 5000 ms); destruction of a running profiler joins its sampler.
TEST(性能剖析器, 停止立即唤醒采样线程) {
    性能剖析器 剖析;
    ASSERT_TRUE(剖析.启动(0, 10, 1));  // a 1000 ms interval
    等采样(剖析, 1);
    const auto 起 = std::chrono::steady_clock::now();
    剖析.停止();
    EXPECT_LT(std::chrono::steady_clock::now() - 起, std::chrono::milliseconds(500));
    EXPECT_EQ(剖析.采样数(), 1u);
    auto 运行中 = std::make_unique<性能剖析器>();
    ASSERT_TRUE(运行中->启动(0, 10, 1000));
    等采样(*运行中, 3);
    运行中.reset();
}

class 性能报告夹具 : public 工具夹具 {};

TEST_F(性能报告夹具, 报告字节) {
    固定时钟 时钟;
    性能剖析器 剖析;
    剖析.设置时钟(&时钟);
    EXPECT_FALSE(剖析.导出报告("", "指纹"));
    // Before any aggregation: zero totals, no row, the counts so far.
    ASSERT_TRUE(剖析.启动(0, 10, 1000));
    等采样(剖析, 2);
    剖析.停止();
    const uint32_t N = 剖析.采样数();
    ASSERT_TRUE(剖析.导出报告(路径("工程"), "指纹"));
    const std::string 文件 = 路径("工程/构建输出/工程性能报告.zqperf");
    字节读者 r(读文本(文件));
    EXPECT_EQ(r.取(27), "CalvostraZQ性能报告V1.0");
    EXPECT_EQ(r.文本(), 路径("工程"));
    EXPECT_EQ(r.文本(), "指纹");
    EXPECT_EQ(r.文本(), "2026-03-05 01:07:02");
    EXPECT_EQ(r.i64(), 0);
    EXPECT_EQ(r.i64(), int64_t(N));
    char 总[64];
    std::snprintf(总, sizeof 总, "%.6f", 1000.0 * N);
    EXPECT_EQ(r.文本(), 总);  // "%f" text, not a binary double
    EXPECT_EQ((std::tuple{r.i64(), r.i64(), r.i64(), r.u32()}), std::make_tuple(int64_t(0), int64_t(0), int64_t(0), 0u));
    EXPECT_EQ(r.剩余(), 0u);

    ASSERT_TRUE(剖析.聚合分析());
    时钟.UTC.年 = 2027;
    ASSERT_TRUE(剖析.导出报告(路径("工程"), "指纹二"));
    字节读者 r2(读文本(文件));
    r2.取(27);
    r2.文本();
    EXPECT_EQ(r2.文本(), "指纹二");
    EXPECT_EQ(r2.文本(), "2027-03-05 01:07:02");  // the export stamps its own time
    r2.i64();
    r2.i64();
    r2.文本();
    r2.i64();
    r2.i64();
    r2.i64();
    ASSERT_EQ(r2.u32(), 6u);
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(r2.i64(), m);
        EXPECT_EQ(r2.文本(), m == 3 ? "100.000000" : "0.000000");
        EXPECT_EQ((std::tuple{r2.i64(), r2.i64()}), std::make_tuple(int64_t(0), int64_t(0)));
        EXPECT_EQ(r2.i64(), m == 3 ? int64_t(N) : 0);
        EXPECT_EQ((std::tuple{r2.i64(), r2.i64(), r2.i64()}),
                  m == 3 ? std::make_tuple(int64_t(255), int64_t(0), int64_t(0)) : std::make_tuple(int64_t(0), int64_t(200), int64_t(0)));
        EXPECT_EQ(r2.文本(), m == 3 ? "火模块(渲染) CPU:100% 采样:" + std::to_string(N)
                                    : std::string(性能剖析器::模块名称(m)) + " CPU:0% 采样:0");
    }
    EXPECT_EQ(r2.剩余(), 0u);
    // A failed write keeps what stands there.
    写源("坏/构建输出/工程性能报告.zqperf/占位", "旧");
    EXPECT_FALSE(剖析.导出报告(路径("坏"), ""));
    EXPECT_EQ(读文本(路径("坏/构建输出/工程性能报告.zqperf/占位")), "旧");
}

}  // namespace
