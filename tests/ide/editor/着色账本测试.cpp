#include "ide/editor/着色账本.h"
#include "编辑器测试辅助.h"
#include "tests/ide/support/着色样例程序.h"

namespace {

// Each line's colours with positions counted from the line's start, as text.
std::vector<std::vector<std::string>> 各行颜色(const 着色账本& 账) {
    std::vector<std::vector<std::string>> 出;
    for (int32_t 行 = 0; 行 < 账.行数(); ++行) {
        std::vector<着色区段> 段;
        账.行着色段(行, 段);
        for (着色区段& s : 段) {
            s.起点 -= int32_t(账.行首(行));
            s.终点 -= int32_t(账.行首(行));
        }
        出.push_back(区段文本(段));
    }
    return 出;
}

// The ledger after an edit against one built afresh on the new text: the same lines and states,
// and every line the edit did not leave stale still shows (moved with the text) the colours the
// rules give it now. Returns the stale lines.
行范围 核对编辑(const 宽字符串& 旧, const 宽字符串& 新) {
    着色账本 账;
    账.同步(旧);
    账.领取待着色(0, 账.行数());  // everything shown
    const auto 旧色 = 各行颜色(账);
    const int32_t 旧行数 = 账.行数();
    const 行范围 范围 = 账.同步(新);
    着色账本 新账;
    新账.同步(新);
    EXPECT_EQ(账.行数(), 新账.行数());
    if (账.行数() != 新账.行数()) return 范围;
    const auto 新色 = 各行颜色(新账);
    const int32_t 移 = 账.行数() - 旧行数;
    for (int32_t 行 = 0; 行 < 账.行数(); ++行) {
        EXPECT_EQ(账.行首(行), 新账.行首(行)) << 行;
        EXPECT_EQ(账.入口(行), 新账.入口(行)) << 行;
        const bool 陈旧 = 行 >= 范围.首 && 行 < 范围.末;
        EXPECT_EQ(账.已着色(行), !陈旧) << 行;
        if (陈旧) continue;
        const int32_t 原行 = 行 < 范围.首 ? 行 : 行 - 移;
        EXPECT_EQ(旧色[size_t(原行)], 新色[size_t(行)]) << "line " << 行 << " kept colours that are wrong now";
    }
    return 范围;
}

}  // namespace

// Which lines an edit leaves stale: the lines it touched, and on while the state a line starts
// in changed (a string opened or closed, the header block ended or extended).
TEST(着色账本, 编辑后待着色的行) {
    struct 例 {
        const char* 说明;
        std::string 旧;
        std::string 旧片段;  // its first occurrence is replaced
        std::string 新片段;
        行范围 期望;
    };
    const 例 表[] = {
        {"typing in a plain line", "输出 1\n输出 2\n输出 3\n", "输出 2", "输出 23", {1, 2}},
        {"typing inside a string", "输出 \"甲\"\n乙\n", "甲", "甲乙", {0, 1}},
        {"a quote opens a string to the end", "甲\n乙\n丙\n", "甲", "甲\"", {0, 4}},
        {"a quote closes the string early", "甲\"\n乙\n丙\"\n丁\n", "乙", "乙\"", {1, 5}},
        {"a string opened and closed on its line", "甲\n乙\n丙\n", "乙", "乙\"x\"", {1, 2}},
        {"the header block ended", "#一\n#二\n甲\n", "#一", "一", {0, 3}},
        {"the header block extended", "#一\n二\n甲\n", "二", "#二", {1, 3}},
        {"a keyword formed", "如\n输出\n", "如", "如果", {0, 1}},
        {"a keyword broken", "如果\n输出\n", "如果", "如x果", {0, 1}},
        {"a paste of many lines", "甲\n乙\n", "甲", "甲\n一\n二\n三", {1, 5}},
        {"a deletion across lines", "甲\n乙\n丙\n丁\n", "\n乙\n丙", "", {1, 2}},
        {"a deletion that leaves a string open", "输出 \"甲\n乙\"\n丙\n", "\"甲\n", "", {0, 3}},
        {"typing at the end", "甲\n乙", "乙", "乙丙", {1, 2}},
        {"the control's CR ends", "甲\r乙\r丙", "乙", "乙 \"", {1, 3}},
        {"the first text", "", "", "甲\n乙", {0, 2}},
        {"everything deleted", "甲\n乙\n", "甲\n乙\n", "", {0, 1}},
    };
    for (const 例& e : 表) {
        const size_t 处 = e.旧.find(e.旧片段);
        ASSERT_NE(处, std::string::npos) << e.说明;
        std::string 新 = e.旧;
        新.replace(处, e.旧片段.size(), e.新片段);
        EXPECT_EQ(核对编辑(宽(e.旧), 宽(新)), e.期望) << e.说明;
    }
}

