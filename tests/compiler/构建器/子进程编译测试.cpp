// Child compiles: exit codes, output, the time limit, a missing program, pipes that belong to one
// child only, the worker pool, failures and cancelling a build.
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

class 子进程编译测试 : public 构建器夹具 {
protected:
    static std::string 字母(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
        return s;
    }
    static int64_t 毫秒(int64_t 纳秒) { return 纳秒 / 1000000; }
};

TEST_F(子进程编译测试, 单个文件的结局) {
    struct 例 {
        const char* 名;
        std::string 源;
        bool 成功;
        std::string 错误;  // expected error text
        bool 有产物;
    };
    const 例 表[] = {
        {"成功", "", true, "", true},
        {"退出码2和八百字节", "#替身 输出 800\n#替身 退出码 2\n", false, "退出码:2 输出:" + 字母(500), false},
        {"错误输出也收", "#替身 错误输出 10\n#替身 退出码 7\n", false, "退出码:7 输出:" + 字母(10), false},
        {"远超管道缓冲的输出", "#替身 输出 3000000\n#替身 睡眠 200\n", true, "", true},
        {"退出码0但没写产物也算成功", "#替身 不写产物\n", true, "", false},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        增量构建器 构建器;
        配置(构建器);
        const std::string 源 = 写源("源.zq", e.源), 出 = 在("出.zqe");
        平台_删除文件(出);
        std::string 错误 = "原样";
        EXPECT_EQ(构建器.编译单文件(源, 出, 错误), e.成功);
        EXPECT_EQ(错误, e.成功 ? "原样" : e.错误);
        EXPECT_EQ(平台_文件存在(出), e.有产物);
    }
}

TEST_F(子进程编译测试, 程序不存在) {
    增量构建器 构建器;
    构建器.设置编译命令模板("\"" + 在("没有这个编译器.exe") + "\"");
    std::string 错误;
    EXPECT_FALSE(构建器.编译单文件(写源("源.zq", ""), 在("出.zqe"), 错误));
    EXPECT_EQ(错误, "创建编译进程失败,错误码:2");
}

// A name with a double quote (possible outside Windows) cannot close its quoted word and smuggle
// in an output path of its own: the child is not started.
TEST_F(子进程编译测试, 含双引号的路径不交给子进程) {
    增量构建器 构建器;
    配置(构建器);
    const std::string 别处 = 在("别处.zqe");
    std::string 错误;
    EXPECT_FALSE(构建器.编译单文件(写源("源.zq", "") + "\" -out \"" + 别处, 在("出.zqe"), 错误));
    EXPECT_EQ(错误, "路径含双引号,无法交给编译进程");
    EXPECT_FALSE(构建器.编译单文件(在("源.zq"), 在("出\".zqe"), 错误));
    EXPECT_FALSE(平台_文件存在(别处));
    EXPECT_FALSE(平台_文件存在(在("出.zqe")));
}

