// The blueprint source generator: the program template line by line, the lines of each node kind,
// cycles, and the generated program run by the interpreter.
#include <gtest/gtest.h>
#include "scene/蓝图转源码器.h"
#include "tests/scene/模拟测试辅助.h"

namespace {

using namespace 模拟测试;
using 类 = 蓝图节点类型;

// Generates from the given canvas and converts the UTF-32 result to UTF-8 for comparison.
std::string 生成(const 蓝图画布* 画布) { return utf32转utf8(蓝图转源码器(画布).生成源码()); }

const char* const 程序头 =
    "# ZQLumo V10.0.1 蓝图自动生成模块\n"
    "# 文件: 蓝图生成.zq\n"
    "# 作者: ZQ蓝图生成器\n"
    "# 版本: 1.0.0\n"
    "# 功能: 蓝图节点连线引擎自动生成\n"
    "\n"
    "// 顶层全局变量(蓝图节点结果)\n";

// Builds the whole expected program: header, the variable lines, the public function 启动蓝图 wrapping
// the node lines between start and end prints, and 主 calling it.
std::string 程序(const std::string& 变量行, const std::string& 节点行) {
    return std::string(程序头) + 变量行 +
           "\n"
           "阳层 {\n"
           "    公共 函数 启动蓝图() -> 布尔型 {\n"
           "        输出(\"=== 蓝图启动 ===\")\n" +
           节点行 +
           "        输出(\"=== 蓝图执行完成 ===\")\n"
           "        返回 真\n"
           "    }\n"
           "}\n"
           "\n"
           "函数 主() {\n"
           "    启动蓝图()\n"
           "}\n";
}

// An empty canvas gives the bare template, while a null canvas gives an empty text.
TEST(蓝图转源码器, 空画布与无画布) {
    蓝图画布 画布;
    EXPECT_EQ(生成(&画布), 程序("", ""));
    EXPECT_EQ(生成(nullptr), "");
}

TEST(蓝图转源码器, 算式图的程序) {
    蓝图画布 画布;
    画布.创建节点(类::数据输入, 0, 0, {});
    画布.创建节点(类::数据输入, 0, 0, {});
    画布.创建节点(类::算术运算, 0, 0, {});
    画布.创建节点(类::数据输出, 0, 0, {});
    画布.创建连线(1, 0, 3, 0);
    画布.创建连线(2, 0, 3, 1);
    画布.创建连线(3, 0, 4, 0);
    // Each node gets a global variable set to 0, and the nodes write their lines in topological
    // order; an input with no value writes 0, and an output prints its linked source's variable.
    const std::string 期望 = 程序(
        "变量 节点1结果 = 0\n"
        "变量 节点2结果 = 0\n"
        "变量 节点3结果 = 0\n"
        "变量 节点4结果 = 0\n",
        "        // 节点1: 数据输入\n"
        "        节点1结果 = 0\n"
        "        // 节点2: 数据输入\n"
        "        节点2结果 = 0\n"
        "        // 节点3: 算术运算\n"
        "        节点3结果 = 节点1结果 + 节点2结果\n"
        "        // 节点4: 数据输出\n"
        "        输出(节点3结果)\n");
    EXPECT_EQ(生成(&画布), 期望);

    // The generated program runs: its yang-layer function is public and called from 主.
    模拟运行器 器;
    器.运行(期望);
    // Both inputs are 0, so the sum prints 0 between the two banner lines.
    EXPECT_EQ(器.合并(), "=== 蓝图启动 ===|0|=== 蓝图执行完成 ===");
}

TEST(蓝图转源码器, 各种类的行) {
    蓝图画布 画布;
    const int32_t 逻 = 画布.创建节点(类::逻辑运算, 0, 0, {});         // 1
    // A non-empty title replaces the kind name in the node's comment line.
    const int32_t 出 = 画布.创建节点(类::数据输出, 0, 0, U"看");       // 2
    const int32_t 时 = 画布.创建节点(类::时序控制, 0, 0, {});         // 3
    const int32_t 启 = 画布.创建节点(类::时序控制, 0, 0, {});         // 4
    const int32_t 物 = 画布.创建节点(类::物体操作, 0, 0, {});         // 5
    const int32_t 画 = 画布.创建节点(类::画布绘制, 0, 0, {});         // 6
    // Kind 42 has no entry, so the node is named 未知节点.
    const int32_t 怪 = 画布.创建节点(static_cast<类>(42), 0, 0, {}); // 7
    画布.节点表.at(启).参数[U"操作"] = 值(U"时间轴_启动");
    画布.创建连线(逻, 0, 出, 0);
    画布.创建连线(时, 0, 启, 0);
    画布.创建连线(时, 0, 物, 0);
    const std::string 文本 = 生成(&画布);
    // A timing node with defaults writes 创建时间轴(60, 30), and one whose operation is 时间轴_启动 calls it
    // on its linked input; object and canvas nodes call their default functions with linked inputs
    // as arguments.
    for (const char* 行 : {"        // 节点1: 逻辑运算\n        // 未实现节点类型\n",
                           "        // 节点2: 看\n        输出(节点1结果)\n",
                           "        节点3结果 = 创建时间轴(60, 30)\n",
                           "        // 节点4: 时序控制\n        时间轴_启动(节点3结果)\n",
                           "        节点5结果 = 物体_移动(节点3结果)\n",
                           "        节点6结果 = 画布_画文本()\n",
                           "        // 节点7: 未知节点\n        // 未实现节点类型\n"})
        EXPECT_NE(文本.find(行), std::string::npos) << 行 << 文本;

    // Another timing operation writes no line; an unlinked input writes the text of null.
    画布.节点表.at(启).参数[U"操作"] = 值(U"时间轴_更新");
    蓝图画布 单;
    单.创建节点(类::数据输出, 0, 0, {});
    // An output with no link prints the text form of null.
    EXPECT_EQ(生成(&单), 程序("变量 节点1结果 = 0\n", "        // 节点1: 数据输出\n        输出(" + 模拟测试::文本(值()) + ")\n"));
    // With the operation 时间轴_更新, node 4's comment line is followed directly by node 5's.
    EXPECT_NE(生成(&画布).find("        // 节点4: 时序控制\n        // 节点5"), std::string::npos);
}

TEST(蓝图转源码器, 环得到骨架程序与每次新生成) {
    模拟运行器 器;
    器.运行(R"(
蓝图_创建画布()
蓝图_创建节点(1, 0, 0, 0)
蓝图_创建节点(1, 2, 0, 0)
蓝图_创建连线(1, 2, 0, 2, 0)
)");
    const std::string 第一 = 文本(器.调用(U"蓝图_生成源码"));
    // The cycle leaves no order, so the result has neither variable lines nor node lines.
    EXPECT_EQ(第一, 程序("", ""));
    // A second call builds the same text again, with nothing left over from the first.
    EXPECT_EQ(文本(器.调用(U"蓝图_生成源码")), 第一);
}

}  // namespace
