// The timeline engine: stepping, keyframes, the event window, jumps, speed, the measured step on
// a fake clock, NaN arguments, and the builtins' neutral results.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "scene/四D时序引擎.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;

std::atomic<int64_t> 假时钟读数{0};
int64_t 假时钟() { return 假时钟读数.load(); }

std::string 连(const std::vector<std::u32string>& 名单) {
    std::string s;
    for (const auto& 名 : 名单) s += (s.empty() ? "" : ",") + utf32转utf8(名);
    return s;
}

TEST(时间轴, 编号与帧率) {
    四D时序引擎 引擎;
    EXPECT_EQ(引擎.创建时间轴(2, 30), 1);
    EXPECT_EQ(引擎.创建时间轴(2, 0), 2);
    EXPECT_EQ(引擎.创建时间轴(2, -4), 3);
    EXPECT_EQ(引擎.查询(2)->帧率, 30);
    EXPECT_EQ(引擎.查询(3)->帧率, 30);
    EXPECT_EQ(引擎.查询(1)->阶段, U"准备中");

    // Through the builtin: too few arguments create nothing and use no id; 0.5 frames per second
    // truncates to 0 and becomes 30.
    模拟运行器 器;
    const double 甲 = 器.调用(U"创建时间轴", {数(1), 数(0.5)}).取数字();
    EXPECT_EQ(器.调用(U"创建时间轴", {数(1)}).取数字(), 0);
    EXPECT_EQ(器.调用(U"创建时间轴", {数(1), 数(24)}).取数字(), 甲 + 1);
    EXPECT_EQ(时序引擎().查询(static_cast<int32_t>(甲))->帧率, 30);
}

TEST(时间轴, 关键帧与事件按步触发) {
    // A 2 s timeline, a keyframe at 0.5 and an event at 1.0, stepped 10 x 0.25.
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(2, 30);
    引擎.注册关键帧(轴, 0.5, U"关键");
    引擎.绑定事件(轴, 1.0, U"事件");
    EXPECT_TRUE(引擎.更新(轴, 0.25).empty()) << "not started";
    EXPECT_EQ(引擎.查询(轴)->当前时间, 0);
    引擎.启动(轴);
    std::vector<std::string> 每步;
    for (int i = 0; i < 10; ++i) 每步.push_back(连(引擎.更新(轴, 0.25)));
    EXPECT_EQ(每步, (std::vector<std::string>{"", "关键", "", "事件", "", "", "", "", "", ""}));
    EXPECT_EQ(引擎.查询(轴)->当前时间, 2);
    EXPECT_TRUE(*引擎.是否结束(轴));
    EXPECT_FALSE(引擎.查询(轴)->运行中);
    EXPECT_EQ(*引擎.获取进度(轴), 1);
}

TEST(时间轴, 事件窗口与速度) {
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(10, 30);
    for (double t : {0.9, 1.0, 1.5, 1.6}) 引擎.绑定事件(轴, t, U"在" + std::u32string(1, U'0' + char32_t(t * 10) % 10));
    引擎.启动(轴);
    引擎.跳转(轴, 1.0);
    引擎.设置速度(轴, 2);
    // 0.95 < t <= 1.5, earliest first.
    EXPECT_EQ(连(引擎.更新(轴, 0.25)), "在0,在5");
    EXPECT_EQ(引擎.查询(轴)->当前时间, 1.5);
    EXPECT_EQ(连(引擎.更新(轴, 0.25)), "在6");
    // Speed 0: the clock stands; only the last 0.05 s before it can fall due, and nothing is left.
    引擎.设置速度(轴, 0);
    EXPECT_EQ(连(引擎.更新(轴, 5)), "");
    引擎.绑定事件(轴, 1.97, U"近");
    引擎.绑定事件(轴, 1.9, U"远");
    EXPECT_EQ(连(引擎.更新(轴, 5)), "近");
    EXPECT_EQ(引擎.查询(轴)->当前时间, 2.0);
}

