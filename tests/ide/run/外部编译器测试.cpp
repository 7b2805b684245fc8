// The outside compiler ZQ_Compiler.exe beside the IDE (its stand-in): success, failure with the
// IDE's own front end as fallback, a large output drained whole, and one ended at the time limit.
#include "tests/ide/run/构建夹具.h"

namespace {

class 外部编译器夹具 : public 构建夹具 {
protected:
    void SetUp() override {
        构建夹具::SetUp();
        放置程序(ZQ_编译器替身, "ZQ_Compiler.exe");
        平台_创建目录(工程 + 平台_路径分隔符() + "构建输出");
    }
    工程编译器& 编译器() { return 界面->工程编译器; }
};

}  // namespace

// On success only the external compiler's product exists: no lexer lines in the log and no
// bytecode file from the IDE's own front end.
TEST_F(外部编译器夹具, 成功时不走自己的前端) {
    const std::string 源 = 写源("甲.zq", "变量 a = 1\n");
    EXPECT_TRUE(编译器().编译单个文件(源, "根"));
    EXPECT_NE(编译日志().find("[编译] 甲.zq (外部编译器):\r\n已编译: "), std::string::npos) << 编译日志();
    EXPECT_NE(编译日志().find("[成功] 甲.zq 编译完成\r\n"), std::string::npos);
    EXPECT_EQ(编译日志().find("[词法]"), std::string::npos);
    EXPECT_EQ(读文本(输出("甲.zq.zqe")), "ZQE替身产物");
    EXPECT_FALSE(平台_文件存在(输出("甲.zq.字节码")));
    // Its command line: the quoted source, -o, the quoted output, -verbose.
    EXPECT_EQ(读文本(根 + 平台_路径分隔符() + "编译器调用.txt"), 源 + " -o " + 输出("甲.zq.zqe") + " -verbose\n");
}

TEST_F(外部编译器夹具, 退出码二记录编译错误后由自己的前端编译) {
    const std::string 源 = 写源("乙.zq", "// 替身:失败\n变量 b = 2\n");
    EXPECT_TRUE(编译器().编译单个文件(源, "木"));
    EXPECT_NE(报错日志().find("[失败] 乙.zq 编译失败,退出码: 2\r\n"), std::string::npos) << 报错日志();
    ASSERT_EQ(编译器().编译错误列表.size(), 1u);
    const 编译错误记录& e = 编译器().编译错误列表[0];
    EXPECT_EQ(e.错误类别, "编译错误");
    EXPECT_EQ(e.出错行号, 0);
    EXPECT_EQ(e.出错模块, "木");
    EXPECT_EQ(e.错误信息, "错误 E100: 第2行 未知符号\n");
    EXPECT_TRUE(平台_文件存在(输出("乙.zq.字节码")));
}

// The log must be over 64 KiB and contain the line numbered 1999 and the success line, so the
// output was read to its end.
TEST_F(外部编译器夹具, 大量输出全部读完) {
    const std::string 源 = 写源("丙.zq", "// 替身:大量输出\n");
    EXPECT_TRUE(编译器().编译单个文件(源, "根"));
    const std::string 日志 = 编译日志();
    EXPECT_GT(日志.size(), 64u * 1024u);
    EXPECT_NE(日志.find("详细: 第1999行"), std::string::npos);
    EXPECT_NE(日志.find("[成功] 丙.zq 编译完成"), std::string::npos);
}

TEST_F(外部编译器夹具, 到时限仍在运行的编译器被结束) {
    编译器().外部编译时限毫秒 = 300;
    const std::string 源 = 写源("丁.zq", "// 替身:挂起\n变量 d = 4\n");
    EXPECT_TRUE(编译器().编译单个文件(源, "根"));
    EXPECT_NE(报错日志().find("[失败] 丁.zq 编译超时: 外部编译器运行超过 300 毫秒,已终止\r\n"), std::string::npos)
        << 报错日志();
    ASSERT_EQ(编译器().编译错误列表.size(), 1u);
    EXPECT_EQ(编译器().编译错误列表[0].错误类别, "编译错误");
    EXPECT_NE(编译器().编译错误列表[0].错误信息.find("已终止"), std::string::npos);
    EXPECT_NE(编译日志().find("[语法] 丁.zq: 语法分析通过"), std::string::npos);
}

TEST_F(外部编译器夹具, 没有编译器时每个文件一行再回退) {
    平台_尝试删除文件(根 + 平台_路径分隔符() + "ZQ_Compiler.exe");
    写源("一.zq", "");
    写源("二.zq", "");
    界面->执行命令(1104);
    const std::string 行 = "[错误] 未找到外部编译器: " + 根 + 平台_路径分隔符() + "ZQ_Compiler.exe\r\n";
    std::string 全部;
    // The panel keeps its text as colored segments; joining them lets one search count every
    // occurrence.
    for (const auto& 段 : 控件.着色) 全部 += 段.文本;
    size_t 次 = 0;
    for (size_t 位 = 全部.find(行); 位 != std::string::npos; 位 = 全部.find(行, 位 + 1)) ++次;
    // One missing-compiler line per source file, not one per build, and the package is still
    // written with its header.
    EXPECT_EQ(次, 2u);
    EXPECT_EQ(读文本(输出("项目字节码包.bin")).substr(0, 11), "ZQE_PROJ_V1");
}
