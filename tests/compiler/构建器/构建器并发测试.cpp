// A host polling everything it may read while builds run: state, progress, the result, the log,
// the graph, the queue and the statistics. Run under ThreadSanitizer, this catches any member
// the build thread or a worker writes without the lock.
#include <atomic>
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

class 构建器并发 : public 构建器夹具 {};

TEST_F(构建器并发, 读者在构建中轮询) {
    for (int i = 0; i < 8; ++i) {
        std::string 文本 = i % 3 == 0 ? "#替身 输出 5000\n" : "";
        if (i > 0) 文本 += "引入 模" + std::to_string(i - 1) + "\n";
        写源("数据/模" + std::to_string(i) + ".zq", 文本);
    }
    写源("坏.zq", "#替身 退出码 1\n");
    增量构建器 构建器;
    构建器.设置编译命令模板(替身模板());
    构建器.设置并行线程数(3);
    std::atomic<bool> 停{false};
    std::atomic<int> 看到的最大进度{0};
    std::thread 读者([&] {
        while (!停.load()) {
            看到的最大进度 = std::max(看到的最大进度.load(), 构建器.获取构建进度());
            构建器.获取构建状态();
            构建器.是否构建中();
            构建结果 结果;
            构建器.获取构建结果(结果);
            构建器.获取构建日志();
            构建器.获取DAG节点列表();
            构建器.获取编译任务列表();
            构建器.获取待编译文件();
            构建器.获取五行统计();
            构建器.获取缓存快照();
            std::this_thread::yield();
        }
    });
    const 构建模式 模式[] = {构建模式::全量, 构建模式::增量, 构建模式::增量};
    for (int 轮 = 0; 轮 < 3; ++轮) {
        if (轮 == 1) 写源("坏.zq", "");
        if (轮 == 2) 写源("数据/模0.zq", "# 改\n");
        ASSERT_TRUE(构建器.启动构建(根, "指纹", 模式[轮]));
        构建器.等待完成(-1);
        EXPECT_EQ(构建器.获取构建状态(), 轮 == 0 ? 5 : 4);
    }
    停 = true;
    读者.join();
    EXPECT_GE(看到的最大进度.load(), 50);
    构建结果 结果;
    ASSERT_TRUE(构建器.获取构建结果(结果));
    EXPECT_EQ(结果.成功数, 8);  // 模0 and every file that imports it, directly or not
}

}  // namespace
