// The rule-based assistant, byte for byte: template choice and lengths, the correction rules,
// the explanation's counts and size bounds, the refactoring advice.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ide/intel/代码助手.h"

namespace {

struct 助手运行 {
    std::string 结果;
    std::vector<std::string> 日志;
};

template <class 操作>
助手运行 跑(操作 op, std::string_view 输入) {
    助手运行 r;
    r.结果 = op(输入, [&](const std::string& 行) { r.日志.push_back(行); });
    return r;
}

std::string 重复(std::string_view 片, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += 片;
    return s;
}

const std::string 生成前言 = "成功:AI已生成代码模板\n";

}  // namespace

TEST(代码助手, 生成按先到的关键词选模板并报字节长度) {
    struct 用例 {
        std::string 请求;
        size_t 模板长;
        std::string 开头;
    };
    const std::vector<用例> 表 = {
        {"写一个循环再写函数", 85, "// AI生成的遍历循环代码\n"},  // the earlier test wins
        {"遍历", 85, "// AI生成的遍历循环代码\n"},
        {"判断 方法", 119, "// AI生成的条件判断代码\n"},
        {"方法", 131, "// AI生成的函数定义代码\n"},
        {"主程序 阴层", 236, "// AI生成的阴阳架构模块代码\n"},
        {"入口", 219, "// AI生成的主程序入口代码\n"},
        {"", 125, "// AI生成的通用代码模板\n"},
        {"通用", 125 + 6, "// AI生成的通用代码模板\n"},
    };
    for (const 用例& c : 表) {
        const 助手运行 r = 跑(助手代码生成, c.请求);
        ASSERT_EQ(r.结果.size(), 生成前言.size() + c.模板长) << c.请求;
        EXPECT_EQ(r.结果.substr(0, 生成前言.size() + c.开头.size()), 生成前言 + c.开头) << c.请求;
        EXPECT_EQ(r.日志, (std::vector<std::string>{"[AI] 代码生成需求: " + c.请求 + "\r\n",
                                                    "[AI] 代码生成完成,模板长度:" + std::to_string(c.模板长) + "字符\r\n"}))
            << c.请求;
    }
    EXPECT_EQ(跑(助手代码生成, "循环").结果,
              生成前言 + "// AI生成的遍历循环代码\n遍历 (元素 属于 列表) {\n    输出 元素\n}\n");
}

TEST(代码助手, 通用模板原样嵌入请求) {
    // Head 68 bytes, the request unescaped, tail 57 bytes.
    const std::string 请求 = "说\"你好\"\n第二行";
    const std::string 头 = "// AI生成的通用代码模板\n函数 主() {\n    输出 \"需求: ";
    const std::string 尾 = "\"\n    变量 数据 = \"示例数据\"\n    输出 数据\n}\n";
    ASSERT_EQ(头.size(), 68u);
    ASSERT_EQ(尾.size(), 57u);
    EXPECT_EQ(跑(助手代码生成, 请求).结果, 生成前言 + 头 + 请求 + 尾);
}

TEST(代码助手, 纠错报告逐条规则) {
    struct 用例 {
        std::string 源码;
        std::string 报告;  // after "成功:AI代码纠错报告:\n"
        int E, W;
    };
    const std::string 良好 = "\n汇总:错误0个,警告0个\n结论:代码质量良好,未检测到明显问题\n";
    const std::vector<用例> 表 = {
        {"", 良好, 0, 0},
        {"输出 甲\n", 良好, 0, 0},
        // Many letters give one letter error; each English keyword adds its own.
        {"print", "[错误] 检测到英文字母残留,ZQLumo要求100%纯中文\n[错误] 检测到英文关键字: print\n\n汇总:错误2个,警告0个\n结论:存在2个错误需修复\n", 2, 0},
        {"甲elif 乙", "[错误] 检测到英文字母残留,ZQLumo要求100%纯中文\n[错误] 检测到英文关键字: if \n\n汇总:错误2个,警告0个\n结论:存在2个错误需修复\n", 2, 0},
        // Brackets inside strings count; full-width brackets do not.
        {"((\")\"", "[错误] 圆括号不匹配,差值:1\n\n汇总:错误1个,警告0个\n结论:存在1个错误需修复\n", 1, 0},
        {"())(){}}（", "[错误] 圆括号不匹配,差值:-1\n[错误] 花括号不匹配,差值:-1\n\n汇总:错误2个,警告0个\n结论:存在2个错误需修复\n", 2, 0},
        // An output line ending in ";" before CR LF is not flagged, before LF it is, and so is a last line.
        {"输出 甲;\r\n输出 乙;\n输出 丙;", "[警告] 输出语句末尾不应加分号: 输出 乙;\n[警告] 输出语句末尾不应加分号: 输出 丙;\n\n汇总:错误0个,警告2个\n结论:无致命错误,有2个优化建议\n", 0, 2},
        // "=" only on a later line is no initialisation; on the last line any later "=" is.
        {"变量 甲\n甲 = 1\n变量 乙 = 2\n变量 丙 丁=3", "[警告] 变量声明未赋初值: 变量 甲\n\n汇总:错误0个,警告1个\n结论:无致命错误,有1个优化建议\n", 0, 1},
        {"变量 甲\n变量 乙", "[警告] 变量声明未赋初值: 变量 甲\n[警告] 变量声明未赋初值: 变量 乙\n\n汇总:错误0个,警告2个\n结论:无致命错误,有2个优化建议\n", 0, 2},
        {"定义 函数 甲", "[错误] 函数定义格式错误,应使用'函数名(参数){}'而非'定义 函数'\n\n汇总:错误1个,警告0个\n结论:存在1个错误需修复\n", 1, 0},
    };
    for (const 用例& c : 表) {
        const 助手运行 r = 跑(助手代码纠错, c.源码);
        EXPECT_EQ(r.结果, "成功:AI代码纠错报告:\n" + c.报告) << c.源码;
        EXPECT_EQ(r.日志, (std::vector<std::string>{
                              "[AI] 代码纠错开始,代码长度:" + std::to_string(c.源码.size()) + "字符\r\n",
                              "[AI] 代码纠错完成,错误:" + std::to_string(c.E) + " 警告:" + std::to_string(c.W) + "\r\n"}))
            << c.源码;
    }
}