// Edits all over a program that meets every rule: each one keeps the ledger sound.
TEST(着色账本, 样例程序各处的编辑) {
    const 宽字符串 程序 = 宽(着色样例程序(60));
    const std::string 插入[] = {"\"", "#", "引入", "x", "\n", "@金·", "函数 甲(", ")"};
    for (size_t 位 = 0; 位 <= 程序.size(); 位 += 37)
        for (const std::string& 插 : 插入) {
            宽字符串 新 = 程序;
            新.insert(位, 宽(插));
            核对编辑(程序, 新);
            新 = 程序;
            新.erase(位, std::min<size_t>(5, 程序.size() - 位));
            核对编辑(程序, 新);
        }
}

// A pass takes only the stale lines it is given; the rest wait until they are asked for. Lines
// another format covered become stale again.
TEST(着色账本, 按可见行领取) {
    着色账本 账;
    账.同步(宽("甲\n乙\n丙\n丁\n戊"));
    EXPECT_EQ(账.领取待着色(1, 3), (std::vector<行范围>{{1, 3}}));
    EXPECT_TRUE(账.领取待着色(1, 3).empty());
    EXPECT_EQ(账.领取待着色(0, 99), (std::vector<行范围>{{0, 1}, {3, 5}}));
    账.作废区间(2, 2);  // a bracket highlighted in line 1
    账.作废区间(6, 9);  // units of lines 3 and 4
    EXPECT_EQ(账.领取待着色(-3, 99), (std::vector<行范围>{{1, 2}, {3, 5}}));
    账.全部作废();
    EXPECT_EQ(账.领取待着色(0, 99), (std::vector<行范围>{{0, 5}}));
    EXPECT_EQ(账.所在行(0), 0);
    EXPECT_EQ(账.所在行(2), 1);  // the line end belongs to its line
    EXPECT_EQ(账.所在行(99), 4);
    EXPECT_EQ(账.行止(4), 9);
    EXPECT_TRUE(账.同步(账.文本()).空());
}

// The work is linear in what changed: 100,000 lines are scanned once when they arrive, a key in
// one line scans that line, and a quote that turns the rest of the text into a string scans each
// following line once.
TEST(着色账本, 十万行的扫描量) {
    const 宽字符串 程序 = 宽(着色样例程序(100000));
    着色账本 账;
    EXPECT_EQ(账.同步(程序), (行范围{0, 100001}));
    EXPECT_EQ(账.已扫描单元(), 程序.size());

    宽字符串 新 = 程序;
    const int32_t 行 = 50000;
    const size_t 处 = size_t(账.行首(行)) + 4;
    const uint64_t 行长 = uint64_t(账.行止(行) - 账.行首(行));
    新.insert(处, 1, 宽字符(u'x'));
    uint64_t 前 = 账.已扫描单元();
    EXPECT_EQ(账.同步(新), (行范围{行, 行 + 1}));
    EXPECT_EQ(账.已扫描单元() - 前, 行长 + 1);

    新.insert(size_t(账.行首(3)), 1, 宽字符(u'"'));
    前 = 账.已扫描单元();
    const 行范围 开 = 账.同步(新);
    EXPECT_EQ(开.首, 3);
    EXPECT_GT(开.末, 行);
    EXPECT_LE(账.已扫描单元() - 前, 新.size());
    // The screen the user looks at takes its stale lines; the rest stay waiting.
    EXPECT_EQ(账.领取待着色(60000, 60040), (std::vector<行范围>{{60000, 60040}}));
    EXPECT_FALSE(账.已着色(60040));
}
