// The yin pool, the yang callback queue, timers and event channels, driven through scripts and
// through the interpreter's own entry points where a script cannot reach the case.
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include "interpreter/事件通道.h"
#include "解释器测试辅助.h"

namespace {

using namespace std::chrono_literals;

// Nested joins at concurrency 2: the gate is always full of tasks that join. A worker that waited
// at the gate holding a claimed task would leave those joins waiting for good.
TEST(阴层任务池, 闸门满时嵌套汇合不死锁) {
    const char* 源码 =
        "设阴层并发度(2)\n"
        "函数 叶(n) { 返回 n + 1 }\n"
        "函数 枝(n) { 变量 柄 = []\n 从 1 到 6 循环 i { 列表追加(柄, 阴启(叶, i)) }\n"
        "  变量 和 = 0\n 遍历 (v 属于 汇合(柄)) { 和 = 和 + v }\n 返回 和 + n * 0 }\n"
        "变量 外 = []\n从 1 到 40 循环 k { 列表追加(外, 阴启(枝, k)) }\n"
        "变量 总 = 0\n遍历 (v 属于 汇合(外)) { 总 = 总 + v }\n输出 总";
    for (int 轮 = 0; 轮 < 5; ++轮) EXPECT_EQ(运行源码(源码), "1080") << "第" << 轮 << "轮";
}

TEST(阴层任务池, 并发度为1时任务在提交线程上立即运行) {
    测试运行器 器;
    auto 线程 = std::make_shared<std::thread::id>();
    器.解->注册内置函数(U"记线程", 内置可调用([线程](解释器&, 值列表&) {
        *线程 = std::this_thread::get_id();
        return 值::从数字(7);
    }));
    // The handle of a task run at once is finished before 阴启 returns.
    EXPECT_EQ(器.运行("设阴层并发度(1)\n函数 f() { 返回 记线程() }\n变量 t = 阴启(f)\n输出 汇合([t])"), "[7]");
    EXPECT_EQ(*线程, std::this_thread::get_id());
}

TEST(阴层任务池, 内层内联任务结束后外层写保护仍在) {
    // The inner task ends first; the outer task's assignment to a global must still be refused,
    // both when the inner one ran at submission and when a join ran it.
    const 程序用例 用例[] = {
        {"提交时内联", "设阴层并发度(1)\n变量 g = 0\n函数 内() { 返回 1 }\n函数 外() { 阴启(内)\n g = 5 }\n"
                       "尝试 { 汇合([阴启(外)]) } 捕获 (e) { 输出 e }\n输出 g",
         "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合|0"},
        {"汇合时内联", "设阴层并发度(2)\n变量 g = 0\n函数 内() { 返回 1 }\n函数 外() { 汇合([阴启(内)])\n g = 5 }\n"
                       "尝试 { 汇合([阴启(外)]) } 捕获 (e) { 输出 e }\n输出 g",
         "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合|0"},
    };
    for (const auto& 例 : 用例) EXPECT_EQ(运行源码(例.源码), 例.期望) << 例.说明;
    EXPECT_FALSE(作用域::阴层执行中);
}

TEST(阴层任务池, 工作线程上停止线程池被拒绝) {
    测试运行器 器;
    auto 已开始 = std::make_shared<std::atomic<bool>>(false);
    器.解->注册内置函数(U"报到", 内置可调用([已开始](解释器&, 值列表&) {
        已开始->store(true);
        return 值();
    }));
    // The main thread does not join before the task has started, so a worker runs it. At concurrency
    // 1 the task runs on the main thread, which may stop the pool.
    器.解->注册内置函数(U"等报到", 内置可调用([已开始](解释器&, 值列表&) {
        while (!已开始->load()) std::this_thread::sleep_for(1ms);
        return 值();
    }));
    EXPECT_EQ(器.运行("函数 停() { 报到()\n 尝试 { 停止线程池()\n 返回 \"停了\" } 捕获 (e) { 返回 e } }\n"
                      "变量 t = 阴启(停)\n等报到()\n输出 汇合([t])\n"
                      "设阴层并发度(1)\n输出 汇合([阴启(停)])"),
              "[停止线程池: 不能在阴层工作线程上停止线程池 (工作线程不能等待自己结束)]|[停了]");
}

TEST(阴层任务池, 停池后拒绝提交而旧句柄仍可汇合) {
    测试运行器 器;
    EXPECT_EQ(器.运行("函数 f(x) { 返回 x }\n变量 t = 阴启(f, 4)\n停止线程池()\n"
                      "尝试 { 阴启(f, 1) } 捕获 (e) { 输出 e }\n输出 汇合([t, t])"),
              "A3: 线程池已停止, 不能再提交阴任务|[4, 4]");
    EXPECT_TRUE(器.解->阴层工作线程.empty());
}

TEST(阴层任务池, 工作线程数至少为4) {
    解释器 解;
    解.确保池启动();
    EXPECT_GE(解.阴层工作线程.size(), 4u);
    EXPECT_GE(解.阴层工作线程.size(), std::thread::hardware_concurrency());
}

TEST(阴层任务池, 等待未启动的任务时自己运行它) {
    // Every gate place is held by a task that awaits a task queued behind it.
    EXPECT_EQ(运行源码("设阴层并发度(2)\n函数 叶() { 返回 1 }\n函数 等(n) { 返回 等待(异步 叶()) + n }\n"
                       "变量 柄 = []\n从 1 到 20 循环 i { 列表追加(柄, 阴启(等, 0)) }\n输出 列表求和(汇合(柄))"),
              "20");
}

TEST(阴层任务池, 任务读全局时主线程新增全局) {
    // New globals may rehash the global table while tasks look names up in it (checked by the
    // thread-sanitizer run).
    std::string 源码 = "设阴层并发度(4)\n变量 常 = 2\n"
                       "函数 读(n) { 变量 和 = 0\n 从 1 到 3000 循环 i { 和 = 和 + 常 }\n 返回 和 }\n"
                       "变量 柄 = []\n从 1 到 4 循环 k { 列表追加(柄, 阴启(读, k)) }\n";
    for (int i = 0; i < 300; ++i) 源码 += "变量 新" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    源码 += "输出 汇合(柄)\n输出 新299";
    EXPECT_EQ(运行源码(源码), "[6000, 6000, 6000, 6000]|299");
}

TEST(阴层任务池, 任务读全局时主线程改写它) {
    // The script's thread stores new texts into a global that running tasks read; a copy taken
    // during the store would share a released text (checked by the thread-sanitizer run).
    EXPECT_EQ(运行源码("设阴层并发度(4)\n变量 名 = \"起\"\n"
                       "函数 读(n) { 变量 长 = 0\n 从 1 到 3000 循环 i { 长 = 长 + 文本长度(名) }\n 返回 长 > 0 }\n"
                       "变量 柄 = []\n从 1 到 4 循环 k { 列表追加(柄, 阴启(读, k)) }\n"
                       "从 1 到 3000 循环 i { 名 = \"值\" + i }\n输出 汇合(柄)\n输出 名"),
              "[真, 真, 真, 真]|值3000");
}

TEST(阳层回调, 一趟只运行开始时已在队列中的回调) {
    测试运行器 器;
    器.运行("函数 记(x) { 输出 \"事件 \" + x\n 发事件(\"频道\", x + 1)\n 异步派发(\"频道\") }\n订阅(\"频道\", 记)");
    EXPECT_EQ(器.解->泵一趟回调(), 0);
    值列表 参数{值(U"频道"), 值::从数字(1)};
    器.解->调用函数(U"发事件", 参数);
    器.解->调用函数(U"异步派发", {值(U"频道")});
    EXPECT_EQ(器.解->泵一趟回调(), 1);
    EXPECT_EQ(器.解->泵一趟回调(), 1);
    EXPECT_EQ(器.合并(), "事件 1|事件 2");
}

TEST(阳层回调, 回调抛出时丢弃本趟其余回调并恢复泵深度) {
    测试运行器 器;
    器.运行("函数 坏(x) { 抛出 \"坏了\" }\n函数 好(x) { 输出 \"好 \" + x }\n订阅(\"甲\", 坏)\n订阅(\"乙\", 好)");
    for (const char32_t* 频道 : {U"甲", U"乙"}) {
        器.解->调用函数(U"发事件", {值(频道), 值::从数字(1)});
        器.解->调用函数(U"异步派发", {值(频道)});
    }
    EXPECT_THROW(器.解->泵一趟回调(), Lumo异常);
    EXPECT_EQ(器.解->回调泵深度.load(), 0);
    EXPECT_EQ(器.解->泵一趟回调(), 0);
    EXPECT_EQ(器.合并(), "");
}

TEST(阳层回调, 汇合重新抛出定时器处理函数的异常) {
    // The timer thread queues the handler at once, but on a loaded machine "at once" can be late:
    // keep joining for up to 5 s until the exception arrives.
    EXPECT_EQ(运行源码("函数 坏(n) { 抛出 \"定时器坏了\" }\n定时器(-5, 坏)\n"
                       "从 1 到 500 循环 i {\n 睡眠(10)\n 变量 有了 = 假\n"
                       " 尝试 { 汇合([]) } 捕获 (e) { 输出 e\n 有了 = 真 }\n 如果 (有了) { 中断 }\n}\n"
                       "输出 \"继续\""),
              "定时器坏了|继续");
}

TEST(定时器, 处理函数收到自己的编号且按到期顺序运行) {
    // Timer 3 must be registered before timer 1 falls due: the gap is wide enough for a loaded
    // machine under the emulator.
    EXPECT_EQ(运行源码("函数 报(n) { 输出 n }\n定时器(400, 报)\n定时器(0, 报)\n定时器(200, 报)\n"
                       "输出 \"未泵\"\n睡眠(800)\n汇合([])\n输出 \"完\""),
              "未泵|2|3|1|完");
}

TEST(定时器, 异常延迟不回绕也不卡住结束) {
    // NaN counts as no delay; an enormous delay is capped and simply never fires.
    测试运行器 器;
    auto 处理 = 器.解->查找函数(U"输出");
    器.解->注册定时器(std::nan(""), 处理);
    器.解->注册定时器(1e300, 处理);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(器.解->泵回调队列(), 0);
    EXPECT_EQ(器.合并(), "1");
    器.解->停止定时器线程();
}

TEST(事件通道, 派发规则) {
    const 程序用例 用例[] = {
        {"订阅时派发中不调用新订阅者",
         "函数 乙(x) { 输出 \"乙\" + x }\n函数 甲(x) { 输出 \"甲\" + x\n 订阅(\"c\", 乙) }\n订阅(\"c\", 甲)\n"
         "发事件(\"c\", 1)\n输出 派发(\"c\")\n发事件(\"c\", 2)\n输出 派发(\"c\")",
         "甲1|1|甲2|乙2|2"},
        {"同一函数订阅两次调用两次", "函数 f(x) { 输出 x }\n订阅(\"c\", f)\n订阅(\"c\", f)\n发事件(\"c\", 7)\n输出 派发(\"c\")",
         "7|7|2"},
        {"无订阅者时载荷被取走", "发事件(\"c\", 1)\n输出 派发(\"c\")\n函数 f(x) { 输出 x }\n订阅(\"c\", f)\n输出 派发(\"c\")", "0|0"},
        {"误用得中性结果", "输出 订阅(\"c\")\n输出 发事件(1, 2)\n输出 派发()\n输出 派发(3)", "假|假|0|0"},
        {"载荷与发布时共享容器", "变量 a = [1]\n函数 f(x) { 输出 x }\n订阅(\"c\", f)\n发事件(\"c\", a)\na[0] = 2\n派发(\"c\")",
         "[2]"},
    };
    for (const auto& 例 : 用例) EXPECT_EQ(运行源码(例.源码), 例.期望) << 例.说明;
}

TEST(事件通道, 深度超限后计数复原) {
    测试运行器 器;
    EXPECT_EQ(器.运行("函数 递(x) { 发事件(\"深\", x)\n 派发(\"深\") }\n订阅(\"深\", 递)\n发事件(\"深\", 0)\n"
                      "尝试 { 派发(\"深\") } 捕获 (e) { 输出 e }"),
              "事件派发深度超限(>100)");
    EXPECT_EQ(器.解->事件派发深度.load(), 0);
}

TEST(并发内置, 登记位置与误用消息) {
    解释器 解;
    for (const char32_t* 名 : {U"订阅", U"发事件", U"派发", U"定时器", U"异步派发", U"阴启", U"汇合", U"设阴层并发度",
                               U"停止线程池"})
        EXPECT_NE(解.查找函数(名), nullptr);
    const 程序用例 用例[] = {
        {"阴启", "尝试 { 阴启() } 捕获 (e) { 输出 e }", "阴启: 第一个参数必须是函数值"},
        {"汇合", "尝试 { 汇合() } 捕获 (e) { 输出 e }", "汇合: 参数必须是句柄列表"},
        {"设阴层并发度", "尝试 { 设阴层并发度() } 捕获 (e) { 输出 e }", "设阴层并发度: 参数必须是数字"},
        {"定时器", "函数 f() {}\n尝试 { 定时器(\"1\", f) } 捕获 (e) { 输出 e }", "定时器: 参数必须是(数字毫秒, 处理函数)"},
        {"异步派发", "尝试 { 异步派发() } 捕获 (e) { 输出 e }", "异步派发: 参数必须是频道文本"},
        {"设阴层并发度的截断", "输出 设阴层并发度(-3)\n输出 设阴层并发度(2.9)", "真|真"},
    };
    for (const auto& 例 : 用例) EXPECT_EQ(运行源码(例.源码), 例.期望) << 例.说明;
    测试运行器 器;
    for (auto [数, 度] : {std::pair{-3.0, 1}, {0.0, 1}, {0.5, 1}, {2.9, 2}, {std::nan(""), 1}}) {
        器.解->调用函数(U"设阴层并发度", {值::从数字(数)});
        EXPECT_EQ(器.解->阴层并发度.load(), 度) << 数;
    }
}

// A list nested a million deep, made by a builtin so the test stays quick: built and dropped
// inside a task, built in a task and dropped on the main thread (with the task's own list dropped
// on the pool thread), and deep-copied from the main thread into a task. Freeing it, or copying
// it, must not recurse on any thread's stack.
TEST(阴层任务池, 极深列表在任务与主线程上释放) {
    测试运行器 器;
    器.解->注册内置函数(U"造深", 内置可调用([](解释器&, 值列表& 参数) {
        值 链 = 值::从列表(std::make_shared<值列表>());
        for (int i = 0; i < static_cast<int>(参数[0].取数字()); ++i) {
            auto 外 = std::make_shared<值列表>();
            外->push_back(std::move(链));
            链 = 值::从列表(std::move(外));
        }
        return 链;
    }));
    EXPECT_EQ(器.运行("函数 造后丢弃(n) { 变量 x = 造深(n)\n 返回 长度(x) }\n"
                      "输出 汇合([阴启(造后丢弃, 1000000)])\n"
                      "变量 r = 汇合([阴启(造深, 1000000)])\n输出 长度(r[0][0])\nr = 空值\n"
                      "变量 x = 造深(1000000)\n输出 等待(异步 长度(x))\nx = 空值\n输出 \"完\""),
              "[1]|1|1|完");
}

}  // namespace
