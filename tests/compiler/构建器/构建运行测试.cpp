// Builds through the stand-in child compiler: the exact logs of full and incremental builds, the
// snapshot file, starts that are refused, waiting, and Chinese folder and file names.
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

class 构建运行测试 : public 构建器夹具 {
protected:
    std::string 输出(const std::string& 名) const { return 路径({"构建输出", 名}); }
};

TEST_F(构建运行测试, 新构建器的设置和状态) {
    struct 例 { unsigned 处理器; int 线程; };
    for (const 例& e : {例{0, 2}, 例{1, 2}, 例{2, 2}, 例{5, 5}, 例{8, 8}, 例{12, 8}})
        EXPECT_EQ(增量构建器::默认并行线程数(e.处理器), e.线程) << e.处理器;
    增量构建器 构建器;
    const int 默认 = 构建器.获取并行线程数();
    EXPECT_TRUE(默认 >= 2 && 默认 <= 8);
    for (const 例& e : {例{0, 1}, 例{unsigned(-5), 1}, 例{17, 16}, 例{16, 16}, 例{3, 3}}) {
        构建器.设置并行线程数(static_cast<int>(e.处理器));
        EXPECT_EQ(构建器.获取并行线程数(), e.线程) << static_cast<int>(e.处理器);
    }
    EXPECT_EQ(构建器.获取构建状态(), 0);
    EXPECT_EQ(构建器.获取构建进度(), 0);
    EXPECT_FALSE(构建器.是否构建中());
    EXPECT_TRUE(构建器.等待完成(0));
    EXPECT_TRUE(构建器.等待完成(-1));
    EXPECT_FALSE(构建器.取消构建());
    构建结果 结果;
    EXPECT_FALSE(构建器.获取构建结果(结果));
    EXPECT_TRUE(构建器.获取构建日志().empty());
    EXPECT_NE(增量构建器::默认编译命令模板().find("ZQ虚拟机"), std::string::npos);
    EXPECT_EQ(增量构建器::默认编译命令模板().substr(增量构建器::默认编译命令模板().size() - 9), " -compile");
    EXPECT_TRUE(目录内容().empty());
}

// A full build, one with nothing changed, and one after a change to a file that another imports:
// every log line in order, the states, the counts and the products.
TEST_F(构建运行测试, 全量和增量构建的日志) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "");
    写源("丙.zq", "");
    const std::string 快照 = 输出("构建产物快照.zqsnapshot"), 缓存 = 输出("构建缓存.zqbuild");
    增量构建器 构建器;
    配置(构建器);
    struct 步 {
        构建模式 模式;
        std::vector<std::string> 日志;
        int 成功, 跳过;
    };
    const std::string 头 = "启动构建: " + 根 + " 模式=";
    const 步 全量{构建模式::全量,
                  {头 + "0", "阶段1:解析工程依赖树...", "发现源码文件 3 个", "DAG构建完成:节点数=3",
                   "阶段3:生成编译队列...", "编译队列生成:待编译 3 个", "阶段4:并行编译执行...",
                   "并行编译完成:全部成功 3 个", "阶段5:聚合统计与产物快照...",
                   "产物快照已生成: " + 快照 + " 产物数=3", "缓存已保存: " + 缓存 + " 节点数=3", "构建完成"},
                  3, 0};
    const 步 未改{构建模式::增量,
                  {头 + "1", "阶段1:解析工程依赖树...", "发现源码文件 3 个", "DAG构建完成:节点数=3",
                   "阶段2:SM3哈希变更检测...", "哈希检测完成:变更文件 0 个", "阶段3:生成编译队列...",
                   "编译队列生成:待编译 0 个", "阶段4:并行编译执行...", "无待编译任务,跳过",
                   "阶段5:聚合统计与产物快照...", "产物快照已生成: " + 快照 + " 产物数=0",
                   "缓存已保存: " + 缓存 + " 节点数=3", "构建完成"},
                  0, 3};
    const 步 一处改动{构建模式::增量,
                      {头 + "1", "阶段1:解析工程依赖树...", "发现源码文件 3 个", "DAG构建完成:节点数=3",
                       "阶段2:SM3哈希变更检测...", "哈希变更: 乙.zq", "哈希检测完成:变更文件 1 个",
                       "阶段3:生成编译队列...", "编译队列生成:待编译 2 个", "阶段4:并行编译执行...",
                       "并行编译完成:全部成功 2 个", "阶段5:聚合统计与产物快照...",
                       "产物快照已生成: " + 快照 + " 产物数=2", "缓存已保存: " + 缓存 + " 节点数=3", "构建完成"},
                      2, 1};
    for (const 步* s : {&全量, &未改, &一处改动}) {
        if (s == &一处改动) 写源("乙.zq", "# 改过\n");
        构建到底(构建器, s->模式);
        EXPECT_EQ(日志(构建器), s->日志);
        EXPECT_EQ(构建器.获取构建状态(), 4);
        EXPECT_EQ(构建器.获取构建进度(), 100);
        EXPECT_FALSE(构建器.是否构建中());
        构建结果 结果;
        ASSERT_TRUE(构建器.获取构建结果(结果));
        EXPECT_EQ(结果.总文件数, 3);
        EXPECT_EQ(结果.成功数, s->成功);
        EXPECT_EQ(结果.跳过数, s->跳过);
        EXPECT_EQ(结果.失败数, 0);
        EXPECT_EQ(结果.模式, s->模式);
        EXPECT_EQ(结果.工程指纹, "指纹");
        ASSERT_EQ(结果.五行统计.size(), 1u);
        EXPECT_EQ(结果.五行统计[0].五行, 5);
        EXPECT_EQ(结果.五行统计[0].成功数, s->成功);
        EXPECT_EQ(结果.开始时间.size(), 20u);
        EXPECT_EQ(结果.结束时间.size(), 20u);
    }
    // Each child wrote the output path it was given.
    for (const char* 名 : {"甲", "乙", "丙"}) {
        std::string 内容;
        ASSERT_TRUE(平台_读取文件(输出(std::string(名) + ".zq.zqe"), 内容)) << 名;
        EXPECT_EQ(内容.rfind("ZQE替身\n", 0), 0u);
    }
    EXPECT_EQ(文本(读(输出("乙.zq.zqe"))), "ZQE替身\n# 改过\n");
}

