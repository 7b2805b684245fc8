#include <thread>
#include "解释器测试辅助.h"
#include "core/平台.h"
#include "frontend/节点.h"

namespace {

TEST(架构守卫, 跨域访问白名单) {
    struct 用例 { const char32_t* 从; const char32_t* 到; bool 期望; };
    const 用例 表[] = {
        {U"金板块", U"水板块", true}, {U"水板块", U"金板块", false}, {U"金板块", U"木板块", false},
        {U"土板块", U"金板块", true}, {U"无", U"火板块", true}, {U"火板块", U"无", true},
        {U"木板块", U"木板块", true}, {U"水板块", U"木板块", true}, {U"木板块", U"火板块", true},
        {U"火板块", U"土板块", true}, {U"金板块", U"火板块", false}, {U"铁板块", U"金板块", false},
    };
    for (const auto& 例 : 表)
        EXPECT_EQ(解释器::跨域访问白名单(例.从, 例.到), 例.期望) << utf32转utf8(例.从) << "→" << utf32转utf8(例.到);
}

TEST(架构守卫, 上下文栈与报告) {
    解释器 解;
    解.退出板块();
    解.退出层级();
    EXPECT_EQ(解.当前板块(), U"无");
    EXPECT_EQ(解.当前层级(), U"全局");
    解.进入板块(U"金板块");
    解.进入板块(U"水板块");
    解.进入层级(U"阳层");
    解.触发五行注解(U"金", U"动作");
    解.触发五行注解(U"铁", U"动作");
    EXPECT_EQ(解.当前板块(), U"水板块");
    testing::internal::CaptureStderr();
    解.打印栈轨迹(U"测试消息");
    const std::string 横线(40, '=');
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              横线 + "\nWX001 运行时五行跨域校验拦截\n" + 横线 + "\n错误信息: 测试消息\n=== 五行板块上下文栈 ===\n"
                     "  当前板块: 水板块\n  [1] 金板块\n  [0] 无\n=== 阴阳层级上下文栈 ===\n  当前层级: 阳层\n  [0] 全局\n" +
                  横线 + "\n");
}

// The parser keeps annotations for the declaration that follows and gives them read access, so a
// free-standing write annotation is set into the block by hand.
std::string 运行写注解(const std::string& 板块) {
    测试运行器 器;
    auto 程序 = 解析源码(板块 + " {\n}\n输出 1");
    auto 注 = std::make_shared<注解元数据节点>();
    注->五行前缀 = U"木";
    注->注解名 = U"浇水";
    注->访问模式 = U"修改";
    auto* 块 = dynamic_cast<五行板块节点*>(程序->语句列表.at(0).get());
    EXPECT_NE(块, nullptr);
    if (!块) return "";
    块->成员列表.push_back(注);
    testing::internal::CaptureStderr();
    器.解->执行(程序);
    EXPECT_EQ(器.合并(), "1");
    return testing::internal::GetCapturedStderr();
}

TEST(架构守卫, 跨板块写注解只报告不中断) {
    const std::string 报告 = 运行写注解("金板块");
    EXPECT_EQ(报告.rfind("WX002 跨板块写操作禁止: 金板块 不可修改 木板块 的状态(动作: 浇水)\n", 0), 0u) << 报告;
    EXPECT_NE(报告.find("错误信息: WX002 跨板块写操作禁止\n"), std::string::npos);
    EXPECT_NE(报告.find("  当前板块: 金板块\n  [0] 无\n"), std::string::npos) << 报告;
    EXPECT_EQ(运行写注解("水板块"), "");
    EXPECT_EQ(运行写注解("木板块"), "");
}

TEST(架构守卫, 板块与层级执行后复原) {
    测试运行器 器;
    器.解->注册内置函数(U"看板块", [](解释器& 解, 值列表&) { return 值(解.当前板块() + U"/" + 解.当前层级()); });
    EXPECT_EQ(器.运行("输出 看板块()\n火板块 { 阳层 { 输出 看板块() } }\n"
                     "尝试 { 土板块 { 抛出 1 } } 捕获 { 输出 看板块() }\n"
                     "从 1 到 2 { 木板块 { 中断 } }\n输出 看板块()"),
              "无/全局|火板块/阳层|无/全局|无/全局");
}

TEST(递归上限, 无限递归成为可捕获的运行时错误) {
    // Deep enough to pass any stack, sanitized or not: one of the two guards must stop it.
    测试运行器 器;
    器.运行("函数 深(n) { 返回 深(n + 1) + 1 }\n尝试 { 深(0) } 捕获 (e) { 输出 e }\n输出 \"之后\"");
    ASSERT_EQ(器.输出->size(), 2u);
    const std::string& 文本 = (*器.输出)[0];
    EXPECT_TRUE(文本 == 调用过深消息 || 文本 == 栈空间不足消息) << 文本;
    EXPECT_EQ((*器.输出)[1], "之后");
}

