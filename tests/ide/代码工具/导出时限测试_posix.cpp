// The AST export's child that outlives the limit is ended (natively; ide_gui_tests checks the
// Windows side): the export reports 259 and the process is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <cerrno>
#include "tests/ide/shell/外壳夹具.h"

using 导出时限 = 外壳夹具;

TEST_F(导出时限, 不结束的子进程被结束并报259) {
    ASSERT_TRUE(平台_复制文件(ZQ_永不结束替身, 在("ZQ虚拟机.exe")));
    写文本(在("甲.zq"), "输出 1\n");
    界面->标签页状态.当前文件路径 = 在("甲.zq");
    界面->子进程时限.AST导出时限毫秒 = 1000;
    界面->执行命令(2707);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "AST导出失败,退出码: 259");
    EXPECT_NE(文本(控件枚举::编译日志框).find("[代码增强] AST可视化导出完成,退出码:259\r\n"), std::string::npos);
    const std::string 进程号 = 读文本(在("替身进程号.txt"));
    ASSERT_FALSE(进程号.empty());
    EXPECT_EQ(::kill(pid_t(std::stol(进程号)), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(平台_文件存在(在("甲.zq.ast.bin")));
}
