#include "外壳夹具.h"
#include "tests/ide/support/断点文件头.h"

class 断点命令 : public 外壳夹具 {
protected:
    // An editor of 15 lines with the caret on the given line.
    void 光标到行(int 行) {
        std::string 文本;
        for (int i = 1; i <= 15; ++i) 文本 += "行" + std::to_string(i) + "\n";
        界面->置编辑器文本(文本);
        const int64_t 位 = int64_t(utf8转宽字符串(文本.substr(0, 文本.find("行" + std::to_string(行) + "\n"))).size());
        界面->置编辑器选区(位, 位);
    }
    void 开工程() { 界面->工程状态.当前工程配置.工程路径 = 根; }
    std::string 断点文件() { return 在("构建输出") + 平台_路径分隔符() + "断点配置.zqbreakpoints"; }
};

TEST_F(断点命令, F9在未命名缓冲上切换) {
    光标到行(12);
    控件.文本[控件枚举::编译日志框].clear();
    界面->执行命令(1201);
    EXPECT_EQ(文本(控件枚举::编译日志框), "断点已设置: [根] 未命名.zq:12\r\n");
    EXPECT_TRUE(界面->行有启用断点("", 12));
    EXPECT_TRUE(界面->行有启用断点("未命名.zq", 12));
    界面->执行命令(1201);
    EXPECT_EQ(文本(控件枚举::编译日志框), "断点已设置: [根] 未命名.zq:12\r\n断点禁用: [根] 未命名.zq:12\r\n");
    ASSERT_EQ(界面->调试状态.断点列表.size(), 1u);
    EXPECT_FALSE(界面->调试状态.断点列表[0].启用);
    EXPECT_FALSE(界面->行有启用断点("", 12));
    // Without a project the list lives in memory only.
    EXPECT_EQ(平台_路径种类(在("构建输出")), 平台路径种类枚举::不存在);
}

TEST_F(断点命令, 工程内的每次改动都写文件) {
    开工程();
    界面->标签页状态.当前文件路径 = 在("金") + 平台_路径分隔符() + "甲.zq";
    光标到行(3);
    界面->执行命令(1201);
    const std::string 行 = 界面->标签页状态.当前文件路径 + "|甲.zq|3|金|1|\n";
    EXPECT_EQ(读文本(断点文件()), 断点文件头 + 行);
    EXPECT_EQ(界面->调试状态.断点文件路径, 断点文件());
    // Bulk enable with all enabled still reports 0 and rewrites the file.
    写文本(断点文件(), "别的内容");
    界面->执行命令(1210);
    EXPECT_NE(文本(控件枚举::编译日志框).find("已批量启用 0 个断点\r\n"), std::string::npos);
    EXPECT_EQ(读文本(断点文件()), 断点文件头 + 行);
    界面->执行命令(1211);
    EXPECT_NE(文本(控件枚举::编译日志框).find("已批量禁用 1 个断点\r\n"), std::string::npos);
    EXPECT_EQ(读文本(断点文件()), 断点文件头 + 界面->标签页状态.当前文件路径 + "|甲.zq|3|金|0|\n");
}

TEST_F(断点命令, 清空全部后重开工程不再回来) {
    开工程();
    for (int 行 : {1, 2, 3}) 界面->切换断点("甲.zq", 行);
    界面->执行命令(1209);
    EXPECT_NE(文本(控件枚举::编译日志框).find("所有断点已清除(共 3 个)\r\n"), std::string::npos);
    EXPECT_TRUE(界面->调试状态.断点列表.empty());
    EXPECT_EQ(读文本(断点文件()), 断点文件头);
    界面->加载工程断点配置();
    EXPECT_TRUE(界面->调试状态.断点列表.empty());
}

TEST_F(断点命令, 载入CRLF文件与缺文件) {
    开工程();
    界面->切换断点("旧.zq", 9);  // loading starts from an empty list
    写文本(断点文件(), "# 头\r\n\r\na.zq|a.zq|4|根|1|\r\nb.zq|b.zq|x|木|1\r\nc|d|e|f\r\n");
    界面->加载工程断点配置();
    ASSERT_EQ(界面->调试状态.断点列表.size(), 2u);
    EXPECT_TRUE(界面->调试状态.断点列表[0].启用);
    EXPECT_TRUE(界面->调试状态.断点列表[1].启用);
    EXPECT_EQ(界面->调试状态.断点列表[1].行号, 0);
    EXPECT_NE(文本(控件枚举::编译日志框).find("已加载工程断点配置: 2 个断点\r\n"), std::string::npos);
    EXPECT_TRUE(界面->行有启用断点("a.zq", 4));
    // A missing file: the list emptied, nothing logged.
    平台_尝试删除文件(断点文件());
    const std::string 之前 = 文本(控件枚举::编译日志框);
    界面->加载工程断点配置();
    EXPECT_TRUE(界面->调试状态.断点列表.empty());
    EXPECT_EQ(文本(控件枚举::编译日志框), 之前);
    // No project: loading only empties the list, saving writes nothing.
    界面->工程状态.当前工程配置.工程路径.clear();
    界面->切换断点("乙.zq", 1);
    界面->加载工程断点配置();
    EXPECT_TRUE(界面->调试状态.断点列表.empty());
}
