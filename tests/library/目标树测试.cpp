// Goal trees: choosing the next goal, the climbs of completion and failure, reopening, removal of
// subtrees, the canonical text, and trees whose parent links loop (as an edited audit chain can
// make them) which must not hang any builtin.
#include <gtest/gtest.h>
#include <limits>
#include "library/目标树.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

namespace {

class 目标树测试 : public testing::Test {
protected:
    值 调(const char32_t* 名称, 值列表 参数) { return 解.调用函数(名称, std::move(参数)); }
    std::string 调文(const char32_t* 名称, 值列表 参数) { return utf32转utf8(调(名称, std::move(参数)).转文本()); }
    std::string 选(const 值& 树) { return 调文(U"选目标", {树}); }
    std::string 态(const 值& 树, const char* 目标) { return 调文(U"目标态", {树, 文(目标)}); }
    解释器 解;
};

}  // namespace

TEST_F(目标树测试, 选目标取优先级最小的待办叶子_同级按加入顺序) {
    值 树 = 调(U"目标树", {文("t"), 文("根")});
    EXPECT_EQ(A8_目标树规范(取目标树(树)), "G|根=根|下序=1|根:,0,0000000000000000,0");
    EXPECT_EQ(选(树), "根");
    EXPECT_EQ(调文(U"加子目标", {树, 文("根"), 文("丙"), 数(3)}), "1");
    EXPECT_EQ(选(树), "丙") << "the root now has a child";
    调(U"加子目标", {树, 文("根"), 文("甲"), 数(1)});
    调(U"加子目标", {树, 文("根"), 文("乙"), 数(2)});
    // Equal priorities go by order of creation, not by name.
    调(U"加子目标", {树, 文("根"), 文("z"), 数(5)});
    调(U"加子目标", {树, 文("根"), 文("a"), 数(5)});
    调(U"加子目标", {树, 文("根"), 文("无"), 数(std::numeric_limits<double>::quiet_NaN())});
    std::string 顺序;
    for (int i = 0; i < 7; ++i) {
        std::string g = 选(树);
        顺序 += g + ",";
        if (!g.empty()) 调(U"完成目标", {树, 文(g.c_str())});
    }
    // NaN never wins a comparison, so it is chosen only once it is the first candidate left.
    EXPECT_EQ(顺序, "甲,乙,丙,z,a,无,,");
    EXPECT_EQ(态(树, "根"), "1") << "the last child done completes the root";
    EXPECT_TRUE(A8_目标树规范(取目标树(树)).starts_with("G|根=根|下序=7|"));
}

TEST_F(目标树测试, 完成与失败向上传播_加子目标重新打开) {
    值 树 = 调(U"目标树", {文(""), 文("r")});
    调(U"加子目标", {树, 文("r"), 文("a"), 数(1)});
    调(U"加子目标", {树, 文("a"), 文("a1"), 数(1)});
    调(U"加子目标", {树, 文("a"), 文("a2"), 数(2)});
    调(U"加子目标", {树, 文("r"), 文("b"), 数(9)});

    EXPECT_EQ(调文(U"完成目标", {树, 文("a1")}), "1");
    EXPECT_EQ(态(树, "a"), "0") << "one child of two";
    调(U"完成目标", {树, 文("a2")});
    EXPECT_EQ(态(树, "a"), "1");
    EXPECT_EQ(态(树, "r"), "0") << "b is still open";
    调(U"完成目标", {树, 文("b")});
    EXPECT_EQ(态(树, "r"), "1") << "the climb reaches the grandparent";
    EXPECT_EQ(选(树), "");

    // New work below a done goal reopens it and everything above.
    EXPECT_EQ(调文(U"加子目标", {树, 文("a1"), 文("a1x"), 数(0)}), "1");
    EXPECT_EQ(态(树, "a1") + 态(树, "a") + 态(树, "r") + 态(树, "b"), "0001");
    EXPECT_EQ(调文(U"失败目标", {树, 文("a1x")}), "2");
    EXPECT_EQ(态(树, "a1") + 态(树, "a") + 态(树, "r") + 态(树, "a2"), "2221");
    // An existing child under another parent only changes its priority.
    EXPECT_EQ(调文(U"加子目标", {树, 文("b"), 文("a2"), 数(-4)}), "0");
    EXPECT_NE(A8_目标树规范(取目标树(树)).find("|a2:a,1,c010000000000000,3|"), std::string::npos);

    // Completing a goal with pending children marks it done; the children stay candidates.
    值 树2 = 调(U"目标树", {文("t2"), 文("r")});
    调(U"加子目标", {树2, 文("r"), 文("x"), 数(1)});
    调(U"完成目标", {树2, 文("r")});
    EXPECT_EQ(态(树2, "r"), "1");
    EXPECT_EQ(选(树2), "x");
}

