// The detector: the word splitter, each rule by a table of lines, the order of a file's defects,
// the project walk and its filters, single-file rescans and the report bytes.
#include <gtest/gtest.h>
#include "ide/tools/工具文件.h"
#include "ide/tools/检测器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

// One defect as the tables give it: line, column, rule code, subject.
struct 缺陷摘要 {
    int32_t 行, 列, 类别;
    std::string 附加;
    bool operator==(const 缺陷摘要&) const = default;
};

void PrintTo(const 缺陷摘要& d, std::ostream* os) { *os << "{" << d.行 << "," << d.列 << "," << d.类别 << "," << d.附加 << "}"; }

std::vector<缺陷摘要> 摘要(const std::vector<缺陷记录>& 缺陷) {
    std::vector<缺陷摘要> r;
    for (const 缺陷记录& d : 缺陷) r.push_back({d.行, d.列, d.类别, d.附加});
    return r;
}

std::vector<缺陷摘要> 检测(const std::string& 文本, const std::string& 路径 = "工程/主程序.zq",
                          const 符号索引接口* 索引 = nullptr) {
    std::vector<缺陷记录> 输出;
    检测器::检测文本(文本, 路径, 索引, 输出);
    return 摘要(输出);
}

TEST(检测器规则, 分词) {
    const struct {
        std::string 行;
        std::vector<std::string> 词;
    } 表[] = {
        {"ab cd e", {}},                                   // ASCII words of one or two bytes never appear
        {"abc de_f 123 x1y", {"abc", "de_f", "123", "x1y"}},
        {"变量 计数=1;", {"变量", "计数"}},                   // one CJK character is already a word
        {"\xEF\xBB\xBF" "abc def", {"\xEF\xBB\xBF" "abc", "def"}},  // a byte-order mark joins the first word
        {"abc\xE4", {"abc"}},                                // a lead byte without two after it is dropped
        {"ab\xE4" "c", {"abc"}},                             // ... and the word goes on past it
        {"a\xC3\xA9" "bcd", {"bcd"}},                        // a two-byte character ends the word
        {"__x", {"__x"}},
    };
    for (const auto& t : 表) EXPECT_EQ(检测器::提取标识符(t.行), t.词) << t.行;
}

TEST(检测器规则, 魔法字面量) {
    const struct {
        std::string 行;
        std::vector<缺陷摘要> 期望;
    } 表[] = {
        {"ab = 5", {{1, 3, 11, "5"}}},
        {"ab == 5", {}},
        {"ab >= 5", {}},
        {"ab != 5", {}},
        {"ab <= 5", {}},
        {"ab = 1", {}},
        {"ab = 100", {}},
        {"ab=1000", {}},
        {"ab = 0", {}},
        {"ab = 3.14", {{1, 3, 11, "3"}}},
        {"ab = 007", {{1, 3, 11, "007"}}},
        {"ab =\t 42 = 43", {{1, 3, 11, "42"}}},              // only the first "=" counts
        {"ab = 99999999999", {{1, 3, 11, "99999999999"}}},  // too large: the largest 32-bit value
        {"ab = -5", {}},
        {"ab = ", {}},
        {"= 7", {{1, 0, 11, "7"}}},
        {"// ab = 5", {}},
        {"  // ab = 5", {{1, 8, 11, "5"}}},                  // blanks before the slashes: no comment
        {"# ab = 5", {{1, 5, 11, "5"}}},                     // "#" is a comment for the undefined-name rule only
    };
    for (const auto& t : 表) {
        std::vector<缺陷摘要> 魔法;
        for (const 缺陷摘要& d : 检测(t.行))
            if (d.类别 == 11) 魔法.push_back(d);
        EXPECT_EQ(魔法, t.期望) << t.行;
    }
}

