// World models: the update rule, reads that change nothing, storing and loading through the data
// store (shared with memories), and the refusal texts.
#include <gtest/gtest.h>
#include "library/世界模型.h"
#include "library/数据存储.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

namespace {

class 世界模型测试 : public 工作目录夹具 {
protected:
    std::string 规范(const 值& 句柄) { return A8_世界规范(取世界模型(句柄)); }
};

}  // namespace

TEST_F(世界模型测试, 更新向观测值靠拢) {
    值 w = 调(U"世界模型", {文("w")});
    EXPECT_EQ(规范(w), "W");
    struct 步 { const char* 假设; 值列表 参数; const char* 信念; };
    const 步 步骤[] = {
        {"a", {数(1), 数(0.5)}, "0.5"},
        {"a", {数(1), 数(0.5)}, "0.75"},
        {"b", {数(1), 数(0.3), 数(1)}, "0"},        // aims at observation - estimate
        {"c", {数(8), 数(1)}, "8"},                 // rate 1 takes the observation
        {"c", {数(-2), 数(0)}, "8"},                // rate 0 keeps it
        {"d", {数(5), 数(0)}, "0"},                 // ... and still adds an absent hypothesis
        {"e", {数(1), 数(2), 数(0.5)}, "1"},         // no bound on the rate
    };
    for (const 步& s : 步骤) {
        值列表 参数{w, 文(s.假设)};
        参数.insert(参数.end(), s.参数.begin(), s.参数.end());
        EXPECT_EQ(调文(U"世界更新", 参数), s.信念) << s.假设;
        EXPECT_EQ(调文(U"世界查询", {w, 文(s.假设)}), s.信念) << s.假设;
    }
    EXPECT_EQ(调文(U"世界写入", {w, 文("a"), 数(0.5)}), "0.5");
    值 v = 调(U"世界模型", {文("v")});
    调(U"世界写入", {v, 文("下雨"), 数(0.5)});
    EXPECT_EQ(规范(v), "W|下雨=3fe0000000000000");
    // A query neither tells an absent hypothesis from 0 nor adds it.
    EXPECT_EQ(调文(U"世界查询", {v, 文("晴")}), "0");
    EXPECT_EQ(调文(U"世界查询", {v, 文("")}), "0");
    EXPECT_EQ(规范(v), "W|下雨=3fe0000000000000");
}

TEST_F(世界模型测试, 落盘后同名新建取回全部信念) {
    值 w = 调(U"世界模型", {文("天气")});
    调(U"世界写入", {w, 文("下雨"), 数(0.5)});
    调(U"世界写入", {w, 文("风"), 数(-2)});
    EXPECT_TRUE(调(U"世界落盘", {w}).取布尔());
    EXPECT_EQ(读字节(在("ZQ数据存储.kv")), "天气=@ZQ1D2:[T6:下雨N0.5;T3:风N-2;]\n");
    值 再 = 调(U"世界模型", {文("天气")});
    EXPECT_EQ(规范(再), 规范(w));

    // Memories share the key space: a consolidated memory loads as the single belief 轮.
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("k"), 数(0)});
    调(U"记忆巩固", {m, 数(1)});
    EXPECT_EQ(规范(调(U"世界模型", {文("m")})), "W|轮=3ff0000000000000");
    // Values that are not numbers are skipped.
    调(U"存数据", {文("x"), 值::从字典(std::make_shared<值字典>(值字典{{U"a", 文("1")}, {U"b", 数(2)}}))});
    EXPECT_EQ(规范(调(U"世界模型", {文("x")})), "W|b=4000000000000000");
}

TEST_F(世界模型测试, 参数不足给中性结果_错误参数抛出固定文本) {
    值 w = 调(U"世界模型", {文("w")});
    EXPECT_FALSE(调(U"世界更新", {w, 文("a"), 数(1)}).取布尔());
    EXPECT_EQ(调文(U"世界查询", {w}), "0");
    EXPECT_FALSE(调(U"世界写入", {w, 文("a")}).取布尔());
    EXPECT_FALSE(调(U"世界落盘", {}).取布尔());

    const std::string 句柄 = "世界模型原语: 第一个参数必须是世界模型句柄";
    const std::string 更新 = "世界更新: 参数必须是(模型, 文本假设, 数字观测值, 数字学习率[, 数字估计值])";
    值 记忆句柄 = 调(U"记忆", {文("m")});
    struct 情形 { const char* 说明; const char32_t* 名称; 值列表 参数; std::string 消息; };
    const std::vector<情形> 表格 = {
        {"无名", U"世界模型", {}, "世界模型: 参数必须是(非空文本名)"},
        {"空名", U"世界模型", {文("")}, "世界模型: 参数必须是(非空文本名)"},
        {"记忆不是模型", U"世界查询", {记忆句柄, 文("a")}, 句柄},
        {"落盘查句柄", U"世界落盘", {数(1)}, 句柄},
        {"空假设", U"世界更新", {w, 文(""), 数(1), 数(1)}, 更新},
        {"观测是文本", U"世界更新", {w, 文("a"), 文("1"), 数(1)}, 更新},
        {"估计值不是数字", U"世界更新", {w, 文("a"), 数(1), 数(1), 文("0")}, "世界更新: 估计值必须是数字"},
        {"查询假设不是文本", U"世界查询", {w, 数(1)}, "世界查询: 假设必须是文本"},
        {"写入值不是数字", U"世界写入", {w, 文("a"), 值()}, "世界写入: 参数必须是(模型, 文本假设, 数字值)"},
    };
    for (const 情形& c : 表格) EXPECT_EQ(异常消息([&] { 调(c.名称, c.参数); }), c.消息) << c.说明;
    EXPECT_EQ(规范(w), "W");
}
