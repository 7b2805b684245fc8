// The compile error panel's report and box, and the jump to an error in a tab.
#include "tests/ide/run/构建夹具.h"

namespace {

// Adds one helper to the build fixture that fills the project compiler's error list directly, so
// the panel's text, box and jump can be checked without running a build.
class 错误面板夹具 : public 构建夹具 {
protected:
    void 加(const std::string& 路径, const std::string& 名, int32_t 行, const char* 模块, const char* 类别) {
        界面->工程编译器.编译错误列表.push_back({路径, 名, 行, 模块, 类别, "信息" + std::to_string(行)});
    }
};

}  // namespace

TEST_F(错误面板夹具, 按模块分组编号而是跳到构建顺序的第一个) {
    const std::string 甲 = 写源("火/甲.zq", "一\n二\n三\n");
    const std::string 乙 = 写源("金/乙.zq", "x\n");
    加(甲, "甲.zq", 3, "火", "语法错误");
    加(乙, "乙.zq", 0, "金", "IO错误");
    加(甲, "甲.zq", 0, "火", "编译错误");
    加(甲, "甲.zq", 1, "外", "词法错误");  // no module of the six: counted, not listed
    // Text already in the error log is replaced: the expected log begins with the panel header,
    // and "旧内容" does not appear.
    控件.文本[控件枚举::报错日志框] = "旧内容";
    交互.框答复.push_back(框答复枚举::是);
    界面->显示编译错误面板();
    EXPECT_EQ(报错日志(),
              "========== 工程编译错误面板 ==========\r\n错误总数: 4\r\n======================================\r\n\r\n"
              "----- 金模块 -----\r\n[1] 乙.zq 第0行 (IO错误): 信息0\r\n\r\n"
              "----- 火模块 -----\r\n[2] 甲.zq 第3行 (语法错误): 信息3\r\n[3] 甲.zq 第0行 (编译错误): 信息0\r\n\r\n"
              "----- 错误类型统计 -----\r\n词法错误: 1 个\r\n语法错误: 1 个\r\n其他错误: 2 个\r\n"
              "\r\n提示: 双击错误行可跳转到对应代码位置\r\n"
              "[跳转] 已跳转到 甲.zq 第3行\r\n");
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "工程编译错误");
    EXPECT_EQ(交互.框[0].文本, "编译完成,共发现 4 个错误:\n\n词法错误: 1 个\n语法错误: 1 个\n其他错误: 2 个\n\n是否跳转到第一个错误位置?");
    EXPECT_EQ(交互.框[0].按钮, 框按钮枚举::是否);
    EXPECT_EQ(界面->标签页状态.当前文件路径, 甲);
    EXPECT_EQ(界面->标签页状态.标签页列表.back().标题, "甲.zq");
    EXPECT_EQ(控件.选区.起点, 4);  // line 3 starts after "一\n二\n"
}

// With no records the panel writes only the info line and asks nothing, so no jump happens.
TEST_F(错误面板夹具, 空列表只有一行信息) {
    界面->显示编译错误面板();
    EXPECT_EQ(报错日志(), "[信息] 无编译错误\r\n");
    EXPECT_TRUE(交互.框.empty());
}

TEST_F(错误面板夹具, 跳转复用已开的标签且保留未保存的修改) {
    const std::string 甲 = 写源("甲.zq", "磁盘上的\n");
    编译错误记录 记录{甲, "甲.zq", 0, "根", "IO错误", "x"};
    界面->跳转到错误位置(记录);
    const size_t 标签数 = 界面->标签页状态.标签页列表.size();
    EXPECT_EQ(报错日志(), "[跳转] 已打开文件: 甲.zq(错误行号未知)\r\n");
    控件.文本[控件枚举::编辑器] = "未保存的修改\n";
    界面->新建标签页("别的.zq");
    界面->跳转到错误位置(记录);
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数 + 1);
    EXPECT_EQ(控件.文本[控件枚举::编辑器], "未保存的修改\n");
}

TEST_F(错误面板夹具, 打不开的文件只弹框而空路径只记一行) {
    界面->跳转到错误位置({源路径("没有.zq"), "没有.zq", 2, "根", "IO错误", "x"});
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "跳转失败");
    EXPECT_EQ(交互.框[0].文本, "无法打开文件: " + 源路径("没有.zq"));
    EXPECT_EQ(报错日志(), "");
    界面->跳转到错误位置({"", "", 2, "根", "IO错误", "x"});
    EXPECT_EQ(报错日志(), "[错误] 无法跳转:文件路径为空\r\n");
}