TEST(检测器规则, 未定义引用与资源) {
    const 固定符号索引 索引({测试符号("已知名", 1), 测试符号("100", 5)});
    const struct {
        std::string 文本;
        std::vector<缺陷摘要> 期望;
    } 表[] = {
        {"未知名 已知名 未知名", {{1, 0, 0, "未知名"}, {1, 0, 0, "未知名"}}},
        {"函数 变量 常量 如果 否则 返回", {}},
        {"ab(cd)", {}},
        {"// 未知名", {}},
        {"#未知名", {}},
        {"变量 总数 == 0\n总数 总数", {}},                   // a declaration line declares all its words
        {"总数\n变量  总数", {}},                            // declarations count before and after
        {"结果 值 * 200", {{1, 0, 0, "结果"}, {1, 0, 0, "值"}, {1, 0, 0, "200"}}},
        {"返回 已知名 * 100", {}},                            // 100 is a known symbol
        {"结果 = 300\n常量 上限 = 300", {{1, 0, 0, "结果"}, {1, 7, 11, "300"}, {2, 14, 11, "300"}}},
        {"句柄 打开文件(路径)", {{1, 0, 0, "句柄"}, {1, 0, 0, "打开文件"}, {1, 0, 0, "路径"}, {1, 0, 4, ""}}},
    };
    for (const auto& t : 表) EXPECT_EQ(检测(t.文本, "工程/主程序.zq", &索引), t.期望) << t.文本;
}

TEST(检测器规则, 跨模块私有访问) {
    const 固定符号索引 索引({测试符号("_密钥", 2, 1), 测试符号("_密钥", 4, 1), 测试符号("_密钥", 0, 1),
                           测试符号("_公开", 2, 2), 测试符号("私有", 0)});
    auto 私有 = [&](const std::string& 文本, const std::string& 路径) {
        std::vector<缺陷摘要> r;
        for (const 缺陷摘要& d : 检测(文本, 路径, &索引))
            if (d.类别 == 5) r.push_back(d);
        return r;
    };
    // One defect per private symbol of another module: 水 and 土, not 金 itself.
    EXPECT_EQ(私有("读 _密钥 私有", "工程/金/安全.zq"), (std::vector<缺陷摘要>{{1, 0, 5, "_密钥"}, {1, 0, 5, "_密钥"}}));
    EXPECT_TRUE(私有("读 _公开 私有", "工程/金/安全.zq").empty());
    EXPECT_TRUE(私有("读 _密钥", "工程/金/安全.zq").empty());           // needs 私有 on the line
    EXPECT_TRUE(私有("// _密钥 私有", "工程/金/安全.zq").empty());
    EXPECT_TRUE(私有("读 _密钥 私有", "工程/主程序.zq").empty());       // the root is exempt
    std::vector<缺陷记录> 输出;
    检测器::检测文本("读 _密钥 私有", "工程\\木\\业务.zq", &索引, 输出);
    ASSERT_EQ(输出.back().类别, 5);
    EXPECT_EQ(输出.back().消息, "非法跨模块私有访问:木模块禁止直接访问其他模块私有成员 '_密钥'");
    EXPECT_EQ(输出.back().修复建议, "请改用 _密钥 的公开接口或通过逻辑层中转");
    EXPECT_EQ(输出.back().严重度, 1);
    EXPECT_EQ(输出.back().模块, 1);
}

TEST(检测器规则, 火模块存储分层) {
    const std::string 火 = "工程/火/界面.zq";
    EXPECT_EQ(检测("保存到文件 读取文件", 火).back(), (缺陷摘要{1, 0, 7, "存储操作"}));
    const std::vector<缺陷摘要> 三行 = 检测("保存到文件 读取文件\n写入数据库\n// 读取文件", 火);
    EXPECT_EQ(std::count_if(三行.begin(), 三行.end(), [](const 缺陷摘要& d) { return d.类别 == 7; }), 2);
    for (const 缺陷摘要& d : 检测("保存到文件", "工程/水/数据.zq")) EXPECT_NE(d.类别, 7);
}

TEST(检测器规则, 超长函数) {
    auto 函数 = [](int 行数) {
        std::string t = "函数 甲() {\n";
        for (int i = 0; i < 行数; ++i) t += "}\n";
        return t;
    };
    auto 超长 = [](const std::vector<缺陷记录>& 缺陷) {
        std::vector<std::string> r;
        for (const 缺陷记录& d : 缺陷)
            if (d.类别 == 9) r.push_back(std::to_string(d.行) + ":" + d.消息);
        return r;
    };
    std::vector<缺陷记录> 输出;
    检测器::检测文本(函数(100) + 函数(101) + 函数(3), "工程/主程序.zq", nullptr, 输出);
    EXPECT_EQ(超长(输出), (std::vector<std::string>{"102:超长函数:函数体超过100行(当前101行),建议拆分为多个小函数"}));
    输出.clear();
    检测器::检测文本("前言\n" + 函数(102), "工程/主程序.zq", nullptr, 输出);  // the last one closes at the end
    EXPECT_EQ(超长(输出), (std::vector<std::string>{"2:超长函数:函数体超过100行(当前102行),建议拆分为多个小函数"}));
}

