// Shift+F7: the decision between a full and an incremental build, change detection by write time,
// the dependency chain, and what is compiled and reused; the compile log file both builds write.
#include "tests/ide/run/构建夹具.h"

namespace {

class 增量夹具 : public 构建夹具 {
protected:
    // 主程序 imports 中间 and 工具, 中间 imports 工具, and 无关 imports nothing: a change to 工具 reaches three
    // files and leaves one untouched.
    void SetUp() override {
        构建夹具::SetUp();
        写源("工具.zq", "变量 t = 1\n");
        写源("中间.zq", "引入 工具\n");
        写源("主程序.zq", "引入 中间\n引入 工具\n");
        写源("无关.zq", "变量 u = 2\n");
    }
    // Change detection goes by write time, not content, so moving the time forward one second
    // marks the file as changed without editing it.
    void 触碰(const std::string& 相对) {
        int64_t 秒 = 0;
        ASSERT_TRUE(平台_修改时间(源路径(相对), 秒));
        ASSERT_TRUE(平台_设置修改时间(源路径(相对), 秒 + 1));
    }
    // Clears the log first, so the returned text covers only this incremental build.
    std::string 增量() {
        清空日志();
        界面->执行命令(1105);
        return 编译日志();
    }
    工程编译器& 编译器() { return 界面->工程编译器; }
};

}  // namespace

// The first incremental build runs in full: after its two header lines, its log is word for word
// the log of a plain full build.
TEST_F(增量夹具, 首次是全量且与F7的文本相同) {
    const std::string 首次 = 增量();
    const std::string 开头 = "========== 开始增量编译 ==========\r\n[增量] 首次编译或未扫描,执行全量编译\r\n";
    ASSERT_EQ(首次.rfind(开头, 0), 0u) << 首次;
    const std::string F7部分 = 首次.substr(开头.size());
    清空日志();
    界面->执行命令(1104);
    EXPECT_EQ(编译日志(), F7部分);
}

// Deleting the package before the run shows that nothing is written when nothing changed; the last
// compile time stays the same and no record is marked as compiled.
TEST_F(增量夹具, 无变更时什么也不编译) {
    界面->执行命令(1104);
    const int64_t 时间 = 编译器().上次编译时间;
    平台_尝试删除文件(输出("项目字节码包.bin"));
    const std::string 日志 = 增量();
    EXPECT_NE(日志.find("[增量] 无文件变更,复用上次编译缓存\r\n========== 增量编译结束 ==========\r\n"), std::string::npos);
    EXPECT_EQ(日志.find("[增量] 重编译"), std::string::npos);
    EXPECT_FALSE(平台_文件存在(输出("项目字节码包.bin")));
    EXPECT_EQ(编译器().上次编译时间, 时间);
    for (const 工程源文件记录& r : 编译器().工程源文件列表) EXPECT_FALSE(r.已编译);
    EXPECT_NE(控件.文本[控件枚举::状态栏].find("增量编译完成:无文件变更"), std::string::npos);
}

