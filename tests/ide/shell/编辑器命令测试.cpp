#include "ide/editor/着色规则.h"
#include "外壳夹具.h"

using 编辑器命令 = 外壳夹具;

TEST_F(编辑器命令, 着色一遍写入合并后的段且不留撤销步) {
    const std::string 程序 = "函数 主() {\n    变量 张量 = \"阳层\"\n}\n";
    界面->置编辑器文本(程序);
    界面->刷新语法高亮();
    const 宽字符串 宽 = utf8转宽字符串(程序);
    EXPECT_EQ(控件.格式段(), 合并着色区段(宽.size(), 计算着色区段(宽)));
    EXPECT_EQ(控件.最近着色, 合并着色区段(宽.size(), 计算着色区段(宽)));
    EXPECT_EQ(控件.撤销记录调用, (std::vector<bool>{false, true}));
    EXPECT_FALSE(界面->编辑器状态.高亮进行中);
    // The lint's message reaches the error log once while it stays the same.
    const std::string 消息 = "WX021 词法错误: AI关键字\"张量\"不可用作自定义变量名\r\n";
    EXPECT_EQ(文本(控件枚举::报错日志框), 消息);
    界面->刷新语法高亮();  // nothing changed: nothing written again
    EXPECT_EQ(文本(控件枚举::报错日志框), 消息);
    EXPECT_EQ(控件.着色次数, 1);
    界面->置编辑器文本("输出 1");
    界面->刷新语法高亮();  // no message now: nothing written
    界面->置编辑器文本(程序);
    界面->刷新语法高亮();  // the message again: written again
    EXPECT_EQ(文本(控件枚举::报错日志框), 消息 + 消息);
    EXPECT_EQ(控件.着色次数, 3);
    EXPECT_EQ(控件.格式段(), 合并着色区段(宽.size(), 计算着色区段(宽)));
}

TEST_F(编辑器命令, 着色的守卫与限频) {
    界面->置编辑器文本("");
    界面->刷新语法高亮();  // an empty text: undo suspended and resumed, nothing coloured
    EXPECT_EQ(控件.着色次数, 0);
    EXPECT_EQ(控件.撤销记录调用.size(), 2u);
    界面->置编辑器文本("函数");
    界面->编辑器状态.高亮进行中 = true;  // a pass requested while one runs does nothing
    界面->刷新语法高亮();
    界面->着色可见区();
    EXPECT_EQ(控件.着色次数, 0);
    界面->编辑器状态.高亮进行中 = false;
    界面->限频刷新高亮();
    EXPECT_EQ(控件.着色次数, 1);
    EXPECT_EQ(界面->编辑器状态.上次高亮时刻, 时钟.毫秒);
    // A key released 50 ms after the last pass: dropped, its character left as typed.
    控件.选区 = {2, 2};
    界面->替换编辑器选区(" 名称(", false);
    时钟.毫秒 += 50;
    界面->限频刷新高亮();
    EXPECT_EQ(控件.着色次数, 1);
    // The next pass colours that edit too.
    时钟.毫秒 += 50;
    控件.选区 = {6, 6};
    界面->替换编辑器选区(")", false);
    界面->限频刷新高亮();
    EXPECT_EQ(控件.着色次数, 2);
    const 宽字符串 宽 = utf8转宽字符串("函数 名称()");
    EXPECT_EQ(控件.格式段(), 合并着色区段(宽.size(), 计算着色区段(宽)));
    // Without an editor nothing happens.
    控件.文本.erase(控件枚举::编辑器);
    界面->刷新语法高亮();
    界面->着色可见区();
    EXPECT_EQ(控件.着色次数, 2);
}