TEST_F(构建运行测试, 产物快照逐字节) {
    写源("甲.zq", "");
    写源("乙.zq", "#替身 退出码 1\n");
    写源("丙.zq", "");
    增量构建器 构建器;
    配置(构建器);
    // The failing file fails the build, which then writes no snapshot; a later full build of the
    // fixed project lists every product.
    构建到底(构建器);
    EXPECT_EQ(构建器.获取构建状态(), 5);
    EXPECT_FALSE(平台_文件存在(输出("构建产物快照.zqsnapshot")));
    EXPECT_FALSE(平台_文件存在(输出("构建缓存.zqbuild")));
    写源("乙.zq", "");
    构建到底(构建器, 构建模式::全量, std::string(64, 'f'));
    ASSERT_EQ(构建器.获取构建状态(), 4);
    const std::vector<uint8_t> 文件 = 读(输出("构建产物快照.zqsnapshot"));
    const std::string s = 文本(文件);
    ASSERT_GT(s.size(), 20u + 4 + 根.size() + 64 + 4 + 20 + 4);
    EXPECT_EQ(s.substr(0, 20), "CalvostraZQ\xe6\x9e\x84\xe5\xbb\xba\xe5\xbf\xab");
    auto u32 = [&](size_t 处) {
        return uint32_t(文件[处]) | uint32_t(文件[处 + 1]) << 8 | uint32_t(文件[处 + 2]) << 16 | uint32_t(文件[处 + 3]) << 24;
    };
    size_t 处 = 20;
    ASSERT_EQ(u32(处), 根.size());
    EXPECT_EQ(s.substr(处 + 4, 根.size()), 根);
    处 += 4 + 根.size();
    EXPECT_EQ(s.substr(处, 64), std::string(64, 'f'));
    处 += 64;
    ASSERT_EQ(u32(处), 20u);
    处 += 4 + 20;
    EXPECT_EQ(u32(处), 3u);
    处 += 4;
    // Node order, which is the scan's byte order of the names.
    EXPECT_EQ(s.substr(处), 输出("丙.zq.zqe") + "\n" + 输出("乙.zq.zqe") + "\n" + 输出("甲.zq.zqe") + "\n");
}

