#include <gtest/gtest.h>
#include "ide/shell/打包模式.h"

TEST(打包模式, 错误文本) {
    EXPECT_EQ(执行嵌入源码("变量 甲 = 1 + 2\n"), "");
    EXPECT_EQ(执行嵌入源码("输出 (\n"), "语法错误[行1:列5]: 无法解析的表达式,遇到意外的 换行 \"\n\"");
    EXPECT_EQ(执行嵌入源码("函数 主() {\n    抛出 \"糟\"\n}\n"), "未捕获的Lumo异常(行2): 糟");
}
