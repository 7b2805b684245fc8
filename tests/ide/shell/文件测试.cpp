#include <gtest/gtest.h>
#include <functional>
#include "外壳夹具.h"

using 打开保存 = 外壳夹具;

TEST_F(打开保存, 打开文件进入单文件模式) {
    写文本(在("甲.zq"), "输出 1\r\n输出 2\r\n");
    界面->工程状态.工程模式 = true;
    界面->记录组件状态("符号索引器", 2, "", "");
    交互.路径答复.push_back(在("甲.zq"));
    界面->执行命令(1002);
    EXPECT_EQ(界面->取编辑器文本(), "输出 1\n输出 2\n");
    EXPECT_EQ(界面->标签页状态.当前文件路径, 在("甲.zq"));
    EXPECT_EQ(界面->标签页状态.标签页列表.back().标题, "甲.zq");
    EXPECT_EQ(文本(控件枚举::隐藏输出框), "已打开: " + 在("甲.zq") + "\r\n");
    EXPECT_FALSE(界面->工程状态.工程模式);
    EXPECT_EQ(界面->工程状态.组件绑定记录.size(), 10u);
    EXPECT_EQ(界面->工程状态.组件绑定记录[0].状态, 0);
    EXPECT_NE(文本(控件枚举::编译日志框).find("[P4.3] 单文件临时模式: 仅启用基础编辑+局部LSP,全量分析工具需打开工程启用\r\n"),
              std::string::npos);
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("文件: " + 在("甲.zq") + " | 单文件模式 | 工程模式下启用全量分析工具 | ", 0), 0u);

    // Already open: switched to, not read again.
    写文本(在("甲.zq"), "变了");
    界面->执行命令(1001);
    界面->打开路径(在("甲.zq"));
    EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
    EXPECT_EQ(界面->取编辑器文本(), "输出 1\n输出 2\n");
    EXPECT_NE(文本(控件枚举::隐藏输出框).find("已切换到已打开标签: " + 在("甲.zq")), std::string::npos);

    // Saving writes the CR LF the file came with.
    界面->置编辑器文本("输出 3\n");
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("甲.zq")), "输出 3\r\n");
}

// An opened text shows its beginning with the caret there (a find starts from it), and the keys
// go to the editor: after opening a file, a project or an example, after switching, closing and
// creating tabs.
TEST_F(打开保存, 打开后光标在开头且键盘归编辑器) {
    控件.置文本光标在末尾 = true;
    写文本(在("甲.zq"), "变量 密码 = 1\n输出 密码\n");
    交互.路径答复.push_back(在("甲.zq"));
    界面->执行命令(1002);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(控件.显示光标次数, 1);  // scrolled to the caret: the top
    界面->查找下一个("密码", true);
    EXPECT_EQ(控件.选区.起点, 3);
    EXPECT_TRUE(交互.框.empty());

    struct 例 { const char* 做什么; std::function<void()> 做; };
    写文本(在("工程.zqpro"), "");
    const 例 表[] = {
        {"open an open file", [&] { 界面->打开路径(在("甲.zq")); }},
        {"next tab", [&] { 界面->执行命令(1009); }},
        {"new file", [&] { 界面->执行命令(1001); }},
        {"close tab", [&] { 界面->执行命令(1008); }},
        {"open a project", [&] {
             交互.路径答复.push_back(在("工程.zqpro"));
             界面->执行命令(1102);
         }},
    };
    for (const 例& e : 表) {
        const int 之前 = 控件.取焦点次数;
        e.做();
        EXPECT_GT(控件.取焦点次数, 之前) << e.做什么;
    }
}

TEST_F(打开保存, 拒绝的打开) {
    const size_t 标签数 = 界面->标签页状态.标签页列表.size();
    界面->打开路径(在("不存在.zq"));
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ((std::pair{交互.框[0].文本, 交互.框[0].标题}), (std::pair<std::string, std::string>{"无法打开文件", "错误"}));
    const std::string 归档 = 根 + 平台_路径分隔符() + "ZQ旧版归档" + 平台_路径分隔符() + "a.zq";
    界面->打开路径(归档);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "归档文件拦截");
    EXPECT_EQ(交互.框[1].图标, 框图标枚举::警告);
    EXPECT_EQ(文本(控件枚举::报错日志框), "[M7] 已拦截归档路径文件: " + 归档 + "\r\n");
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 标签数);
    交互.路径答复.clear();
    界面->执行命令(1002);  // cancelled dialog
    EXPECT_EQ(交互.框.size(), 2u);
}

TEST_F(打开保存, 未命名保存的对话框与八百毫秒) {
    界面->置编辑器文本("内容\n");
    界面->执行命令(1003);  // cancelled
    EXPECT_EQ(交互.对话框.size(), 1u);
    时钟.毫秒 += 799;
    界面->执行命令(1003);  // within 800 ms of the dialog's closing: nothing
    EXPECT_EQ(交互.对话框.size(), 1u);
    时钟.毫秒 += 1;
    交互.路径答复.push_back(在("新.zq"));
    界面->执行命令(1703);
    EXPECT_EQ(交互.对话框.size(), 2u);
    EXPECT_EQ(读文本(在("新.zq")), "内容\n");
    EXPECT_EQ(界面->标签页状态.标签页列表[0].标题, "新.zq");
    EXPECT_EQ(界面->标签页状态.标签页列表[0].文件路径, 在("新.zq"));
    EXPECT_NE(文本(控件枚举::隐藏输出框).find("已保存: " + 在("新.zq") + "\r\n"), std::string::npos);
    界面->执行命令(1003);  // a path now: no dialog
    EXPECT_EQ(交互.对话框.size(), 2u);
}

