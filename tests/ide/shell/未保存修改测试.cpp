#include "外壳夹具.h"

// A tab whose text differs from its file's is marked, and nothing lets its text go without asking
// "保存对 <title> 的修改吗?": closing the tab, closing the IDE, opening or creating a project.
class 未保存修改 : public 外壳夹具 {
protected:
    // The user typing at the end of the editor's text.
    void 打字(const std::string& 字) {
        控件.文本[控件枚举::编辑器] += 字;
        界面->标记已修改();
    }
    // A fresh IDE over fresh controls and a fresh interaction, for the next row of a table.
    void 重来() {
        控件.文本.clear();
        控件.树.clear();
        控件.建全部控件();
        交互.框.clear();
        交互.对话框.clear();
        交互.框答复.clear();
        交互.路径答复.clear();
        建IDE();
    }
    // The questions asked so far, their texts only; each checked for caption, icon and buttons.
    std::vector<std::string> 问题() {
        std::vector<std::string> 文本;
        for (const 记录的框& 框 : 交互.框) {
            if (框.标题 != "保存确认") continue;
            EXPECT_EQ(框.图标, 框图标枚举::问题);
            EXPECT_EQ(框.按钮, 框按钮枚举::是否取消);
            文本.push_back(框.文本);
        }
        return 文本;
    }
    std::string 标签栏() { return 文本(控件枚举::标签栏); }
};

TEST_F(未保存修改, 修改标记在标签栏里且命中按所示测量) {
    写文本(在("甲.zq"), "一\n");
    界面->打开路径(在("甲.zq"));
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq]");  // loading is no change
    打字("x");
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq*]");
    界面->切换标签页(0);
    EXPECT_EQ(标签栏(), "[新文件.zq] |  甲.zq* ");
    // The hit test measures the segments as shown, the mark included (7 pixels a byte here).
    const int32_t 首 = int32_t(std::string("[新文件.zq] | ").size()) * 7, 次 = int32_t(std::string(" 甲.zq* ").size()) * 7;
    EXPECT_EQ(界面->标签命中(首 + 次 - 1), 1);
    EXPECT_EQ(界面->标签命中(首 + 次), -1);
    // Saving clears the mark.
    界面->切换标签页(1);
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("甲.zq")), "一\nx");
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq]");
    // Text brought back to the file's (an undo) is no change: asking finds none and drops the mark.
    打字("y");
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq*]");
    控件.文本[控件枚举::编辑器] = "一\nx";
    EXPECT_FALSE(界面->标签有未保存修改(1));
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq]");
    // The IDE's own insertions on the user's behalf mark too; its formatting does not.
    界面->置编辑器选区(0, 0);
    界面->设置区段格式(0, 1, 0xFF, true, false);
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq]");
    界面->替换编辑器选区("插", true);
    EXPECT_EQ(标签栏(), " 新文件.zq  | [甲.zq*]");
    EXPECT_TRUE(问题().empty());
}

TEST_F(未保存修改, 关闭标签先问) {
    struct 例 {
        const char* 名;
        bool 有文件;                      // the tab shows 甲.zq ("原\n"), else a new untitled one
        std::vector<框答复枚举> 答;
        std::vector<std::string> 对话框;  // the save dialog's answers (empty: cancelled)
        bool 关闭;
        std::string 甲, 乙;               // the files afterwards ("" for none)
    };
    const 例 表[] = {
        {"是保存", true, {框答复枚举::是}, {}, true, "原\n改", ""},
        {"否丢弃", true, {框答复枚举::否}, {}, true, "原\n", ""},
        {"取消留下", true, {框答复枚举::取消}, {}, false, "原\n", ""},
        {"未命名是另存", false, {框答复枚举::是}, {"乙.zq"}, true, "原\n", "改"},
        {"未命名是但对话框取消", false, {框答复枚举::是}, {}, false, "原\n", ""},
        {"未命名取消", false, {框答复枚举::取消}, {}, false, "原\n", ""},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        重来();
        平台_尝试删除文件(在("乙.zq"));
        写文本(在("甲.zq"), "原\n");
        if (e.有文件) 界面->打开路径(在("甲.zq"));
        else 界面->执行命令(1001);
        const std::string 标题 = 界面->标签页状态.标签页列表.back().标题;
        打字("改");
        交互.框答复.assign(e.答.begin(), e.答.end());
        for (const std::string& 名 : e.对话框) 交互.路径答复.push_back(在(名));
        界面->执行命令(1008);
        EXPECT_EQ(问题(), (std::vector<std::string>{"保存对 " + 标题 + " 的修改吗?"}));
        EXPECT_EQ(界面->标签页状态.标签页列表.size(), e.关闭 ? 1u : 2u);
        if (!e.关闭) {
            // Everything as it was: the tab current, its text and its mark.
            EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
            EXPECT_EQ(界面->取编辑器文本(), e.有文件 ? "原\n改" : "改");
            EXPECT_EQ(标签栏(), " 新文件.zq  | [" + 标题 + "*]");
        }
        EXPECT_EQ(读文本(在("甲.zq")), e.甲);
        EXPECT_EQ(读文本(在("乙.zq")), e.乙);
    }
    // A tab whose text is its file's closes without a question.
    重来();
    界面->打开路径(在("甲.zq"));
    界面->执行命令(1008);
    EXPECT_TRUE(问题().empty());
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 1u);
}

