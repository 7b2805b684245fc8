/*
 * Checks the project settings text: the default values written out, the reading rules for
 * hand-made files, a partial file leaving other fields alone, and the shell fixture's write, read
 * and show commands. Writing happens through the project's settings file path, and a failed write
 * keeps the old file.
 */
#include <gtest/gtest.h>
#include "ide/base/工程配置.h"
#include "外壳夹具.h"

TEST(工程配置, 默认值写出后读回得到同样的二十五个值) {
    工程配置 原;
    const std::string 文本 = 工程配置文本(原);
    EXPECT_EQ(文本.substr(0, 文本.find('\n')), "# ZQ工程配置文件 V2.0(完整工程级配置)");
    // Two section headers hold the key lines. Every value goes after the first "=", and booleans
    // are written as 是 or 否.
    EXPECT_NE(文本.find("\n\n# === 基础信息 ===\n工程名=\n工程路径=\n主文件=主程序.zq\n输出目录=发布产物\n图标路径=\n"
                        "版本号=1.0.0\n启用加密=否\n主题=浅色\n窗口宽度=1200\n窗口高度=800\n\n# === V2.0新增字段 ===\n"
                        "运行环境=Windows原生\n打包规则=独立EXE\n国密哈希值=\n时间戳凭证=\n金模块路径=金\n木模块路径=木\n"
                        "水模块路径=水\n火模块路径=火\n土模块路径=土\n资源路径=资源\n依赖库路径=依赖库\n构建输出路径=构建输出\n"
                        "发布产物路径=发布产物\n增量编译=是\n调试模式=否\n"),
              std::string::npos);
    EXPECT_EQ(文本.find('\r'), std::string::npos);
    EXPECT_EQ(文本.back(), '\n');

    // 读回 starts with a different 主文件. Equal texts after parsing therefore prove that each key
    // written overwrites its field, including a negative width and a value holding "=".
    工程配置 改;
    改.工程名 = "演示";
    改.启用加密 = true;
    改.增量编译 = false;
    改.窗口宽度 = -5;
    改.时间戳凭证 = "a=b=c";
    工程配置 读回;
    读回.主文件 = "别的.zq";
    解析工程配置(工程配置文本(改), 读回);
    EXPECT_EQ(工程配置文本(读回), 工程配置文本(改));
}

TEST(工程配置, 读取规则) {
    struct 例 {
        const char* 文本;
        const char* 工程名;
        int32_t 宽;
        bool 加密;
    };
    // Each row expects the default 主文件. Worked examples: "  42x" gives 42 (leading blanks, then
    // digits); "abc" gives 0; 99999999999 clamps to INT32_MAX; "是 " with a trailing blank is not
    // yes.
    const 例 表[] = {
        {"工程名=甲\n", "甲", 1200, false},
        {"工程名=甲=乙\n", "甲=乙", 1200, false},                     // everything after the first "="
        {" 工程名=甲\n窗口宽度=abc\n", "", 0, false},                  // a blank before the key: no key
        {"#工程名=甲\n窗口宽度=  42x\n", "", 42, false},              // comment; digits after blanks
        {"窗口宽度=-7\n启用加密=是", "", -7, true},                    // last line without LF
        {"工程名=甲\r\n启用加密=是\r\n窗口宽度=9\r\n", "甲", 9, true},  // CR LF file: same values
        {"工程名=甲\n工程名=乙\n无等号行\n未知键=1\n", "乙", 1200, false},
        {"启用加密=是 \n", "", 1200, false},
        {"窗口宽度=99999999999\n", "", 2147483647, false},
    };
    for (const 例& 项 : 表) {
        工程配置 配置;
        解析工程配置(项.文本, 配置);
        EXPECT_EQ(配置.工程名, 项.工程名) << 项.文本;
        EXPECT_EQ(配置.窗口宽度, 项.宽) << 项.文本;
        EXPECT_EQ(配置.启用加密, 项.加密) << 项.文本;
        EXPECT_EQ(配置.主文件, "主程序.zq") << 项.文本;
    }
}