// Only the lines the editor shows are coloured; lines scrolled into view later are coloured then,
// an edit recolours its own lines, and a line the bracket highlight formatted is coloured again.
TEST_F(编辑器命令, 只着色可见的行) {
    std::string 程序;
    for (int i = 0; i < 10; ++i) 程序 += "如果 真 { 输出 \"第" + std::to_string(i) + "行\" }\n";
    界面->置编辑器文本(程序);
    const 宽字符串 宽 = utf8转宽字符串(程序);
    const int64_t 行长 = int64_t(宽.find(u'\n')) + 1;
    const auto 规则色 = [&](int64_t 起, int64_t 止) {
        std::vector<着色区段> 出;
        for (const 着色区段& 段 : 合并着色区段(宽.size(), 计算着色区段(宽)))
            if (段.起点 >= 起 && 段.终点 <= 止) 出.push_back(段);
        return 出;
    };
    控件.可见范围 = {行长 * 2 + 3, 行长 * 4 + 1};  // lines 2 to 4 show
    界面->刷新语法高亮();
    EXPECT_EQ(控件.格式段(), 规则色(行长 * 2, 行长 * 5));
    ASSERT_EQ(控件.最近着色块.size(), 1u);
    EXPECT_EQ((std::pair{控件.最近着色块[0].起点, 控件.最近着色块[0].终点}), (std::pair{行长 * 2, 行长 * 5}));
    // Scrolled down by two lines: lines 5 and 6 are coloured, nothing else is written.
    控件.可见范围 = {行长 * 4, 行长 * 6 + 2};
    界面->着色可见区();
    EXPECT_EQ(控件.格式段(), 规则色(行长 * 2, 行长 * 7));
    EXPECT_EQ((std::pair{控件.最近着色块[0].起点, 控件.最近着色块[0].终点}), (std::pair{行长 * 5, 行长 * 7}));
    const int 次数 = 控件.着色次数;
    界面->着色可见区();
    EXPECT_EQ(控件.着色次数, 次数);
    // The bracket highlight in line 5, then a pass: that line shows the rules' colours again.
    控件.选区 = {行长 * 5 + 6, 行长 * 5 + 6};  // after the "{": its "}" is highlighted
    界面->括号匹配();
    EXPECT_NE(控件.格式段(), 规则色(行长 * 2, 行长 * 7));
    界面->刷新语法高亮();
    EXPECT_EQ(控件.格式段(), 规则色(行长 * 2, 行长 * 7));
    EXPECT_EQ((std::pair{控件.最近着色块[0].起点, 控件.最近着色块[0].终点}), (std::pair{行长 * 5, 行长 * 6}));
}

// The gutter grows when the last line number needs more digits than fit and shrinks back.
TEST_F(编辑器命令, 行号栏宽度随行数) {
    std::string 千行;
    for (int i = 0; i < 999; ++i) 千行 += "输出 1\n";
    const int 布局前 = 控件.布局次数;
    界面->置编辑器文本(千行);  // 1000 lines with the empty last one
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.行号栏宽, 69);  // four digits of 11 pixels beside a mark of 14
    EXPECT_EQ(控件.布局次数, 布局前 + 1);
    时钟.毫秒 += 100;
    界面->刷新行号栏();  // the same count: no new layout
    EXPECT_EQ(控件.布局次数, 布局前 + 1);
    界面->置编辑器文本("输出 1\n");
    时钟.毫秒 += 100;
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.行号栏宽, 56);
    EXPECT_EQ(控件.布局次数, 布局前 + 2);
}
TEST_F(编辑器命令, 关键字类别以UTF8询问) {
    int32_t 类别 = -1;
    EXPECT_TRUE(界面->判断关键字类别("遍历", 类别));
    EXPECT_EQ(类别, 4);
    类别 = -1;
    EXPECT_FALSE(界面->判断关键字类别("尝试", 类别));
    EXPECT_EQ(类别, -1);  // untouched
    EXPECT_EQ(界面->判断扩展关键字类别("尝试"), 2);
    EXPECT_EQ(界面->判断扩展关键字类别("甲"), 0);
}

TEST_F(编辑器命令, 括号匹配后选区复原) {
    界面->置编辑器文本("f((a)b)");
    界面->置编辑器选区(7, 7);
    界面->括号匹配();
    ASSERT_EQ(控件.格式调用记录.size(), 1u);
    const auto& 调用 = 控件.格式调用记录[0];
    EXPECT_EQ((std::vector<int64_t>{调用.起点, 调用.终点, int64_t(调用.颜色)}),
              (std::vector<int64_t>{1, 2, int64_t(颜色RGB(0, 92, 197))}));
    EXPECT_TRUE(调用.粗体);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{7, 7}));
    界面->置编辑器选区(1, 1);
    界面->括号匹配();  // "f" before the caret: nothing
    EXPECT_EQ(控件.格式调用记录.size(), 1u);
}

TEST_F(编辑器命令, 转到行与自动缩进) {
    std::string 文本;
    for (int i = 1; i <= 12; ++i) 文本 += "第" + std::to_string(i) + "行\n";
    界面->置编辑器文本(文本);
    界面->执行命令(1603);  // line 10
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{36, 40}));
    ASSERT_EQ(控件.背景调用.size(), 1u);
    EXPECT_EQ(控件.背景调用[0].second, 颜色RGB(255, 107, 107));
    EXPECT_EQ(控件.显示光标次数, 1);
    界面->跳转到行(1);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{0, 3}));
    界面->跳转到行(14);  // past the end: nothing
    界面->跳转到行(0);
    EXPECT_EQ(控件.背景调用.size(), 2u);

    界面->置编辑器文本("    甲 {\n");
    界面->置编辑器选区(8, 8);
    界面->执行命令(1708);
    EXPECT_EQ(界面->取编辑器文本(), "    甲 {\n        ");
}