TEST_F(未保存修改, 关闭IDE逐个询问修改过的标签) {
    struct 例 {
        std::vector<框答复枚举> 答;
        bool 可关闭;
        size_t 问数;
        std::string 甲, 乙;
    };
    const 例 表[] = {
        {{框答复枚举::是, 框答复枚举::是}, true, 2, "甲改\r\n", "乙\n改"},
        {{框答复枚举::否, 框答复枚举::否}, true, 2, "甲\r\n", "乙\n"},
        {{框答复枚举::否, 框答复枚举::是}, true, 2, "甲\r\n", "乙\n改"},
        {{框答复枚举::是, 框答复枚举::取消}, false, 2, "甲改\r\n", "乙\n"},
        {{框答复枚举::取消}, false, 1, "甲\r\n", "乙\n"},
    };
    for (const 例& e : 表) {
        重来();
        写文本(在("甲.zq"), "甲\r\n");
        写文本(在("乙.zq"), "乙\n");
        // Three tabs: the first unchanged, 甲 changed and left (its text in its record), 乙 changed
        // and current.
        界面->打开路径(在("甲.zq"));
        控件.文本[控件枚举::编辑器] = "甲改\n";
        界面->标记已修改();
        界面->打开路径(在("乙.zq"));
        打字("改");
        交互.框答复.assign(e.答.begin(), e.答.end());
        EXPECT_EQ(界面->确认放弃或保存全部(), e.可关闭);
        const std::vector<std::string> 全部问题 = {"保存对 甲.zq 的修改吗?", "保存对 乙.zq 的修改吗?"};
        EXPECT_EQ(问题(), std::vector<std::string>(全部问题.begin(), 全部问题.begin() + std::ptrdiff_t(e.问数)));
        EXPECT_EQ(读文本(在("甲.zq")), e.甲);
        EXPECT_EQ(读文本(在("乙.zq")), e.乙);
        EXPECT_EQ(界面->标签页状态.标签页列表.size(), 3u);  // the decision closes nothing itself
        EXPECT_EQ(界面->标签页状态.当前标签序号, 2);
    }
    // Nothing changed: no question, closing may go on.
    重来();
    界面->打开路径(在("甲.zq"));
    EXPECT_TRUE(界面->确认放弃或保存全部());
    EXPECT_TRUE(问题().empty());
}

TEST_F(未保存修改, 打开与新建工程先问) {
    struct 例 {
        int 命令;
        框答复枚举 答;
        bool 进行;
        std::string 文件;
    };
    const 例 表[] = {
        {1102, 框答复枚举::取消, false, "原\n"}, {1102, 框答复枚举::否, true, "原\n"}, {1102, 框答复枚举::是, true, "原\n改"},
        {1101, 框答复枚举::取消, false, "原\n"}, {1101, 框答复枚举::是, true, "原\n改"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.命令);
        重来();
        const std::string 工程 = 在("工程" + std::to_string(e.命令) + (e.答 == 框答复枚举::取消 ? "c" : "y"));
        平台_创建目录(工程);
        if (e.命令 == 1102) 写文本(工程 + 平台_路径分隔符() + "项目配置文件.zqpro", "工程名=测\n工程路径=" + 工程 + "\n");
        写文本(在("甲.zq"), "原\n");
        界面->打开路径(在("甲.zq"));
        打字("改");
        if (e.命令 == 1102) {
            交互.路径答复.push_back(工程 + 平台_路径分隔符() + "项目配置文件.zqpro");
        } else {
            交互.框答复.push_back(框答复枚举::是);  // the template
            交互.路径答复.push_back(工程);
        }
        交互.框答复.push_back(e.答);
        界面->执行命令(e.命令);
        EXPECT_EQ(问题(), (std::vector<std::string>{"保存对 甲.zq 的修改吗?"}));
        EXPECT_EQ(界面->工程状态.工程已打开, e.进行);
        EXPECT_EQ(控件.子项(nullptr).size(), e.进行 ? 1u : 0u);
        if (e.命令 == 1101)
            EXPECT_EQ(平台_路径种类(工程 + 平台_路径分隔符() + "主程序.zq") == 平台路径种类枚举::文件, e.进行);
        EXPECT_EQ(读文本(在("甲.zq")), e.文件);
    }
}
