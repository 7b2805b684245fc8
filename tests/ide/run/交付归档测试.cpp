// The delivery menu: the version archive, the asset register, the batch check of compiled files
// and the two placeholders.
#include "tests/ide/run/构建夹具.h"

namespace {

// Pins the project compiler's clock to one fixed second, so the archive's file name and its time
// lines are known in advance.
class 交付夹具 : public 构建夹具 {
protected:
    void SetUp() override {
        构建夹具::SetUp();
        界面->工程编译器.当前秒 = [] { return int64_t(1700000000); };
    }
};

}  // namespace

// In a project never scanned, the archive holds only its header, the register holds only the table
// head with zero counts, and the batch check reports zeros with an information icon.
TEST_F(交付夹具, 未扫描的工程只有表头) {
    界面->执行命令(2902);
    EXPECT_EQ(读文本(源路径("版本哈希归档_1700000000.txt")),
              "ZQLumo版本哈希归档\r\n工程名: 测试工程\r\n工程路径: " + 工程 + "\r\n归档时间: 1700000000\r\n\r\n");
    界面->执行命令(2904);
    const std::string 台账 = 读文本(源路径("资产台账.md"));
    EXPECT_NE(台账.find("|----------|----------|--------|\r\n\r\n## 编译统计\r\n- 源码文件总数: 0\r\n- 编译错误数: 0\r\n"),
              std::string::npos)
        << 台账;
    界面->执行命令(2906);
    EXPECT_EQ(交互.框.back().文本, "SM3批量验签报告\n\n验签文件数: 0\n通过: 0\n失败: 0\n\n详情:\n");
    EXPECT_EQ(交互.框.back().图标, 框图标枚举::信息);
}

TEST_F(交付夹具, 构建后的归档台账与验签) {
    const std::string 甲 = 写源("甲.zq", "变量 a = 1\n");
    写源("甲.zqe", "旧的");  // stale, yet present: only existence is tested
    写源("金/乙.zq", "变量 b = (\n");
    // Runs the full build (the F7 command in the incremental tests) so that each source has a
    // compiled or failed state.
    界面->执行命令(1104);
    // Clearing the boxes first makes index 0 the archive's own box.
    交互.框.clear();
    界面->执行命令(2902);
    const std::string 归档 = 读文本(源路径("版本哈希归档_1700000000.txt"));
    EXPECT_NE(归档.find("文件: " + 甲 + "\r\n模块: 根\r\n已编译: 是\r\n\r\n"), std::string::npos) << 归档;
    EXPECT_NE(归档.find("模块: 金\r\n已编译: 否\r\n"), std::string::npos);
    EXPECT_EQ(交互.框[0].标题, "归档成功");
    EXPECT_NE(编译日志().find("[交付归档] 版本哈希归档完成,文件数:2\r\n"), std::string::npos);
    界面->执行命令(2904);
    const std::string 台账 = 读文本(源路径("资产台账.md"));
    EXPECT_NE(台账.find("| " + 甲 + " | 根 | 是 |\r\n"), std::string::npos) << 台账;
    EXPECT_NE(台账.find("- 编译错误数: 1\r\n"), std::string::npos);
    EXPECT_NE(台账.find("- 时间戳: 1700000000\r\n"), std::string::npos);
    界面->执行命令(2906);
    // 甲 has a compiled file and 乙 failed to compile, so the result is 1 pass and 1 fail, and the
    // icon changes to a warning.
    EXPECT_NE(交互.框.back().文本.find("验签文件数: 2\n通过: 1\n失败: 1\n"), std::string::npos) << 交互.框.back().文本;
    EXPECT_EQ(交互.框.back().图标, 框图标枚举::警告);
    EXPECT_NE(编译日志().find("[交付归档] SM3批量验签完成,验签2通过1\r\n"), std::string::npos);
}

// With no project, each of the three commands opens one warning box and writes nothing; the two
// placeholder commands write log lines in the order they are called.
TEST_F(交付夹具, 无工程时三个命令只警告而占位命令照常) {
    界面->工程状态.工程已打开 = false;
    for (int16_t 号 : {2902, 2904, 2906}) 界面->执行命令(uint16_t(号));
    ASSERT_EQ(交互.框.size(), 3u);
    EXPECT_EQ(交互.框[0].标题, "版本哈希归档");
    EXPECT_EQ(交互.框[1].标题, "资产台账生成");
    EXPECT_EQ(交互.框[2].标题, "SM3批量验签");
    EXPECT_FALSE(平台_文件存在(源路径("资产台账.md")));
    界面->执行命令(2905);
    界面->执行命令(2903);
    EXPECT_EQ(编译日志(), "[交付归档] 交付包加密打包-待对接原生PE打包器\r\n[交付归档] 迭代变更差分-工具调用待启用\r\n");
}
