// The VM program's command line: where a mode word counts, what compile mode takes, and which
// arguments reach the script.
#include <gtest/gtest.h>
#include "vm/入口命令行.h"

TEST(入口命令行, 各种参数组合) {
    struct 用例 {
        std::vector<std::string> 参数;  // after the program path
        std::string 模式;
        bool 编译;
        std::string 源码路径, 输出路径;
        std::vector<std::u32string> 脚本参数;
        bool 导出AST = false;
    };
    const std::vector<用例> 表格 = {
        {{}, "run", false, "", "输出.zqe", {}},
        {{"x.zq"}, "run", false, "", "输出.zqe", {}},
        {{"x.zq", "check"}, "check", false, "", "输出.zqe", {}},
        {{"x.zq", "analyze", "甲"}, "analyze", false, "", "输出.zqe", {U"甲"}},
        {{"x.zq", "run", "甲"}, "run", false, "", "输出.zqe", {U"甲"}},
        // A mode word elsewhere changes nothing but is still left out of the script's arguments.
        {{"x.zq", "a", "check", "b"}, "run", false, "", "输出.zqe", {U"a", U"b"}},
        {{"x.zq", "CHECK"}, "run", false, "", "输出.zqe", {U"CHECK"}},
        // Without -compile, -out and its value are script arguments.
        {{"x.zq", "-out", "y"}, "run", false, "", "y", {U"-out", U"y"}},
        {{"x.zq", "-out"}, "run", false, "", "输出.zqe", {U"-out"}},
        {{"-compile"}, "run", true, "", "输出.zqe", {}},
        {{"-compile", "源.zq"}, "run", true, "源.zq", "输出.zqe", {}},
        {{"-compile", "源.zq", "-out", "目标.zqe"}, "run", true, "源.zq", "目标.zqe", {}},
        {{"-out", "目标.zqe", "-compile", "源.zq"}, "run", true, "源.zq", "目标.zqe", {}},
        {{"a.zq", "-compile"}, "run", true, "", "输出.zqe", {}},
        // The argument after -compile is taken even when it looks like an option.
        {{"-compile", "-out"}, "run", true, "-out", "输出.zqe", {}},
        // The AST export: exactly three arguments, the word first; otherwise the word is a source path.
        {{"导出AST", "源.zq", "源.zq.ast.bin"}, "run", false, "源.zq", "源.zq.ast.bin", {}, true},
        {{"导出AST", "-compile", "x"}, "run", false, "-compile", "x", {}, true},
        {{"导出AST"}, "run", false, "", "输出.zqe", {}},
        {{"导出AST", "源.zq"}, "run", false, "", "输出.zqe", {U"源.zq"}},
        {{"导出AST", "源.zq", "出", "多"}, "run", false, "", "输出.zqe", {U"源.zq", U"出", U"多"}},
        {{"源.zq", "导出AST", "出"}, "run", false, "", "输出.zqe", {U"导出AST", U"出"}},
    };
    for (const 用例& c : 表格) {
        std::vector<std::string> 参数 = {"ZQ虚拟机"};
        参数.insert(参数.end(), c.参数.begin(), c.参数.end());
        std::string 说明;
        for (const auto& a : c.参数) 说明 += a + " ";
        命令行选项 选项 = 解析命令行(参数);
        EXPECT_EQ(选项.模式, c.模式) << 说明;
        EXPECT_EQ(选项.编译, c.编译) << 说明;
        EXPECT_EQ(选项.导出AST, c.导出AST) << 说明;
        EXPECT_EQ(选项.输出路径, c.输出路径) << 说明;
        if (c.编译 || c.导出AST) EXPECT_EQ(选项.源码路径, c.源码路径) << 说明;
        else EXPECT_EQ(选项.脚本参数, c.脚本参数) << 说明;
    }
}