// 工具 changed, and 中间 and 主程序 import it, giving 3 to rebuild and 1 (无关) to reuse; they must compile
// in dependency order.
TEST_F(增量夹具, 被两个文件引入的文件改动后三者按编译顺序重编) {
    界面->执行命令(1104);
    触碰("工具.zq");
    const std::string 日志 = 增量();
    EXPECT_NE(日志.find("[增量] 修改文件: 工具.zq\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("[增量] 依赖链重编译: 中间.zq\r\n"), std::string::npos);
    EXPECT_NE(日志.find("[增量] 依赖链重编译: 主程序.zq\r\n"), std::string::npos);
    EXPECT_NE(日志.find("[增量] 需重编译文件数: 3\r\n"), std::string::npos);
    const size_t 工具 = 日志.find("[增量] 重编译: 工具.zq"), 中间 = 日志.find("[增量] 重编译: 中间.zq"),
                 主 = 日志.find("[增量] 重编译: 主程序.zq");
    ASSERT_NE(主, std::string::npos);
    EXPECT_LT(工具, 中间);
    EXPECT_LT(中间, 主);
    EXPECT_NE(日志.find("[增量] 复用缓存: 无关.zq\r\n"), std::string::npos);
    EXPECT_NE(日志.find("[增量] 增量编译完成: 重编译 3 复用 1 失败 0\r\n"), std::string::npos);
    EXPECT_NE(控件.文本[控件枚举::状态栏].find("增量编译: 重编译3 复用1"), std::string::npos);
    // The reused file lost its bytecode with the first package: the new one holds the three.
    EXPECT_NE(日志.find("[输出] 包含 3 个文件的字节码\r\n"), std::string::npos);
}

// A file added in module folder 火 is reported by its bare name, and 甲, which imports it, is
// rebuilt with it: 2 files.
TEST_F(增量夹具, 新文件与引入它的文件) {
    写源("甲.zq", "引入 乙\n");
    界面->执行命令(1104);
    写源("火/乙.zq", "变量 b = 1\n");
    const std::string 日志 = 增量();
    EXPECT_NE(日志.find("[增量] 新增文件: 乙.zq\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("[增量] 依赖链重编译: 甲.zq\r\n"), std::string::npos);
    EXPECT_NE(日志.find("[增量] 需重编译文件数: 2\r\n"), std::string::npos);
}

// A configuration saved 2 s after the last compile switches to a full build, so the incremental
// end line never appears.
TEST_F(增量夹具, 配置在上次编译之后保存则全量) {
    界面->执行命令(1104);
    const std::string 配置 = 源路径("项目配置文件.zqpro");
    写文本(配置, "工程名=测试工程\n");
    ASSERT_TRUE(平台_设置修改时间(配置, 编译器().上次编译时间 + 2));
    const std::string 日志 = 增量();
    EXPECT_EQ(日志.rfind("========== 开始增量编译 ==========\r\n[增量] 检测到工程配置变更,触发全量重新编译\r\n"
                         "========== 开始工程级批量编译 ==========\r\n",
                         0),
              0u)
        << 日志;
    EXPECT_EQ(日志.find("========== 增量编译结束"), std::string::npos);
}

// The root module's subtotal counts 工具, 中间, 主程序, 无关 and 坏: 5 files, 4 succeeded and 1 failed,
// since 金/钥.zq is counted under 金.
TEST_F(增量夹具, 编译日志文件列出六个模块与错误) {
    写源("金/钥.zq", "引入 工具\n");
    写源("坏.zq", "变量 = \n");
    界面->执行命令(1104);
    编译器().上次编译时间 = 0;  // the time line in the machine's zone: the epoch's own second
    编译器().写编译日志文件();
    const std::string 日志 = 读文本(输出("编译日志.txt"));
    EXPECT_EQ(日志.rfind("========== ZQLumo工程编译日志 ==========\r\n工程名: 测试工程\r\n编译时间: ", 0), 0u);
    EXPECT_NE(日志.find(" 1970\r\n==========================================\r\n\r\n===== 金模块 =====\r\n"),
              std::string::npos)
        << 日志;
    EXPECT_NE(日志.find("  文件: 金" + std::string(1, 平台_路径分隔符()) +
                        "钥.zq\r\n    依赖: 工具 \r\n    状态: 编译成功\r\n  小计: 文件 1 成功 1 失败 0\r\n\r\n"),
              std::string::npos);
    for (const char* 空 : {"木", "水", "火", "土"})
        EXPECT_NE(日志.find(std::string("===== ") + 空 + "模块 =====\r\n  小计: 文件 0 成功 0 失败 0\r\n\r\n"),
                  std::string::npos);
    EXPECT_NE(日志.find("  文件: 坏.zq\r\n    依赖: \r\n    状态: 编译失败\r\n"), std::string::npos);
    EXPECT_NE(日志.find("  小计: 文件 5 成功 4 失败 1\r\n"), std::string::npos);
    EXPECT_NE(日志.find("===== 编译错误列表 =====\r\n[根模块] 坏.zq 第1行 (语法错误): "), std::string::npos);
    // The file ends with a blank line after the last error entry.
    EXPECT_EQ(日志.substr(日志.size() - 4), "\r\n\r\n");
}

// 24 characters ending in the year, the layout of the C library's calendar-time text without its
// newline.
TEST(英文日历时间, 与日历同形) {
    const std::string t = 英文日历时间(0);
    EXPECT_EQ(t.size(), 24u) << t;
    EXPECT_EQ(t.substr(t.size() - 4), "1970");
}