TEST(代码助手, 纠错的十二个英文关键字各报一次) {
    const std::string 源 = "print console function def var let const if else for while return print ";
    const std::string r = 跑(助手代码纠错, 源).结果;
    for (const char* 词 : {"print", "console", "function", "def ", "var ", "let ", "const ", "if ", "else ", "for ",
                          "while ", "return "})
        EXPECT_NE(r.find(std::string("[错误] 检测到英文关键字: ") + 词 + "\n"), std::string::npos) << 词;
    EXPECT_NE(r.find("汇总:错误13个,警告0个\n"), std::string::npos);
}

TEST(代码助手, 解释的结构统计与规模边界) {
    const std::string 源 = "阳层 {\n函数 甲() {\n变量 乙 = 1\n输出 乙\n如果 乙 {\n}\n当 真 {\n}\n}\n}\n阴层{\n}\n";
    const 助手运行 r = 跑(助手代码解释, 源);
    EXPECT_EQ(r.结果, "成功:AI代码功能解释:\n\n=== 代码结构统计 ===\n函数定义: 1个\n变量声明: 1个\n输出语句: 1个\n"
                      "条件分支: 1个\n循环结构: 1个\n阴阳架构: 完整(阳层+阴层)\n\n=== 功能分析 ===\n本代码定义了1个函数\n"
                      "代码包含条件判断和循环结构,属于流程控制型逻辑\n代码包含1个输出语句,用于显示运行结果\n"
                      "代码遵循阴阳架构规范,接口与实现分离\n\n=== 质量评估 ===\n代码规模:小型(适合演示或测试)\n");
    EXPECT_EQ(r.日志, (std::vector<std::string>{"[AI] 代码解释开始,代码长度:" + std::to_string(源.size()) + "字符\r\n",
                                                "[AI] 代码解释完成,函数:1 变量:1\r\n"}));

    // S = functions + variables + conditions + loops; outputs do not count.
    struct 用例 {
        std::string 源码;
        const char* 规模;
    };
    const std::vector<用例> 规模表 = {
        {重复("函数 ", 4) + 重复("输出 ", 9), "代码规模:小型(适合演示或测试)\n"},
        {重复("函数 ", 5), "代码规模:中型(功能较完整)\n"},
        {重复("变量 ", 7) + 重复("遍历 ", 3) + 重复("当 ", 4), "代码规模:中型(功能较完整)\n"},
        {重复("如果 ", 15), "代码规模:大型(功能丰富)\n"},
    };
    for (const 用例& c : 规模表) {
        const std::string 报告 = 跑(助手代码解释, c.源码).结果;
        EXPECT_EQ(报告.substr(报告.size() - std::string(c.规模).size()), c.规模) << c.源码;
    }
    EXPECT_NE(跑(助手代码解释, 重复("函数 ", 6)).结果.find("本代码定义了6个函数,属于中等规模模块\n"), std::string::npos);
    EXPECT_NE(跑(助手代码解释, "阴层 {").结果.find("阴阳架构: 部分(仅阴层)\n"), std::string::npos);
    EXPECT_NE(跑(助手代码解释, "阳层{").结果.find("阴阳架构: 部分(仅阳层)\n"), std::string::npos);
    EXPECT_NE(跑(助手代码解释, "阳层").结果.find("阴阳架构: 无\n"), std::string::npos);
    EXPECT_NE(跑(助手代码解释, "遍历 ").结果.find("代码以循环遍历为主,属于迭代处理型逻辑\n"), std::string::npos);
    EXPECT_NE(跑(助手代码解释, "如果 ").结果.find("代码以条件判断为主,属于分支决策型逻辑\n"), std::string::npos);
}

