// The JSON form of a tree that zq_dump prints.
#include <gtest/gtest.h>
#include "core/平台.h"
#include "frontend/语法树转储.h"
#include "语法测试工具.h"

namespace {
std::string 读文件(const std::string& 路径) {
    std::string 内容;
    EXPECT_TRUE(平台_读取文件(路径, 内容)) << 路径;
    return 内容;
}

// One example of every statement family, compared with the stored dump.
TEST(语法树转储, 综合样例与存档一致) {
    const std::string 目录 = std::string(ZQ_TEST_DATA) + "/parser/";
    auto 程序 = 解析源码(读文件(目录 + "综合.zq"));
    std::string 期望 = 读文件(目录 + "综合.json");
    std::erase(期望, '\r');  // a checkout may have turned line ends into CR LF
    EXPECT_EQ(语法树转JSON(程序.get()), 期望);
}

TEST(语法树转储, 文本转义与空根) {
    EXPECT_EQ(语法树转JSON(nullptr), "null\n");
    auto 程序 = 解析源码("输出 \"a\\\"b\\\\c\\n\"");
    const std::string 文本 = 语法树转JSON(程序.get());
    EXPECT_NE(文本.find(R"("文本值": "a\"b\\c\n")"), std::string::npos) << 文本;
}

// Analysed trees show the base fields a later stage filled in.
TEST(语法树转储, 改过的基类字段才出现) {
    auto 程序 = 解析源码("中断");
    EXPECT_EQ(语法树转JSON(程序->语句列表[0].get()), "{\n  \"类\": \"中断节点\",\n  \"行号\": 1\n}\n");
    程序->语句列表[0]->节点ID = 4;
    程序->语句列表[0]->归属层级 = U"阴层";
    EXPECT_EQ(语法树转JSON(程序->语句列表[0].get()),
              "{\n  \"类\": \"中断节点\",\n  \"行号\": 1,\n  \"节点ID\": 4,\n  \"归属层级\": \"阴层\"\n}\n");
}

// A deep tree prints without native recursion, and its indentation stops growing.
TEST(语法树转储, 深树不递归) {
    std::string 源 = "1";
    for (int i = 0; i < 20000; ++i) 源 += "+1";
    auto 程序 = 解析源码(源);
    const std::string 文本 = 语法树转JSON(程序.get());
    EXPECT_EQ(文本.substr(文本.size() - 4), "]\n}\n");
    EXPECT_EQ(文本.find(std::string(66, ' ') + "\""), std::string::npos);
}
}  // namespace
