#include "外壳夹具.h"

// A close of the IDE (WM_CLOSE: 请求关闭 decides, the window goes when it answers true) that
// arrives while a box, dialog or nested loop of the IDE is up is held: nothing is asked and nothing
// goes while it is up, and once the outermost has returned the close is posted again (关闭次数) to
// be carried out at the top of the message loop, with the unsaved tabs' question as always.
class 关闭请求 : public 外壳夹具 {
protected:
    void 重来() {
        控件.文本.clear();
        控件.树.clear();
        控件.建全部控件();
        控件.关闭次数 = 0;
        控件.菜单打开时 = nullptr;
        交互.框.clear();
        交互.对话框.clear();
        交互.框答复.clear();
        交互.路径答复.clear();
        交互.框打开时 = nullptr;
        交互.对话框打开时 = nullptr;
        建IDE();
    }
    // 甲.zq ("原\n") open in a second tab, changed to "原\n改".
    void 打开并修改甲() {
        写文本(在("甲.zq"), "原\n");
        界面->打开路径(在("甲.zq"));
        控件.文本[控件枚举::编辑器] += "改";
        界面->标记已修改();
    }
    size_t 问数() {
        size_t 数 = 0;
        for (const 记录的框& 框 : 交互.框) 数 += 框.标题 == "保存确认";
        return 数;
    }
    // What a close delivered while something is up finds: its answer, the questions asked so far,
    // the closes posted so far.
    struct 当时 {
        bool 已调用 = false;
        bool 答 = true;
        size_t 问 = 0;
        int 关闭 = 0;
    };
    void 送达关闭(当时& 记) {
        记 = {true, 界面->请求关闭(), 问数(), 控件.关闭次数};
    }
};