TEST_F(编辑器命令, 上下文提示与时间文本) {
    界面->置编辑器文本("金板块 {\n阳层 {\n    输出 1\n}\n}\n");
    界面->置编辑器选区(14, 14);
    界面->刷新上下文提示();
    EXPECT_EQ(界面->编辑器状态.当前板块, "金板块");
    EXPECT_EQ(界面->编辑器状态.当前上下文, "阳层");
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("当前上下文: 阳层 | 板块: 金板块 | ", 0), 0u) << 文本(控件枚举::状态栏);
    界面->置编辑器文本("甲");
    界面->刷新上下文提示();
    EXPECT_EQ(文本(控件枚举::状态栏).find("板块"), std::string::npos);
    EXPECT_EQ(界面->当前时间文本(), "09:07:02");
}

TEST_F(编辑器命令, 查找下一个) {
    界面->置编辑器文本("Abc\nabc");
    界面->查找下一个("abc", false);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{0, 3}));
    界面->查找下一个("abc", false);  // on from the previous selection's end
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{4, 7}));
    EXPECT_TRUE(交互.框.empty());
    EXPECT_EQ(控件.取焦点次数, 2);  // the editor takes the keys after each find
    界面->查找下一个("abc", false);  // past the end: once more from the beginning, and the status says so
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{0, 3}));
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("已从头继续查找 | ", 0), 0u) << 文本(控件枚举::状态栏);
    EXPECT_TRUE(交互.框.empty());
    界面->查找下一个("abd", false);  // a text the editor does not hold
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "未找到: abd");
    EXPECT_EQ(交互.框[0].标题, "查找");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::信息);
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{0, 3}));
    界面->置编辑器选区(0, 0);
    界面->查找下一个("abc", true);
    EXPECT_EQ(控件.选区.起点, 4);
    界面->查找下一个("", true);  // an empty text does nothing
    EXPECT_EQ(交互.框.size(), 1u);
}

TEST_F(编辑器命令, 替换与全部替换) {
    // Replacing all is one replacement of the span from the first change to the last.
    界面->置编辑器文本("乙 甲 丙\n甲 丁");
    界面->替换文本("甲", "戊", true);
    EXPECT_EQ(界面->取编辑器文本(), "乙 戊 丙\n戊 丁");
    EXPECT_EQ(控件.区间替换次数, 1);
    EXPECT_EQ(控件.选区.终点, 7);
    交互.框.clear();
    控件.着色次数 = 0;
    界面->置编辑器文本("甲 甲甲");
    界面->替换文本("甲", "甲甲", true);
    EXPECT_EQ(界面->取编辑器文本(), "甲甲 甲甲甲甲");
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "替换完成,共替换 3 处");
    EXPECT_EQ(交互.框[0].标题, "替换");
    EXPECT_EQ(控件.着色次数, 1);
    界面->替换文本("丙", "丁", true);  // none: the count 0, text and colours untouched
    EXPECT_EQ(交互.框[1].文本, "替换完成,共替换 0 处");
    EXPECT_EQ(界面->取编辑器文本(), "甲甲 甲甲甲甲");
    EXPECT_EQ(控件.着色次数, 1);

    // An empty selection replaces nothing but finds the next occurrence, whatever its case.
    界面->置编辑器文本("x ABC abc");
    界面->置编辑器选区(0, 0);
    界面->替换文本("abc", "Z", false);
    EXPECT_EQ(界面->取编辑器文本(), "x ABC abc");
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{2, 5}));
    界面->替换文本("abc", "Z", false);  // the selection replaced, then on to the next
    EXPECT_EQ(界面->取编辑器文本(), "x Z abc");
    EXPECT_EQ((std::pair{控件.选区.起点, 控件.选区.终点}), (std::pair<int64_t, int64_t>{4, 7}));
    界面->替换文本("", "Z", true);  // an empty find text does nothing
    EXPECT_EQ(交互.框.size(), 2u);
}

TEST_F(编辑器命令, 行号栏的守卫与限频) {
    界面->编辑器状态.上次行号栏时刻 = 0;
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.上次行号栏时刻, 时钟.毫秒);
    const uint32_t 第一次 = 时钟.毫秒;
    时钟.毫秒 += 20;  // two rebuilds 20 ms apart: one
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.上次行号栏时刻, 第一次);
    时钟.毫秒 += 40;
    界面->编辑器状态.高亮进行中 = true;  // not during a colouring pass
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.上次行号栏时刻, 第一次);
    界面->编辑器状态.高亮进行中 = false;
    界面->刷新行号栏();
    EXPECT_EQ(界面->编辑器状态.上次行号栏时刻, 时钟.毫秒);
    EXPECT_FALSE(界面->编辑器状态.行号栏刷新中);
}
