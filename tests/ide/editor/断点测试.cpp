/*
 * Tests the breakpoint helpers: toggling records in a list and returning the log line for each
 * toggle, sorting paths into modules by directory name, writing the list as "|"-separated lines
 * after a header and reading them back, and the panel text. The parse tests show how loose lines
 * are read: short lines skipped, bad numbers zeroed or clamped, CR handling.
 */
#include <gtest/gtest.h>
#include "ide/editor/断点.h"
#include "tests/ide/support/断点文件头.h"

TEST(断点, 切换的记录与日志) {
    std::vector<断点记录> 列表;
    // An empty path is recorded as 未命名.zq in module 根, and 242 shows that name finds the same
    // record again: set, then disabled, then enabled.
    EXPECT_EQ(切换断点(列表, "", 12), "断点已设置: [根] 未命名.zq:12\r\n");
    EXPECT_EQ(列表, (std::vector<断点记录>{{"未命名.zq", "未命名.zq", 12, "根", true, ""}}));
    EXPECT_EQ(切换断点(列表, "", 12), "断点禁用: [根] 未命名.zq:12\r\n");
    EXPECT_FALSE(列表[0].启用);
    EXPECT_EQ(列表.size(), 1u);
    EXPECT_EQ(切换断点(列表, "未命名.zq", 12), "断点启用: [根] 未命名.zq:12\r\n");
    EXPECT_EQ(切换断点(列表, "D:\\工程\\金\\安全.zq", 3), "断点已设置: [金] 安全.zq:3\r\n");
    // The paths differ only in the drive letter's case, yet a second record is made: four in all
    // at 248.
    EXPECT_EQ(切换断点(列表, "d:\\工程\\金\\安全.zq", 3), "断点已设置: [金] 安全.zq:3\r\n");  // another path
    EXPECT_EQ(切换断点(列表, "D:\\工程\\金.zq", 1), "断点已设置: [根] 金.zq:1\r\n");
    EXPECT_EQ(切换断点(列表, "x.zq", 0), "");
    EXPECT_EQ(切换断点(列表, "x.zq", -3), "");
    EXPECT_EQ(列表.size(), 4u);
    EXPECT_TRUE(行有启用断点(列表, "", 12));
    EXPECT_FALSE(行有启用断点(列表, "", 13));
    // The count is of records whose state changed: all four are already enabled, so 0, then 4
    // disabled.
    EXPECT_EQ(设置全部启用(列表, true), 0);
    EXPECT_EQ(设置全部启用(列表, false), 4);
    EXPECT_FALSE(行有启用断点(列表, "", 12));  // a disabled breakpoint has no mark
}

TEST(断点, 五行归类) {
    struct 例 {
        const char* 路径;
        const char* 模块;
    };
    // 金库 is no module name, and in a nested path the last matching directory wins.
    const 例 表[] = {{"D:\\P\\木\\a.zq", "木"}, {"/p/水/a.zq", "水"}, {"D:\\P\\金库\\a.zq", "根"},
                     {"D:\\P\\木\\x\\金\\a.zq", "金"}, {"D:\\P\\金/a.zq", "根"}, {"金\\a.zq", "根"},
                     {"", "根"}, {"\\土\\", "土"}};
    for (const 例& e : 表) EXPECT_EQ(归类五行模块(e.路径), e.模块) << e.路径;
}

TEST(断点, 文件的字节) {
    const std::vector<断点记录> 列表 = {{"D:\\P\\金\\甲.zq", "甲.zq", 5, "金", true, ""},
                                        {"未命名.zq", "未命名.zq", -2, "根", false, "x > 1"}};
    // Fields per line: path, name, line, module, 1 or 0 for enabled, condition.
    EXPECT_EQ(断点文件文本(列表), 断点文件头 + "D:\\P\\金\\甲.zq|甲.zq|5|金|1|\n未命名.zq|未命名.zq|-2|根|0|x > 1\n");
    EXPECT_EQ(断点文件文本({}), 断点文件头);
    EXPECT_EQ(解析断点文件(断点文件文本(列表)), 列表);
}

TEST(断点, 读取各种行) {
    const std::string 文本 = 断点文件头 +
                             "a.zq|a.zq|7|木|1\n"          // five fields: no condition
                             "b.zq|b.zq|x|水|1|条件|多余\n"  // a line that is no number: 0; the seventh dropped
                             "c.zq|c.zq|3|火\n"              // four fields: skipped
                             "\n# 注释|1|2|3|4\n"
                             "d.zq|d.zq| -4x|土|yes|\n"      // white space and sign; not "1": disabled
                             "e.zq|e.zq|99999999999|根|1|末行";  // a last line without LF; saturated
    EXPECT_EQ(解析断点文件(文本), (std::vector<断点记录>{{"a.zq", "a.zq", 7, "木", true, ""},
                                                         {"b.zq", "b.zq", 0, "水", true, "条件"},
                                                         {"d.zq", "d.zq", -4, "土", false, ""},
                                                         {"e.zq", "e.zq", 2147483647, "根", true, "末行"}}));
}

TEST(断点, CRLF文件照样读出启用) {
    // Saved by an editor that writes CR LF: the CR belongs to the line end, not to the last field.
    const std::string 文本 = "# 头\r\n\r\na.zq|a.zq|1|根|1\r\nb.zq|b.zq|2|根|1|条件\r\nc.zq|c.zq|3|根|1|\r";
    // Only a CR before an LF is dropped; the final lone CR stays in the condition.
    EXPECT_EQ(解析断点文件(文本), (std::vector<断点记录>{{"a.zq", "a.zq", 1, "根", true, ""},
                                                         {"b.zq", "b.zq", 2, "根", true, "条件"},
                                                         {"c.zq", "c.zq", 3, "根", true, "\r"}}));
}

TEST(断点, 面板文本) {
    EXPECT_EQ(断点面板文本({}), "断点总数: 0  启用: 0  禁用: 0\r\n" + std::string(40, '=') +
                                    "\r\n(暂无断点,在编辑器行号栏点击可添加断点)\r\n");
    const std::vector<断点记录> 列表 = {{"P\\根.zq", "根.zq", 2, "根", true, ""},
                                        {"P\\金\\甲.zq", "甲.zq", 5, "金", false, "n > 3"},
                                        {"P\\金\\乙.zq", "乙.zq", 1, "金", true, ""},
                                        {"怪.zq", "怪.zq", 9, "其他", true, ""}};
    const std::string 线 = std::string(40, '-') + "\r\n";
    // The 其他 record counts in the totals but gets no group; each group closes with a dashed line.
    EXPECT_EQ(断点面板文本(列表), "断点总数: 4  启用: 3  禁用: 1\r\n" + std::string(40, '=') + "\r\n" +
                                      "【金模块】\r\n"
                                      "  ○ 甲.zq:5  [禁用]  条件:n > 3\r\n    路径: P\\金\\甲.zq\r\n"
                                      "  ● 乙.zq:1  [启用]\r\n    路径: P\\金\\乙.zq\r\n" +
                                      线 + "【根模块】\r\n  ● 根.zq:2  [启用]\r\n    路径: P\\根.zq\r\n" + 线);
}
