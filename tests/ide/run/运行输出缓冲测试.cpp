// The run's output buffer: the end it keeps (from a line start, never inside a character), what it
// counts as left out, and writers on several threads at once (the TSan step runs those).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "ide/run/运行输出缓冲.h"

namespace {

struct 写法 {
    const char* 名;
    size_t 保留;
    size_t 行数;
    std::vector<std::string> 写入;
    std::string 尾;
    uint64_t 略去行数;
    uint64_t 略去字节数;
};

std::string 重复(const std::string& 段, int 次) {
    std::string 出;
    for (int i = 0; i < 次; ++i) 出 += 段;
    return 出;
}

}  // namespace

TEST(运行输出缓冲, 保留的结尾与略去的计数) {
    const std::string 汉 = "汉";  // three bytes
    const 写法 表[] = {
        {"什么也没输出", 16, 100, {}, "", 0, 0},
        {"不超过保留量时原样", 16, 100, {"ab\n", "cd\n"}, "ab\ncd\n", 0, 0},
        {"从行首开始的最长结尾", 8, 100, {"一\n", "abcd\n", "ef\n", "gh\n"}, "ef\ngh\n", 2, 9},
        {"正好从行首切开", 7, 100, {"abc\n", "de\n", "fgh\n"}, "de\nfgh\n", 1, 4},
        {"末行本身过长时从字符首字节切", 4, 100, {"ab\n", 重复(汉, 3) + "\n"}, "汉\n", 1, 9},
        {"没有换行的长行", 5, 100, {重复(汉, 4)}, "汉", 0, 9},
        {"写入多于两倍保留量", 4, 100, {"x\n", "0123456789\nab\ncd\n"}, "cd\n", 3, 16},
        {"逐行写入远超保留量", 10, 100, std::vector<std::string>(1000, "12345\n"), "12345\n", 999, 5994},
        {"单独的换行", 3, 100, {"a", "\n", "\n", "b", "\n"}, "\nb\n", 1, 2},
        {"行数先到上限", 100, 2, {"a\n", "b\n", "c\n", "d"}, "c\nd", 2, 4},
        {"行数上限与换行结尾", 100, 2, {"a\nb\nc\n"}, "b\nc\n", 1, 2},
        {"字节先到上限", 4, 3, {"aa\n", "bb\n", "cc\n"}, "cc\n", 2, 6},
        // The long line was cut inside (at a character start, a byte under the size): the empty
        // line after it is the whole kept end, the long line is left out and counted as a line.
        {"长行切在行中后又有一行", 5, 100, {重复(汉, 4) + "\n", "\n"}, "\n", 1, 13},
        {"长行切在行中后又有几行", 9, 100, {重复(汉, 8) + "\n", "ab\n", "c"}, "ab\nc", 1, 25},
    };
    for (const 写法& e : 表) {
        SCOPED_TRACE(e.名);
        运行输出缓冲 缓冲(e.保留, e.行数);
        for (const std::string& 段 : e.写入) 缓冲.写入(段);
        const 运行输出缓冲::尾部 尾 = 缓冲.取出();
        EXPECT_EQ(尾.文本, e.尾);
        EXPECT_EQ(尾.略去行数, e.略去行数);
        EXPECT_EQ(尾.略去字节数, e.略去字节数);
        std::string 全部;
        for (const std::string& 段 : e.写入) 全部 += 段;
        EXPECT_EQ(全部.substr(size_t(尾.略去字节数)), 尾.文本);
        // Taken out: the buffer starts again from nothing.
        缓冲.写入("z\n");
        const 运行输出缓冲::尾部 又 = 缓冲.取出();
        EXPECT_EQ(又.文本, "z\n");
        EXPECT_EQ(又.略去字节数, 0u);
    }
}

namespace {

// The rule stated in the buffer's header, applied to the whole output at once.
运行输出缓冲::尾部 按规则取尾(const std::string& 全部, size_t 保留, size_t 行数) {
    size_t 切 = 0;
    if (全部.size() > 保留) {
        切 = std::string::npos;
        for (size_t p = 全部.size() - 保留; p < 全部.size() && 切 == std::string::npos; ++p)
            if (全部[p - 1] == '\n') 切 = p;
        if (切 == std::string::npos) {
            切 = 全部.size() - 保留;
            while (切 < 全部.size() && (static_cast<unsigned char>(全部[切]) & 0xC0) == 0x80) ++切;
        }
    }
    // At most 行数 lines: a last line without its LF counts as one.
    size_t 数 = 0;
    for (size_t i = 全部.size() - 1; 全部.size() > 切 && i-- > 切;)
        if (全部[i] == '\n' && ++数 == 行数) {
            切 = i + 1;
            break;
        }
    const std::string_view 前部 = std::string_view(全部).substr(0, 切);
    return {全部.substr(切), uint64_t(std::count(前部.begin(), 前部.end(), '\n')), 切};
}

}  // namespace