TEST_F(打开保存, 保存失败与字节码文件都不动旧文件) {
    // A save whose replacement cannot land (the folder is gone) reports and keeps the path.
    界面->标签页状态.当前文件路径 = 在("缺") + 平台_路径分隔符() + "a.zq";
    界面->执行命令(1003);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "无法保存文件");
    EXPECT_EQ(界面->标签页状态.当前文件路径, 在("缺") + 平台_路径分隔符() + "a.zq");

    // A bytecode file opened as text is never written back.
    for (const char* 名 : {"a.zqe", "b.ZQE"}) {
        写(在(名), {0x5A, 0x51, 0x45, 0x56, 0x00, 0xFF});
        界面->标签页状态.当前文件路径 = 在(名);
        界面->置编辑器文本("ZQEV");
        界面->执行命令(1003);
        EXPECT_EQ(读(在(名)), (std::vector<uint8_t>{0x5A, 0x51, 0x45, 0x56, 0x00, 0xFF})) << 名;
        EXPECT_EQ(交互.框.back().图标, 框图标枚举::错误);
    }
    EXPECT_NE(文本(控件枚举::报错日志框).find("错误: 已拒绝以文本覆盖ZQE字节码文件: " + 在("a.zqe")), std::string::npos);
}

TEST_F(打开保存, 无分隔符的路径保留旧标题) {
    const std::string 原目录 = 平台_当前目录();
    ASSERT_TRUE(平台_设置当前目录(根));
    界面->置编辑器文本("x");
    交互.路径答复.push_back("裸名.zq");
    界面->执行命令(1003);
    平台_设置当前目录(原目录);
    EXPECT_EQ(读文本(在("裸名.zq")), "x");
    EXPECT_EQ(界面->标签页状态.标签页列表[0].标题, "新文件.zq");
}

TEST_F(打开保存, 十万行经过标签切换和保存不丢) {
    std::string 大;
    for (int i = 0; i < 100000; ++i) 大 += "输出 " + std::to_string(i) + "\n";
    界面->置编辑器文本(大);
    界面->标签页状态.当前文件路径 = 在("大.zq");
    界面->新建标签页("另.zq");
    界面->切换标签页(0);
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("大.zq")), 大);
}

TEST_F(打开保存, 未编辑的保存按原字节写回) {
    // Opened and saved without an edit, a file keeps its bytes: mixed line ends, lone CRs, the
    // byte-order mark, a last line without an end.
    const std::string 表[] = {"输出 1\r\n输出 2\n输出 3\r\n", "a\rb\nc", "\xEF\xBB\xBF输出 1\r\n", "x\r\ny\nz\rw",
                              "输出 \"甲\"\n\n\n"};
    int 号 = 0;
    for (const std::string& 字节 : 表) {
        const std::string 路径 = 在("f" + std::to_string(号++) + ".zq");
        写文本(路径, 字节);
        界面->打开路径(路径);
        EXPECT_FALSE(控件.编辑器只读);
        界面->执行命令(1003);
        EXPECT_EQ(读文本(路径), 字节);
    }
    EXPECT_TRUE(交互.框.empty());
    // Edited: the untouched lines keep their ends, a new line takes the most common one; saved
    // again after another edit, what the first save wrote stays.
    写文本(在("混.zq"), "甲\r\n乙\n丙\r\n");
    界面->打开路径(在("混.zq"));
    界面->置编辑器文本("甲\n乙\n新\n丙\n");
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("混.zq")), "甲\r\n乙\n新\r\n丙\r\n");
    界面->置编辑器文本("甲\n乙\n新\n丙\n丁");
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("混.zq")), "甲\r\n乙\n新\r\n丙\r\n丁");
}

TEST_F(打开保存, 保存后记住写下的字节) {
    // An emptied line after a CR end, and U+FEFF put at the start of a file without a mark: written
    // so that they read back as the text, and remembered as written, so that saving again writes
    // the same bytes and a later edit keeps them.
    struct 例 {
        std::string 字节, 改后, 写下;
    };
    const 例 表[] = {
        {"A\rB\n", "A\n\n", "A\r\r"},
        {"x\n", "\xEF\xBB\xBF" "x\n", "\xEF\xBB\xBF\xEF\xBB\xBF" "x\n"},
    };
    int 号 = 0;
    for (const 例& e : 表) {
        SCOPED_TRACE(e.写下);
        const std::string 路径 = 在("s" + std::to_string(号++) + ".zq");
        写文本(路径, e.字节);
        界面->打开路径(路径);
        界面->置编辑器文本(e.改后);
        界面->执行命令(1003);
        EXPECT_EQ(读文本(路径), e.写下);
        EXPECT_FALSE(界面->标签有未保存修改(界面->标签页状态.当前标签序号));
        界面->执行命令(1003);
        EXPECT_EQ(读文本(路径), e.写下);
        界面->置编辑器文本(e.改后 + "末");
        界面->执行命令(1003);
        EXPECT_EQ(读文本(路径), e.写下 + "末");
    }
}

