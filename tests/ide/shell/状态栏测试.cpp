// The status line follows the caret and the tab: the file and the caret's line and column are
// those of the moment, and the message is the caret's own after a caret move or a tab switch,
// unless the command under way left one of its own.
#include <gtest/gtest.h>
#include <functional>
#include "外壳夹具.h"

namespace {

class 状态栏 : public 外壳夹具 {
protected:
    void SetUp() override {
        外壳夹具::SetUp();
        // As the system's editor does: a text put in leaves the caret after it.
        控件.置文本光标在末尾 = true;
        std::string 十五行;
        for (int i = 1; i <= 15; ++i) 十五行 += "输出 " + std::to_string(i) + "\n";
        写文本(在("甲.zq"), 十五行);
        写文本(在("乙.zq"), "输出 \"乙\"\n");
    }
    // The whole line: file (when there is one), message, product, keys, line and column.
    std::string 状态(const std::string& 路径, const std::string& 消息, int 行, int 列) {
        return (路径.empty() ? "" : "文件: " + 路径 + " | ") + 消息 +
               " | ZQLumo原生IDE V1.0 | F5运行 F6打包 Ctrl+S保存 Ctrl+F查找 | 行:" + std::to_string(行) +
               " 列:" + std::to_string(列);
    }
    std::string 光标消息(const std::string& 名, int 行, int 列) {
        return "当前文件: " + 名 + " | 行: " + std::to_string(行) + " 列: " + std::to_string(列);
    }
    void 打开(const std::string& 名) {
        交互.路径答复.push_back(在(名));
        界面->执行命令(1002);
    }
};

}  // namespace

TEST_F(状态栏, 光标移动与标签切换之后) {
    const std::string 甲 = 在("甲.zq"), 乙 = 在("乙.zq");
    const std::string 单文件 = "单文件模式 | 工程模式下启用全量分析工具";
    struct 步 {
        const char* 做什么;
        std::function<void()> 做;
        std::string 应为;
    };
    const 步 表[] = {
        {"open a file: the single-file line, the caret at the top", [&] { 打开("甲.zq"); }, 状态(甲, 单文件, 1, 1)},
        {"go to line (Ctrl+G)", [&] { 界面->执行命令(1603); }, 状态(甲, 光标消息("甲.zq", 10, 1), 10, 1)},
        {"find moves the caret on", [&] { 界面->查找下一个("输出 1", true); }, 状态(甲, 光标消息("甲.zq", 11, 1), 11, 1)},
        {"find goes round: its own message stays", [&] { 界面->查找下一个("输出 2", true); },
         状态(甲, "已从头继续查找", 2, 1)},
        {"a second file", [&] { 打开("乙.zq"); }, 状态(乙, 单文件, 1, 1)},
        // A tab's text comes back with the caret after it, as the editor leaves it.
        {"previous tab (Ctrl+Shift+Tab)", [&] { 界面->执行命令(1010); }, 状态(甲, 光标消息("甲.zq", 16, 1), 16, 1)},
        {"next tab (Ctrl+Tab)", [&] { 界面->执行命令(1009); }, 状态(乙, 光标消息("乙.zq", 2, 1), 2, 1)},
        {"a click on the untitled first tab", [&] { 界面->切换标签页(0); }, 状态("", 光标消息("未命名", 1, 1), 1, 1)},
        {"opening a file already open switches to it", [&] { 界面->打开路径(甲); },
         状态(甲, 光标消息("甲.zq", 16, 1), 16, 1)},
        {"a click on the current tab", [&] { 界面->切换标签页(1); }, 状态(甲, 光标消息("甲.zq", 16, 1), 16, 1)},
        {"a new file", [&] { 界面->执行命令(1001); }, 状态("", 光标消息("未命名", 1, 1), 1, 1)},
    };
    for (const 步& s : 表) {
        s.做();
        EXPECT_EQ(文本(控件枚举::状态栏), s.应为) << s.做什么;
    }
}

// F7's summary stays through its own jump to the first error, which names the error's file and
// line; the next command that moves the caret shows the caret's message. A jump on its own shows
// the caret's message at once.
TEST_F(状态栏, 跳转到错误位置) {
    const std::string 工程 = 在("工程");
    ASSERT_TRUE(平台_创建目录(工程));
    界面->工程状态.当前工程配置.工程路径 = 工程;
    界面->工程状态.工程已打开 = true;
    const std::string 坏 = 工程 + 平台_路径分隔符() + "坏.zq";
    std::string 源;
    for (int i = 1; i <= 11; ++i) 源 += "变量 a" + std::to_string(i) + " = 1\n";
    写文本(坏, 源 + "变量 b = (\n");
    交互.框答复.push_back(框答复枚举::是);
    界面->执行命令(1104);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "工程编译错误");
    ASSERT_EQ(界面->工程编译器.编译错误列表.size(), 1u);
    const int 行 = 界面->工程编译器.编译错误列表[0].出错行号;
    ASSERT_GE(行, 12);
    EXPECT_EQ(文本(控件枚举::状态栏), 状态(坏, "编译完成:成功 0 失败 1", 行, 1));
    界面->执行命令(1603);
    EXPECT_EQ(文本(控件枚举::状态栏), 状态(坏, 光标消息("坏.zq", 10, 1), 10, 1));

    界面->执行命令(1001);
    界面->跳转到错误位置(界面->工程编译器.编译错误列表[0]);
    EXPECT_EQ(文本(控件枚举::状态栏), 状态(坏, 光标消息("坏.zq", 行, 1), 行, 1));
}

// The IDE's own selection moves (a colouring pass, a text going in, a bracket being marked) are
// not the caret's: the message a command left stays, and so does the place shown.
TEST_F(状态栏, 着色载入与括号不算光标移动) {
    界面->置编辑器文本("函数 主() {\n    输出 (1)\n}\n");
    界面->置编辑器选区(19, 19);  // after "(1)"
    界面->刷新状态栏("命令的消息");
    const std::string 之前 = 状态("", "命令的消息", 2, 11);
    ASSERT_EQ(文本(控件枚举::状态栏), 之前);
    界面->刷新语法高亮();
    ASSERT_GT(控件.着色次数, 0);
    EXPECT_EQ(文本(控件枚举::状态栏), 之前) << "colouring";
    界面->括号匹配();
    ASSERT_EQ(控件.格式调用记录.size(), 1u);
    EXPECT_EQ(文本(控件枚举::状态栏), 之前) << "bracket";
    // Its callers refresh the status once the tab's file is set.
    界面->置编辑器文本("输出 1\n");
    EXPECT_EQ(文本(控件枚举::状态栏), 之前) << "a text put in";
}
