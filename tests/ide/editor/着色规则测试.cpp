#include "ide/editor/AI关键字检查.h"
#include "编辑器测试辅助.h"
#include "tests/ide/support/着色样例程序.h"

namespace {

const std::string 灰 = "RGB(128,128,128)", 串 = "RGB(170,34,34)", 数 = "RGB(255,140,0)", 层 = "RGB(0,68,187)粗";
std::string 加(int 起, int 止, const std::string& 色) { return std::to_string(起) + "-" + std::to_string(止) + " " + 色; }

}  // namespace

// The rules' edge cases: each text with every range it gets, in the rules' order.
TEST(着色规则, 各规则的区段与顺序) {
    struct 例 {
        const char* 文本;
        std::vector<std::string> 区段;
    };
    const 例 表[] = {
        // Header lines indented by blanks and tabs: one grey range over them and their line feeds.
        {"#一\n \t#二\n\t# 三\n函数", {加(0, 13, 灰), 加(13, 15, "RGB(34,139,34)粗")}},
        // A header line without a line feed ends the block at the end of the text.
        {"  # 只有头", {加(0, 7, 灰)}},
        // An empty line ends the header block; a later "#" is a comment of the main scan.
        {"#头\n\n#注 如果", {加(0, 3, 灰), 加(4, 9, 灰)}},
        // "//" is no comment: the keyword after it is coloured as elsewhere.
        {"// 输出", {加(3, 5, "RGB(220,20,60)粗")}},
        // An unterminated string runs to the end of the text, line ends included.
        {"输出 \"甲\n乙", {加(0, 2, "RGB(220,20,60)粗"), 加(3, 7, 串)}},
        // 阳层 in a string: the group colour over the string colour.
        {"\"阳层\"", {加(0, 4, 串), 加(1, 3, 层)}},
        // 如果变量 is one word without a table colour; its 变量 still declares the name after it.
        {"如果变量 甲", {加(5, 6, "RGB(34,119,34)")}},
        // Digits of an identifier are a number; ASCII letters never get a colour.
        {"x1 = 2.5", {加(1, 2, 数), 加(5, 8, 数)}},
        // 函数 then a name directly followed by "(": coloured; a blank before "(": nothing.
        {"函数 名称()", {加(0, 2, "RGB(34,139,34)粗"), 加(3, 5, "RGB(204,102,0)粗")}},
        {"函数\t名称 ()", {加(0, 2, "RGB(34,139,34)粗")}},
        // A name reaching the end of the text is no declared function.
        {"函数 名称", {加(0, 2, "RGB(34,139,34)粗")}},
        // An annotation runs from "@" through the first ")"; "@" without "·" is skipped.
        {"@金·标签(参数) 后", {加(0, 9, "RGB(230,126,34)粗")}},
        {"@金标签", {}},
        {"@金·无括号\n输出", {加(0, 6, "RGB(230,126,34)粗"), 加(7, 9, "RGB(220,20,60)粗")}},
        // An import line runs to its line end; 引 without 入 starts an ordinary word.
        {"引入 标准.基础\n引用", {加(0, 8, "RGB(0,0,255)粗")}},
        // "#" inside a line: a comment to the line end (keywords in it untouched by the main scan).
        {"变量 甲 # 输出\n真", {加(0, 2, "RGB(34,139,34)粗"), 加(5, 9, 灰), 加(10, 11, "RGB(160,82,45)粗"),
                                加(3, 4, "RGB(34,119,34)")}},
        // Table B only where table A lacks the word; class 6 is not bold.
        {"尝试 继承 阳层 空值 列表 测试",
         {加(0, 2, "RGB(199,37,78)粗"), 加(3, 5, "RGB(111,66,193)粗"), 加(6, 8, "RGB(173,20,87)粗"),
          加(9, 11, "RGB(0,134,49)粗"), 加(12, 14, "RGB(178,118,178)"), 加(15, 17, "RGB(122,139,153)粗"),
          加(6, 8, 层)}},
        // The groups in their order: 向量 first, 向量加 later over it.
        {"向量加", {加(0, 2, "RGB(0,140,140)粗"), 加(0, 3, "RGB(220,60,120)粗")}},
        // A CR paragraph end (the control's) ends a comment like LF.
        {"# 注\r输出", {加(0, 4, 灰), 加(4, 6, "RGB(220,20,60)粗")}},
        {"", {}},
    };
    for (const 例& e : 表) EXPECT_EQ(区段文本(计算着色区段(宽(e.文本))), e.区段) << e.文本;
}

TEST(着色规则, 合并后每段取最后的格式) {
    const 宽字符串 文本 = 宽("\"阳层\" 向量加 x");
    EXPECT_EQ(区段文本(合并着色区段(文本.size(), 计算着色区段(文本))),
              (std::vector<std::string>{加(0, 1, 串), 加(1, 3, 层), 加(3, 4, 串), 加(5, 8, "RGB(220,60,120)粗")}));
    // Ranges outside the text are cut to it; none gives none.
    EXPECT_EQ(区段文本(合并着色区段(2, {{-5, 9, 0xFF, true}})), (std::vector<std::string>{加(0, 2, "RGB(255,0,0)粗")}));
    EXPECT_TRUE(合并着色区段(3, {}).empty());
}

