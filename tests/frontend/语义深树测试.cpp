// Deep trees and concurrent analyzers: the analyzer must not exhaust the native stack on any tree
// the parser accepts, and analyzers on different threads must not share state.
#include <gtest/gtest.h>
#include <thread>
#include "tests/frontend/语义测试辅助.h"

namespace {

// Levels nested as deeply as the parser allows. Its limit counts every kind of nesting, so the
// depth is found by a binary search over what it accepts.
std::shared_ptr<程序节点> 最深嵌套(const std::string& 开, const std::string& 内, const std::string& 闭, int& 层数) {
    auto 试 = [&](int n) -> std::shared_ptr<程序节点> {
        std::string 源;
        for (int i = 0; i < n; ++i) 源 += 开;
        源 += 内 + "\n";
        for (int i = 0; i < n; ++i) 源 += 闭;
        try {
            return 语义_解析(源);
        } catch (const 语法错误异常&) {
            return nullptr;
        }
    };
    int 低 = 1, 高 = 语法分析器::最大嵌套深度 + 1;  // 低 parses, 高 does not
    if (!试(低) || 试(高)) return nullptr;
    while (高 - 低 > 1) {
        int 中 = (低 + 高) / 2;
        (试(中) ? 低 : 高) = 中;
    }
    层数 = 低;
    return 试(低);
}

TEST(语义深树, 千层嵌套的条件语句) {
    int 层数 = 0;
    auto 程序 = 最深嵌套("如果 (真) {\n", "输出 私有调用()", "}\n", 层数);
    ASSERT_TRUE(程序);
    ASSERT_GE(层数, 990);
    语义分析器 分析器(程序);
    EXPECT_TRUE(分析器.分析());
    const 节点基类* n = 程序.get();
    for (int i = 0; i < 层数; ++i) n = dynamic_cast<const 如果节点*>(
        i == 0 ? 程序->语句列表.at(0).get() : static_cast<const 如果节点*>(n)->然后分支.at(0).get());
    ASSERT_NE(n, nullptr);
    // Each if has its condition before the branch, so IDs grow by two per level.
    EXPECT_EQ(n->深度, 层数);
    EXPECT_EQ(n->节点ID, 2 * 层数);
    EXPECT_TRUE(分析器.作用域栈.empty());
}

TEST(语义深树, 千层嵌套的阴层逐层报告) {
    int 层数 = 0;
    auto 程序 = 最深嵌套("阴层 {\n", "函数 _f() { }", "}\n", 层数);
    ASSERT_TRUE(程序);
    语义分析器 分析器(程序);
    EXPECT_FALSE(分析器.分析());
    ASSERT_EQ(分析器.错误列表.size(), static_cast<std::size_t>(层数 - 3));
    EXPECT_NE(分析器.错误列表.back().find("(当前" + std::to_string(层数) + "层,"), std::string::npos);
}

TEST(语义深树, 千层嵌套的板块与函数) {
    int 层数 = 0;
    auto 程序 = 最深嵌套("函数 f() {\n金板块 {\n", "AI前向推理(1)", "}\n}\n", 层数);
    ASSERT_TRUE(程序);
    ASSERT_GE(层数, 450);
    语义分析器 分析器(程序);
    EXPECT_TRUE(分析器.分析());
}

TEST(语义深树, 长加法链不受原生栈限制) {
    // A left-deep chain is built by a loop in the parser, so it has no nesting limit at all.
    const int 项数 = 200000;
    std::string 源 = "输出 1";
    源.reserve(项数 * 4);
    for (int i = 1; i < 项数; ++i) 源 += " + 1";
    auto 程序 = 语义_解析(源);
    语义分析器 分析器(程序);
    EXPECT_TRUE(分析器.分析());
    EXPECT_EQ(分析器.节点ID计数, 2 + 2 * 项数 - 1);  // root, output, and the chain's nodes
    const 节点基类* n = dynamic_cast<const 输出节点*>(程序->语句列表.at(0).get())->表达式.get();
    while (auto* 加 = dynamic_cast<const 二元运算节点*>(n)) n = 加->左操作数.get();
    EXPECT_EQ(n->深度, 项数 + 1);
}

TEST(语义深树, 多线程各自分析) {
    const std::string 源 =
        "阴层 {\n    公共 函数 计算() { }\n}\n"
        "水板块 {\n    函数 取水() { 返回 1 }\n}\n"
        "木板块 {\n    函数 取木() { }\n}\n"
        "金板块 {\n    取水()\n    取木()\n}\n";
    const auto 基准 = 语义_分析源码(源);
    ASSERT_EQ(基准.错误.size(), 2u);
    ASSERT_EQ(基准.警告.size(), 1u);
    std::vector<std::thread> 线程;
    std::vector<int> 一致(8, 0);
    for (int t = 0; t < 8; ++t)
        线程.emplace_back([&, t] {
            bool 全对 = true;
            for (int k = 0; k < 50; ++k) {
                语义分析器 空(nullptr);
                空.当前作用域().符号表[U"x"] = nullptr;  // each writes its own stand-in frame
                auto r = 语义_分析源码(源);
                全对 = 全对 && r.错误 == 基准.错误 && r.警告 == 基准.警告;
            }
            一致[t] = 全对;
        });
    for (auto& t : 线程) t.join();
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(一致[t]) << "线程 " << t;
}

}  // namespace
