// Directory and path builtins: the texts of joining and splitting paths, creating, testing and
// listing directories, and the process's current directory.
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/文件测试辅助.h"
#include "library/目录与路径.h"

using namespace 文件测试;
using 库测试::描述;
using 库测试::数;

namespace {

// Empty subclass, so these tests get their own suite name and reuse the fresh per-test folder, the
// interpreter 解 and the byte helpers of 文件夹具.
class 目录内置测试 : public 文件夹具 {};

}  // namespace

// The path builtins work only on text and never touch the disk, so no folder is needed. The join
// rows show one backslash added unless the head already ends in a separator. An empty head gives
// the tail alone. "a" joined with "\\b" keeps both backslashes because the tail is not examined.
TEST(路径内置, 拼接与拆分只看文本) {
    using 库测试::用例;
    库测试::核对表格({
        {"join adds a backslash", U"路径拼接", {U"C:\\数据", U"a.txt"}, "«C:\\数据\\a.txt»"},
        {"join keeps a trailing backslash", U"路径拼接", {U"C:\\数据\\", U"a.txt"}, "«C:\\数据\\a.txt»"},
        {"join keeps a trailing slash", U"路径拼接", {U"C:/数据/", U"a.txt"}, "«C:/数据/a.txt»"},
        {"empty head gives the tail", U"路径拼接", {U"", U"a.txt"}, "«a.txt»"},
        {"empty tail still separated", U"路径拼接", {U"C:\\数据", U""}, "«C:\\数据\\»"},
        {"tail not examined", U"路径拼接", {U"a", U"\\b"}, "«a\\\\b»"},
        {"display texts", U"路径拼接", {数(1), 值()}, "«1\\空值»"},
        {"join needs two", U"路径拼接", {U"a"}, "«»"},
        {"name after last separator", U"路径文件名", {U"C:\\数据\\a.txt"}, "«a.txt»"},
        {"name without separator", U"路径文件名", {U"a.txt"}, "«a.txt»"},
        {"name of a directory path", U"路径文件名", {U"C:\\数据\\"}, "«»"},
        {"slash separates too", U"路径文件名", {U"C:/数据/b.zq"}, "«b.zq»"},
        {"mixed separators", U"路径文件名", {U"a/b\\c"}, "«c»"},
        {"name needs one", U"路径文件名", {}, "«»"},
        {"directory part", U"路径目录", {U"C:\\数据\\a.txt"}, "«C:\\数据»"},
        {"drive only", U"路径目录", {U"C:\\a.txt"}, "«C:»"},
        {"no separator", U"路径目录", {U"a.txt"}, "«»"},
        {"leading separator only", U"路径目录", {U"\\a.txt"}, "«»"},
        {"slash", U"路径目录", {U"x/y/z"}, "«x/y»"},
        {"directory needs one", U"路径目录", {}, "«»"},
    });
}

TEST_F(目录内置测试, 创建只建一层且不覆盖) {
    const std::string 子 = 在("子目录");
    EXPECT_EQ(描述(调(U"目录创建", {文(子)})), "真");
    EXPECT_EQ(描述(调(U"目录创建", {文(子)})), "假");  // exists already
    // The parent "缺" does not exist, and 目录创建 builds one level only, so it gives 假. The listing at
    // the end shows that no "缺" was left behind.
    EXPECT_EQ(描述(调(U"目录创建", {文(在("缺") + 平台_路径分隔符() + "b")})), "假");
    EXPECT_EQ(描述(调(U"目录创建", {})), "假");
    EXPECT_EQ(目录内容(), std::vector<std::string>{"子目录"});

    // A plain file, so the existence rows can show 目录存在检查 rejecting it while 文件存在检查 accepts it.
    写字节(在("f"), "x");
    struct { const char32_t* 名; 值列表 参数; const char* 期望; } 表格[] = {
        {U"目录存在检查", {文(子)}, "真"},
        {U"目录是否存在", {文(子)}, "真"},
        {U"目录存在检查", {文(在("f"))}, "假"},
        {U"文件存在检查", {文(在("f"))}, "真"},
        {U"目录存在检查", {文(在("无"))}, "假"},
        {U"目录是否存在", {}, "假"},
    };
    // Streaming the builtin's name identifies which row failed.
    for (auto& c : 表格) EXPECT_EQ(描述(调(c.名, c.参数)), c.期望) << utf32转utf8(c.名);
}

