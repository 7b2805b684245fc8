// Argument and environment builtins: index edges, fresh lists, and environment lookups.
#include <gtest/gtest.h>
#include <cstdlib>
#include <limits>
#include "library/参数与环境.h"
#include "library/程序参数.h"
#include "tests/interpreter/库测试辅助.h"

using namespace 库测试;

namespace {

// Sets the script's arguments for one test and restores them afterwards.
class 脚本参数 {
public:
    explicit 脚本参数(std::vector<std::u32string> 新) : 旧_(std::move(g_ZQ命令行参数)) {
        g_ZQ命令行参数 = std::move(新);
    }
    ~脚本参数() { g_ZQ命令行参数 = std::move(旧_); }

private:
    std::vector<std::u32string> 旧_;
};

void 设环境变量(const char* 名, const char* 值文本) {
#ifdef _WIN32
    // The wide form: the narrow one reads its text in the ANSI code page, not UTF-8.
    _wputenv_s(utf8转宽字符串(名).c_str(), utf8转宽字符串(值文本).c_str());
#else
    setenv(名, 值文本, 1);
#endif
}

}  // namespace

TEST(参数与环境, 取参数) {
    脚本参数 参{{U"甲", U"乙"}};
    核对表格({
        {"数量", U"参数数量", {值(U"忽略")}, "2"},
        {"无参数取第一个", U"取参数", {}, "«甲»"},
        {"下标1", U"取参数", {数(1)}, "«乙»"},
        {"向零截断", U"取参数", {数(1.9)}, "«乙»"},
        {"负小数截断为0", U"取参数", {数(-0.5)}, "«甲»"},
        {"负下标", U"取参数", {数(-1)}, "«»"},
        {"等于数量", U"取参数", {数(2)}, "«»"},
        {"非数", U"取参数", {数(非数)}, "«»"},
        {"超出32位", U"取参数", {数(4294967297.0)}, "«»"},
        {"无穷", U"取参数", {数(无穷)}, "«»"},
        {"文本下标当作0", U"取参数", {值(U"1")}, "«甲»"},
        {"全部", U"全部参数", {}, "[«甲»,«乙»]"},
    });
    解释器 解;
    值列表 无;
    值 一 = 内置_全部参数(解, 无);
    值 二 = 内置_全部参数(解, 无);
    一.取列表()->clear();
    EXPECT_EQ(二.取列表()->size(), 2u);  // each call builds its own list
    EXPECT_EQ(g_ZQ命令行参数.size(), 2u);
}

TEST(参数与环境, 无参数时) {
    脚本参数 参{{}};
    核对表格({
        {"数量", U"参数数量", {}, "0"},
        {"取参数", U"取参数", {}, "«»"},
        {"全部", U"全部参数", {}, "[]"},
    });
}

TEST(参数与环境, 环境变量与程序路径) {
    设环境变量("ZQ_测试变量", "值=中文");
    设环境变量("5", "五");
    核对表格({
        {"已定义", U"取环境变量", {值(U"ZQ_测试变量")}, "«值=中文»"},
        {"数字名读显示文本", U"取环境变量", {数(5)}, "«五»"},
        {"未定义", U"取环境变量", {值(U"ZQ_未定义的变量_x")}, "«»"},
        {"含NUL的名不读别的变量", U"取环境变量", {值(std::u32string(U"ZQ_测试变量\0x", 9))}, "«»"},
        {"空名", U"取环境变量", {值(U"")}, "«»"},
        {"无参数", U"取环境变量", {}, "«»"},
    });
#ifndef _WIN32
    setenv("ZQ_空变量", "", 1);
    核对表格({{"空值的变量", U"取环境变量", {值(U"ZQ_空变量")}, "«»"}});
#endif
    解释器 解;
    值列表 无;
    const std::u32string 路径 = 内置_程序路径(解, 无).取文本().串();
    EXPECT_NE(路径.find(U"library_tests"), std::u32string::npos);
}
