// The atomic whole-file write and the per-path write locks: exact bytes, no temporary file left
// behind on success or failure, an untouched target whenever the result is false, and writers
// kept apart by the in-process mutex and the system mutex.
#include <condition_variable>
#include <thread>
#include "tests/library/文件测试辅助.h"
#include "library/写入锁.h"
#include "tests/support/文件大小上限.h"

using namespace 文件测试;

namespace {

class 写入锁测试 : public 文件夹具 {};

// Mutex handles stay open until exit, as the library's own do; kept reachable here.
void 留存(平台命名互斥体* 体) {
    static std::mutex 锁;
    static auto* 表 = new std::vector<平台命名互斥体*>;
    std::lock_guard 守(锁);
    表->push_back(体);
}

// Holds a path's system mutex through a handle of its own on another thread (on Windows a mutex
// is owned by a thread, so the holder must release it on the thread that took it).
class 他处持锁 {
public:
    explicit 他处持锁(const std::string& 路径) {
        线程 = std::thread([this, 名 = 写入互斥体名称(路径)] {
            平台命名互斥体* 体 = 平台_打开命名互斥体(名);
            留存(体);
            bool 得到 = 平台_等待命名互斥体(体, 5000);
            {
                std::unique_lock 锁(m);
                已持有 = 得到;
                已就绪 = true;
                条件.notify_all();
                条件.wait(锁, [this] { return 放手; });
            }
            if (得到) 平台_释放命名互斥体(体);
        });
        std::unique_lock 锁(m);
        条件.wait(锁, [this] { return 已就绪; });
    }
    void 释放() {
        {
            std::lock_guard 锁(m);
            放手 = true;
        }
        条件.notify_all();
        if (线程.joinable()) 线程.join();
    }
    ~他处持锁() { 释放(); }
    bool 已持有 = false;

private:
    std::mutex m;
    std::condition_variable 条件;
    bool 已就绪 = false, 放手 = false;
    std::thread 线程;
};

}  // namespace

TEST(写入互斥体, 名称取路径字节的固定哈希) {
    struct { std::string 字节; uint64_t 哈希; } 表格[] = {
        {"", 6142509188972423790ULL},
        {"a", 4993892634952068459ULL},                  // tail only
        {"abcdefgh", 8664279048047335611ULL},           // one whole word, no tail
        {"abcdefghi", 13036955925923793583ULL},         // word and tail
        {"C:\\数据\\a.txt", 6243906144128078694ULL},
    };
    for (const auto& c : 表格) EXPECT_EQ(写入互斥体哈希(c.字节), c.哈希) << c.字节;
    EXPECT_EQ(写入互斥体名称("数据.kv"), "ZQ写入互斥_16453426929938528833");
    // No normalisation: another spelling of the same file is another mutex.
    EXPECT_NE(写入互斥体名称("a.txt"), 写入互斥体名称(".\\a.txt"));
}

TEST(写入互斥体, 同一路径文本共用一把锁) {
    EXPECT_EQ(按路径取写锁("同一.txt"), 按路径取写锁("同一.txt"));
    EXPECT_NE(按路径取写锁("同一.txt"), 按路径取写锁("./同一.txt"));
    EXPECT_EQ(按路径取互斥体("同一.txt"), 按路径取互斥体("同一.txt"));
    EXPECT_NE(按路径取互斥体("同一.txt"), nullptr);
}

TEST_F(写入锁测试, 原子写按原样存字节且不留临时文件) {
    const std::string 目标 = 在("结果.txt");
    const char 原文[] = "第一行\r\n第二行\n\0尾";
    const std::string 字节(原文, sizeof 原文 - 1);
    for (auto* 写 : {原子写文件, 扩展_原子写文件}) {
        ASSERT_TRUE(写(目标, 字节));
        EXPECT_EQ(读字节(目标), 字节);
        ASSERT_TRUE(写(目标, ""));  // empty content: a zero-length file
        EXPECT_EQ(平台_文件大小(目标), 0);
        EXPECT_EQ(目录内容(), std::vector<std::string>{"结果.txt"});
    }
}

TEST_F(写入锁测试, 无法替换时返回假且目标不变) {
    // A missing directory: nothing is created, neither file nor directory.
    EXPECT_FALSE(原子写文件(在("缺/a.txt"), "x"));
    EXPECT_FALSE(扩展_原子写文件(在("缺/a.txt"), "x"));
    EXPECT_TRUE(目录内容().empty());
    // A directory as target: the temporary file beside it is removed again.
    ASSERT_TRUE(平台_创建目录(在("子")));
    EXPECT_FALSE(原子写文件(在("子"), "x"));
    EXPECT_FALSE(扩展_原子写文件(在("子"), "x"));
    EXPECT_EQ(平台_路径种类(在("子")), 平台路径种类枚举::目录);
    EXPECT_EQ(目录内容(), std::vector<std::string>{"子"});
    EXPECT_FALSE(原子写文件("", "x"));
}

