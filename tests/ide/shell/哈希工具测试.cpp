#include <gtest/gtest.h>
#include <thread>
#include "ide/run/哈希工具.h"
#include "外壳夹具.h"

TEST(哈希工具, 哪些路径要校验与命令行) {
    EXPECT_TRUE(需要哈希校验("a.zqe"));
    EXPECT_TRUE(需要哈希校验(".zqe"));
    EXPECT_FALSE(需要哈希校验("zqe"));
    EXPECT_FALSE(需要哈希校验("a.ZQE"));
    EXPECT_FALSE(需要哈希校验("a.zq"));
    std::string 行;
    ASSERT_TRUE(哈希工具命令行("C:\\IDE\\", "校验", "D:\\甲 乙.zqe", 行));
    EXPECT_EQ(行, "\"C:\\IDE\\ZQ哈希工具.exe\" 校验 \"D:\\甲 乙.zqe\"");
    EXPECT_FALSE(哈希工具命令行("C:\\IDE\\", "校验", "D:\\a\".zqe", 行));
}

// The IDE's folder holds the stand-in under its real name; each case is a file it judges.
class 哈希校验 : public 外壳夹具 {
protected:
    void 放替身() { ASSERT_TRUE(平台_复制文件(ZQ_哈希工具替身, 在("ZQ哈希工具.exe"))); }
};

TEST_F(哈希校验, 通过_篡改_超时_缺工具) {
    写文本(在("好.zqe"), "good");
    写文本(在("坏.zqe"), "bad");
#ifdef _WIN32
    写文本(在("挂.zqe"), "hang quiet");
    const std::string 挂起输出;
#else
    写文本(在("挂.zqe"), "hang");
    const std::string 挂起输出 = "校验中...\n";
#endif
    // No tool: opens unverified after the warning.
    界面->打开路径(在("好.zqe"));
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "SM3校验提示");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    EXPECT_EQ(界面->标签页状态.当前文件路径, 在("好.zqe"));

    放替身();
    界面->执行命令(1001);
    界面->标签页状态.标签页列表.clear();  // forget the open tab so the file is opened again
    界面->标签页状态.当前标签序号 = -1;
    界面->打开路径(在("好.zqe"));
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "SM3校验通过");
    EXPECT_EQ(交互.框[1].文本, "ZQE文件SM3国密哈希校验通过\n文件完整无损\n\nSM3一致: " + 在("好.zqe") + "\n");
    EXPECT_NE(文本(控件枚举::编译日志框).find("ZQE文件SM3校验通过: " + 在("好.zqe") + "\r\n"), std::string::npos);
    EXPECT_EQ(界面->取编辑器文本(), "good");

    const size_t 标签数 = 界面->标签页状态.标签页列表.size();
    界面->打开路径(在("坏.zqe"));
    ASSERT_EQ(交互.框.size(), 4u);
    EXPECT_EQ(交互.框[2].标题, "SM3校验失败-篡改阻断");
    EXPECT_EQ(交互.框[2].文本, "ZQE文件SM3哈希校验失败!\n文件可能被篡改,拒绝打开。\n\nSM3不匹配: " + 在("坏.zqe") + "\n");
    EXPECT_EQ(交互.框[3].标题, "SM3防篡改校验阻断");
    EXPECT_EQ(文本(控件枚举::报错日志框), "SM3校验失败,已阻断打开ZQE文件: " + 在("坏.zqe") + "\r\n");
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数);

    // A tool that never ends is ended at the limit and the file refused, as for 259, with what it
    // printed. Under the emulator the stand-in may not have started by then: it stays quiet there.
    界面->子进程时限.哈希校验时限毫秒 = 700;
    界面->打开路径(在("挂.zqe"));
    ASSERT_EQ(交互.框.size(), 6u);
    EXPECT_EQ(交互.框[4].标题, "SM3校验失败-篡改阻断");
    EXPECT_EQ(交互.框[4].文本, "ZQE文件SM3哈希校验失败!\n文件可能被篡改,拒绝打开。\n\n" + 挂起输出);
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数);
}

TEST_F(哈希校验, 菜单动词不等工具) {
    放替身();
    写文本(在("a.zq"), "x");
    界面->调用哈希工具("哈希", 在("a.zq"));
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("已调用ZQ哈希工具: 哈希 | ", 0), 0u);
    std::string 调用;
    for (int i = 0; i < 200 && 调用.empty(); ++i) {
        平台_读取文件(在("哈希工具调用.txt"), 调用);
        if (调用.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(调用, "哈希 " + 在("a.zq") + "\n");
    // The stand-in may still be running after writing its record, and a running program's file
    // cannot be deleted on Windows: it is tried until the program has ended.
    bool 已删 = false;
    for (int i = 0; i < 250 && !已删; ++i) {
        已删 = 平台_尝试删除文件(在("ZQ哈希工具.exe"));
        if (!已删) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(已删);
    界面->调用哈希工具("查看", 在("a.zqe"));
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "无法启动ZQ哈希工具.exe,请确认工具已安装。");
}