TEST(递归上限, 未捕获时抛出运行时错误且可再次运行) {
    测试运行器 器;
    器.运行("函数 深(n) { 返回 深(n + 1) }");
    EXPECT_THROW(器.解->调用函数(U"深", {值(0)}), 运行时错误);
    // The depth count is back to zero: a moderate recursion still works afterwards.
    器.运行("函数 和(n) { 如果 (n == 0) { 返回 0 }\n 返回 n + 和(n - 1) }\n输出 和(300)");
    EXPECT_EQ(器.输出->back(), "45150");
}

TEST(递归上限, 结构体方法的递归也受限) {
    EXPECT_NE(运行源码("结构体 S { 函数 m() { 返回 本.m() } }\n尝试 { S().m() } 捕获 (e) { 输出 e }"), "");
}

TEST(深拷贝, 容器各层都是新的而函数共享) {
    测试运行器 器;
    器.运行("函数 f() { 返回 1 }\n变量 原 = [{\"k\": [1]}, f]");
    const 值 原 = *器.解->全局作用域().查找本层(U"原");
    const 值 副 = 深拷贝值(原);
    ASSERT_EQ(副.类型, 值类型枚举::列表);
    EXPECT_NE(副.取列表(), 原.取列表());
    EXPECT_NE((*副.取列表())[0].取字典(), (*原.取列表())[0].取字典());
    EXPECT_NE((*副.取列表())[0].取字典()->at(U"k").取列表(), (*原.取列表())[0].取字典()->at(U"k").取列表());
    EXPECT_EQ((*副.取列表())[0].取字典()->at(U"k").转文本(), U"[1]");
    EXPECT_EQ((*副.取列表())[1].取函数(), (*原.取列表())[1].取函数());
}

TEST(深拷贝, 自含与共享的容器保持形状) {
    auto 表 = std::make_shared<值列表>();
    值 环 = 值::从列表(表);
    auto 共享 = 值::从字典(std::make_shared<值字典>());
    表->push_back(环);
    表->push_back(共享);
    表->push_back(共享);
    const 值 副 = 深拷贝值(环);
    ASSERT_EQ(副.取列表()->size(), 3u);
    EXPECT_NE(副.取列表(), 表);
    EXPECT_EQ((*副.取列表())[0].取列表(), 副.取列表());  // the cycle leads to the copy, not to the original
    EXPECT_EQ((*副.取列表())[1].取字典(), (*副.取列表())[2].取字典());
    EXPECT_NE((*副.取列表())[1].取字典(), 共享.取字典());
    表->clear();  // break the cycles so the sanitizer sees no leak
    副.取列表()->clear();
}

TEST(深拷贝, 很深的嵌套不耗尽栈) {
    值 链 = 值::从列表(std::make_shared<值列表>());
    for (int i = 0; i < 200000; ++i) {
        auto 外 = std::make_shared<值列表>();
        外->push_back(std::move(链));
        链 = 值::从列表(std::move(外));
    }
    值 副 = 深拷贝值(链);
    EXPECT_EQ(副.取列表()->size(), 1u);
    // Unwind both chains without recursion in the destructors.
    for (值* v : {&链, &副}) {
        while (v->取列表() && !v->取列表()->empty()) {
            值 内 = std::move(v->取列表()->front());
            *v = std::move(内);
        }
    }
}

TEST(自含容器, 比较与在循环中使用不崩溃) {
    EXPECT_EQ(运行源码("变量 a = [0]\na[0] = a\n输出 a == a\n输出 a[0] == a\n变量 n = 0\n"
                       "遍历 (x 属于 a) { n = n + 1 }\n输出 n\na[0] = 0"),
              "真|真|1");
}

TEST(多线程, 宿主线程同时按名调用同一函数) {
    测试运行器 器;
    器.运行("变量 基 = 0\n函数 斐波(n) { 变量 a = 基\n 如果 (n < 2) { 返回 n + a }\n 返回 斐波(n - 1) + 斐波(n - 2) }");
    std::vector<std::thread> 线程;
    std::vector<double> 结果(4, -1);
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&, t] { for (int k = 0; k < 5; ++k) 结果[t] = 器.解->调用函数(U"斐波", {值(15)}).取数字(); });
    for (auto& 线 : 线程) 线.join();
    for (double r : 结果) EXPECT_EQ(r, 610);
}

