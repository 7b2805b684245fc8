// Memories: strength arithmetic and modes, the canonical text, consolidation in strict sequence
// with forgetting, the stored medium (exact store bytes) and loading hostile media back.
#include <gtest/gtest.h>
#include <limits>
#include "library/记忆.h"
#include "library/数据存储.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

namespace {

class 记忆测试 : public 工作目录夹具 {
protected:
    std::string 规范(const 值& 句柄) { return A8_记忆规范(取记忆(句柄)); }
    std::string 存储文件() { return 读字节(在("ZQ数据存储.kv")); }
};

}  // namespace

// The canonical text gives 轮, then each concept as the strength's double bits in hex, the cycle it
// was last used in, and its use count. 3fe0000000000000 is 0.5.
TEST_F(记忆测试, 写入模式的强度算术与返回值) {
    值 m = 调(U"记忆", {文("m")});
    EXPECT_EQ(规范(m), "M|轮=1");
    EXPECT_EQ(调文(U"记忆读", {m, 文("k")}), "-1");
    EXPECT_EQ(调文(U"记忆写", {m, 文("k"), 数(2)}), "0") << "a query does not create";
    EXPECT_EQ(调文(U"记忆读", {m, 文("k")}), "-1");

    struct 步 { double 模式; const char* 返回; const char* 强度; };
    // The mode is truncated toward zero before use. So 1.9 weakens, quartering 0.595 to 0.14875,
    // and -0.5 strengthens: 0.14875 + (1 - 0.14875) * 0.1 = 0.233875. Mode 2 only queries and
    // leaves the strength as it is.
    const 步 步骤[] = {
        {0, "0", "0.5"},      // created at 0.5
        {0, "1", "0.55"},     // (1 - 0.5) * 0.1 + 0.5
        {0.9, "1", "0.595"},  // 0.9 truncates to 0
        {1.9, "1", "0.14875"},
        {-0.5, "1", "0.233875"},
        {2, "1", "0.233875"},
    };
    for (const 步& s : 步骤) {
        EXPECT_EQ(调文(U"记忆写", {m, 文("k"), 数(s.模式)}), s.返回) << s.模式;
        EXPECT_EQ(调文(U"记忆读", {m, 文("k")}), s.强度) << s.模式;
    }
    值 n = 调(U"记忆", {文("n")});
    调(U"记忆写", {n, 文("苹果"), 数(1)});
    EXPECT_EQ(规范(n), "M|轮=1|苹果=3fe0000000000000,1,1") << "creation ignores the mode's arithmetic";
    调(U"记忆写", {n, 文("苹果"), 数(1)});
    调(U"记忆读", {n, 文("苹果")});
    EXPECT_EQ(规范(n), "M|轮=1|苹果=3fc0000000000000,1,3") << "0.125, and a read counts";
}