TEST(时间轴, 关键帧顺序与零步) {
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(5, 30);
    引擎.绑定事件(轴, 0.0, U"事件");
    引擎.注册关键帧(轴, 0.2, U"乙");
    引擎.注册关键帧(轴, -1, U"甲");
    引擎.注册关键帧(轴, 0.1, U"");
    引擎.启动(轴);
    EXPECT_EQ(连(引擎.更新(轴, 0)), "甲,事件");
    EXPECT_EQ(连(引擎.更新(轴, 0.5)), "乙");
    // An event bound to an empty name never fires and is never recorded.
    引擎.绑定事件(轴, 0.6, U"");
    引擎.更新(轴, 0.2);
    EXPECT_EQ(引擎.查询(轴)->已触发事件.count(0.6), 0u);
    // Binding again at the same time keeps only the second name.
    引擎.绑定事件(轴, 1.0, U"一");
    引擎.绑定事件(轴, 1.0, U"二");
    EXPECT_EQ(连(引擎.更新(轴, 0.3)), "二");
}

TEST(时间轴, 跳转重置关键帧不重置事件) {
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(4, 30);
    引擎.注册关键帧(轴, 1, U"帧");
    引擎.绑定事件(轴, 1, U"事件");
    引擎.启动(轴);
    EXPECT_EQ(连(引擎.更新(轴, 1)), "帧,事件");
    引擎.跳转(轴, 3);  // forward: marks, does not report
    EXPECT_TRUE(引擎.查询(轴)->关键帧表[0].已触发);
    引擎.跳转(轴, 0);
    EXPECT_FALSE(引擎.查询(轴)->关键帧表[0].已触发);
    EXPECT_EQ(连(引擎.更新(轴, 1)), "帧");
    // Beyond either end: clamped, finished left alone.
    引擎.跳转(轴, -5);
    EXPECT_EQ(*引擎.获取当前时间(轴), 0);
    引擎.跳转(轴, 99);
    EXPECT_EQ(*引擎.获取当前时间(轴), 4);
    EXPECT_FALSE(*引擎.是否结束(轴));
    // A finished timeline started again finishes at once on its next step.
    引擎.更新(轴, 0);
    EXPECT_TRUE(*引擎.是否结束(轴));
    引擎.启动(轴);
    EXPECT_FALSE(*引擎.是否结束(轴));
    引擎.更新(轴, 0);
    EXPECT_TRUE(*引擎.是否结束(轴));
}

TEST(时间轴, 零时长与进度) {
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(0, 30);
    引擎.启动(轴);
    引擎.更新(轴, 0);
    EXPECT_TRUE(*引擎.是否结束(轴));
    EXPECT_EQ(*引擎.获取进度(轴), 0);
    EXPECT_FALSE(引擎.获取进度(99).has_value());
}

TEST(时间轴, 测量步长用稳定时钟) {
    四D时序引擎 引擎;
    引擎.设置时钟(假时钟);
    const int32_t 轴 = 引擎.创建时间轴(10, 30);
    假时钟读数 = 5'000'000'000;
    引擎.启动(轴);
    假时钟读数 = 5'250'000'000;
    引擎.更新(轴, -1);
    EXPECT_DOUBLE_EQ(*引擎.获取当前时间(轴), 0.25);
    // An explicit step stores the reading too, so the next measured step starts there.
    假时钟读数 = 6'000'000'000;
    引擎.更新(轴, 0.5);
    假时钟读数 = 6'100'000'000;
    引擎.更新(轴, 非数);  // NaN measures like a negative step
    EXPECT_DOUBLE_EQ(*引擎.获取当前时间(轴), 0.85);
    // Time spent paused is not measured.
    引擎.暂停(轴);
    假时钟读数 = 60'000'000'000;
    引擎.更新(轴, -1);
    引擎.启动(轴);
    假时钟读数 = 60'100'000'000;
    引擎.更新(轴, -1);
    EXPECT_DOUBLE_EQ(*引擎.获取当前时间(轴), 0.95);
}