TEST_F(关闭请求, 框与对话框打开时的关闭等它们返回) {
    // What is up when the close arrives, and the answer the held close's question then gets.
    enum class 所开 { 打开对话框, 保存对话框, 文件夹, 输入框, 消息框, 树菜单 };
    struct 例 {
        const char* 名;
        所开 开;
        框答复枚举 答;
        bool 关闭;        // the window may go
        const char* 甲;  // the file afterwards
    };
    const 例 表[] = {
        {"打开对话框(命令1002)", 所开::打开对话框, 框答复枚举::否, true, "原\n"},
        {"保存对话框", 所开::保存对话框, 框答复枚举::是, true, "原\n改"},
        {"文件夹", 所开::文件夹, 框答复枚举::取消, false, "原\n"},
        {"输入框", 所开::输入框, 框答复枚举::否, true, "原\n"},
        {"消息框", 所开::消息框, 框答复枚举::取消, false, "原\n"},
        {"工程树右键菜单", 所开::树菜单, 框答复枚举::是, true, "原\n改"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        重来();
        打开并修改甲();
        当时 记;
        交互.对话框打开时 = [&](const std::string&) { 送达关闭(记); };
        交互.框打开时 = [&](const 记录的框& 框) {
            if (框.标题 == "提示") 送达关闭(记);
        };
        控件.菜单打开时 = [&] { 送达关闭(记); };
        std::string 值;
        switch (e.开) {
        case 所开::打开对话框: 界面->执行命令(1002); break;
        case 所开::保存对话框: 界面->交互().选择保存文件({}, "zq"); break;
        case 所开::文件夹: 界面->交互().选择文件夹("选"); break;
        case 所开::输入框: 界面->交互().输入文本("名", "输入", 值); break;
        case 所开::消息框: 界面->交互().消息框("文", "提示", 框图标枚举::信息); break;
        case 所开::树菜单: 界面->文件树右键菜单(控件.树_插入(nullptr, "工程"), 0, 0); break;
        }
        // Held: no question, nothing posted yet, the window stays.
        ASSERT_TRUE(记.已调用);
        EXPECT_FALSE(记.答);
        EXPECT_EQ(记.问, 0u);
        EXPECT_EQ(记.关闭, 0);
        // Posted once what was up has returned; the loop then delivers it and it asks.
        EXPECT_EQ(控件.关闭次数, 1);
        EXPECT_EQ(问数(), 0u);
        交互.框答复.push_back(e.答);
        EXPECT_EQ(界面->请求关闭(), e.关闭);
        EXPECT_EQ(问数(), 1u);
        EXPECT_EQ(读文本(在("甲.zq")), e.甲);
        EXPECT_EQ(控件.关闭次数, 1);  // not posted again
        if (!e.关闭) {
            // Cancel keeps everything: the tab current, its text and its mark.
            EXPECT_EQ(界面->标签页状态.标签页列表.size(), 2u);
            EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
            EXPECT_EQ(界面->取编辑器文本(), "原\n改");
            EXPECT_EQ(文本(控件枚举::标签栏), " 新文件.zq  | [甲.zq*]");
        }
    }
}

TEST_F(关闭请求, 内层框中的关闭等最外层返回) {
    当时 记;
    int 内层返回后 = -1;
    交互.框打开时 = [&](const 记录的框& 框) {
        if (框.标题 == "外") {
            界面->交互().消息框("内层", "中", 框图标枚举::信息);
            内层返回后 = 控件.关闭次数;
        } else if (框.标题 == "中") {
            界面->交互().消息框("最内", "内", 框图标枚举::信息);
        } else if (框.标题 == "内") {
            送达关闭(记);
        }
    };
    界面->交互().消息框("外层", "外", 框图标枚举::信息);
    EXPECT_FALSE(记.答);
    EXPECT_EQ(内层返回后, 0);  // the inner boxes have returned, the outer one is still up
    EXPECT_EQ(控件.关闭次数, 1);
    // Nothing changed: the close the loop delivers goes on without a question.
    EXPECT_TRUE(界面->请求关闭());
    EXPECT_EQ(问数(), 0u);
    // Several closes while something is up are one close.
    交互.框打开时 = [&](const 记录的框&) {
        送达关闭(记);
        送达关闭(记);
    };
    界面->交互().消息框("文", "提示", 框图标枚举::信息);
    EXPECT_EQ(控件.关闭次数, 2);
}

TEST_F(关闭请求, 无框时立即进行) {
    struct 例 {
        const char* 名;
        bool 修改;
        std::vector<框答复枚举> 答;
        bool 关闭;
        size_t 问;
    };
    const 例 表[] = {
        {"未修改不问", false, {}, true, 0},
        {"修改后否", true, {框答复枚举::否}, true, 1},
        {"修改后取消", true, {框答复枚举::取消}, false, 1},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        重来();
        if (e.修改) 打开并修改甲();
        交互.框答复.assign(e.答.begin(), e.答.end());
        EXPECT_EQ(界面->请求关闭(), e.关闭);
        EXPECT_EQ(问数(), e.问);
        EXPECT_EQ(控件.关闭次数, 0);  // carried out (or cancelled) at once, nothing posted
    }
}

TEST_F(关闭请求, 询问期间的关闭就是这一次) {
    // A close that comes while the close's own question is up (a second close from outside) is
    // the same close: whatever the answer, it is not posted again and asks nothing more.
    for (const 框答复枚举 答 : {框答复枚举::取消, 框答复枚举::否}) {
        重来();
        打开并修改甲();
        当时 记;
        交互.框打开时 = [&](const 记录的框& 框) {
            if (框.标题 == "保存确认") 送达关闭(记);
        };
        交互.框答复.push_back(答);
        EXPECT_EQ(界面->请求关闭(), 答 == 框答复枚举::否);
        EXPECT_FALSE(记.答);
        EXPECT_EQ(问数(), 1u);
        EXPECT_EQ(控件.关闭次数, 0);
    }
}

TEST_F(关闭请求, 搁置期间工程服务保持绑定) {
    // Nothing goes while the close is held: the project's services stay bound until it is
    // carried out.
    const std::string 工程 = 在("工程");
    平台_创建目录(工程);
    写文本(工程 + 平台_路径分隔符() + "项目配置文件.zqpro", "工程名=测\n工程路径=" + 工程 + "\n");
    交互.路径答复.push_back(工程 + 平台_路径分隔符() + "项目配置文件.zqpro");
    界面->执行命令(1102);
    ASSERT_TRUE(界面->分析服务.索引器已绑定);
    bool 当时绑定 = false;
    当时 记;
    交互.框打开时 = [&](const 记录的框&) {
        送达关闭(记);
        当时绑定 = 界面->分析服务.索引器已绑定;
    };
    界面->交互().消息框("文", "提示", 框图标枚举::信息);
    EXPECT_FALSE(记.答);
    EXPECT_TRUE(当时绑定);
    EXPECT_TRUE(界面->分析服务.索引器已绑定);
    ASSERT_EQ(控件.关闭次数, 1);
    EXPECT_TRUE(界面->请求关闭());
    EXPECT_FALSE(界面->分析服务.索引器已绑定);
}
