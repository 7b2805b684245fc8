// Where the IDE looks for a program's modules: the folder that plays the VM program's current
// directory, and whether a text can be linked at all.
#include <gtest/gtest.h>
#include "core/平台.h"
#include "ide/run/模块基准.h"

TEST(模块基准, 工程目录否则文件所在目录) {
    const char 分 = 平台_路径分隔符();
    const std::string 工程 = std::string("工程"), 文件 = 工程 + 分 + "木" + 分 + "演示.zq";
    const struct {
        const char* 名;
        std::string 当前文件;
        std::string 工程路径;
        bool 可链接;
        std::string 根目录;
    } 表[] = {
        {"工程里的文件", 文件, 工程, true, 工程},
        {"没有工程的文件", 文件, "", true, 工程 + 分 + "木" + 分},
        {"工程里未保存的文本", "", 工程, true, 工程},
        {"没有工程也没有文件", "", "", false, ""},
    };
    for (const auto& e : 表) {
        const 模块基准 基准 = 取模块基准(e.当前文件, e.工程路径);
        EXPECT_EQ(基准.可链接, e.可链接) << e.名;
        EXPECT_EQ(基准.入口路径, e.当前文件) << e.名;
        EXPECT_EQ(基准.根目录, e.根目录) << e.名;
    }
}