TEST(时间轴, 非数参数不破坏时钟与事件表) {
    四D时序引擎 引擎;
    const int32_t 轴 = 引擎.创建时间轴(10, 30);
    EXPECT_FALSE(引擎.绑定事件(轴, 非数, U"坏"));
    EXPECT_TRUE(引擎.查询(轴)->事件表.empty());
    引擎.跳转(轴, 3);
    EXPECT_TRUE(引擎.跳转(轴, 非数));
    EXPECT_EQ(*引擎.获取当前时间(轴), 0);
    EXPECT_TRUE(引擎.设置速度(轴, 非数));
    EXPECT_EQ(引擎.查询(轴)->速度, 0);
    引擎.设置速度(轴, -1);
    EXPECT_EQ(引擎.查询(轴)->速度, 0);
    // An infinite step at speed 0 moves nothing.
    引擎.启动(轴);
    引擎.更新(轴, 无穷);
    EXPECT_EQ(*引擎.获取当前时间(轴), 0);
    引擎.设置速度(轴, 1);
    引擎.更新(轴, 无穷);
    EXPECT_EQ(*引擎.获取当前时间(轴), 10);
    EXPECT_TRUE(*引擎.是否结束(轴));
}

TEST(时间轴, 内置的中性结果) {
    模拟运行器 器;
    struct 例 {
        const char32_t* 名;
        值列表 参数;
        const char* 显示;
    };
    const 例 表[] = {
        {U"时间轴_启动", {}, "假"},
        {U"时间轴_启动", {数(-7)}, "假"},
        {U"时间轴_暂停", {数(非数)}, "假"},
        {U"时间轴_跳转", {数(1)}, "假"},
        {U"时间轴_是否结束", {}, "真"},
        {U"时间轴_是否结束", {数(-7)}, "真"},
        {U"时间轴_绑定事件", {数(1), 数(1)}, "假"},
        {U"时间轴_注册关键帧", {数(1), 数(1)}, "假"},
        {U"时间轴_获取进度", {}, "0"},
        {U"时间轴_设置速度", {数(1)}, "假"},
        {U"时间轴_获取当前时间", {数(-7)}, "0"},
        {U"时间轴_获取当前阶段", {}, "未知"},
        {U"时间轴_获取当前阶段", {数(-7)}, "未知"},
        {U"时间轴_更新", {}, "空值"},
    };
    for (const 例& c : 表) EXPECT_EQ(文本(器.调用(c.名, c.参数)), c.显示) << utf32转utf8(c.名);
    EXPECT_EQ(器.调用(U"时间轴_更新", {}).类型, 值类型枚举::空值);
}

TEST(时间轴, 更新调用回调且回调可用时间轴内置) {
    // The callbacks run after the step is complete and may call the timeline builtins themselves
    // (the engine's lock is not held while they run); a text names a keyframe callback too.
    模拟运行器 器;
    EXPECT_EQ(器.运行(R"(
变量 轴 = 创建时间轴(2, 30)
函数 到点() {
    输出("关键帧 " + 时间轴_获取当前时间(轴))
    时间轴_跳转(轴, 1.5)
}
函数 事件() { 输出("事件") }
时间轴_注册关键帧(轴, 0.5, 到点)
时间轴_注册关键帧(轴, 0.6, "事件")
时间轴_绑定事件(轴, 1.5, 事件)
时间轴_启动(轴)
时间轴_更新(轴, 0.75)
输出(时间轴_获取当前时间(轴))
时间轴_更新(轴, 0.25)
输出(时间轴_获取当前时间(轴))
输出(时间轴_获取当前阶段(轴))
)"),
              "关键帧 0.75|事件|1.5|事件|1.75|准备中");
}

TEST(时间轴, 多线程同时使用引擎) {
    四D时序引擎 引擎;
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const int32_t 轴 = 引擎.创建时间轴(1, 30);
                引擎.绑定事件(轴, 0.5, U"e");
                引擎.启动(轴);
                引擎.更新(轴, 0.6);
                引擎.更新(1, 0.01);
                引擎.获取进度(1);
            }
        });
    for (auto& 线 : 线程) 线.join();
    EXPECT_EQ(引擎.创建时间轴(1, 30), 801);
}

}  // namespace
