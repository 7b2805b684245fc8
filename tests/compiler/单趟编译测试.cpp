#include <gtest/gtest.h>
#include <regex>
#include "compiler/ZQE文件读写器.h"
#include "compiler/增量构建器.h"
#include "compiler/指令段.h"
#include "tests/support/临时目录夹具.h"

namespace {

class 单趟编译 : public 临时目录夹具 {
protected:
    增量构建器 构建器;

    // The log without its time stamps, after checking each stamp's form.
    std::vector<std::string> 日志() { return 日志(构建器); }
    static std::vector<std::string> 日志(增量构建器& 构建器) {
        static const std::regex 时间戳(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\] )");
        std::vector<std::string> 行;
        for (const std::string& 原行 : 构建器.获取构建日志()) {
            EXPECT_TRUE(std::regex_search(原行, 时间戳)) << 原行;
            行.push_back(原行.size() > 23 ? 原行.substr(23) : 原行);
        }
        return 行;
    }
};

TEST_F(单趟编译, 成功的日志与写出的文件) {
    const std::string 路径 = 在("程序.zqe");
    ASSERT_TRUE(构建器.单趟内存编译("变量 x = 1\n向量加(x, x)\n输出 x\n", 路径));
    const std::vector<std::string> 行 = 日志();
    ASSERT_EQ(行.size(), 7u);
    EXPECT_EQ(行[0], "单趟编译阶段1[词法分析]完成,令牌数:16");
    EXPECT_EQ(行[1], "单趟编译阶段2[语法分析]完成,AST根节点已生成");
    EXPECT_EQ(行[2], "单趟编译阶段3[语义分析]完成,架构校验通过");
    EXPECT_EQ(行[3], "单趟编译阶段4[字节码生成]完成,ZQE文件已写入:" + 路径);
    EXPECT_EQ(行[4], "  指令数量:8");
    EXPECT_EQ(行[5], "  AI指令数量:1");
    EXPECT_EQ(行[6], "单趟编译完成,总耗时:" + std::to_string(构建器.单趟编译耗时) + "毫秒");

    // The file passes the full read, and its section holds the logged number of instructions.
    ZQE文件读写器 读写器;
    std::vector<uint8_t> 指令段, 元数据段;
    ASSERT_TRUE(读写器.读取文件(路径, 指令段, 元数据段)) << 读写器.最后错误;
    std::vector<运行指令> 指令;
    std::string 错误;
    ASSERT_TRUE(反序列化指令段(指令段, 指令, 错误)) << 错误;
    EXPECT_EQ(指令.size(), 8u);
    EXPECT_EQ(指令.back().操作码, 0);

    // A second compile appends seven more lines.
    ASSERT_TRUE(构建器.单趟内存编译("输出 1\n", 在("二.zqe")));
    EXPECT_EQ(日志().size(), 14u);
}

TEST_F(单趟编译, 失败的日志且不写文件) {
    struct 用例 {
        const char* 源码;
        std::vector<std::string> 日志;
    };
    const std::vector<用例> 表 = {
        {"输出 1\n输出 2\n输出 (\n",
         {"单趟编译阶段1[词法分析]完成,令牌数:10",
          "单趟编译语法异常[行3]:语法错误[行3:列5]: 无法解析的表达式,遇到意外的 换行 \"\n\""}},
        // Lexer errors are itemised and end the compile, as the source road refuses them too.
        {"输出 1\n输出 \"乙\n",
         {"WX031 词法错误[行2:列4]: 字符串未闭合,缺少结束引号", "单趟编译失败:词法分析发现错误"}},
        // Each analyzer finding comes before the failure line.
        {"前向推理(m, x)\n批量预测(m, x)\n",
         {"单趟编译阶段1[词法分析]完成,令牌数:15", "单趟编译阶段2[语法分析]完成,AST根节点已生成",
          "[YY021] 行1: AI推理调度必须先调用模型载入初始化模型,禁止使用未载入模型",
          "[YY021] 行2: AI推理调度必须先调用模型载入初始化模型,禁止使用未载入模型",
          "单趟编译失败:语义分析发现架构违规错误"}},
        // A statement the stored tree cannot hold fails at the generator.
        {"尝试 { 输出 1 } 捕获 (e) { }\n",
         {"单趟编译阶段1[词法分析]完成,令牌数:13", "单趟编译阶段2[语法分析]完成,AST根节点已生成",
          "单趟编译阶段3[语义分析]完成,架构校验通过",
          "单趟编译失败:字节码生成失败 - 元数据段生成异常:序列化失败:完全未识别的节点类型"}},
    };
    for (const 用例& c : 表) {
        增量构建器 新构建器;
        新构建器.单趟编译耗时 = 42;
        EXPECT_FALSE(新构建器.单趟内存编译(c.源码, 在("出.zqe"))) << c.源码;
        EXPECT_EQ(日志(新构建器), c.日志) << c.源码;
        EXPECT_EQ(新构建器.单趟编译耗时, 42);
        EXPECT_TRUE(目录内容().empty()) << c.源码;
    }
}

TEST_F(单趟编译, 输出目录不存在) {
    const std::string 路径 = 在("没有的目录") + 平台_路径分隔符() + "出.zqe";
    EXPECT_FALSE(构建器.单趟内存编译("输出 1\n", 路径));
    const std::vector<std::string> 行 = 日志();
    ASSERT_FALSE(行.empty());
    EXPECT_EQ(行.back(), "单趟编译失败:字节码生成失败 - 写入ZQE文件失败:文件写入失败:无法打开文件 " + 路径);
}

// The module linker is not run: an import of a module that does not exist compiles.
TEST_F(单趟编译, 引入不读取模块) {
    ASSERT_TRUE(构建器.单趟内存编译("引入 不存在的模块\n输出 1\n", 在("出.zqe")));
    EXPECT_EQ(日志()[4], "  指令数量:3");
}

}  // namespace
