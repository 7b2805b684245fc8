#include <gtest/gtest.h>
#include "外壳夹具.h"

using 标签页 = 外壳夹具;

TEST_F(标签页, 标签栏文本与命中) {
    界面->置编辑器文本("一");
    界面->新建标签页("乙.zq");
    界面->置编辑器文本("二");
    界面->新建标签页("丙.zq");
    界面->切换标签页(1);
    EXPECT_EQ(文本(控件枚举::标签栏), " 新文件.zq  | [乙.zq] |  丙.zq ");
    // Segment widths are bytes × 7 in the fake.
    const int32_t 首段 = int32_t(std::string(" 新文件.zq  | ").size()) * 7;
    EXPECT_EQ(界面->标签命中(0), 0);
    EXPECT_EQ(界面->标签命中(首段 - 1), 0);
    EXPECT_EQ(界面->标签命中(首段), 1);
    EXPECT_EQ(界面->标签命中(100000), -1);
    EXPECT_EQ(标签栏命中({10, 10}, -1), -1);
}

TEST_F(标签页, 切换保存离开的文本并载入进入的文本) {
    界面->置编辑器文本("第一页");
    界面->当前文件路径 = "甲.zq";
    界面->已修改 = true;
    界面->新建标签页("乙.zq");
    EXPECT_EQ(界面->取编辑器文本(), "第一页");  // a new tab leaves the text to its caller
    界面->置编辑器文本("第二页");
    界面->当前文件路径.clear();
    界面->切换标签页(0);
    EXPECT_EQ(界面->取编辑器文本(), "第一页");
    EXPECT_EQ(界面->当前文件路径, "甲.zq");
    EXPECT_TRUE(界面->已修改);
    界面->置编辑器文本("第一页改");
    界面->切换标签页(0);  // the current one: nothing reloaded, nothing lost
    EXPECT_EQ(界面->取编辑器文本(), "第一页改");
    界面->切换标签页(5);
    界面->切换标签页(-1);
    EXPECT_EQ(界面->当前标签序号, 0);
    界面->切换标签页(1);
    EXPECT_EQ(界面->取编辑器文本(), "第二页");
    界面->切换标签页(0);
    EXPECT_EQ(界面->取编辑器文本(), "第一页改");
}

TEST_F(标签页, 关闭标签) {
    界面->关闭标签页();
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "至少需要保留一个标签");
    EXPECT_EQ(界面->标签页列表.size(), 1u);
    界面->置编辑器文本("A");
    界面->新建标签页("B");
    界面->置编辑器文本("B");
    界面->新建标签页("C");
    界面->置编辑器文本("C");
    // The texts were never saved: each close asks, and No lets the text go.
    交互.框答复 = {框答复枚举::否, 框答复枚举::否};
    界面->关闭标签页();  // the last of three: the former second becomes current
    EXPECT_EQ(界面->当前标签序号, 1);
    EXPECT_EQ(界面->取编辑器文本(), "B");
    界面->新建标签页("C");
    界面->切换标签页(0);
    界面->关闭标签页();  // the first: the former second at index 0
    EXPECT_EQ(界面->当前标签序号, 0);
    EXPECT_EQ(界面->取编辑器文本(), "B");
    EXPECT_EQ(文本(控件枚举::标签栏), "[B] |  C ");
    ASSERT_EQ(交互.框.size(), 3u);
    EXPECT_EQ(交互.框[1].文本, "保存对 C 的修改吗?");
    EXPECT_EQ(交互.框[2].文本, "保存对 新文件.zq 的修改吗?");
}

TEST_F(标签页, 上一个下一个与新建文件) {
    界面->执行命令(1009);
    界面->执行命令(1010);
    EXPECT_EQ(界面->当前标签序号, 0);
    界面->执行命令(1001);
    界面->执行命令(1001);
    EXPECT_EQ(界面->标签页列表.back().标题, "新文件3.zq");
    EXPECT_EQ(界面->当前标签序号, 2);
    界面->执行命令(1009);
    EXPECT_EQ(界面->当前标签序号, 0);
    界面->执行命令(1010);
    EXPECT_EQ(界面->当前标签序号, 2);
    控件.文本[控件枚举::隐藏输出框] = "旧";
    界面->置编辑器文本("x");
    界面->当前文件路径 = "某.zq";
    界面->执行命令(1001);
    EXPECT_EQ(界面->取编辑器文本(), "");
    EXPECT_EQ(界面->当前文件路径, "");
    EXPECT_EQ(文本(控件枚举::隐藏输出框), "");
    EXPECT_EQ(界面->标签页列表[2].文件路径, "某.zq");
}
