// The two-pipe child natively: an echo through cat, the bounded read, the end of the pipe, the
// start failure's code, the bounded exit wait, and that a sibling started meanwhile never holds
// another child's pipes.
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <string>
#include "core/平台.h"

namespace {

int64_t 对话测试_毫秒() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

平台对话子进程* 对话测试_启动(const std::string& 命令) {
    平台对话启动结局枚举 结局;
    uint32_t 码 = 0;
    平台对话子进程* 子 = 平台_启动对话子进程(命令, 结局, 码);
    EXPECT_EQ(结局, 平台对话启动结局枚举::成功) << 命令;
    return 子;
}

// Reads until 期望 bytes came, the pipe ended or 时限 passed.
std::string 对话测试_读(平台对话子进程* 子, size_t 期望, int64_t 时限) {
    std::string 全部;
    char 块[4095];
    const int64_t 终点 = 对话测试_毫秒() + 时限;
    while (全部.size() < 期望 && 对话测试_毫秒() < 终点) {
        size_t n = 0;
        if (平台_对话子进程读取(子, 块, sizeof 块, 终点 - 对话测试_毫秒(), n) != 平台对话读取结局枚举::有数据) break;
        全部.append(块, n);
    }
    return 全部;
}

}  // namespace

TEST(对话子进程, 回显与有界读取与管道结束) {
    平台对话子进程* 子 = 对话测试_启动("/bin/cat");
    ASSERT_NE(子, nullptr);
    char 块[16];
    size_t n = 0;
    const int64_t 起 = 对话测试_毫秒();
    EXPECT_EQ(平台_对话子进程读取(子, 块, sizeof 块, 80, n), 平台对话读取结局枚举::超时);
    EXPECT_GE(对话测试_毫秒() - 起, 70);
    EXPECT_EQ(n, 0u);
    ASSERT_TRUE(平台_对话子进程写入(子, "Content-Length: 2\r\n\r\n{}", 23));
    EXPECT_EQ(对话测试_读(子, 23, 5000), "Content-Length: 2\r\n\r\n{}");
    平台_结束对话子进程(子, 2000);
}

TEST(对话子进程, 标准错误进同一管道) {
    平台对话子进程* 子 = 对话测试_启动("/bin/sh -c \"echo out; echo err 1>&2\"");
    ASSERT_NE(子, nullptr);
    std::string 读 = 对话测试_读(子, 100, 3000);  // up to the end of the pipe
    EXPECT_EQ(读, "out\nerr\n");
    char 块[8];
    size_t n = 0;
    EXPECT_EQ(平台_对话子进程读取(子, 块, sizeof 块, 1000, n), 平台对话读取结局枚举::已结束);
    平台_结束对话子进程(子, 2000);
}

TEST(对话子进程, 无法启动给出系统错误码) {
    平台对话启动结局枚举 结局;
    uint32_t 码 = 0;
    EXPECT_EQ(平台_启动对话子进程("/nonexistent/调试器", 结局, 码), nullptr);
    EXPECT_EQ(结局, 平台对话启动结局枚举::无法启动);
    EXPECT_EQ(码, uint32_t(ENOENT));
}

TEST(对话子进程, 不结束的子进程在等待后被结束且写入失败不致命) {
    // It ignores its input, so closing the input does not end it: the wait is spent, then it is ended.
    平台对话子进程* 子 = 对话测试_启动("/bin/sh -c \"exec 0<&-; exec sleep 30\"");
    ASSERT_NE(子, nullptr);
    // Its input is closed: a write fails instead of raising a signal.
    for (int i = 0; i < 50 && 平台_对话子进程写入(子, "x", 1); ++i) {
        size_t n = 0;
        char 块[4];
        平台_对话子进程读取(子, 块, sizeof 块, 10, n);
    }
    EXPECT_FALSE(平台_对话子进程写入(子, "x", 1));
    EXPECT_FALSE(平台_对话子进程已结束(子));
    const int64_t 起 = 对话测试_毫秒();
    平台_结束对话子进程(子, 150);
    const int64_t 用时 = 对话测试_毫秒() - 起;
    EXPECT_GE(用时, 140);
    EXPECT_LT(用时, 5000);
}

TEST(对话子进程, 同时启动的兄弟子进程不持有别人的管道) {
    平台对话子进程* 甲 = 对话测试_启动("/bin/cat");
    ASSERT_NE(甲, nullptr);
    // A sibling that lives on: were it to hold 甲's output write end, 甲's pipe would not end.
    平台对话子进程* 乙 = 对话测试_启动("/bin/sh -c \"exec sleep 30\"");
    ASSERT_NE(乙, nullptr);
    平台子进程结果 丙 = 平台_运行子进程("/bin/sh -c \"exec sleep 0\"", 5000, nullptr, 16);
    EXPECT_EQ(丙.结局, 平台子进程结局枚举::已退出);
    const int64_t 起 = 对话测试_毫秒();
    平台_结束对话子进程(甲, 3000);  // cat ends on the end of its input
    EXPECT_LT(对话测试_毫秒() - 起, 2500);
    平台_结束对话子进程(乙, 0);
}