TEST(着色规则, 两张关键字表) {
    struct 例 {
        const char* 词;
        int32_t A, B;
    };
    const 例 表[] = {{"函数", 1, 1}, {"结构体", 1, 1}, {"审计", 2, 0}, {"标签", 3, 0}, {"到", 4, 2},   {"空", 5, 6},
                     {"尝试", 0, 2}, {"实现", 0, 3},   {"阴层", 0, 4}, {"空值", 0, 5}, {"布尔型", 0, 6}, {"可选", 0, 7},
                     {"如果变量", 0, 0}, {"", 0, 0},   {"x", 0, 0}};
    for (const 例& e : 表) {
        EXPECT_EQ(关键字类别(宽(e.词)), e.A) << e.词;
        EXPECT_EQ(扩展关键字类别(宽(e.词)), e.B) << e.词;
    }
}

TEST(AI关键字检查, 按词序报告第一个) {
    struct 例 {
        const char* 文本;
        const char* 消息;
    };
    const 例 表[] = {
        // 向量 comes before 张量 in the words' order, whatever their places in the text.
        {"变量 张量 = 1\n变量 向量 = 2", "WX021 词法错误: AI关键字\"向量\"不可用作自定义变量名"},
        // The earlier word wins over the kind of declaration.
        {"变量 向量 = 1\n常量 向量加 = 2", "WX021 词法错误: AI关键字\"向量加\"不可用作自定义常量名"},
        // For one word a variable is reported before a constant.
        {"常量 点积 = 1 变量 点积 = 2", "WX021 词法错误: AI关键字\"点积\"不可用作自定义变量名"},
        // Comments, strings and longer names count.
        {"// 变量 模型载入", "WX021 词法错误: AI关键字\"模型载入\"不可用作自定义变量名"},
        {"输出 \"常量 张量重塑\"", "WX021 词法错误: AI关键字\"张量重塑\"不可用作自定义常量名"},
        {"变量 向量加法 = 1", "WX021 词法错误: AI关键字\"向量加\"不可用作自定义变量名"},
        // Two blanks hide the declaration; other names and the empty text give nothing.
        {"变量  向量 = 1", ""},
        {"变量 甲 = 向量", ""},
        {"", ""},
    };
    for (const 例& e : 表) EXPECT_EQ(宽字符串转utf8(检查AI关键字(宽(e.文本))), e.消息) << e.文本;
}

namespace {

// Each unit's final format as "颜色/粗" ("" when no range touches it).
std::vector<std::string> 逐单元格式(size_t 长, const std::vector<着色区段>& 段) {
    std::vector<std::string> 出(长);
    for (const 着色区段& s : 段)
        for (int32_t i = s.起点; i < s.终点; ++i) 出[size_t(i)] = std::to_string(s.颜色) + (s.粗体 ? "粗" : "");
    return 出;
}

}  // namespace

// Line by line, each line from the state the line before left, the rules give every unit the
// format the whole-text pass gives it: strings over several lines, the header block, CR ends.
TEST(着色规则, 逐行着色与整篇一致) {
    const std::string 表[] = {
        "#一\n \t#二\n\t# 三\n函数",
        "#头\n\n#注 如果",
        "  # 只有头",
        "输出 \"甲\n乙 如果\n丙\" 输出 \"丁\"\n变量 戊",
        "输出 \"甲\r乙\r\" 函数 名称()\r",
        "\"阳层\n向量加\n\" 张量 \"",
        "@金·标签(参数) 后\n@金·无括号\n引入 标准.基础 \"\n\"",
        "如果变量 甲\n函数\t名称 ()\n函数 名称",
        "\n\n\"\n",
        "# 头 \"不开串\n输出 \"开\n",
        着色样例程序(300),
        "",
    };
    for (const std::string& 文 : 表) {
        const 宽字符串 文本 = 宽(文);
        std::vector<着色区段> 逐行;
        行入口 态 = 行入口::头部;
        size_t 起 = 0;
        while (true) {
            const size_t 尾 = 找行尾(文本, 起);
            const size_t 止 = 尾 < 文本.size() ? 尾 + 1 : 尾;
            std::vector<着色区段> 区段;
            const 行入口 下 = 计算行着色区段(文本, 起, 止, 态, &区段);
            // The state alone comes out the same without the ranges.
            EXPECT_EQ(计算行着色区段(文本, 起, 止, 态, nullptr), 下) << 文.substr(0, 40);
            合并行区段(起, 止, 区段, 逐行);
            态 = 下;
            if (尾 >= 文本.size()) break;
            起 = 止;
        }
        EXPECT_EQ(逐单元格式(文本.size(), 逐行), 逐单元格式(文本.size(), 合并着色区段(文本.size(), 计算着色区段(文本))))
            << 文.substr(0, 40);
    }
}
