/*
 * Tests the case-loading commands and the manual command against files laid out under 根. A case
 * command opens its file in a new editor tab, logs it and updates the status, or shows a warning
 * box and opens no tab when the file is absent. Each test moves the current directory to 根/工作 so
 * that relative lookups such as ../examples resolve under 根, and TearDown restores it.
 */
#include "外壳夹具.h"

// The loaders look beside the current directory: each test works in 根/工作 and restores it.
class 案例命令 : public 外壳夹具 {
protected:
    void SetUp() override {
        外壳夹具::SetUp();
        原目录 = 平台_当前目录();
        // Both asserts stop the test before any command runs, because every expected relative path
        // assumes 工作 is the current directory.
        ASSERT_TRUE(平台_创建目录(在("工作")));
        ASSERT_TRUE(平台_设置当前目录(在("工作")));
    }
    void TearDown() override {
        // Runs before the base fixture's TearDown, undoing SetUp in reverse order.
        平台_设置当前目录(原目录);
        外壳夹具::TearDown();
    }
    // A "/"-separated relative path in the platform's separators.
    static std::string 本地(std::string 路径) {
        for (char& c : 路径)
            if (c == '/') c = 平台_路径分隔符();
        return 路径;
    }
    void 放文件(const std::string& 相对, const std::string& 内容) {
        std::string 目录 = 根;
        // Creates each parent folder in turn: for "examples/a/b.zq" it makes 根/examples, then
        // 根/examples/a, then writes the file. A folder that already exists, such as 工作, is
        // requested again, and the result is not checked.
        for (size_t 起 = 0, 止; (止 = 相对.find('/', 起)) != std::string::npos; 起 = 止 + 1) {
            目录 += 平台_路径分隔符() + 相对.substr(起, 止 - 起);
            平台_创建目录(目录);
        }
        写文本(根 + 平台_路径分隔符() + 本地(相对), 内容);
    }
    std::string 原目录;
};

TEST_F(案例命令, 先找上级的案例目录再找当前目录) {
    放文件("examples/仿真案例/水电解/水电解.zq", "输出 \"水\"\n");
    界面->执行命令(3002);
    // The path is relative to 工作 and goes one level up into 根, because the loader tried the
    // examples folder first.
    const std::string 路径 = 本地("../examples/仿真案例/水电解/水电解.zq");
    EXPECT_EQ(界面->标签页状态.标签页列表.back().标题, "水电解.zq");
    EXPECT_EQ(界面->标签页状态.当前文件路径, 路径);
    EXPECT_EQ(界面->取编辑器文本(), "输出 \"水\"\n");
    EXPECT_FALSE(界面->标签页状态.已修改);
    EXPECT_EQ(控件.着色次数, 1);
    // rfind at position 0 returning 0 checks that the status line begins with this text.
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("文件: " + 路径 + " | 已加载Sorvane水电解化学实验案例 | ", 0), 0u);
    EXPECT_NE(文本(控件枚举::编译日志框).find("[Sorvane] 已加载Sorvane水电解案例: " + 路径 + "\r\n"), std::string::npos);
    // The bare file name in the current directory when the examples folder lacks it; an empty file
    // opens an empty tab; loading twice opens two tabs.
    放文件("工作/平抛运动.zq", "");
    const size_t 标签数 = 界面->标签页状态.标签页列表.size();
    界面->执行命令(3003);
    界面->执行命令(3003);
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数 + 2);
    EXPECT_EQ(界面->标签页状态.当前文件路径, "平抛运动.zq");
    EXPECT_EQ(界面->取编辑器文本(), "");
    EXPECT_NE(文本(控件枚举::编译日志框).find("[Sorvane] 已加载Sorvane平抛运动案例: 平抛运动.zq\r\n"), std::string::npos);
    放文件("examples/3D案例/方块拼图.zq", "输出 1\n");
    界面->执行命令(3001);
    EXPECT_NE(文本(控件枚举::状态栏).find("已加载3D方块拼图案例"), std::string::npos);
    EXPECT_TRUE(交互.框.empty());
}

TEST_F(案例命令, 缺案例文件只报告) {
    const size_t 标签数 = 界面->标签页状态.标签页列表.size();
    界面->执行命令(3004);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "无法加载Sorvane电路动态案例文件\n路径: 电路动态.zq\n\n该案例将在D10阶段开发完成后可用");
    EXPECT_EQ(交互.框[0].标题, "Sorvane案例");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    const std::string 日志 = 文本(控件枚举::编译日志框), 末行 = "[Sorvane] Sorvane电路动态案例文件未就绪\r\n";
    // Comparing the log's tail requires the not-ready line to be the last thing written.
    EXPECT_EQ(日志.substr(日志.size() - 末行.size()), 末行);
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数);
    界面->执行命令(3001);
    EXPECT_EQ(交互.框[1].文本, "无法加载3D方块拼图案例文件\n路径: 方块拼图.zq\n\n该案例将在D4阶段适配完成后可用");
}

TEST_F(案例命令, 使用手册) {
    const std::string 路径 = 本地("../examples/工具/全工具使用手册.txt");
    界面->执行命令(1605);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "未找到全工具使用手册文件\n预期路径: " + 路径);
    EXPECT_EQ(交互.框[0].标题, "全工具使用手册");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    EXPECT_TRUE(控件.记事本打开.empty());
    放文件("examples/工具/全工具使用手册.txt", "手册\n");
    界面->执行命令(1605);
    EXPECT_EQ(控件.记事本打开, (std::vector<std::string>{路径}));
    EXPECT_NE(文本(控件枚举::状态栏).find("已打开全工具使用手册"), std::string::npos);
    EXPECT_NE(文本(控件枚举::编译日志框).find("[帮助] 已打开全工具使用手册: " + 路径 + "\r\n"), std::string::npos);
    控件.记事本可用 = false;
    界面->执行命令(1605);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].文本, "无法启动记事本打开手册,请手动打开文件:\n" + 路径);
    EXPECT_EQ(交互.框[1].图标, 框图标枚举::错误);
}
