/*
 * Tests the automation menu commands: the startup log, the sandbox-settings and template dialogs,
 * the result boxes for picked scripts, and a script run through 运行自动化脚本 whose file access is
 * bounded by the project it opens. The fixture writes scripts under 根. File dialogs take their
 * answers from 交互.路径答复 in order, and every box shown is recorded in 交互.框.
 */
#include <gtest/gtest.h>
#include "tests/ide/shell/外壳夹具.h"

namespace {

class 自动化菜单 : public 外壳夹具 {
protected:
    // A path inside a script's string literal.
    static std::string 字面(const std::string& 路径) {
        std::string 出;
        for (char c : 路径) {
            // Doubles each backslash so that a Windows path keeps its separators inside a script's
            // quoted string; a path using '/' comes through unchanged.
            if (c == '\\') 出 += '\\';
            出 += c;
        }
        return 出;
    }
    std::string 脚本(const std::string& 名, const std::string& 内容) {
        const std::string 路径 = 根 + 平台_路径分隔符() + 名;
        写文本(路径, 内容);
        return 路径;
    }
};

TEST_F(自动化菜单, 启动行与设置框) {
    界面->初始化自动化脚本系统();
    EXPECT_NE(文本(控件枚举::编译日志框).find("[P4.3-2] 自动化脚本系统已初始化\r\n[P4.3-2] 沙箱配置:超时10000毫秒,调用上限1000次\r\n"),
              std::string::npos);
    界面->执行命令(1712);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "沙箱权限管理");
    EXPECT_EQ(交互.框[0].文本,
              "=== IDELumo自动化沙箱配置 ===\n\n沙箱状态: 空闲\n超时阈值: 10000 毫秒\n调用上限: 1000 次\n当前调用计数: 0 次\n"
              "当前脚本: 无\n\n=== 三级权限说明 ===\n1.系统内置模板(最高):可调用全部IDE底层API\n"
              "2.本地私有脚本(中等):仅允许读写当前工程目录文件\n3.第三方插件脚本(严格):禁止全盘遍历/底层系统调用/外网访问\n"
              "\n=== 已注册事件钩子(0个) ===\n");
    界面->执行命令(1711);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "脚本模板库");
    EXPECT_EQ(交互.框[1].文本.rfind("=== IDE自动化脚本模板库 ===\n\n1. 工程初始化模板(.ide.zq)\n   功能:", 0), 0u);
    const std::string 末行 = "\n\n提示:选择模板后将在工程目录生成对应的.ide.zq脚本文件";
    EXPECT_EQ(交互.框[1].文本.substr(交互.框[1].文本.size() - 末行.size()), 末行);
}

TEST_F(自动化菜单, 运行本地脚本的结果框) {
    const std::string 好 = 脚本("好.ide.zq", "输出 \"你好\"\n");
    const std::string 坏 = 脚本("坏.ide.zq", "输出 (\n");
    const std::string 名 = 脚本("错名.zq", "输出 1\n");
    // Each of the first four commands below takes the next answer in turn, so the fifth 1710 finds
    // the queue empty and runs nothing.
    交互.路径答复 = {好, 坏, 坏, 名};
    界面->执行命令(1710);
    界面->执行命令(1713);
    // Mode 1 switches the failure text to the detailed form seen in the third box, with the 底层异常
    // line and the log-panel hint.
    界面->外观状态.界面模式 = 1;
    界面->执行命令(1710);
    界面->执行命令(1710);
    界面->执行命令(1710);  // the dialog cancelled: nothing happens
    ASSERT_EQ(交互.框.size(), 4u);
    EXPECT_EQ(交互.框[0].标题, "脚本执行结果");
    EXPECT_EQ(交互.框[0].文本, "脚本执行成功!\n耗时:0毫秒\n\n输出:\n你好\n");
    EXPECT_EQ(交互.框[1].标题, "脚本执行错误");
    EXPECT_EQ(交互.框[1].文本.rfind("脚本执行失败:沙箱执行异常: ", 0), 0u) << 交互.框[1].文本;
    EXPECT_EQ(交互.框[2].文本.rfind("脚本执行失败!\n底层异常:沙箱执行异常: ", 0), 0u) << 交互.框[2].文本;
    EXPECT_NE(交互.框[2].文本.find("\n(完整内核日志请查看编译日志面板)"), std::string::npos);
    EXPECT_EQ(交互.框[3].文本, "脚本执行失败:沙箱错误:自动化脚本必须使用.ide.zq后缀");  // refused runs carry mode 0
    const std::string 日志 = 文本(控件枚举::编译日志框);
    EXPECT_NE(日志.find("[脚本管理器] 开始执行: " + 好 + "\r\n[阶段一-超时判定] 当前模式:新手简易模式 脚本类型:轻量脚本 阈值=10000毫秒\r\n"),
              std::string::npos)
        << 日志;
    EXPECT_NE(文本(控件枚举::运行输出框).find("你好\r\n[沙箱] 执行成功,耗时0毫秒\r\n"), std::string::npos) << 文本(控件枚举::运行输出框);
    // The sandbox's running flag is false again once all the runs are over.
    EXPECT_FALSE(界面->自动化状态.沙箱.沙箱运行中.load());
}

TEST_F(自动化菜单, 打开工程的脚本受文件规则约束) {
    const std::string 工程 = 根 + 平台_路径分隔符() + "工程";
    ASSERT_TRUE(平台_创建目录(工程));
    const std::string 配置 = 工程 + 平台_路径分隔符() + "项目配置文件.zqpro";
    写文本(配置, "工程名=演示\n工程路径=" + 工程 + "\n");
    const std::string 外 = 根 + 平台_路径分隔符() + "外面.txt";
    写文本(外, "秘密");
    const std::string 路径 = 脚本("开.ide.zq", "输出 工程_打开(\"" + 字面(配置) + "\")\n输出 文件读取(\"" + 字面(外) + "\")\n输出 编辑器_打开文件(\"" + 字面(外) + "\")\n");
    const 沙箱执行结果 果 = 界面->运行自动化脚本(路径, 1);
    ASSERT_TRUE(果.成功) << 果.错误;
    // The empty middle line is the result of reading the file outside the project, and opening
    // that same file in the editor is refused, while opening the project succeeds.
    EXPECT_EQ(果.输出, "成功:已打开工程 - 演示\n\n错误:权限不足\n");
    EXPECT_TRUE(界面->工程状态.工程已打开);
    EXPECT_EQ(界面->工程状态.当前工程配置.工程路径, 工程);
    EXPECT_GE(控件.界面作业数.load(), 1);  // the open ran as a UI-thread step, not on the worker
}

}  // namespace
