// Time builtins: clock readings, local-time texts, instants the conversion refuses (including NaN
// and out-of-range numbers), and sleeps that must not block on absurd durations.
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include "tests/interpreter/库测试辅助.h"
#include "library/时间.h"

using namespace 库测试;

namespace {

// Expected text for every instant the conversion refuses: the fields of an all-zero record.
const std::string 全零记录 = "1900-01-00 00:00:00";

// Whether the text has the shape: '#' stands for one ASCII digit, other characters for themselves.
bool 形如(const std::string& 文本, const std::string& 形状) {
    // The size check keeps 形状[i] in range inside the loop, so "2024-1-05" against "####-##-##"
    // fails here.
    if (文本.size() != 形状.size()) return false;
    for (size_t i = 0; i < 文本.size(); ++i) {
        bool 是数字 = 文本[i] >= '0' && 文本[i] <= '9';
        // A '#' needs a digit and any other character must match itself, so "12:3a:00" against
        // "##:##:##" fails at the 'a'.
        if (形状[i] == '#' ? !是数字 : 文本[i] != 形状[i]) return false;
    }
    return true;
}

// Converts the returned UTF-32 text to UTF-8 so results compare with std::string literals.
std::string 格式化(解释器& 解, 值列表 参数) { return utf32转utf8(解.调用函数(U"格式化时间", std::move(参数)).取文本().串()); }

// Uses steady_clock, which system clock changes do not move, to time one 睡眠 call in milliseconds.
double 毫秒耗时(解释器& 解, const 值& 参数) {
    auto 起 = std::chrono::steady_clock::now();
    解.调用函数(U"睡眠", {参数});
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - 起).count();
}

}  // namespace

// Arguments are milliseconds cut to whole seconds: 1000 and 1999 both give second 1, and 2000
// gives second 2.
TEST(时间内置, 格式化时间取整秒且拒绝无法换算的时刻) {
    解释器 解;
    const std::string 纪元 = 格式化(解, {数(0)});
    EXPECT_TRUE(形如(纪元, "####-##-## ##:##:##")) << 纪元;
    EXPECT_EQ(格式化(解, {数(1999)}), 格式化(解, {数(1000)}));
    EXPECT_NE(格式化(解, {数(2000)}), 格式化(解, {数(1999)}));
    struct { const char* 说明; 值列表 参数; std::string 期望; } 表格[] = {
        {"负的不足一秒截为纪元", {数(-999)}, 纪元},
        {"文本按纪元", {值(U"x")}, 纪元},
        {"无参数按纪元", {}, 纪元},
        {"纪元之前", {数(-5000)}, 全零记录},
        {"非数", {数(非数)}, 全零记录},
        {"正无穷", {数(无穷)}, 全零记录},
        {"负无穷", {数(-无穷)}, 全零记录},
        {"超出64位", {数(1e300)}, 全零记录},
        {"三千年之后", {数(32535216000000.0)}, 全零记录},
    };
    for (const auto& c : 表格) EXPECT_EQ(格式化(解, c.参数), c.期望) << c.说明;
    // One second before the refused value in the table, this instant still converts, and its year
    // begins with "300".
    EXPECT_EQ(格式化(解, {数(32535215999000.0)}).substr(0, 3), "300");
}

// Only the date and time specifiers are replaced, so %%, %q and a trailing % stay as written; time
// -1 gives the all-zero record.
TEST(时间内置, 共享格式化只换六个说明符) {
    struct { const char* 格式; std::string 期望; } 表格[] = {
        {"%Y-%m-%d %H:%M:%S", 全零记录},
        {"年%Y月%m", "年1900月01"},
        {"%%x%q%", "%%x%q%"},
        {"", ""},
    };
    for (const auto& c : 表格) EXPECT_EQ(扩展_格式化本地时间(c.格式, -1), c.期望) << c.格式;
    // The result keeps to a 128-byte buffer with its terminating zero.
    EXPECT_EQ(扩展_格式化本地时间(std::string(127, 'a'), 0), std::string(127, 'a'));
    EXPECT_EQ(扩展_格式化本地时间(std::string(124, 'a') + "%Y", -1), "");
    EXPECT_EQ(扩展_格式化本地时间(std::string(200, 'a'), 0), "");
}

