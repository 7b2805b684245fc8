// The line scanner and the module of a path: declarations found by their keywords, a function's
// end by its braces, the layer by the last layer line seen.
#include <gtest/gtest.h>
#include "ide/intel/判定路径五行模块.h"
#include "ide/intel/符号索引器.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

// name|kind|first-last|access|layer|word|signature
std::vector<std::string> 扫描摘要(const std::string& 文本, const std::string& 路径 = "/p/甲.zq") {
    std::vector<std::string> 行;
    for (const 符号记录& r : 符号索引器::扫描文本(文本, 路径, "sm3")) {
        EXPECT_EQ(r.文件路径, 路径);
        EXPECT_EQ(r.文件SM3, "sm3");
        EXPECT_EQ(r.模块, 判定路径五行模块(路径));
        行.push_back(r.名称 + "|" + std::to_string(r.种类) + "|" + std::to_string(r.起始行) + "-" +
                    std::to_string(r.结束行) + "|" + std::to_string(r.访问) + "|" + std::to_string(r.层) + "|" +
                    r.访问词 + "|" + r.签名);
    }
    return 行;
}

using 行表 = std::vector<std::string>;

TEST(扫描器, 路径的五行模块) {
    const std::pair<const char*, int32_t> 表[] = {
        {"/p/金/a.zq", 0},           {"C:\\p\\木\\a.zq", 1},  {"/p/水/金/a.zq", 0},  // 金 is tested first
        {"/p/火/土/a.zq", 3},        {"/p/土/", 4},           {"/p/金x/a.zq", 5},
        {"金/a.zq", 5},              {"/p/x金/a.zq", 5},      {"", 5},
        {"D:\\工程\\水\\库\\b.zq", 2}, {"/p/根/a.zq", 5},
    };
    for (const auto& [路径, 模块] : 表) EXPECT_EQ(判定路径五行模块(路径), 模块) << 路径;
}

TEST(扫描器, 函数与变量的声明行) {
    struct 例 {
        const char* 文本;
        行表 期望;
    };
    const 例 表[] = {
        {"函数 主() {\n    变量 结果 = 1 + 2 * 3\n}\n", {"主|0|1-3|2|2|默认|() {", "结果|1|2-2|0|2|公共|"}},
        {"阳层 {\n公共 函数 对外接口() {\n}\n}\n阴层 {\n私有 函数 _内部实现() {\n  返回\n}\n}\n",
         {"对外接口|0|2-3|2|0|公共|() {", "_内部实现|0|6-8|1|1|私有|() {"}},
        // The opening brace on the next line, or a call or output on the line: no declaration.
        {"函数 甲()\n{\n}\n输出 函数 乙() {\n调用 函数 丙() {\n", {}},
        // "#" lines are skipped, "//" lines are not.
        {"# 函数 甲() {\n  \t# 变量 x = 1\n// 函数 乙() {\n", {"乙|0|3-3|2|2|默认|() {"}},
        {"变量 x == 1\n变量 = 1\n常量 甲 = 变量 乙 = 1\n私有 常量 丁\t= 2\n",
         {"x|1|1-1|2|2|公共|", "乙|1|3-3|2|2|公共|", "丁|1|4-4|1|2|私有|"}},
        // CR LF endings are not part of a line; blank and space-only lines still count.
        {"\r\n   \r\n函数 甲(a, b) {\r\n}\r\n", {"甲|0|3-4|2|2|默认|(a, b) {"}},
        // The header's own braces count: a one-line body ends on its line, nested braces balance.
        {"函数 单行() { 返回 1 }\n函数 外() {\n 如果 真 {\n  变量 深 = 1\n }\n}\n变量 后 = 2\n",
         {"单行|0|1-1|2|2|默认|() { 返回 1 }", "外|0|2-6|2|2|默认|() {", "深|1|4-4|0|2|公共|", "后|1|7-7|2|2|公共|"}},
        // A new header replaces a function still open, which keeps its first line as its last.
        {"函数 甲() {\n函数 乙() {\n}\n", {"甲|0|1-1|2|2|默认|() {", "乙|0|2-3|2|2|默认|() {"}},
        // A variable on the header line is not inside the body yet.
        {"函数 甲() { 变量 x = 1\n变量 y = 2\n}\n", {"甲|0|1-3|2|2|默认|() { 变量 x = 1", "x|1|1-1|2|2|公共|", "y|1|2-2|0|2|公共|"}},
        // Both layers on a line: 阴层 wins; no closing brace resets the layer.
        {"阳层 { 阴层 {\n}\n变量 v = 1\n", {"v|1|3-3|2|1|公共|"}},
        // Empty names, a "(" only before 函数, no "=" after 变量.
        {"函数 () {\n(函数 甲 {\n变量 甲 1 =\n= 变量 乙\n", {"甲 1|1|3-3|2|2|公共|"}},
        {"", {}},
    };
    for (const 例& e : 表) EXPECT_EQ(扫描摘要(e.文本), e.期望) << e.文本;
}

TEST(扫描器, 只扫描zq结尾的路径) {
    const std::string 文本 = "函数 甲() {\n}\n";
    EXPECT_EQ(扫描摘要(文本, "/p/a.zq").size(), 1u);
    for (const char* 路径 : {"/p/a.ZQ", "/p/a.zq.bak", "zq", ""}) EXPECT_TRUE(扫描摘要(文本, 路径).empty()) << 路径;
}

class 读取文本行测试 : public 索引夹具 {};

TEST_F(读取文本行测试, 换行不属于行且末尾换行不添空行) {
    const struct {
        const char* 文本;
        std::vector<std::string> 行;
    } 表[] = {
        {"a\nb\r\nc", {"a", "b", "c"}}, {"a\n", {"a"}}, {"\n\n", {"", ""}}, {"a\rb\r", {"a\rb\r"}}, {"", {}},
    };
    for (const auto& e : 表) {
        写源("t.zq", e.文本);
        EXPECT_EQ(符号索引器::读取文本行(路径("t.zq")), e.行) << e.文本;
    }
    EXPECT_TRUE(符号索引器::读取文本行(路径("无此文件.zq")).empty());
    // The scanner reads the file the same way.
    写源("金/库.zq", "函数 甲() {\r\n}\r\n");
    const std::vector<符号记录> 记录 = 符号索引器::扫描文件(路径("金/库.zq"), "h");
    ASSERT_EQ(记录.size(), 1u);
    EXPECT_EQ(记录[0].模块, 0);
    EXPECT_EQ(记录[0].结束行, 2);
    EXPECT_TRUE(符号索引器::扫描文件(路径("无此文件.zq"), "h").empty());
}

}  // namespace