// A child past the limit fails and is ended: it never gets to write its product.
TEST_F(子进程编译测试, 超时的子进程被结束) {
    增量构建器 构建器;
    配置(构建器);
    构建器.设置编译时限毫秒(1000);
    const std::string 出 = 在("出.zqe");
    std::string 错误;
    const int64_t 起 = 平台_性能计数器();
    EXPECT_FALSE(构建器.编译单文件(写源("源.zq", "#替身 睡眠 4000\n"), 出, 错误));
    const double 秒 = double(平台_性能计数器() - 起) / double(平台_性能计数器频率());
    EXPECT_EQ(错误, "编译超时(>1秒)");
    EXPECT_LT(秒, 3.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    EXPECT_FALSE(平台_文件存在(出));

    构建器.设置编译时限毫秒(60000);
    EXPECT_TRUE(构建器.编译单文件(写源("源.zq", "#替身 睡眠 10\n"), 出, 错误));
}

// Each child holds only its own pipe: quick files finish while a sibling started beside them is
// still running; were a sibling to hold their write ends, their readers would wait for it.
TEST_F(子进程编译测试, 兄弟子进程不拿彼此的管道) {
    const std::string 放行 = 在("放行");
    写源("a慢.zq", "#替身 等待 " + 放行 + "\n");
    for (const char* 名 : {"b快.zq", "c快.zq", "d快.zq", "e快.zq", "f快.zq"}) 写源(名, "");
    增量构建器 构建器;
    配置(构建器);
    构建器.设置并行线程数(4);
    ASSERT_TRUE(构建器.启动构建(根, "指纹", 构建模式::全量));
    bool 快的都完了 = false;
    for (int i = 0; i < 1200 && !快的都完了; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<编译任务> 任务 = 构建器.获取编译任务列表();
        if (任务.size() != 6) continue;
        快的都完了 = true;
        for (const 编译任务& t : 任务)
            if (t.源文件.find("快") != std::string::npos && !t.已完成) 快的都完了 = false;
        EXPECT_FALSE(任务[0].已完成);
    }
    EXPECT_TRUE(快的都完了);
    写(放行, {});
    构建器.等待完成(-1);
    EXPECT_EQ(构建器.获取构建状态(), 4);
}

TEST_F(子进程编译测试, 一个工作者按队列顺序逐个编译) {
    for (const char* 名 : {"c.zq", "a.zq", "b.zq"}) 写源(名, "#替身 睡眠 20\n");
    增量构建器 构建器;
    配置(构建器);
    构建器.设置并行线程数(1);
    构建到底(构建器);
    const std::vector<编译任务> 任务 = 构建器.获取编译任务列表();
    ASSERT_EQ(任务.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(任务[i].源文件, 在(std::string(1, char('a' + i)) + ".zq"));
        EXPECT_TRUE(任务[i].已完成 && 任务[i].成功);
        EXPECT_GE(毫秒(任务[i].结束时刻 - 任务[i].开始时刻), 20);
        if (i > 0) {
            EXPECT_GE(任务[i].开始时刻, 任务[i - 1].结束时刻);
        }
    }
    构建结果 结果;
    构建器.获取构建结果(结果);
    ASSERT_EQ(结果.五行统计.size(), 1u);
    EXPECT_GE(结果.五行统计[0].耗时毫秒, 60);
}

TEST_F(子进程编译测试, 两个失败都记下) {
    写源("a.zq", "#替身 退出码 3\n");
    写源("b.zq", "");
    写源("c.zq", "#替身 输出 5\n#替身 退出码 4\n");
    增量构建器 构建器;
    配置(构建器);
    构建到底(构建器);
    EXPECT_EQ(构建器.获取构建状态(), 5);
    // The stage stops at the value the last task to end set: tasks end in any order.
    EXPECT_GE(构建器.获取构建进度(), 61);
    EXPECT_LE(构建器.获取构建进度(), 85);
    构建结果 结果;
    EXPECT_FALSE(构建器.获取构建结果(结果));
    EXPECT_EQ(结果.失败数, 2);
    EXPECT_EQ(结果.成功数, 1);
    ASSERT_EQ(结果.失败任务.size(), 2u);
    std::vector<std::string> 失败行;
    for (const std::string& 行 : 日志(构建器))
        if (行.rfind("编译失败: ", 0) == 0) 失败行.push_back(行);
    std::sort(失败行.begin(), 失败行.end());
    EXPECT_EQ(失败行, (std::vector<std::string>{"编译失败: " + 在("a.zq") + " - 退出码:3 输出:",
                                                 "编译失败: " + 在("c.zq") + " - 退出码:4 输出:abcde"}));
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_EQ(std::vector<std::string>(行.end() - 2, 行.end()),
              (std::vector<std::string>{"并行编译完成:成功 1 失败 2", "并行编译失败"}));
    for (const 依赖节点& n : 构建器.获取DAG节点列表()) EXPECT_EQ(n.编译成功, n.文件名 == "b.zq") << n.文件名;
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "构建缓存.zqbuild"})));

    // An incremental build with the failures fixed and no cache compiles everything again; an
    // empty queue after it reports no failures.
    写源("a.zq", "");
    写源("c.zq", "");
    for (int 轮 = 0; 轮 < 2; ++轮) {
        构建到底(构建器, 构建模式::增量);
        EXPECT_TRUE(构建器.获取构建结果(结果));
        EXPECT_EQ(结果.失败数, 0);
        EXPECT_EQ(结果.成功数, 轮 == 0 ? 3 : 0);
        EXPECT_TRUE(结果.失败任务.empty());
    }
}

// A cancel in the middle of the compile stage ends the running children at once, starts no new
// task, and leaves neither the snapshot nor the cache.
TEST_F(子进程编译测试, 编译中取消) {
    写源("a.zq", "#替身 睡眠 5000\n");
    写源("b.zq", "#替身 睡眠 5000\n");
    写源("c.zq", "");
    增量构建器 构建器;
    配置(构建器);
    构建器.设置并行线程数(2);
    ASSERT_TRUE(构建器.启动构建(根, "指纹", 构建模式::全量));
    for (int i = 0; i < 600 && 构建器.获取构建状态() != 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int64_t 起 = 平台_性能计数器();
    ASSERT_TRUE(构建器.取消构建());
    EXPECT_EQ(构建器.获取构建状态(), 6);
    构建器.等待完成(-1);
    const double 秒 = double(平台_性能计数器() - 起) / double(平台_性能计数器频率());
    EXPECT_LT(秒, 4.0);
    EXPECT_EQ(构建器.获取构建状态(), 6);
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_NE(std::find(行.begin(), 行.end(), "用户请求取消构建"), 行.end());
    EXPECT_EQ(行.back(), "构建已取消");
    EXPECT_EQ(std::count_if(行.begin(), 行.end(), [](const std::string& l) { return l.rfind("编译失败", 0) == 0; }), 0);
    构建结果 结果;
    EXPECT_FALSE(构建器.获取构建结果(结果));
    EXPECT_EQ(结果.状态, 6);
    EXPECT_EQ(结果.失败数, 0);
    for (const 依赖节点& n : 构建器.获取DAG节点列表()) {
        EXPECT_TRUE(n.已编译) << n.文件名;
        EXPECT_FALSE(n.编译成功) << n.文件名;
    }
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "构建产物快照.zqsnapshot"})));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "构建缓存.zqbuild"})));
    // The ended children never write their products.
    std::this_thread::sleep_for(std::chrono::milliseconds(5500) - std::chrono::milliseconds(int64_t(秒 * 1000)));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "a.zq.zqe"})));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "b.zq.zqe"})));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "c.zq.zqe"})));
}

// Destroying the builder during a build cancels it and ends its children.
TEST_F(子进程编译测试, 销毁构建器结束子进程) {
    写源("a.zq", "#替身 睡眠 3000\n");
    {
        增量构建器 构建器;
        配置(构建器);
        ASSERT_TRUE(构建器.启动构建(根, "指纹", 构建模式::全量));
        for (int i = 0; i < 600 && 构建器.获取构建状态() != 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "a.zq.zqe"})));
}

}  // namespace