// Rule groups in their order within a file: undefined names and resources line by line, then
// private access, layering, long functions, magic literals.
TEST(检测器规则, 一个文件内的顺序) {
    const 固定符号索引 索引({测试符号("_私", 0, 1), 测试符号("私有", 3)});
    std::string 文本 = "函数 主() {\n阈值 = 7\n_私 私有 保存到文件\n";
    for (int i = 0; i < 99; ++i) 文本 += "\n";
    // 主 is declared by its header line; _私 and 私有 are known to the index.
    const std::vector<缺陷摘要> 期望 = {
        {2, 0, 0, "阈值"}, {3, 0, 0, "保存到文件"}, {3, 0, 5, "_私"}, {3, 0, 7, "存储操作"}, {1, 0, 9, ""}, {2, 7, 11, "7"},
    };
    EXPECT_EQ(检测(文本, "工程/火/界面.zq", &索引), 期望);
}

TEST(检测器规则, 行的切分) {
    // CR stays at the end of its line; a last line without LF counts; a final LF adds none.
    EXPECT_EQ(检测("ab = 5\r\nab = 6\n"), (std::vector<缺陷摘要>{{1, 3, 11, "5"}, {2, 3, 11, "6"}}));
    EXPECT_EQ(检测("\n\nab = 5"), (std::vector<缺陷摘要>{{3, 3, 11, "5"}}));
}

class 检测器工程 : public 工具夹具 {
protected:
    固定符号索引 索引{std::vector<符号记录>{测试符号("已知", 0)}};
    检测器 检测;
    static std::vector<std::string> 文件(const std::vector<缺陷记录>& 缺陷) {
        std::vector<std::string> r;
        for (const 缺陷记录& d : 缺陷)
            if (r.empty() || r.back() != d.文件) r.push_back(d.文件);
        return r;
    }
};

TEST_F(检测器工程, 遍历过滤与顺序) {
    const std::string 工程 = 路径("工程");
    写源("工程/木/b.zq", "未知乙\n");
    写源("工程/a.zq", "未知甲\n");
    写源("工程/大写.ZQ", "未知\n");
    写源("工程/备份.zq.bak", "未知\n");
    写源("工程/单元测试/x.zq", "未知\n");
    写源("工程/第三方库/y.zq", "未知\n");
    写源("工程/构建输出/z.zq", "未知\n");
    写源("工程/我的测试.zq", "未知\n");
    检测.绑定索引器(&索引);
    ASSERT_TRUE(检测.扫描工程(工程));
    EXPECT_EQ(文件(检测.获取缺陷列表()), (std::vector<std::string>{路径("工程/a.zq"), 路径("工程/木/b.zq")}));
    EXPECT_EQ(检测.获取缺陷列表()[1].模块, 1);
    EXPECT_EQ(检测.缺陷总数(), 2u);
}

TEST_F(检测器工程, 失败与空工程) {
    写源("工程/a.zq", "未知\n");
    写源("空/说明.txt", "未知\n");
    检测.绑定索引器(&索引);
    ASSERT_TRUE(检测.扫描工程(路径("工程")));
    EXPECT_TRUE(检测.扫描工程(路径("空")));           // no source file: true and nothing
    EXPECT_EQ(检测.缺陷总数(), 0u);
    ASSERT_TRUE(检测.扫描工程(路径("工程")));
    EXPECT_FALSE(检测.扫描工程(""));                   // every failure empties the list first
    EXPECT_EQ(检测.缺陷总数(), 0u);
    ASSERT_TRUE(检测.扫描工程(路径("工程")));
    EXPECT_FALSE(检测.扫描工程(路径("无此目录")));
    EXPECT_EQ(检测.缺陷总数(), 0u);
    // A file cannot be walked.
    EXPECT_EQ(文件系统错误操作([&] { 检测.扫描工程(路径("工程/a.zq")); }), "directory_iterator::directory_iterator");
    检测.解绑();
    EXPECT_FALSE(检测.扫描工程(路径("工程")));
    EXPECT_TRUE(检测.扫描文件(路径("工程/a.zq")).empty());
}