TEST(代码助手, 重构的重复行建议) {
    // 10-byte lines are never reported, 11-byte ones are, once per occurrence but the last; lines
    // starting with "/" are not compared, an indented comment is; a CR stays part of its line.
    const std::string 十 = "aaaaaaaaaa", 十一 = "bbbbbbbbbbb";
    const std::string 源 = 十 + "\n" + 十 + "\n" + 十一 + "\n" + 十一 + "\n" + 十一 + "\n// 注释注释注释\n// 注释注释注释\n"
                           "  // 注释注释\n  // 注释注释\n" + 十一 + "\r\n   \n\t\n";
    const 助手运行 r = 跑(助手代码重构, 源);
    EXPECT_EQ(r.结果, "成功:AI代码重构建议:\n"
                      "[建议] 检测到重复代码行,建议提取为函数: bbbbbbbbbbb...\n"
                      "[建议] 检测到重复代码行,建议提取为函数: bbbbbbbbbbb...\n"
                      "[建议] 检测到重复代码行,建议提取为函数:   // 注释注释...\n"
                      "\n汇总:重构建议3条\n结论:有3条优化建议可参考\n");
    EXPECT_EQ(r.日志, (std::vector<std::string>{"[AI] 代码重构分析开始,代码长度:" + std::to_string(源.size()) + "字符\r\n",
                                                "[AI] 代码重构分析完成,建议:3条\r\n"}));
}

TEST(代码助手, 重复行预览退回到被切字符的开头) {
    // Eleven three-byte characters: 30 bytes end on a character boundary. With one ASCII byte in
    // front, byte 30 falls inside the tenth character, which is left out whole.
    const std::string 十一字 = 重复("汉", 11), 偏一 = "a" + 重复("汉", 11);
    const std::string r1 = 跑(助手代码重构, 十一字 + "\n" + 十一字).结果;
    EXPECT_NE(r1.find("函数: " + 重复("汉", 10) + "...\n"), std::string::npos) << r1;
    const std::string r2 = 跑(助手代码重构, 偏一 + "\n" + 偏一).结果;
    EXPECT_NE(r2.find("函数: a" + 重复("汉", 9) + "...\n"), std::string::npos) << r2;
    // Bytes that are no characters are cut where the 30 bytes end.
    const std::string 乱 = std::string(40, '\x80');
    EXPECT_NE(跑(助手代码重构, 乱 + "\n" + 乱).结果.find("函数: " + std::string(30, '\x80') + "...\n"), std::string::npos);
}

TEST(代码助手, 重构的长函数与架构建议) {
    auto 函数 = [](int 换行数) { return "函数 长块(甲) {" + std::string(size_t(换行数), '\n') + "}\n"; };
    const std::string 三十 = 跑(助手代码重构, "@金\n阳层{\n阴层{\n" + 函数(30)).结果;
    EXPECT_EQ(三十, "成功:AI代码重构建议:\n\n汇总:重构建议0条\n结论:代码结构良好,暂无重构需求\n");
    const std::string 三十一 = 跑(助手代码重构, "@金\n阳层{\n阴层{\n" + 函数(31)).结果;
    EXPECT_EQ(三十一, "成功:AI代码重构建议:\n[建议] 函数长块过长(31行),建议拆分\n\n汇总:重构建议1条\n结论:有1条优化建议可参考\n");
    // The first "}" after the "{" closes the span, not the matching one; the name runs to the
    // first "(" or to the end of the text.
    const std::string 嵌套 = "函数 外() {\n{}" + std::string(40, '\n') + "}";
    EXPECT_EQ(跑(助手代码重构, 嵌套).结果.find("过长"), std::string::npos);
    EXPECT_NE(跑(助手代码重构, "函数 无括号{" + std::string(31, '\n') + "}").结果.find("[建议] 函数无括号{" +
                                                                                     std::string(31, '\n') + "}过长(31行)"),
              std::string::npos);

    // Without "函数 " there is neither the layer advice nor the marker advice.
    EXPECT_EQ(跑(助手代码重构, "输出 1").结果, "成功:AI代码重构建议:\n\n汇总:重构建议0条\n结论:代码结构良好,暂无重构需求\n");
    EXPECT_EQ(跑(助手代码重构, "函数 甲").结果,
              "成功:AI代码重构建议:\n[建议] 代码包含函数但缺少阴阳架构,建议按阳层(公开接口)+阴层(私有实现)组织\n"
              "[建议] 未检测到五行指令标记,建议为可执行语句添加@元素·动作()标记\n\n汇总:重构建议2条\n结论:有2条优化建议可参考\n");
    EXPECT_NE(跑(助手代码重构, "阴层 {").结果.find("[建议] 仅有阴层缺少阳层,阴阳架构不完整\n"), std::string::npos);
    EXPECT_NE(跑(助手代码重构, "阳层 {").结果.find("[建议] 仅有阳层缺少阴层,阴阳架构不完整\n"), std::string::npos);
    EXPECT_EQ(跑(助手代码重构, "函数 甲 @土 阳层{ 阴层 {").结果.find("[建议]"), std::string::npos);
}