TEST(工程配置, 只有工程名的文件不动其他字段) {
    工程配置 配置;
    配置.工程路径 = "旧路径";
    配置.增量编译 = false;
    解析工程配置("工程名=新\n", 配置);
    EXPECT_EQ(配置.工程名, "新");
    EXPECT_EQ(配置.工程路径, "旧路径");
    EXPECT_FALSE(配置.增量编译);
}

using 工程配置文件 = 外壳夹具;

TEST_F(工程配置文件, 写入读取与摘要) {
    // No project path means no settings file path. Writing does nothing, and showing only prompts.
    EXPECT_EQ(界面->工程配置文件路径(), "");
    界面->写入工程配置();  // no project folder: nothing at all
    界面->显示工程配置();
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "请先新建或打开工程");
    EXPECT_EQ(交互.框[0].标题, "提示");

    界面->工程状态.当前工程配置.工程路径 = 根;
    界面->工程状态.当前工程配置.工程名 = "演示";
    界面->工程状态.工程已打开 = true;
    控件.文本[控件枚举::编译日志框].clear();
    // The summary shows seven fields. Showing also saves the file under the project folder and
    // logs the path.
    界面->显示工程配置();
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "工程配置");
    EXPECT_EQ(交互.框[1].图标, 框图标枚举::信息);
    EXPECT_EQ(交互.框[1].文本, "工程名: 演示\n工程路径: " + 根 + "\n主文件: 主程序.zq\n输出目录: 发布产物\n版本号: 1.0.0\n"
                               "启用加密: 否\n主题: 浅色\n");
    const std::string 文件 = 在("项目配置文件.zqpro");
    EXPECT_EQ(界面->工程配置文件路径(), 文件);
    EXPECT_EQ(读文本(文件), 工程配置文本(界面->工程状态.当前工程配置));
    EXPECT_EQ(文本(控件枚举::编译日志框), "工程配置已保存(V2.0完整版): " + 文件 + "\r\n");

    // A CR LF copy of the file reads back to the same settings.
    std::string 带回车;
    // Builds a CR LF copy by putting a CR before each LF.
    for (char c : 读文本(文件)) {
        if (c == '\n') 带回车 += '\r';
        带回车 += c;
    }
    写文本(在("副本.zqp"), 带回车);
    // Settings are reset to defaults first, so the read-back 工程路径 can only have come from the
    // copy.
    界面->工程状态.当前工程配置 = 工程配置{};
    界面->读取工程配置(在("副本.zqp"));
    EXPECT_EQ(界面->工程状态.当前工程配置.工程路径, 根);
    EXPECT_TRUE(界面->工程状态.当前工程配置.增量编译);
    界面->读取工程配置(在("不存在.zqpro"));  // unreadable: unchanged
    EXPECT_EQ(界面->工程状态.当前工程配置.工程名, "演示");
}

TEST_F(工程配置文件, 写不成时旧文件原样留下) {
    界面->工程状态.当前工程配置.工程路径 = 根;
    // The settings file's name is taken by a folder holding a file: the replacement cannot land.
    ASSERT_TRUE(平台_创建目录(在("项目配置文件.zqpro")));
    // The blocked name is a non-empty folder. The listing afterwards shows no temporary file left
    // next to it.
    写文本(在("项目配置文件.zqpro") + 平台_路径分隔符() + "里面", "旧");
    控件.文本[控件枚举::编译日志框].clear();
    界面->写入工程配置();
    EXPECT_EQ(文本(控件枚举::编译日志框), "");
    EXPECT_EQ(读文本(在("项目配置文件.zqpro") + 平台_路径分隔符() + "里面"), "旧");
    EXPECT_EQ(目录内容(), (std::vector<std::string>{"沙箱运行日志.txt", "项目配置文件.zqpro"}));  // no temporary file left
}
