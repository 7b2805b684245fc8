// State machines: moves, the edited transition table, actions (their arguments, re-entry, an
// action that edits its own transition, an action that throws) and the refusal texts.
#include <gtest/gtest.h>
#include <vector>
#include "library/状态机.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

namespace {

class 状态机测试 : public testing::Test {
protected:
    值 调(const char32_t* 名称, 值列表 参数) { return 解.调用函数(名称, std::move(参数)); }
    std::string 态(const 值& 机) { return utf32转utf8(调(U"当前态", {机}).转文本()); }
    // A builtin registered under the name, as a function value an action can hold.
    值 动作(const char32_t* 名称, 内置可调用 处理) {
        解.注册内置函数(名称, std::move(处理));
        return 值::从函数(解.查找函数(名称));
    }
    解释器 解;
};

}  // namespace

TEST_F(状态机测试, 事件只在当前态有转移时才移动) {
    值 机 = 调(U"创建状态机", {文("门"), 文("关")});
    EXPECT_EQ(态(机), "关");
    EXPECT_TRUE(调(U"加转移", {机, 文("关"), 文("推"), 文("开")}).取布尔());
    EXPECT_TRUE(调(U"加转移", {机, 文("开"), 文("拉"), 文("关")}).取布尔());

    EXPECT_FALSE(调(U"喂事件", {机, 文("拉")}).取布尔()) << "关 has no 拉";
    EXPECT_EQ(态(机), "关");
    EXPECT_TRUE(调(U"喂事件", {机, 文("推")}).取布尔());
    EXPECT_EQ(态(机), "开");

    // A copy of the handle shares the machine.
    值 副本 = 机;
    EXPECT_TRUE(调(U"喂事件", {副本, 文("拉")}).取布尔());
    EXPECT_EQ(态(机), "关");

    // Removing the last event keeps the state's empty entry: nothing fires from it.
    EXPECT_TRUE(调(U"删转移", {机, 文("关"), 文("推")}).取布尔());
    EXPECT_FALSE(调(U"删转移", {机, 文("关"), 文("推")}).取布尔());
    EXPECT_FALSE(调(U"喂事件", {机, 文("推")}).取布尔());
    EXPECT_EQ(态(机), "关");

    // A state with no entry at all, and empty texts as state and event.
    值 空机 = 调(U"创建状态机", {文(""), 文("")});
    EXPECT_FALSE(调(U"喂事件", {空机, 文("")}).取布尔());
    调(U"加转移", {空机, 文(""), 文(""), 文("x")});
    // 删转移 reads a non-text state or event as the empty text.
    EXPECT_TRUE(调(U"删转移", {空机, 数(5), 值()}).取布尔());
}

TEST_F(状态机测试, 动作收到事件与载荷且可重新加入或去掉) {
    std::vector<std::string> 记录;
    值 记 = 动作(U"记录动作", [&记录](解释器&, 值列表& 参数) {
        std::string 行;
        for (const 值& v : 参数) 行 += utf32转utf8(v.转文本()) + (v.类型 == 值类型枚举::空值 ? "(空)" : "") + ";";
        记录.push_back(行);
        return 值();
    });
    值 机 = 调(U"创建状态机", {文("m"), 文("s")});
    调(U"加转移", {机, 文("s"), 文("e"), 文("s"), 记});
    EXPECT_TRUE(调(U"喂事件", {机, 文("e"), 数(7)}).取布尔());
    EXPECT_TRUE(调(U"喂事件", {机, 文("e")}).取布尔());
    EXPECT_EQ(记录, (std::vector<std::string>{"e;7;", "e;空值(空);"})) << "a self-loop fires each time";

    // Adding the pair again without an action drops the action; a fifth argument that is not a
    // function counts as none.
    调(U"加转移", {机, 文("s"), 文("e"), 文("t")});
    调(U"喂事件", {机, 文("e")});
    EXPECT_EQ(记录.size(), 2u);
    调(U"加转移", {机, 文("t"), 文("e"), 文("s"), 数(1)});
    EXPECT_TRUE(调(U"喂事件", {机, 文("e")}).取布尔());
    EXPECT_EQ(记录.size(), 2u);
}

TEST_F(状态机测试, 动作在目标态中运行_可重入_可删自身_抛出时已移动) {
    值 机 = 调(U"创建状态机", {文("m"), 文("a")});
    std::vector<std::string> 所见;
    值 链 = 动作(U"链动作", [&](解释器& 解, 值列表&) {
        所见.push_back(态(机));
        // The inner feed starts from the target state; the action's own transition goes away
        // while it runs.
        解.调用函数(U"删转移", {机, 文("a"), 文("go")});
        解.调用函数(U"喂事件", {机, 文("go")});
        return 值();
    });
    调(U"加转移", {机, 文("a"), 文("go"), 文("b"), 链});
    调(U"加转移", {机, 文("b"), 文("go"), 文("c")});
    EXPECT_TRUE(调(U"喂事件", {机, 文("go")}).取布尔());
    EXPECT_EQ(所见, (std::vector<std::string>{"b"}));
    EXPECT_EQ(态(机), "c");
    EXPECT_FALSE(调(U"喂事件", {机, 文("go")}).取布尔());

    值 抛 = 动作(U"抛出动作", [](解释器&, 值列表&) -> 值 { throw Lumo异常(文("动作失败"), 0); });
    调(U"加转移", {机, 文("c"), 文("x"), 文("d"), 抛});
    EXPECT_EQ(异常消息([&] { 调(U"喂事件", {机, 文("x")}); }), "动作失败");
    EXPECT_EQ(态(机), "d");
}

TEST_F(状态机测试, 参数不足给中性结果_类型不对抛出固定文本) {
    值 机 = 调(U"创建状态机", {文("m"), 文("s")});
    值 非机 = 值::从对象(std::make_shared<int>(1), U"记忆");
    EXPECT_FALSE(调(U"加转移", {数(1), 文("s"), 文("e")}).取布尔()) << "three arguments: no handle check";
    EXPECT_FALSE(调(U"删转移", {机, 文("s")}).取布尔());
    EXPECT_FALSE(调(U"喂事件", {机}).取布尔());
    EXPECT_EQ(调(U"当前态", {}).类型, 值类型枚举::空值);

    const std::string 句柄 = "状态机调用: 第一个参数必须是状态机句柄";
    struct 情形 { const char* 说明; const char32_t* 名称; 值列表 参数; std::string 消息; };
    const std::vector<情形> 表格 = {
        {"数字作句柄", U"当前态", {数(1)}, 句柄},
        {"别的对象作句柄", U"喂事件", {非机, 数(1)}, 句柄},
        {"句柄先于其余参数检查", U"加转移", {文("m"), 数(1), 数(2), 数(3)}, 句柄},
        {"删转移也查句柄", U"删转移", {值(), 文("s"), 文("e")}, 句柄},
        {"名不是文本", U"创建状态机", {数(1), 文("s")}, "创建状态机: 参数必须是(文本名, 文本初始态)"},
        {"只有一个参数", U"创建状态机", {文("m")}, "创建状态机: 参数必须是(文本名, 文本初始态)"},
        {"新态不是文本", U"加转移", {机, 文("s"), 文("e"), 数(1)}, "加转移: 态/事件/新态必须是文本"},
        {"事件不是文本", U"喂事件", {机, 数(1)}, "喂事件: 事件必须是文本"},
    };
    for (const 情形& c : 表格) EXPECT_EQ(异常消息([&] { 调(c.名称, c.参数); }), c.消息) << c.说明;
    EXPECT_EQ(态(机), "s");
}
