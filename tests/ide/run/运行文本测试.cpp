// The text rules of F5: which sources run as a graphical child, one line of a text, and the two
// context lines with the caret under an error column.
#include <gtest/gtest.h>
#include "ide/run/运行文本.h"

TEST(运行文本, 图形程序按字节查找名单与三个词) {
    struct 例 {
        const char* 源码;
        bool 图形;
    } 表[] = {
        {"输出(1)", false},
        {"创建窗口(800, 600, \"t\")", true},
        {"x = 随机整数(1, 6)", true},               // the last name of the list
        {"// 这是画布\n输出(1)", true},             // a comment counts
        {"输出(\"游戏结束\")", true},               // so does a string literal
        {"渲染", true},                             // exactly 6 bytes: the words are looked for
        {"画布", true},
        {"设置鼠标按下回调", true},
        {"设置鼠标按下函数(f)", false},             // the IDE's own names are not in the list
    };
    for (const 例& e : 表) EXPECT_EQ(是图形程序(e.源码), e.图形) << e.源码;
    EXPECT_FALSE(是图形程序("渲"));  // shorter than 6 bytes: the words are not looked for
}

TEST(运行文本, 取文本行的边界) {
    struct 例 {
        const char* 文本;
        int32_t 行;
        const char* 期望;
    } 表[] = {
        {"一\r\n二\n", 1, "一"}, {"一\r\n二\n", 2, "二"}, {"一\n", 2, ""}, {"一\n", 0, ""},
        {"一\n", -3, ""},         {"a\nb", 2, "b"},        {"a\nb", 3, ""}, {"", 1, ""},
    };
    for (const 例& e : 表) EXPECT_EQ(取文本行(e.文本, e.行), e.期望) << e.文本 << " 行" << e.行;
}

TEST(运行文本, 错误上下文把制表符展开并按宽度放置脱字符) {
    struct 例 {
        const char* 源码;
        int32_t 行, 列;
        const char* 期望;
    } 表[] = {
        // A tab counts 4, each Chinese character 2: the caret stands under column 4.
        {"x\n\t变量 = (\n", 2, 4, "        变量 = (\r\n            ^\r\n"},
        {"abc\r\n", 1, 3, "    abc\r\n      ^\r\n"},   // CR LF: the CR is no character of the line
        {"abc", 1, 1, "    abc\r\n    ^\r\n"},
        {"abc", 1, 0, "    abc\r\n    ^\r\n"},         // below 2: no offset
        {"abc", 1, 9, "    abc\r\n       ^\r\n"},      // past the end: the line's own width
        {"abc", 0, 1, ""},
        {"abc", 2, 1, ""},
        {"\n\n", 1, 1, ""},                             // an empty line gives nothing
    };
    for (const 例& e : 表) EXPECT_EQ(生成错误上下文(e.源码, e.行, e.列), e.期望) << e.源码;
}
