// The logic thread for real: scripts that start the message loop without a window and end it from
// their callbacks, callbacks that fail, and callbacks that do not return.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "interpreter/停止请求.h"
#include "window/窗口测试辅助.h"

namespace {

using 时钟 = std::chrono::steady_clock;

double 毫秒自(时钟::time_point 起) {
    return std::chrono::duration<double, std::milli>(时钟::now() - 起).count();
}

TEST(逻辑线程, 定时回调改全局并从回调中退出循环) {
    for (bool 字节码 : {true, false}) {
        图形运行器 器;
        器.解->字节码开关 = 字节码;
        const auto 起 = 时钟::now();
        const std::string 输出 = 器.运行(R"(
变量 次数 = 0
函数 滴答() {
    次数 = 次数 + 1
    如果 (次数 == 5) { 程序退出() }
}
设置定时器(10, 滴答)
输出 启动消息循环()
输出 次数
)");
        EXPECT_EQ(输出, "空值|5") << 字节码;
        EXPECT_GE(毫秒自(起), 40);
        EXPECT_FALSE(逻辑线程存在());
    }
}

TEST(逻辑线程, 按键回调中关闭窗口且状态先于回调更新) {
    图形运行器 器;
    std::thread 输入([] {
        // The loop may not have started yet: input is queued all the same.
        封送输入事件(1, 65, 0);
        封送输入事件(6, 65, 0);
    });
    const std::string 输出 = 器.运行(R"(
函数 键(码) {
    输出 码 + ":" + 按键按下(码)
    如果 (!按键按下(码)) { 关闭窗口() }
}
设置按键函数(键)
启动消息循环()
输出 "后"
)");
    输入.join();
    EXPECT_EQ(输出, "65:真|65:假|后");
}

TEST(逻辑线程, 回调异常结束循环并在启动消息循环处抛出) {
    图形运行器 器;
    try {
        器.运行(R"(
函数 滴答() { 抛出 "坏了" }
设置定时器(10, 滴答)
启动消息循环()
输出 "不会到这里"
)");
        FAIL() << "no exception";
    } catch (const Lumo异常& 异常) {
        EXPECT_EQ(异常.值对象.转文本(), U"坏了");
        EXPECT_EQ(异常.行号, 2);
    }
    EXPECT_TRUE(器.输出->empty());
    EXPECT_FALSE(逻辑线程存在());
    EXPECT_EQ(图形状态().回调异常, nullptr);
}

TEST(逻辑线程, 失控回调在停止时被中断且不被脚本的尝试捕获) {
    // A loop of calls, and a call of a counting loop (compiled: its back-edge compares).
    for (const char* 循环 : {"当 (真) { 转() }", "数()"}) {
        for (bool 字节码 : {true, false}) {
            图形运行器 器;
            器.解->字节码开关 = 字节码;
            设置逻辑停止等待(50, 2000);
            const auto 起 = 时钟::now();
            const std::string 输出 = 器.运行(std::string(R"(
变量 圈 = 0
函数 转() { 圈 = 圈 + 1 }
函数 数() {
    变量 k = 0
    当 (k >= 0) {
        k = k + 1
        圈 = k
    }
}
函数 滴答() {
    关闭窗口()
    尝试 {
        )") + 循环 + R"(
    } 捕获 (错) {
        输出 "捕获了"
    }
}
设置定时器(10, 滴答)
启动消息循环()
输出 圈 > 0
)");
            EXPECT_EQ(输出, "真") << 字节码 << " " << 循环;
            EXPECT_LT(毫秒自(起), 1500) << 字节码 << " " << 循环;
            EXPECT_FALSE(逻辑线程存在());
            EXPECT_FALSE(g停止请求挂起.load());
        }
    }
}

TEST(逻辑线程, 再次启动消息循环换新线程且探针计数接续) {
    图形运行器 器;
    const int32_t 起始 = 探针计数();
    const std::string 输出 = 器.运行(R"(
变量 次数 = 0
函数 滴答() {
    次数 = 次数 + 1
    如果 (次数 % 3 == 0) { 程序退出() }
}
设置定时器(10, 滴答)
启动消息循环()
启动消息循环()
输出 次数
)");
    EXPECT_EQ(输出, "6");
    EXPECT_EQ(探针计数() - 起始, 6);
}

TEST(逻辑线程, 从其他线程程序退出停止循环) {
    图形运行器 器;
    const int32_t 起始 = 探针计数();
    std::thread 外([&] {
        // Stop once the timer has ticked (not after a fixed time: a loaded machine may not have
        // run the logic thread yet), or after ten seconds.
        const auto 限 = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((!逻辑线程存在() || 探针计数() == 起始) && std::chrono::steady_clock::now() < 限)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        值列表 无;
        器.解->调用函数(U"程序退出", 无);
    });
    const std::string 输出 = 器.运行(R"(
变量 次数 = 0
函数 滴答() { 次数 = 次数 + 1 }
设置定时器(10, 滴答)
启动消息循环()
输出 次数 > 0
)");
    外.join();
    EXPECT_EQ(输出, "真");
    EXPECT_FALSE(逻辑线程存在());
}

}  // namespace