TEST(运行输出缓冲, 任意写法都按规则保留结尾) {
    const std::string 段[] = {"a", "bc", "\n", "汉", "😀", "x\n", "\n\n"};
    std::mt19937 随机(20261216);
    for (int 例 = 0; 例 < 3000; ++例) {
        const size_t 保留 = 1 + 随机() % 24, 行数 = 1 + 随机() % 6;
        运行输出缓冲 缓冲(保留, 行数);
        std::string 全部;
        const int 写数 = int(随机() % 12);
        for (int w = 0; w < 写数; ++w) {
            // Mostly short writes, now and then one longer than twice the kept size.
            std::string 写;
            const int 段数 = 随机() % 6 == 0 ? int(20 + 随机() % 40) : int(随机() % 5);
            for (int k = 0; k < 段数; ++k) 写 += 段[随机() % std::size(段)];
            缓冲.写入(写);
            全部 += 写;
        }
        const 运行输出缓冲::尾部 尾 = 缓冲.取出();
        const 运行输出缓冲::尾部 应 = 按规则取尾(全部, 保留, 行数);
        ASSERT_EQ(尾.文本, 应.文本) << "例 " << 例 << ": " << 全部;
        ASSERT_EQ(尾.略去行数, 应.略去行数) << "例 " << 例;
        ASSERT_EQ(尾.略去字节数, 应.略去字节数) << "例 " << 例;
    }
}

TEST(运行输出缓冲, 大量输出只留最后一段) {
    运行输出缓冲 缓冲(1000);
    const std::string 行(99, 'x');
    for (int i = 0; i < 100000; ++i) 缓冲.写入(行 + "\n");
    const 运行输出缓冲::尾部 尾 = 缓冲.取出();
    EXPECT_EQ(尾.文本, 重复(行 + "\n", 10));
    EXPECT_EQ(尾.略去行数, 99990u);
    EXPECT_EQ(尾.略去字节数, 9999000u);
}

TEST(运行输出缓冲多线程, 各线程的行完整且各自有序) {
    运行输出缓冲 缓冲(size_t(1) << 20, size_t(1) << 20);
    constexpr int 线程数 = 6, 行数 = 3000;
    std::vector<std::thread> 线程;
    for (int t = 0; t < 线程数; ++t)
        线程.emplace_back([&缓冲, t] {
            for (int i = 0; i < 行数; ++i) 缓冲.写入("线程" + std::to_string(t) + "第" + std::to_string(i) + "行\n");
        });
    for (std::thread& 一 : 线程) 一.join();
    const std::string 文本 = 缓冲.取出().文本;
    int 下一[线程数] = {};
    size_t 起 = 0;
    for (size_t 止; (止 = 文本.find('\n', 起)) != std::string::npos; 起 = 止 + 1) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(文本.substr(起, 止 - 起).c_str(), "线程%d第%d行", &t, &i), 2);
        ASSERT_TRUE(t >= 0 && t < 线程数);
        EXPECT_EQ(i, 下一[t]++);
    }
    EXPECT_EQ(起, 文本.size());
    for (int t = 0; t < 线程数; ++t) EXPECT_EQ(下一[t], 行数);
}

TEST(运行输出缓冲多线程, 超出保留量时仍只在行首切开) {
    运行输出缓冲 缓冲(4096);
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&缓冲, t] {
            const std::string 行 = std::string(size_t(10 + t * 7), char('a' + t)) + "\n";
            for (int i = 0; i < 20000; ++i) 缓冲.写入(行);
        });
    for (std::thread& 一 : 线程) 一.join();
    const 运行输出缓冲::尾部 尾 = 缓冲.取出();
    ASSERT_FALSE(尾.文本.empty());
    EXPECT_LE(尾.文本.size(), 4096u);
    EXPECT_EQ(尾.文本.back(), '\n');
    // Each kept line is one thread's whole line.
    size_t 起 = 0;
    for (size_t 止; (止 = 尾.文本.find('\n', 起)) != std::string::npos; 起 = 止 + 1) {
        const std::string 行 = 尾.文本.substr(起, 止 - 起);
        const int t = 行[0] - 'a';
        ASSERT_TRUE(t >= 0 && t < 4) << 行;
        EXPECT_EQ(行, std::string(size_t(10 + t * 7), char('a' + t)));
    }
    const uint64_t 总行 = 80000, 总字节 = 20000ull * (11 + 18 + 25 + 32);
    EXPECT_EQ(尾.略去字节数 + 尾.文本.size(), 总字节);
    EXPECT_EQ(尾.略去行数 + uint64_t(std::count(尾.文本.begin(), 尾.文本.end(), '\n')), 总行);
}
