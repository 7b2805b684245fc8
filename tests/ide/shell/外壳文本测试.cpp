/*
 * Checks the shell's pure text helpers and the main menu model against fixed inputs and exact
 * expected strings. They cover line and column counting, the status bar and service lines, how
 * error-log lines are classed and coloured per theme, and newline conversion. They also cover the
 * run-output panel's treatment of null characters and long lines, the crash record, path
 * splitting, the archive marker, and the menu's pop-ups and command numbers.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <algorithm>
#include "ide/shell/外壳文本.h"
#include "ide/shell/主菜单.h"
#include "ide/shell/主题配色.h"

TEST(外壳文本, 行列按换行计数) {
    const 宽字符串 文本 = utf8转宽字符串("函数 主() {\n    输出 1\n}");
    struct 例 { int64_t 位置, 行, 列; };
    for (const 例& 项 : {例{0, 1, 1}, 例{3, 1, 4}, 例{8, 1, 9}, 例{9, 2, 1}, 例{13, 2, 5}, 例{18, 3, 1}, 例{999, 3, 2}})
        EXPECT_EQ((std::pair{计算行列(文本, 项.位置).行, 计算行列(文本, 项.位置).列}), (std::pair{项.行, 项.列})) << 项.位置;
}

TEST(外壳文本, 状态栏与服务状态) {
    EXPECT_EQ(状态栏文本("", "就绪", true, {2, 5}),
              "就绪 | ZQLumo原生IDE V1.0 | F5运行 F6打包 Ctrl+S保存 Ctrl+F查找 | 行:2 列:5");
    // With an empty path no 文件 part is written, and with the third argument false the line and
    // column part is dropped.
    EXPECT_EQ(状态栏文本("C:\\a.zq", "消息", false, {}), "文件: C:\\a.zq | 消息 | ZQLumo原生IDE V1.0 | F5运行 F6打包 Ctrl+S保存 Ctrl+F查找");
    EXPECT_EQ(启动状态文本(), "就绪 | ZQLumo原生IDE V1.0 | F5运行 F6打包 Ctrl+S保存 Ctrl+F查找");
    // Outside project mode the two trailing flags make no difference; in project mode the count
    // here is 2/3, the two entries with status 2 and no error code against the one carrying E001.
    EXPECT_EQ(服务状态文本(false, {}, true, true), "单文件模式 | 工程模式下启用全量分析工具");
    EXPECT_EQ(服务状态文本(true, {}, false, false), "工程模式 | 后台服务: 0/0 在线 | LSP未连接 | 索引未构建");
    EXPECT_EQ(服务状态文本(true, {{"甲", 2, "", ""}, {"乙", 3, "E001", "x"}, {"丙", 2, "", ""}}, true, true),
              "工程模式 | 后台服务: 2/3 在线 | LSP已连接 | 索引就绪");
}

TEST(外壳文本, 报错日志按前缀分种类_颜色随主题) {
    using 种 = 报错种类枚举;
    struct 例 { const char* 文本; 种 种类; };
    // Only a leading 错误, Error, 警告, Warning or === decides the kind, and case counts: "error x"
    // and "有错误" stay plain, and so does a bracketed [语法错误].
    for (const 例& 项 : {例{"错误: x", 种::错误}, 例{"Error x", 种::错误}, 例{"error x", 种::普通}, 例{"警告 x", 种::警告},
                         例{"Warning", 种::警告}, 例{"=== 段 ===", 种::分段}, 例{"有错误", 种::普通}, 例{"", 种::普通},
                         例{"[语法错误] 行3", 种::普通}})
        EXPECT_EQ(报错日志种类(项.文本), 项.种类) << 项.文本;
    // Both themes 0 and 1 must map each kind to that theme's own colour field.
    for (int32_t 主题 : {0, 1}) {
        const 主题配色& 配 = 主题配色表(主题);
        EXPECT_EQ(报错日志颜色("错误: x", 配), 配.错误);
        EXPECT_EQ(报错日志颜色("Warning", 配), 配.警告);
        EXPECT_EQ(报错日志颜色("===", 配), 配.分段);
        EXPECT_EQ(报错日志颜色("WX021", 配), 配.普通);
    }
}

TEST(外壳文本, 换行的面板与编辑器形式) {
    // Bare newlines become CRLF for the panels, while 统一换行 turns CRLF and lone CR into a bare
    // newline for the editor.
    EXPECT_EQ(面板换行("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(面板换行("\n"), "\r\n");
    EXPECT_EQ(统一换行("a\r\nb\rc\n"), "a\nb\nc\n");
}

TEST(外壳文本, 面板收下每个字符而长行只给结尾) {
    // A null byte is shown as the two-character text backslash 0; a lone CR passes through, and an
    // existing CRLF is not doubled.
    const std::string 零("\0", 1), 替身 = "\\0";
    EXPECT_EQ(面板文本("甲" + 零 + "乙\n丙\n"), "甲" + 替身 + "乙\r\n丙\r\n");
    EXPECT_EQ(面板文本(零 + 零 + "\r\n" + 零), 替身 + 替身 + "\r\n" + 替身);
    EXPECT_EQ(面板文本("a\r\rb\n\r\n"), "a\r\rb\r\n\r\n");
    struct 例 {
        const char* 名;
        std::string 文本;
        std::string 面板;
    };
    const 例 表[] = {
        {"不超过上限的行原样", "abcd\nxy\n", "abcd\r\nxy\r\n"},
        {"字节多而字符不超过上限", "汉字汉字\n", "汉字汉字\r\n"},
        {"超过上限的行给出结尾", "1234567\nab\n", "[此行过长,前面 3 个字符未显示]4567\r\nab\r\n"},
        {"按字符切不切开字符", "汉字汉字汉\r\n", "[此行过长,前面 1 个字符未显示]字汉字汉\r\n"},
        {"代理对字符算一个", "😀😀😀😀😀😀", "[此行过长,前面 2 个字符未显示]😀😀😀😀"},
        {"空字符也算一个字符", "ab" + 零 + "cde", "[此行过长,前面 2 个字符未显示]" + 替身 + "cde"},
        {"没有换行结尾的长行", "x\n123456", "x\r\n[此行过长,前面 2 个字符未显示]3456"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        // The second and third arguments are the longest line kept whole and the tail shown past
        // it: 1234567 has 7 characters, over 4, so the last 4 are shown and 3 reported hidden.
        // Characters, not bytes, are counted: a surrogate pair counts once, and a null counts once
        // though shown as two.
        EXPECT_EQ(运行输出面板文本(e.文本, 4, 4), e.面板);
    }
    // A line past the bound shows only its shorter end.
    EXPECT_EQ(运行输出面板文本("123456\n1234\n", 4, 2), "[此行过长,前面 4 个字符未显示]56\r\n1234\r\n");
    // The bound the panel is given by default: a long printed list keeps its end.
    std::string 列表 = "[";
    // 48000 numbers make one line far past the default bound, so only its last 运行输出长行尾 characters
    // survive; every character is ASCII, so byte sizes equal character counts in the expected
    // hidden count.
    for (int i = 1; i <= 48000; ++i) 列表 += (i > 1 ? ", " : "") + std::to_string(i);
    列表 += "]";
    const std::string 面板 = 运行输出面板文本(列表 + "\n完\n");
    const std::string 说明 = "[此行过长,前面 " + std::to_string(列表.size() - 运行输出长行尾) + " 个字符未显示]";
    EXPECT_EQ(面板, 说明 + 列表.substr(列表.size() - 运行输出长行尾) + "\r\n完\r\n");
    EXPECT_EQ(面板.substr(面板.size() - std::strlen(", 48000]\r\n完\r\n")), ", 48000]\r\n完\r\n");
    // A line at the bound is given whole.
    const std::string 满行(运行输出最长行, 'x');
    // A line exactly 运行输出最长行 long, with no newline, comes back unchanged, so the bound is
    // inclusive.
    EXPECT_EQ(运行输出面板文本(满行), 满行);
}

TEST(外壳文本, 崩溃记录四行) {
    // The code is printed in lower-case hex, the address as 16 upper-case digits, and the time
    // with an English month abbreviation.
    EXPECT_EQ(崩溃记录文本({2026, 3, 5, 9, 7, 2, 0}, 0xC0000005u, 0x1234ABull),
              "=== 崩溃时间: Mar 5 2026 09:07:02 ===\n异常代码: 0xc0000005\n异常地址: 0x00000000001234AB\n"
              "崩溃日志已记录,IDE将退出\n");
    EXPECT_EQ(崩溃时间文本({2026, 10, 29, 23, 33, 35, 0}), "Oct 29 2026 23:33:35");
}

TEST(外壳文本, 路径与归档标记) {
    EXPECT_EQ(路径文件名("C:\\甲\\乙.zq"), "乙.zq");
    EXPECT_EQ(路径文件名("a/b"), "b");
    EXPECT_EQ(路径文件名("无分隔"), "无分隔");
    // The folder keeps its trailing separator; a bare file name yields an empty folder.
    EXPECT_EQ(路径目录("C:\\甲\\乙.zq"), "C:\\甲\\");
    EXPECT_EQ(路径目录("乙.zq"), "");
    EXPECT_TRUE(含归档标记("D:\\ZQ旧版归档\\a.zq"));
    EXPECT_TRUE(含归档标记("/x/ZQ旧版归档/a.zq"));
    // The marker must be a whole path component: a file name that merely begins with it does not
    // count.
    EXPECT_FALSE(含归档标记("D:\\ZQ旧版归档说明.zq"));
}

TEST(主菜单, 二十四个弹出菜单与命令号唯一) {
    const auto& 模型 = 主菜单模型();
    // Titles are sorted and checked for equal neighbours, so any duplicate fails; every item's
    // command number across all pop-ups gets the same check.
    ASSERT_EQ(模型.size(), 24u);
    EXPECT_STREQ(模型.front().标题, "文件(&F)");
    EXPECT_STREQ(模型[6].标题, "工具(&T)");
    EXPECT_STREQ(模型[20].标题, "界面模式(&U)");  // the UI modes' pop-up: no second "工具(&T)"
    EXPECT_STREQ(模型.back().标题, "帮助(&H)");
    std::vector<std::string> 标题;
    for (const auto& 弹出 : 模型) 标题.push_back(弹出.标题);
    std::sort(标题.begin(), 标题.end());
    EXPECT_EQ(std::adjacent_find(标题.begin(), 标题.end()), 标题.end());
    std::vector<int32_t> 号;
    for (const auto& 弹出 : 模型)
        for (const auto& 项 : 弹出.项) 号.push_back(项.命令号);
    std::sort(号.begin(), 号.end());
    EXPECT_EQ(std::adjacent_find(号.begin(), 号.end()), 号.end());
    EXPECT_EQ(模型[0].项[3].命令号, 1008);
    EXPECT_TRUE(模型[0].项[3].前置分隔);
    EXPECT_STREQ(模型[1].项[3].文本, "零英文检查(&E)");
}
