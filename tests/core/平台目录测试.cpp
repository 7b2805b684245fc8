// Folders made with their missing parents, and the project walk's order and its refusal of a
// folder it cannot list.
#include <gtest/gtest.h>
#include "core/平台.h"
#include "core/目录遍历.h"
#include "tests/support/临时目录夹具.h"

namespace {

class 平台目录测试 : public 临时目录夹具 {};

TEST_F(平台目录测试, 创建多级目录) {
    const std::string 深 = 在("甲") + 平台_路径分隔符() + "乙" + 平台_路径分隔符() + "丙";
    EXPECT_TRUE(平台_创建多级目录(深));
    EXPECT_EQ(平台_路径种类(深), 平台路径种类枚举::目录);
    EXPECT_TRUE(平台_创建多级目录(深));  // there already
    EXPECT_TRUE(平台_创建多级目录(深 + 平台_路径分隔符() + "丁" + 平台_路径分隔符()));
    EXPECT_FALSE(平台_创建多级目录(""));
    // A file in the way of a level.
    写(在("文件"), {'x'});
    EXPECT_FALSE(平台_创建多级目录(在("文件") + 平台_路径分隔符() + "下"));
    EXPECT_FALSE(平台_创建多级目录(在("文件")));
}

TEST_F(平台目录测试, 遍历目录树) {
    平台_创建多级目录(在("b") + 平台_路径分隔符() + "c");
    写(在("b") + 平台_路径分隔符() + "c" + 平台_路径分隔符() + "3", {});
    写(在("a"), {});
    写(在("c"), {});
    std::vector<std::string> 访问;
    ASSERT_TRUE(遍历目录树(根, [&](const std::string& p) { 访问.push_back(p.substr(根.size() + 1)); }));
    const std::string 分(1, 平台_路径分隔符());
    EXPECT_EQ(访问, (std::vector<std::string>{"a", "b" + 分 + "c" + 分 + "3", "c"}));
    EXPECT_FALSE(遍历目录树(在("无此目录"), [](const std::string&) {}));
    EXPECT_FALSE(遍历目录树(在("a"), [](const std::string&) {}));  // a file is no folder
}

}  // namespace