TEST_F(记忆测试, 巩固按序进行并遗忘又弱又久未用的概念) {
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("弱"), 数(0)});
    调(U"记忆写", {m, 文("弱"), 数(1)});  // 0.125 in cycle 1
    调(U"记忆写", {m, 文("强"), 数(0)});
    EXPECT_EQ(调文(U"记忆巩固", {m, 数(1.7)}), "[]") << "1.7 consolidates cycle 1";
    EXPECT_EQ(调文(U"记忆巩固", {m, 数(2)}), "[]");
    调(U"记忆写", {m, 文("新弱"), 数(0)});
    调(U"记忆写", {m, 文("新弱"), 数(1)});
    // 弱 is forgotten because it is at 0.125 and was last used in cycle 1. 新弱 is as weak but was
    // used in cycle 3, and 强 is as old but at 0.5, so both stay; 轮 moves on to 4.
    值 遗忘 = 调(U"记忆巩固", {m, 数(3)});
    ASSERT_EQ(遗忘.类型, 值类型枚举::列表);
    EXPECT_EQ(utf32转utf8(遗忘.转文本()), "[弱]");
    EXPECT_EQ(规范(m), "M|轮=4|强=3fe0000000000000,1,1|新弱=3fc0000000000000,3,2");

    // Any round other than the next one is refused, with both numbers in the text, NaN and the
    // infinities included. 轮 stays at 4 throughout.
    const std::vector<std::pair<double, std::string>> 错序 = {
        {3, "记忆巩固: 轮次不连续(期望4,实得3)"},
        {5, "记忆巩固: 轮次不连续(期望4,实得5)"},
        {std::numeric_limits<double>::quiet_NaN(), "记忆巩固: 轮次不连续(期望4,实得nan)"},
        {1e30, "记忆巩固: 轮次不连续(期望4,实得1e+30)"},
        {-std::numeric_limits<double>::infinity(), "记忆巩固: 轮次不连续(期望4,实得-inf)"},
    };
    for (const auto& 例 : 错序) EXPECT_EQ(异常消息([&] { 调(U"记忆巩固", {m, 数(例.first)}); }), 例.second);
    EXPECT_FALSE(调(U"记忆巩固", {m, 文("4")}).取布尔()) << "not a number: false, no handle check";
    EXPECT_FALSE(调(U"记忆巩固", {数(0), 文("4")}).取布尔());
}

TEST_F(记忆测试, 巩固写入存储_同名新建从下一轮继续) {
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("苹果"), 数(0)});
    调(U"记忆巩固", {m, 数(1)});
    // The store line for m holds 苹果 with its strength, cycle and count, and 轮 as the cycle just
    // consolidated.
    EXPECT_EQ(存储文件(), "m=@ZQ1D2:[T6:苹果L3:[N0.5;N1;N1;]T3:轮N1;]\n");

    值 再 = 调(U"记忆", {文("m")});
    // A memory made again under the same name loads the stored concepts and resumes at the cycle
    // after the stored 1.
    EXPECT_EQ(规范(再), "M|轮=2|苹果=3fe0000000000000,1,1");
    EXPECT_EQ(调文(U"记忆巩固", {再, 数(2)}), "[]");
    EXPECT_EQ(utf32转utf8(调(U"记忆快照", {再}).转文本()), "{苹果: [0.5, 1, 1]}");

    // The snapshot is a copy.
    值 快照 = 调(U"记忆快照", {再});
    快照.取字典()->clear();
    // 轮 is 3 from the consolidation of cycle 2. Neither clearing the snapshot nor taking two
    // snapshots changed 苹果 or its count.
    EXPECT_EQ(规范(再), "M|轮=3|苹果=3fe0000000000000,1,1");
    EXPECT_EQ(调(U"记忆快照", {}).类型, 值类型枚举::空值);
}

TEST_F(记忆测试, 装载任意存储内容不出错) {
    auto 介质 = std::make_shared<值字典>();
    (*介质)[U"列表"] = 表({数(0.25), 数(7.9), 数(-3), 文("多余")});
    (*介质)[U"短表"] = 表({数(1), 数(2)});
    (*介质)[U"文本"] = 文("x");
    (*介质)[U"杂项"] = 表({文("a"), 数(1e300), 数(std::numeric_limits<double>::quiet_NaN())});
    (*介质)[U""] = 表({数(1), 数(1), 数(1)});
    值 介质值 = 值::从字典(介质);
    // 检查 rewrites 轮 in the same dictionary that 介质值 wraps, stores it under h and loads a fresh
    // memory from it.
    auto 检查 = [&](const 值& 轮, const std::string& 期望) {
        (*介质)[U"轮"] = 轮;
        调(U"存数据", {文("h"), 介质值});
        EXPECT_EQ(规范(调(U"记忆", {文("h")})), 期望) << utf32转utf8(轮.转文本());
    };
    // 列表 loads as strength 0.25, cycle 7 from 7.9 and count -3, and its fourth item is ignored.
    // 短表, 文本 and 杂项 load with all fields 0, and the empty name stays a concept.
    const std::string 条目 =
        "|=3ff0000000000000,1,1|列表=3fd0000000000000,7,-3|文本=0000000000000000,0,0"
        "|杂项=0000000000000000,0,0|短表=0000000000000000,0,0";
    // A numeric 轮 of 4 resumes at 5. A text or 1e300 starts again at 1, and the lowest 64-bit
    // value loads as one above it.
    检查(数(4), "M|轮=5" + 条目);
    检查(文("4"), "M|轮=1" + 条目);
    检查(数(1e300), "M|轮=1" + 条目);
    检查(数(-9223372036854775808.0), "M|轮=-9223372036854775807" + 条目);

    // A world model stored under the name loads as concepts with all fields 0.
    调(U"存数据", {文("w"), 值::从字典(std::make_shared<值字典>(值字典{{U"下雨", 数(0.5)}}))});
    EXPECT_EQ(规范(调(U"记忆", {文("w")})), "M|轮=1|下雨=0000000000000000,0,0");
    // A plain stored text is no medium.
    调(U"存数据", {文("t"), 文("D0:[]")});
    EXPECT_EQ(规范(调(U"记忆", {文("t")})), "M|轮=1");
}