// The listing holds dot-prefixed names and subdirectories but not "." or "..". A file, a missing
// path or no argument all give an empty list rather than an error.
TEST_F(目录内置测试, 列表给出全部名称且不含点目录) {
    ASSERT_TRUE(平台_创建目录(在("空")));
    ASSERT_TRUE(平台_创建目录(在("满")));
    写字节(在("满") + 平台_路径分隔符() + "甲.txt", "");
    写字节(在("满") + 平台_路径分隔符() + ".隐藏", "");
    ASSERT_TRUE(平台_创建目录(在("满") + 平台_路径分隔符() + "子"));
    {
        const char32_t* 名 = U"目录列表";
        EXPECT_EQ(描述(调(名, {文(在("空"))})), "[]");
        值 列 = 调(名, {文(在("满"))});
        ASSERT_EQ(列.类型, 值类型枚举::列表);
        std::vector<std::string> 名称;
        for (const 值& v : *列.取列表()) 名称.push_back(utf32转utf8(v.取文本().串()));
        // Sorted before comparing, because the order of the listing is not part of what is
        // checked.
        std::sort(名称.begin(), 名称.end());
        EXPECT_EQ(名称, (std::vector<std::string>{".隐藏", "子", "甲.txt"}));
        EXPECT_EQ(描述(调(名, {文(在("满") + 平台_路径分隔符() + "甲.txt")})), "[]");  // a file
        EXPECT_EQ(描述(调(名, {文(在("无"))})), "[]");
        EXPECT_EQ(描述(调(名, {})), "[]");
    }
    // Each call gives a new list.
    值 一 = 调(U"目录列表", {文(在("空"))});
    值 二 = 调(U"目录列表", {文(在("空"))});
    // Comparing the list pointers shows that two calls on the same directory return distinct list
    // objects.
    EXPECT_NE(一.取列表(), 二.取列表());
}

// The current directory belongs to the whole process, so it is set back at the end, before the
// file is read through the test folder.
TEST_F(目录内置测试, 当前目录设置后读回并作用于相对路径) {
    const std::string 原 = 平台_当前目录();
    ASSERT_FALSE(原.empty());
    EXPECT_EQ(描述(调(U"获取当前目录", {})), "«" + 原 + "»");
    EXPECT_EQ(描述(调(U"取当前目录", {数(1)})), "«" + 原 + "»");
    // A failed set must leave the current directory unchanged, as the check after the next line
    // confirms.
    EXPECT_EQ(描述(调(U"设置当前目录", {文(在("无"))})), "假");
    EXPECT_EQ(描述(调(U"设置当前目录", {})), "假");
    EXPECT_EQ(平台_当前目录(), 原);

    ASSERT_TRUE(平台_创建目录(在("工作")));
    EXPECT_EQ(描述(调(U"设置当前目录", {文(在("工作"))})), "真");
    const std::string 新 = utf32转utf8(调(U"获取当前目录", {}).转文本());
    // Only the last component is compared, so the check does not depend on how the returned full
    // path is spelled.
    EXPECT_EQ(路径文本(路径对象(新).filename()), "工作");
    // A relative name resolves against the new current directory. The final read confirms the file
    // landed inside 工作.
    EXPECT_EQ(描述(调(U"文件写入", {文("相对.txt"), 文("x")})), "真");
    EXPECT_EQ(描述(调(U"设置当前目录", {文(原)})), "真");
    EXPECT_EQ(读字节(在("工作") + 平台_路径分隔符() + "相对.txt"), "x");
}
