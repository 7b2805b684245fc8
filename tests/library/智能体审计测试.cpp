// The agent builtins as the audit chain sees them: the exact records of a short session (creation
// summaries, argument payloads, state texts taken before the change), silence of the reads and of
// refused calls, the operation undone when its record cannot be written, and a replay of a mixed
// session that rebuilds every object to the same canonical text.
#include <gtest/gtest.h>
#include <filesystem>
#include "library/世界模型.h"
#include "library/审计链.h"
#include "library/目标树.h"
#include "library/记忆.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

namespace {

class 智能体审计测试 : public 工作目录夹具 {
protected:
    std::string 链() { return 读字节(在("链.txt")); }
    static std::string 指纹(const std::string& s) { return A8_hex(A8_fnv1a(s)); }
    // One record line, built from the chain fingerprint before it.
    static std::string 记录(std::string& 前链, int 序, const std::string& 原语, const std::string& 名,
                          const std::string& 载荷, const std::string& 前态) {
        const std::string 前态指纹 = 指纹(前态);
        const std::string s = std::to_string(序);
        前链 = 指纹(前链 + "|" + s + "|" + 原语 + "|" + 名 + "|" + 载荷 + "|" + 前态指纹);
        return s + "|" + 前链 + "|" + 原语 + "|N" + std::to_string(名.size()) + ":" + 名 + "|N" +
               std::to_string(载荷.size()) + ":" + 载荷 + "|" + 前态指纹 + "\n";
    }
};

}  // namespace

TEST_F(智能体审计测试, 一段会话的记录逐字节一致) {
    ASSERT_TRUE(调(U"开审计", {文("链.txt")}).取布尔());
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("k"), 数(1)});
    调(U"记忆读", {m, 文("k"), 数(99)});  // arguments past those listed are not recorded
    值 w = 调(U"世界模型", {文("世界")});
    调(U"世界更新", {w, 文("a|b"), 数(1), 数(0.5)});
    值 t = 调(U"目标树", {文(""), 文("r")});
    调(U"加子目标", {t, 文("r"), 文("c"), 数(2)});

    std::string 前链 = "0", 期望;
    期望 += 记录(前链, 1, "建记忆", "m", "D1:[T3:轮N0;]", "D1:[T3:轮N0;]");
    期望 += 记录(前链, 2, "记忆写", "m", "L2:[T1:kN1;]", "M|轮=1");
    期望 += 记录(前链, 3, "记忆读", "m", "L1:[T1:k]", "M|轮=1|k=3fe0000000000000,1,1");
    期望 += 记录(前链, 4, "建世界", "世界", "D0:[]", "D0:[]");
    期望 += 记录(前链, 5, "世界更新", "世界", "L3:[T3:a|bN1;N0.5;]", "W");
    const std::string 树形 = "D3:[T6:下序N1;T3:根T1:rT6:节点D1:[T1:rL4:[T0:N0;N0;N0;]]]";
    期望 += 记录(前链, 6, "建目标树", "", 树形, 树形);
    期望 += 记录(前链, 7, "加子目标", "", "L3:[T1:rT1:cN2;]", "G|根=r|下序=1|r:,0,0000000000000000,0");
    EXPECT_EQ(链(), 期望);

    // Reads, stores, snapshots, state machines and refused calls leave the chain as it is.
    调(U"记忆快照", {m});
    调(U"世界查询", {w, 文("a|b")});
    调(U"世界落盘", {w});
    调(U"选目标", {t});
    调(U"目标态", {t, 文("c")});
    调(U"删目标", {t, 文("无此目标")});
    值 机 = 调(U"创建状态机", {文("s"), 文("a")});
    调(U"加转移", {机, 文("a"), 文("e"), 文("b")});
    调(U"喂事件", {机, 文("e")});
    异常消息([&] { 调(U"记忆写", {m, 文("k"), 数(5)}); });
    异常消息([&] { 调(U"记忆巩固", {m, 数(7)}); });
    异常消息([&] { 调(U"世界写入", {w, 文(""), 数(1)}); });
    异常消息([&] { 调(U"完成目标", {t, 文("无")}); });
    EXPECT_EQ(链(), 期望);
}

TEST_F(智能体审计测试, 记录写不进时操作不发生) {
    平台_创建目录(在("子"));
    ASSERT_TRUE(调(U"开审计", {文(在("子/链.txt").c_str())}).取布尔());
    值 m = 调(U"记忆", {文("m")});
    值 w = 调(U"世界模型", {文("w")});
    值 t = 调(U"目标树", {文("t"), 文("r")});
    std::error_code 错;
    std::filesystem::remove_all(文件测试::路径对象(在("子")), 错);
    const std::string 前缀 = "审计: 链文件写入失败(";
    EXPECT_EQ(异常消息([&] { 调(U"记忆写", {m, 文("k"), 数(0)}); }).substr(0, 前缀.size()), 前缀);
    EXPECT_EQ(A8_记忆规范(取记忆(m)), "M|轮=1");
    // The chain is closed now: later operations act without recording.
    调(U"世界写入", {w, 文("a"), 数(1)});
    调(U"加子目标", {t, 文("r"), 文("c"), 数(1)});
    EXPECT_EQ(A8_世界规范(取世界模型(w)), "W|a=3ff0000000000000");
    EXPECT_EQ(调文(U"选目标", {t}), "c");
}

TEST_F(智能体审计测试, 回放混合会话得到同样的对象) {
    ASSERT_TRUE(调(U"开审计", {文("链.txt")}).取布尔());
    值 m = 调(U"记忆", {文("m")});
    调(U"记忆写", {m, 文("苹果"), 数(0)});
    调(U"记忆写", {m, 文("梨"), 数(1)});
    调(U"记忆写", {m, 文("梨"), 数(1)});
    调(U"记忆巩固", {m, 数(1)});
    调(U"记忆读", {m, 文("苹果")});
    调(U"记忆巩固", {m, 数(2)});
    调(U"记忆巩固", {m, 数(3)});
    值 w = 调(U"世界模型", {文("w")});
    调(U"世界更新", {w, 文("雨"), 数(1), 数(0.3), 数(0.1)});
    调(U"世界写入", {w, 文("风"), 数(-2)});
    值 t = 调(U"目标树", {文("t"), 文("r")});
    调(U"加子目标", {t, 文("r"), 文("a"), 数(2)});
    调(U"加子目标", {t, 文("r"), 文("b"), 数(1)});
    调(U"加子目标", {t, 文("a"), 文("a1"), 数(1)});
    调(U"完成目标", {t, 文("b")});
    调(U"失败目标", {t, 文("a1")});
    调(U"删目标", {t, 文("a")});

    值 结果 = 调(U"回放", {文("链.txt")});
    ASSERT_EQ(结果.类型, 值类型枚举::字典);
    const 值字典& 表 = *结果.取字典();
    EXPECT_EQ(utf32转utf8(表.at(U"记录数").转文本()), "18");
    EXPECT_EQ(A8_记忆规范(取记忆(表.at(U"m"))), A8_记忆规范(取记忆(m)));
    EXPECT_EQ(A8_世界规范(取世界模型(表.at(U"w"))), A8_世界规范(取世界模型(w)));
    EXPECT_EQ(A8_目标树规范(取目标树(表.at(U"t"))), A8_目标树规范(取目标树(t)));
    EXPECT_EQ(A8_记忆规范(取记忆(m)), "M|轮=4|苹果=3fe0000000000000,2,2");
}