TEST_F(目标树测试, 删目标删去整棵子树_根不可删) {
    值 树 = 调(U"目标树", {文("t"), 文("r")});
    调(U"加子目标", {树, 文("r"), 文("a"), 数(1)});
    调(U"加子目标", {树, 文("a"), 文("a1"), 数(1)});
    调(U"加子目标", {树, 文("a1"), 文("a11"), 数(1)});
    调(U"加子目标", {树, 文("r"), 文("b"), 数(2)});
    EXPECT_TRUE(调(U"删目标", {树, 文("a")}).取布尔());
    EXPECT_FALSE(调(U"删目标", {树, 文("a")}).取布尔());
    EXPECT_FALSE(调(U"删目标", {树, 文("a11")}).取布尔());
    EXPECT_EQ(A8_目标树规范(取目标树(树)),
              "G|根=r|下序=5|b:r,0,4000000000000000,4|r:,0,0000000000000000,0");
    EXPECT_EQ(异常消息([&] { 调(U"删目标", {树, 文("r")}); }), "删目标: 不可删除根目标");
    EXPECT_EQ(选(树), "b");
}

TEST_F(目标树测试, 父链成环时各操作仍然结束) {
    // a and b name each other as parent and hold each other as child; c hangs below b.
    auto 数据 = std::make_shared<目标树数据>();
    数据->根 = U"r";
    数据->节点表[U"r"] = 目标树节点{};
    数据->节点表[U"a"] = 目标树节点{U"b", 1, 1, 1, {U"b"}};
    数据->节点表[U"b"] = 目标树节点{U"a", 1, 2, 2, {U"a", U"c"}};
    数据->节点表[U"c"] = 目标树节点{U"b", 0, 3, 3, {}};
    数据->节点表[U"s"] = 目标树节点{U"s", 0, 4, 4, {U"s"}};
    数据->下序 = 5;
    值 树 = 目标树句柄(数据);
    调(U"加子目标", {树, 文("c"), 文("d"), 数(0)});
    EXPECT_EQ(态(树, "a") + 态(树, "b") + 态(树, "c"), "000");
    调(U"失败目标", {树, 文("d")});
    EXPECT_EQ(态(树, "a") + 态(树, "b"), "22");
    调(U"完成目标", {树, 文("d")});
    调(U"完成目标", {树, 文("s")});
    EXPECT_TRUE(调(U"删目标", {树, 文("a")}).取布尔());
    EXPECT_TRUE(调(U"删目标", {树, 文("s")}).取布尔());
    EXPECT_EQ(A8_目标树规范(*数据), "G|根=r|下序=6|r:,0,0000000000000000,0");
}

TEST_F(目标树测试, 参数不足给中性结果_错误参数抛出固定文本且不改变树) {
    值 树 = 调(U"目标树", {文("t"), 文("r")});
    const std::string 前 = A8_目标树规范(取目标树(树));
    EXPECT_FALSE(调(U"加子目标", {树, 文("r"), 文("a")}).取布尔());
    EXPECT_FALSE(调(U"删目标", {树}).取布尔());
    EXPECT_EQ(调(U"选目标", {}).类型, 值类型枚举::空值);
    EXPECT_FALSE(调(U"完成目标", {树}).取布尔());
    EXPECT_FALSE(调(U"失败目标", {树}).取布尔());
    EXPECT_EQ(调(U"目标态", {树}).类型, 值类型枚举::空值);

    const std::string 句柄 = "目标树原语: 第一个参数必须是目标树句柄";
    const std::string 加 = "加子目标: 参数必须是(树, 文本父, 非空文本子, 数字优先级)";
    struct 情形 { const char* 说明; const char32_t* 名称; 值列表 参数; std::string 消息; };
    const std::vector<情形> 表格 = {
        {"只有名", U"目标树", {文("t")}, "目标树: 参数必须是(文本名, 非空文本根目标)"},
        {"空根", U"目标树", {文("t"), 文("")}, "目标树: 参数必须是(文本名, 非空文本根目标)"},
        {"名不是文本", U"目标树", {数(1), 文("r")}, "目标树: 参数必须是(文本名, 非空文本根目标)"},
        {"句柄", U"选目标", {文("t")}, 句柄},
        {"句柄先查", U"加子目标", {值(), 数(1), 数(2), 数(3)}, 句柄},
        {"空子", U"加子目标", {树, 文("r"), 文(""), 数(1)}, 加},
        {"优先级是文本", U"加子目标", {树, 文("r"), 文("a"), 文("1")}, 加},
        {"父不存在", U"加子目标", {树, 文("无"), 文("a"), 数(1)}, "加子目标: 父目标不存在"},
        {"删非文本", U"删目标", {树, 数(1)}, "删目标: 目标必须是文本"},
        {"完成非文本", U"完成目标", {树, 数(1)}, "完成目标: 目标必须是文本"},
        {"完成不存在", U"完成目标", {树, 文("无")}, "完成目标: 目标不存在"},
        {"失败非文本", U"失败目标", {树, 值()}, "失败目标: 目标必须是文本"},
        {"失败不存在", U"失败目标", {树, 文("无")}, "失败目标: 目标不存在"},
        {"态非文本", U"目标态", {树, 数(0)}, "目标态: 目标必须是文本"},
        {"态不存在", U"目标态", {树, 文("无")}, "目标态: 目标不存在"},
    };
    for (const 情形& c : 表格) EXPECT_EQ(异常消息([&] { 调(c.名称, c.参数); }), c.消息) << c.说明;
    EXPECT_EQ(A8_目标树规范(取目标树(树)), 前);
}