TEST_F(记忆测试, 参数不足给中性结果_错误参数抛出固定文本且不改变记忆) {
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("k"), 数(0)});
    const std::string 前 = 规范(m);
    EXPECT_FALSE(调(U"记忆写", {m, 文("k")}).取布尔());
    EXPECT_EQ(调文(U"记忆读", {m}), "-1");
    EXPECT_FALSE(调(U"记忆巩固", {m}).取布尔());

    const std::string 句柄 = "记忆原语: 第一个参数必须是记忆句柄";
    const std::string 概念 = "记忆写: 概念必须是非空文本且不得为保留键\"轮\"";
    struct 情形 { const char* 说明; const char32_t* 名称; 值列表 参数; std::string 消息; };
    // The handle is checked before any other argument. A mode that is not a number gets a
    // different text from a number outside 0, 1 and 2, and both NaN and 4294967296 count as
    // outside.
    const std::vector<情形> 表格 = {
        {"无名", U"记忆", {}, "记忆: 参数必须是(非空文本名)"},
        {"空名", U"记忆", {文("")}, "记忆: 参数必须是(非空文本名)"},
        {"数字名", U"记忆", {数(1)}, "记忆: 参数必须是(非空文本名)"},
        {"句柄先查", U"记忆写", {文("m"), 数(1), 文("x")}, 句柄},
        {"读也查句柄", U"记忆读", {数(1), 文("k")}, 句柄},
        {"快照也查句柄", U"记忆快照", {文("m")}, 句柄},
        {"保留键", U"记忆写", {m, 文("轮"), 数(0)}, 概念},
        {"空概念", U"记忆写", {m, 文(""), 数(0)}, 概念},
        {"数字概念", U"记忆写", {m, 数(3), 数(0)}, 概念},
        {"模式是文本", U"记忆写", {m, 文("k"), 文("0")}, "记忆写: 模式必须是数字(0强化/1削弱/2查询)"},
        {"模式3", U"记忆写", {m, 文("k"), 数(3)}, "记忆写: 模式必须是0/1/2"},
        {"模式-1", U"记忆写", {m, 文("k"), 数(-1)}, "记忆写: 模式必须是0/1/2"},
        {"模式NaN", U"记忆写", {m, 文("k"), 数(std::numeric_limits<double>::quiet_NaN())}, "记忆写: 模式必须是0/1/2"},
        {"模式极大", U"记忆写", {m, 文("k"), 数(4294967296.0)}, "记忆写: 模式必须是0/1/2"},
        {"读空概念", U"记忆读", {m, 文("")}, "记忆读: 概念必须是非空文本"},
    };
    for (const 情形& c : 表格) EXPECT_EQ(异常消息([&] { 调(c.名称, c.参数); }), c.消息) << c.说明;
    EXPECT_EQ(规范(m), 前);
}
