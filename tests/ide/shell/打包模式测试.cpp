/*
 * Runs packaged source through 执行嵌入源码, which returns "" on success or the error text. The
 * package's other entries are the modules that imports are linked from. An optional callback gets
 * the interpreter before the run to register built-ins.
 */
#include <gtest/gtest.h>
#include "ide/shell/打包模式.h"
#include "interpreter/解释器.h"

TEST(打包模式, 错误文本) {
    EXPECT_EQ(执行嵌入源码("变量 甲 = 1 + 2\n"), "");
    EXPECT_EQ(执行嵌入源码("输出 (\n"), "语法错误[行1:列5]: 无法解析的表达式,遇到意外的 换行 \"\n\"");
    EXPECT_EQ(执行嵌入源码("函数 主() {\n    抛出 \"糟\"\n}\n"), "未捕获的Lumo异常(行2): 糟");
}

// A package's further source entries are the program's modules: its imports are linked from them,
// and the families the runtime registers are there for the program.
TEST(打包模式, 模块取自包内条目) {
    const std::string 主 = "引入 金.加密\n输出 \"加密结果: \" + 到文本(加密(5))\n";
    // In the first row, 加密(5) is 5*7+工具() = 35+3 = 38. Without the module the call yields 空值, and
    // a broken module reports its own dotted name.
    const struct {
        const char* 名;
        std::map<std::string, std::string> 条目;
        std::string 输出;
        std::string 错误;
    } 表[] = {
        {"模块在包里", {{"主程序.zq", 主}, {"金/加密.zq", "引入 工具\n函数 加密(x) {\n    返回 x * 7 + 工具()\n}\n"},
                        {"金/工具.zq", "函数 工具() {\n    返回 3\n}\n"}},
         "加密结果: 38\n", ""},
        {"包里没有就跳过", {{"主程序.zq", 主}}, "加密结果: 空值\n", ""},
        {"模块坏了报模块的错", {{"主程序.zq", 主}, {"金/加密.zq", "函数 (\n"}}, "",
         "模块语法错误[金.加密]: 语法错误[行1:列5]: 期望 标识符,实际得到 界限符 \"(\""},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        testing::internal::CaptureStdout();
        EXPECT_EQ(执行嵌入源码(主, e.条目), e.错误);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), e.输出);
    }
    testing::internal::CaptureStdout();
    // The builtin registered in the callback is callable by the program, so registration happens
    // before the run.
    const std::string 错误 = 执行嵌入源码("输出 运行时族()\n", {}, [](解释器& 解) {
        解.注册内置函数(U"运行时族", [](解释器&, 值列表&) { return 值(U"已注册"); });
    });
    EXPECT_EQ(错误, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "已注册\n");
}
