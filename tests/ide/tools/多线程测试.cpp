// The services from several threads: the profiler's sampler with a reader polling it and starts
// and stops racing each other; the architecture centre analysing while the detector scans and
// rescans. Run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "ide/tools/架构分析中心.h"
#include "ide/tools/性能剖析器.h"
#include "ide/tools/检测器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

TEST(性能剖析器多线程, 采样时轮询读取) {
    性能剖析器 剖析;
    ASSERT_TRUE(剖析.启动(0, 10, 1000));
    std::atomic<bool> 完 = false;
    std::thread 读者([&] {
        性能报告 r;
        while (!完) {
            剖析.采样数();
            剖析.是否运行中();
            剖析.聚合分析();
            剖析.获取报告(r);
            剖析.获取模块汇总();
        }
    });
    while (剖析.采样数() < 20) std::this_thread::yield();
    剖析.停止();
    const uint32_t N = 剖析.采样数();
    完 = true;
    读者.join();
    EXPECT_EQ(剖析.采样数(), N);  // no sample after the stop
}

TEST(性能剖析器多线程, 启动与停止竞争) {
    性能剖析器 剖析;
    std::thread 甲([&] {
        for (int i = 0; i < 200; ++i) {
            剖析.启动(0, 10, 1000);
            剖析.停止();
        }
    });
    std::thread 乙([&] {
        for (int i = 0; i < 200; ++i) {
            剖析.停止();
            剖析.启动(0, 10, 500);
        }
    });
    甲.join();
    乙.join();
    剖析.停止();
    EXPECT_FALSE(剖析.是否运行中());
    const uint32_t N = 剖析.采样数();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(剖析.采样数(), N);  // every sampler has ended
}

class 分析多线程 : public 工具夹具 {};

TEST_F(分析多线程, 中心与检测器两个线程) {
    for (int i = 0; i < 24; ++i) {
        static const char* const 目录[] = {"金", "木", "水", "火", "土", "根"};
        写源(std::string("工程/") + 目录[i % 6] + "/f" + std::to_string(i) + ".zq", "未知 = 7\n保存到文件\n");
    }
    const 固定符号索引 索引({测试符号("已知", 0)});
    检测器 检测;
    架构分析中心 中心;
    检测.绑定索引器(&索引);
    中心.绑定检测器(&检测);
    std::atomic<bool> 完 = false;
    std::thread 分析者([&] {
        架构分析结果 r;
        while (!完) {
            中心.执行分析();
            中心.获取分析结果(r);
            // The detector holds its lock for a whole scan: the centre sees no list half made.
            // Three defects a file, one more in each of the four 火 files.
            EXPECT_TRUE(r.缺陷总数 == 0 || r.缺陷总数 == 24 * 3 + 4) << r.缺陷总数;
        }
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(检测.扫描工程(路径("工程")));
        检测.扫描文件(路径("工程/金/f0.zq"));
        检测.获取缺陷列表();
    }
    完 = true;
    分析者.join();
    ASSERT_TRUE(中心.执行分析());
    架构分析结果 r;
    ASSERT_TRUE(中心.获取分析结果(r));
    EXPECT_EQ(r.缺陷总数, static_cast<int32_t>(检测.缺陷总数()));
}

}  // namespace