// One function's member and key reads remember where they found the key last; threads running it
// on dictionaries that hold the key at other places rewrite that memory under each other.
TEST(多线程, 宿主线程同时读写排列不同的字典) {
    测试运行器 器;
    器.运行("函数 和(表) { 变量 s = 0\n 遍历 (d 属于 表) { s = s + d.x + d[\"x\"]\n d.y = d.x\n d[\"z\"] = s }\n 返回 s }\n"
           "函数 跑() { 返回 和([{\"x\": 1, \"y\": 0}, {\"y\": 0, \"x\": 2}, {\"w\": 0, \"v\": 0, \"x\": 3}]) }");
    std::vector<std::thread> 线程;
    std::vector<double> 结果(4, -1);
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&, t] { for (int k = 0; k < 200; ++k) 结果[t] = 器.解->调用函数(U"跑", {}).取数字(); });
    for (auto& 线 : 线程) 线.join();
    for (double r : 结果) EXPECT_EQ(r, 12);
}

}  // namespace

namespace {

// The VM program runs scripts on a thread with a large stack; runaway recursion there must end
// in the same catchable error (under the address sanitizer too, whose exception handling has its
// own limits on deep stacks).
struct 大栈运行 {
    std::string 输出;
    static void 运行(void* 上下文) {
        auto* 自 = static_cast<大栈运行*>(上下文);
        自->输出 = 运行源码("函数 深(n) { 返回 深(n + 1) + 1 }\n尝试 { 深(0) } 捕获 (e) { 输出 e }\n输出 \"之后\"");
    }
};

TEST(递归上限, 大栈线程上的无限递归) {
    大栈运行 运行;
    平台_在大栈线程运行(&大栈运行::运行, &运行, size_t(256) << 20);
    EXPECT_TRUE(运行.输出 == std::string(调用过深消息) + "|之后" || 运行.输出 == std::string(栈空间不足消息) + "|之后")
        << 运行.输出;
}

}  // namespace

namespace {

TEST(递归上限, 很长的加法链不耗尽栈) {
    // The parser builds a long chain of additions as a left-deep tree without nesting limits.
    std::string 源码 = "输出 1";
    for (int i = 0; i < 200000; ++i) 源码 += " + 1";
    测试运行器 器;
    try {
        器.运行(源码);
        EXPECT_EQ(器.合并(), "200001");  // a stack large enough for the whole chain
    } catch (const 运行时错误& 错误) {
        EXPECT_STREQ(错误.what(), 栈空间不足消息);
        EXPECT_EQ(错误.行号, 0);  // no call names a line
    }
}

}  // namespace