TEST(时间内置, 多线程格式化结果一致) {
    // Reference texts come from one thread first. Four threads then repeat them 200 times, and any
    // difference raises the atomic count.
    std::vector<int64_t> 时刻{0, 86399, 951782400, 1700000000, 4102444800};
    std::vector<std::string> 期望;
    for (int64_t t : 时刻) 期望.push_back(扩展_格式化本地时间("%Y-%m-%d %H:%M:%S", t));
    std::vector<std::thread> 线程;
    std::atomic<int> 不一致{0};
    for (int k = 0; k < 4; ++k)
        线程.emplace_back([&] {
            for (int 轮 = 0; 轮 < 200; ++轮)
                for (size_t i = 0; i < 时刻.size(); ++i)
                    if (扩展_格式化本地时间("%Y-%m-%d %H:%M:%S", 时刻[i]) != 期望[i]) ++不一致;
        });
    for (auto& t : 线程) t.join();
    EXPECT_EQ(不一致.load(), 0);
}

TEST(时间内置, 当前时间的读数与文本) {
    解释器 解;
    double 毫秒 = 解.调用函数(U"当前时间毫秒", {}).取数字();
    double 秒 = 解.调用函数(U"当前时间戳秒", {数(5)}).取数字();
    // The two readings come from separate calls, hence the 1.5 s tolerance; 1.6e9 checks that the
    // value counts seconds.
    EXPECT_NEAR(毫秒 / 1000.0, 秒, 1.5);
    EXPECT_GT(秒, 1.6e9);
    EXPECT_EQ(毫秒, std::trunc(毫秒));
    解.调用函数(U"睡眠", {数(10)});
    double 之后 = 解.调用函数(U"当前时间毫秒", {}).取数字();
    // 9 ms allows clock granularity below the requested 10; 2000 ms only catches a hang.
    EXPECT_GE(之后 - 毫秒, 9.0);
    EXPECT_LT(之后 - 毫秒, 2000.0);

    std::string 日期 = utf32转utf8(解.调用函数(U"当前日期", {}).取文本().串());
    std::string 时刻 = utf32转utf8(解.调用函数(U"当前时间文本", {}).取文本().串());
    EXPECT_TRUE(形如(日期, "20##-##-##")) << 日期;
    EXPECT_TRUE(形如(时刻, "##:##:##")) << 时刻;
}

TEST(时间内置, 睡眠只在合理时长上阻塞) {
    解释器 解;
    // Zero, text, fractions, negatives, NaN, infinities, huge values and values at the 32-bit
    // limits must each return within 100 ms.
    for (const 值& 参数 : {数(0), 值(U"100"), 数(0.9), 数(-5), 数(非数), 数(无穷), 数(-无穷), 数(1e300),
                          数(2147483648.0), 数(4294967295.0), 值()}) {
        EXPECT_LT(毫秒耗时(解, 参数), 100.0) << 描述(参数);
    }
    EXPECT_EQ(描述(解.调用函数(U"睡眠", {})), "空值");
    // The fractional duration 20.9 must still sleep at least 19 ms.
    double 耗时 = 毫秒耗时(解, 数(20.9));
    EXPECT_GE(耗时, 19.0);
    EXPECT_LT(耗时, 1000.0);
}

TEST(时间内置, 当前时间毫秒保留后一次登记) {
    解释器 解;
    // 当前时间毫秒 is registered twice, and the entry found must hold this handler from library/时间.h.
    EXPECT_EQ(解.查找函数(U"当前时间毫秒")->指针, &内置_当前时间毫秒);
}