TEST_F(打开保存, 编辑器不能原样容纳的文件只读打开且不写回) {
    struct 例 {
        std::string 字节, 原因;
    };
    const 例 表[] = {
        {std::string("输出 1\n\x00\x01二进制\n", 21), "文件在偏移 9 处含有空字节(NUL)"},
        {"输出 1\n\xFF\xFE\xC3\n", "文件在偏移 9 处含有无效的UTF-8字节"},
    };
    int 号 = 0;
    for (const 例& e : 表) {
        SCOPED_TRACE(e.原因);
        const std::string 路径 = 在("r" + std::to_string(号++) + ".zq");
        写文本(路径, e.字节);
        交互.框.clear();
        界面->打开路径(路径);
        ASSERT_EQ(交互.框.size(), 1u);
        EXPECT_EQ(交互.框[0].标题, "只读打开");
        EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
        EXPECT_EQ(交互.框[0].文本, "该文件无法在编辑器中原样编辑:" + e.原因 + "。\n\n已以只读方式打开: " + 路径 +
                                      "\n保存命令不会写入该文件,原文件保持不变。");
        EXPECT_NE(文本(控件枚举::报错日志框).find("警告: 已以只读方式打开 " + 路径 + ": " + e.原因 + "\r\n"), std::string::npos);
        EXPECT_TRUE(控件.编辑器只读);
        EXPECT_EQ(界面->取编辑器文本().substr(0, 12), "输出 1\n\xEF\xBF\xBD");  // shown, replaced
        // Saving refuses, changed or not, from the menu and the toolbar.
        for (int 命令 : {1003, 1703}) {
            界面->执行命令(命令);
            EXPECT_EQ(交互.框.back().标题, "只读文件");
            EXPECT_EQ(交互.框.back().文本, "该文件以只读方式打开(" + e.原因 + "),已拒绝保存,原文件未改动:\n" + 路径);
            界面->替换编辑器选区("改", true);
        }
        EXPECT_EQ(读文本(路径), e.字节);
        EXPECT_NE(文本(控件枚举::报错日志框).find("错误: 已拒绝保存只读打开的文件: " + 路径 + "\r\n"), std::string::npos);
        // Closing the IDE over it (and the rows before): Yes cannot save, so closing stops; No
        // lets them go.
        交互.框答复 = {框答复枚举::是};
        EXPECT_FALSE(界面->确认放弃或保存全部());
        交互.框答复 = {框答复枚举::否, 框答复枚举::否};
        EXPECT_TRUE(界面->确认放弃或保存全部());
        EXPECT_EQ(读文本(路径), e.字节);
    }
    // The flag goes with the tab: another tab is editable, back here it is read-only again.
    const int32_t 只读序号 = 界面->标签页状态.当前标签序号;
    界面->切换标签页(0);
    EXPECT_FALSE(控件.编辑器只读);
    界面->切换标签页(只读序号);
    EXPECT_TRUE(控件.编辑器只读);
    界面->执行命令(1001);
    EXPECT_FALSE(控件.编辑器只读);
    // A character the editor does not keep (this one drops DEL) makes the file read-only too.
    控件.编辑器容纳 = [](const std::string& 文本) {
        std::string 留;
        for (char c : 文本)
            if (c != '\x7f') 留.push_back(c);
        return 留;
    };
    写文本(在("删.zq"), "甲\n乙\x7f\n");
    交互.框.clear();
    界面->打开路径(在("删.zq"));
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_NE(交互.框[0].文本.find("编辑器无法原样容纳文件第 2 行的内容"), std::string::npos);
    EXPECT_TRUE(控件.编辑器只读);
    EXPECT_FALSE(界面->标签有未保存修改(界面->标签页状态.当前标签序号));  // what it shows is its baseline
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("删.zq")), "甲\n乙\x7f\n");
}

TEST_F(打开保存, 脚本打开文件进当前标签也记住文件原貌) {
    写文本(在("甲.zq"), "\xEF\xBB\xBF一\r\n二\n");
    const std::string 标签栏 = 文本(控件枚举::标签栏);
    界面->装入当前标签(在("甲.zq"), 读文本(在("甲.zq")));
    EXPECT_EQ(文本(控件枚举::标签栏), 标签栏);  // the tab strip as it was
    EXPECT_EQ(界面->取编辑器文本(), "一\n二\n");
    EXPECT_EQ(界面->标签页状态.当前文件路径, 在("甲.zq"));
    EXPECT_FALSE(界面->标签有未保存修改(界面->标签页状态.当前标签序号));
    界面->执行命令(1003);
    EXPECT_EQ(读文本(在("甲.zq")), "\xEF\xBB\xBF一\r\n二\n");
}