TEST_F(检测器工程, 单文件扫描替换该文件的缺陷) {
    const std::string a = 写源("工程/a.zq", "未知甲\n");
    const std::string b = 写源("工程/b.zq", "未知乙\n");
    检测.绑定索引器(&索引);
    ASSERT_TRUE(检测.扫描工程(路径("工程")));
    写源("工程/a.zq", "未知丙 未知丁\n");
    const std::vector<缺陷记录> 新 = 检测.扫描文件(a);
    ASSERT_EQ(新.size(), 2u);
    std::vector<std::string> 附加;
    for (const 缺陷记录& d : 检测.获取缺陷列表()) 附加.push_back(d.附加);
    EXPECT_EQ(附加, (std::vector<std::string>{"未知乙", "未知丙", "未知丁"}));
    // Another spelling of the same file leaves its old entries and appends.
    const std::string 另写 = 根 + 分() + "工程" + 分() + "." + 分() + "a.zq";
    EXPECT_EQ(检测.扫描文件(另写).size(), 2u);
    EXPECT_EQ(检测.缺陷总数(), 5u);
    EXPECT_TRUE(检测.扫描文件(路径("工程/无此.zq")).empty());
    EXPECT_TRUE(检测.扫描文件("").empty());
    EXPECT_EQ(检测.缺陷总数(), 5u);
    (void)b;
}

TEST_F(检测器工程, 报告字节) {
    const std::string 工程 = 路径("工程");
    const std::string 报告 = 路径("工程/构建输出/静态缺陷报告.zqreport");
    平台_创建多级目录(工程);
    // Never filled: the magic and a zero count, 29 bytes.
    ASSERT_TRUE(检测.保存报告(工程));
    EXPECT_EQ(读文本(报告), std::string(检测器::报告魔数) + 测试_u32(0));
    EXPECT_EQ(读文本(报告).size(), 29u);

    const std::string 源 = 写源("工程/火/界面.zq", "ab = 5\n");
    检测.绑定索引器(&索引);
    ASSERT_TRUE(检测.扫描工程(工程));
    ASSERT_TRUE(检测.保存报告(工程));
    字节读者 r(读文本(报告));
    EXPECT_EQ(r.取(25), "CalvostraZQ缺陷报告V1");
    EXPECT_EQ(r.u32(), 1u);
    EXPECT_EQ(r.文本(), 源);
    EXPECT_EQ(r.i32(), 1);
    EXPECT_EQ(r.i32(), 3);
    EXPECT_EQ(r.i32(), 2);
    EXPECT_EQ(r.i32(), 11);
    EXPECT_EQ(r.文本(), "魔法字面量:数字 5 应提取为有意义的常量定义");
    EXPECT_EQ(r.文本(), "代码异味");
    EXPECT_EQ(r.文本(), "请提取为常量定义,如:常量 业务常量 = 5;");
    EXPECT_EQ(r.文本(), "5");
    EXPECT_EQ(r.i32(), 3);
    EXPECT_EQ(r.剩余(), 0u);

    EXPECT_FALSE(检测.保存报告(""));
    ASSERT_TRUE(检测.保存报告到文件(路径("别处.zqreport")));
    EXPECT_EQ(读文本(路径("别处.zqreport")), 读文本(报告));
}

TEST_F(检测器工程, 报告写不成时旧的留着) {
    const std::string 工程 = 路径("工程");
    // A folder stands where the report goes: the write fails and the folder keeps its content.
    写源("工程/构建输出/静态缺陷报告.zqreport/旧.txt", "旧");
    EXPECT_FALSE(检测.保存报告(工程));
    EXPECT_EQ(读文本(路径("工程/构建输出/静态缺陷报告.zqreport/旧.txt")), "旧");
    EXPECT_FALSE(检测.保存报告到文件(路径("无此目录/报告.zqreport")));
    EXPECT_EQ(平台_路径种类(路径("无此目录")), 平台路径种类枚举::不存在);
    // A file stands where the output folder goes: raised, naming the operation.
    写源("另一/构建输出", "文件");
    EXPECT_EQ(文件系统错误操作([&] { 检测.保存报告(路径("另一")); }), "create_directories");
    EXPECT_EQ(读文本(路径("另一/构建输出")), "文件");
}

}  // namespace