#ifndef _WIN32
// A write that fails half way (here: the file size limit, as a full disk would) must not be
// renamed over the target.
TEST_F(写入锁测试, 写入中途失败时删除临时文件且目标不变) {
    const std::string 目标 = 在("旧.txt");
    写字节(目标, "旧内容");
    bool 结果1 = true, 结果2 = true;
    在文件大小上限下(4096, [&] {
        结果1 = 原子写文件(目标, std::string(100000, 'x'));
        结果2 = 扩展_原子写文件(目标, std::string(100000, 'y'));
    });
    EXPECT_FALSE(结果1);
    EXPECT_FALSE(结果2);
    EXPECT_EQ(读字节(目标), "旧内容");
    EXPECT_EQ(目录内容(), std::vector<std::string>{"旧.txt"});
}
#endif

TEST_F(写入锁测试, 两份原子写同时写一个目标时互不相扰) {
    const std::string 目标 = 在("共.txt");
    std::atomic<int> 成功数{0};
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&, t] {
            auto* 写 = t % 2 ? 原子写文件 : 扩展_原子写文件;
            for (int i = 0; i < 25; ++i)
                if (写(目标, "线程" + std::to_string(t))) ++成功数;
        });
    for (auto& x : 线程) x.join();
    // Renames over one target may refuse each other on some systems; each write is still whole.
    EXPECT_GT(成功数.load(), 0);
    const std::string 内容 = 读字节(目标);
    EXPECT_TRUE(内容 == "线程0" || 内容 == "线程1" || 内容 == "线程2" || 内容 == "线程3") << 内容;
    EXPECT_EQ(目录内容(), std::vector<std::string>{"共.txt"});
}

TEST_F(写入锁测试, 等不到系统互斥体时不写并返回假) {
    const std::string 目标 = 在("锁.txt");
    写字节(目标, "旧");
    他处持锁 持锁(目标);
    ASSERT_TRUE(持锁.已持有);
    bool 执行了 = false;
    auto 起 = std::chrono::steady_clock::now();
    EXPECT_FALSE(加锁执行(目标, [&] { 执行了 = true; return 原子写文件(目标, "新"); }, 300));
    EXPECT_GE(std::chrono::steady_clock::now() - 起, std::chrono::milliseconds(250));
    EXPECT_FALSE(执行了);
    EXPECT_EQ(读字节(目标), "旧");
    // Another spelling of the path is another mutex and is not held.
    const std::string 别名 = 根 + 平台_路径分隔符() + "." + 平台_路径分隔符() + "锁.txt";
    EXPECT_TRUE(加锁执行(别名, [] { return true; }, 300));
    持锁.释放();
    EXPECT_TRUE(加锁执行(目标, [&] { return 原子写文件(目标, "新"); }, 300));
    EXPECT_EQ(读字节(目标), "新");
}

TEST_F(写入锁测试, 加锁执行传回工作的结果并在异常时放锁) {
    const std::string 目标 = 在("a");
    EXPECT_FALSE(加锁执行(目标, [] { return false; }));
    EXPECT_THROW(加锁执行(目标, []() -> bool { throw 1; }), int);
    // Both locks were released: the system mutex can be taken from another thread at once.
    他处持锁 持锁(目标);
    EXPECT_TRUE(持锁.已持有);
}

TEST_F(写入锁测试, 加锁追加在多线程下不丢更新) {
    const std::string 目标 = 在("日志.txt");
    constexpr int 线程数 = 4, 每线程 = 20;
    std::vector<std::thread> 线程;
    std::atomic<int> 失败数{0};
    for (int t = 0; t < 线程数; ++t)
        线程.emplace_back([&, t] {
            for (int i = 0; i < 每线程; ++i) {
                const std::string 行 = std::to_string(t) + "\n";
                bool ok = 加锁执行(目标, [&] {
                    std::string 旧;
                    平台_读取文件(目标, 旧);
                    return 原子写文件(目标, 旧 + 行);
                });
                if (!ok) ++失败数;
            }
        });
    for (auto& x : 线程) x.join();
    EXPECT_EQ(失败数.load(), 0);
    EXPECT_EQ(读字节(目标).size(), size_t(线程数 * 每线程 * 2));
}