namespace {

// The three engines, which must name the same line: bytecode with slots, bytecode by name, tree
// walking.
struct 引擎 {
    const char* 名;
    bool 字节码;
    bool 槽化;
};
constexpr 引擎 三种引擎[] = {{"槽", true, true}, {"名", true, false}, {"树", false, false}};

struct 守卫结局 {
    std::string 消息;  // empty: nothing was thrown
    int32_t 行 = -1;
    std::string 输出;
};

// Runs 源码 in one engine on a thread whose stack has 字节数, and tells how it ended.
守卫结局 在栈上运行(const 引擎& 机, const std::string& 源码, size_t 字节数) {
    struct 任务 {
        const 引擎& 机;
        const std::string& 源码;
        守卫结局 果;
        static void 跑(void* 上下文) {
            auto* 自 = static_cast<任务*>(上下文);
            测试运行器 器;
            器.解->字节码开关 = 自->机.字节码;
            器.解->槽化开关 = 自->机.槽化;
            try {
                器.运行(自->源码);
            } catch (const 运行时错误& 错误) {
                自->果.消息 = 错误.what();
                自->果.行 = 错误.行号;
            } catch (...) {
                自->果.消息 = "其他异常";
            }
            自->果.输出 = 器.合并();
        }
    } 务{机, 源码, {}};
    平台_在大栈线程运行(&任务::跑, &务, 字节数);
    return std::move(务.果);
}

bool 是守卫消息(const std::string& 文本) { return 文本 == 调用过深消息 || 文本 == 栈空间不足消息; }

TEST(递归行号, 未捕获的错误带着最内层调用的行) {
    const struct {
        const char* 说明;
        const char* 源码;
        int32_t 行;
    } 表[] = {
        {"一行的函数", "函数 深(n) { 返回 深(n + 1) }\n深(1)", 1},
        {"递归调用在函数的第三行", "函数 深(n) {\n    变量 m = n + 1\n    返回 深(m)\n}\n深(0)", 3},
        {"前面的区块省去之后", "函数 深(n) {\n    如果 (n < 0) { 输出 n }\n    返回 深(n + 1)\n}\n深(0)", 3},
        // The 10001st call is the one that fails: made in 乙, at line 5.
        {"互相递归", "函数 甲(n) {\n    返回 乙(n + 1)\n}\n函数 乙(n) {\n    返回 甲(n + 1)\n}\n甲(0)", 5},
        {"参数里的调用在外层调用之内", "函数 同(n) { 返回 n }\n函数 深(n) {\n    返回 同(\n        深(n + 1))\n}\n深(0)", 4},
        {"树走的语句里的调用", "函数 深(n) {\n    阳层 {\n        返回 深(n + 1)\n    }\n}\n深(0)", 3},
        {"结构体方法", "结构体 S {\n    函数 m() {\n        返回 本.m()\n    }\n}\nS().m()", 3},
        // A function a builtin calls back has no call site: the innermost call of the builtin
        // (line 2, not those of lines 5 and 8 around it) names the failing level.
        {"经内置回调的递归",
         "函数 转(事件, 载荷) {\n    喂事件(机, \"转\")\n}\n函数 甲() { 返回 乙() }\n函数 乙() { 返回 喂事件(机, \"转\") }\n"
         "变量 机 = 创建状态机(\"机\", \"甲\")\n加转移(机, \"甲\", \"转\", \"甲\", 转)\n甲()",
         2},
    };
    for (const 引擎& 机 : 三种引擎) {
        for (const auto& 例 : 表) {
            SCOPED_TRACE(std::string(机.名) + ": " + 例.说明);
            // A stack large enough for the depth limit to come first, but where frames are big (a
            // tree-walked statement under the sanitizer, a cycle of one call line).
            const 守卫结局 果 = 在栈上运行(机, 例.源码, size_t(256) << 20);
            EXPECT_TRUE(是守卫消息(果.消息)) << 果.消息;
            EXPECT_EQ(果.行, 例.行);
        }
    }
}

TEST(递归行号, 栈余量先到时也带着调用的行) {
    // On a small stack the reserve stops what nests native calls at each level before the depth
    // limit: tree walking, and calls through a builtin in every engine. Each cycle's calls are on
    // line 2, and a call meets the reserve before the nesting between two calls does, even where
    // that nesting goes deeper than the calls of one level (an argument nested 50 deep).
    std::string 深参数 = "n";
    for (int i = 0; i < 50; ++i) 深参数 = "(1 + " + 深参数 + ")";
    const struct {
        std::string 源码;
        bool 经内置;
    } 表[] = {
        {"函数 深(n) {\n    返回 深(n + 1)\n}\n深(0)", false},
        {"函数 深(n) {\n    返回 深(" + 深参数 + ")\n}\n深(0)", false},
        {"函数 转(事件, 载荷) {\n    喂事件(机, \"转\")\n}\n变量 机 = 创建状态机(\"机\", \"甲\")\n"
         "加转移(机, \"甲\", \"转\", \"甲\", 转)\n喂事件(机, \"转\")",
         true},
    };
    for (const 引擎& 机 : 三种引擎) {
        for (const auto& 例 : 表) {
            SCOPED_TRACE(std::string(机.名) + ": " + 例.源码);
            const 守卫结局 果 = 在栈上运行(机, 例.源码, size_t(2) << 20);
            EXPECT_EQ(果.消息, 机.字节码 && !例.经内置 ? 调用过深消息 : 栈空间不足消息);
            EXPECT_EQ(果.行, 2);
        }
    }
}

TEST(递归行号, 宿主调用的函数里的递归) {
    // The first level has no call site, the levels below it do.
    for (const 引擎& 机 : 三种引擎) {
        SCOPED_TRACE(机.名);
        测试运行器 器;
        器.解->字节码开关 = 机.字节码;
        器.解->槽化开关 = 机.槽化;
        器.运行("函数 深(n) {\n    返回 深(n + 1)\n}");
        try {
            器.解->调用函数(U"深", {值(0)});
            ADD_FAILURE() << "nothing thrown";
        } catch (const 运行时错误& 错误) {
            EXPECT_TRUE(是守卫消息(错误.what())) << 错误.what();
            EXPECT_EQ(错误.行号, 2);
        }
    }
}

TEST(递归行号, 尝试语句捕获的仍是消息文本) {
    for (const 引擎& 机 : 三种引擎) {
        SCOPED_TRACE(机.名);
        const 守卫结局 果 = 在栈上运行(
            机, "函数 深(n) {\n    返回 深(n + 1)\n}\n尝试 { 深(0) } 捕获 (e) { 输出 e }\n输出 \"之后\"", size_t(256) << 20);
        EXPECT_EQ(果.消息, "");
        const auto 竖线 = 果.输出.find('|');
        ASSERT_NE(竖线, std::string::npos) << 果.输出;
        EXPECT_TRUE(是守卫消息(果.输出.substr(0, 竖线))) << 果.输出;
        EXPECT_EQ(果.输出.substr(竖线), "|之后");
    }
}

}  // namespace