TEST_F(构建运行测试, 拒绝的启动与其他模式) {
    写源("甲.zq", "#替身 睡眠 300\n");
    增量构建器 构建器;
    配置(构建器);
    EXPECT_FALSE(构建器.启动构建("", "指纹", 构建模式::全量));
    EXPECT_EQ(日志(构建器), (std::vector<std::string>{"工程路径为空,无法构建"}));
    ASSERT_TRUE(构建器.启动构建(根, "指纹", 构建模式::全量));
    EXPECT_FALSE(构建器.启动构建(根, "指纹", 构建模式::全量));
    EXPECT_FALSE(构建器.等待完成(0));
    构建结果 结果;
    EXPECT_FALSE(构建器.获取构建结果(结果));
    构建器.等待完成(-1);
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_EQ(std::count(行.begin(), 行.end(), "构建已在进行中,无法重复启动"), 1);
    EXPECT_EQ(行.back(), "构建完成");
    EXPECT_TRUE(构建器.获取构建结果(结果));
    EXPECT_EQ(结果.成功数, 1);

    // A mode that selects nothing completes and saves the cache.
    ASSERT_TRUE(构建器.启动构建(根, "指纹", static_cast<构建模式>(7)));
    EXPECT_TRUE(构建器.等待完成(60000));
    EXPECT_EQ(构建器.获取构建状态(), 4);
    EXPECT_TRUE(构建器.获取构建结果(结果));
    EXPECT_EQ(结果.成功数, 0);
    EXPECT_EQ(结果.跳过数, 1);
    EXPECT_TRUE(平台_文件存在(输出("构建缓存.zqbuild")));
}

// A build that compiles nothing makes no output folder, so the snapshot cannot be written; that is
// not fatal, and the cache save makes the folder.
TEST_F(构建运行测试, 没有输出目录时快照失败而缓存照存) {
    写源("甲.zq", "");
    增量构建器 构建器;
    配置(构建器);
    构建到底(构建器, static_cast<构建模式>(7));
    EXPECT_EQ(构建器.获取构建状态(), 4);
    const std::vector<std::string> 行 = 日志(构建器);
    ASSERT_GE(行.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(行.end() - 5, 行.end()),
              (std::vector<std::string>{"阶段5:聚合统计与产物快照...",
                                        "无法创建产物快照文件: " + 输出("构建产物快照.zqsnapshot"),
                                        "产物快照生成失败(非致命)", "缓存已保存: " + 输出("构建缓存.zqbuild") + " 节点数=1",
                                        "构建完成"}));
}

TEST_F(构建运行测试, 循环依赖和缺失工程使构建失败) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "引入 甲\n");
    增量构建器 构建器;
    配置(构建器);
    构建到底(构建器);
    EXPECT_EQ(构建器.获取构建状态(), 5);
    EXPECT_EQ(构建器.获取构建进度(), 40);
    EXPECT_EQ(日志(构建器).back(), "生成编译队列失败(可能存在循环依赖)");
    ASSERT_TRUE(构建器.启动构建(在("无"), "指纹", 构建模式::全量));
    构建器.等待完成(-1);
    EXPECT_EQ(构建器.获取构建状态(), 5);
    EXPECT_EQ(构建器.获取构建进度(), 5);
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_EQ(std::vector<std::string>(行.end() - 2, 行.end()),
              (std::vector<std::string>{"扫描工程源码失败", "解析依赖树失败,构建终止"}));
}

// Folder and file names outside ASCII, with a blank, reach the child intact and each child
// writes its own product.
TEST_F(构建运行测试, 中文目录和文件名) {
    const std::string 工程 = 在("我的 工程");
    平台_创建目录(工程);
    写源("我的 工程/数据/存储模块.zq", "");
    写源("我的 工程/渲染/画布.zq", "引入 存储模块\n");
    写源("我的 工程/主程序.zq", "引入 画布\n");
    增量构建器 构建器;
    配置(构建器);
    ASSERT_TRUE(构建器.启动构建(工程, "指纹", 构建模式::全量));
    构建器.等待完成(-1);
    ASSERT_EQ(构建器.获取构建状态(), 4) << ::testing::PrintToString(日志(构建器));
    for (const 依赖节点& n : 构建器.获取DAG节点列表()) {
        EXPECT_TRUE(n.编译成功) << n.文件路径;
        std::string 内容;
        ASSERT_TRUE(平台_读取文件(n.输出路径, 内容)) << n.输出路径;
        std::string 源;
        平台_读取文件(n.文件路径, 源);
        EXPECT_EQ(内容, "ZQE替身\n" + 源);
    }
    构建结果 结果;
    构建器.获取构建结果(结果);
    ASSERT_EQ(结果.五行统计.size(), 3u);
    EXPECT_EQ(结果.五行统计[0].五行, 2);
    EXPECT_EQ(结果.五行统计[1].五行, 3);
    EXPECT_EQ(结果.五行统计[2].五行, 5);
}

}  // namespace
