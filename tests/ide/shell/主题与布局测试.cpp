// The two themes: every background and text pair a theme shows reads at 4.5:1 (WCAG), light texts
// on dark grounds in the dark theme; the dark theme reaches the controls, the gutter's and the
// editor's colours, and the light theme brings them back. The main window's layout: the Part's
// figures where it gives them, and no control over another at any size.
#include <gtest/gtest.h>
#include <set>
#include "ide/editor/着色配色.h"
#include "ide/editor/着色规则.h"
#include "ide/shell/窗口布局.h"
#include "外壳夹具.h"

TEST(主题配色, 每对颜色对比度至少四点五) {
    for (int32_t 主题 : {0, 1})
        for (const 配色检查项& 对 : 主题配色对(主题)) {
            EXPECT_GE(对比度(对.背景, 对.文字), 4.5) << "theme " << 主题 << " " << 对.名称;
            // Dark text on light grounds in the light theme, light on dark in the dark one.
            EXPECT_EQ(相对亮度(对.文字) > 相对亮度(对.背景), 主题 == 1) << "theme " << 主题 << " " << 对.名称;
        }
    // The measure itself: black on white is 21, a colour on itself 1, and the order does not matter.
    EXPECT_NEAR(对比度(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(对比度(0x123456, 0x123456), 1.0, 1e-9);
    EXPECT_NEAR(对比度(0x0000FF, 0xFFFFFF), 对比度(0xFFFFFF, 0x0000FF), 1e-12);
    EXPECT_NEAR(对比度(0x0000FF, 0xFFFFFF), 4.0, 0.01);  // pure red on white: too pale for text
}

TEST(主题配色, 深色主题的着色颜色都可读) {
    // Every colour the rules give (a text that meets every rule), the bracket match and a colour
    // of the metadata engine's that the table does not know, on the dark editor.
    const 宽字符串 文本 = utf8转宽字符串(
        "# 头\n引入 库\n@金·注(1)\n函数 名(a) {\n 变量 值 = \"串\" + 3.5 # 注\n 公共 输出 遍历 如果 尝试 继承 阳层 空值 整型 测试\n"
        " 金板块 向量 向量加 模型载入 前向推理\n}\n");
    std::set<uint32_t> 浅色{括号匹配颜色, 0x000000, 颜色RGB(200, 200, 0), 颜色RGB(10, 20, 30)};
    for (const 着色区段& 段 : 计算着色区段(文本)) 浅色.insert(段.颜色);
    ASSERT_GE(浅色.size(), 24u);
    std::set<uint32_t> 深色;
    for (uint32_t 色 : 浅色) {
        EXPECT_EQ(主题着色颜色(色, 0), 色);
        const uint32_t 深 = 主题着色颜色(色, 1);
        EXPECT_GE(对比度(深, 深色编辑器背景), 4.5) << std::hex << 色;
        深色.insert(深);
    }
    EXPECT_EQ(主题着色颜色(0x000000, 1), 深色编辑器文字);
    // Merged runs carry the theme's colours.
    for (const 着色区段& 段 : 合并着色区段(文本.size(), 计算着色区段(文本), 1))
        EXPECT_TRUE(深色.count(段.颜色)) << std::hex << 段.颜色;
}

using 主题切换 = 外壳夹具;

TEST_F(主题切换, 深色主题上色到控件与编辑器_浅色主题还原) {
    界面->置编辑器文本("函数 主() {\n    输出 \"甲\"\n}\n");
    界面->执行命令(1402);
    EXPECT_EQ(控件.配色.编辑器.背景, 深色编辑器背景);
    EXPECT_EQ(控件.配色.面板.背景, 主题配色表(1).面板.背景);
    EXPECT_EQ(界面->外观状态.主题颜色[0], 0x1E1E1Eu);
    // The editor is coloured again in the dark palette.
    const 宽字符串 宽 = utf8转宽字符串(界面->取编辑器文本());
    EXPECT_EQ(控件.最近着色, 合并着色区段(宽.size(), 计算着色区段(宽), 1));
    EXPECT_EQ(控件.最近着色.front().颜色, 主题着色颜色(颜色RGB(34, 139, 34), 1));
    // Single ranges (the bracket match, the metadata engine's) take the theme's colour too.
    界面->设置区段格式(0, 1, 括号匹配颜色, true, false);
    EXPECT_EQ(控件.格式调用记录.back().颜色, 主题着色颜色(括号匹配颜色, 1));

    界面->执行命令(1401);
    EXPECT_EQ(控件.配色.编辑器.背景, 0xFFFFFFu);
    EXPECT_EQ(控件.最近着色, 合并着色区段(宽.size(), 计算着色区段(宽)));
    EXPECT_EQ(界面->外观状态.主题颜色[0], 0xF0F0F0u);
    EXPECT_EQ(界面->工程状态.当前工程配置.主题, "浅色");
}

namespace {

bool 相交(const 布局矩形& a, const 布局矩形& b) {
    return a.宽 > 0 && a.高 > 0 && b.宽 > 0 && b.高 > 0 && a.x < b.x + b.宽 && b.x < a.x + a.宽 && a.y < b.y + b.高 &&
           b.y < a.y + a.高;
}

}  // namespace

TEST(主窗口布局, 部件的位置与尺寸) {
    // A client area of 1264 × 681: E = 447; the captions at 495, the log panels 146 high at 513,
    // thirds of 421 with the error panel 422 wide.
    const 主窗口布局 布 = 计算主窗口布局(1264, 681, false);
    EXPECT_EQ(布.编译日志标题, (布局矩形{0, 495, 421, 18}));
    EXPECT_EQ(布.报错日志标题, (布局矩形{842, 495, 422, 18}));
    EXPECT_EQ(布.运行输出框, (布局矩形{421, 513, 421, 146}));
    EXPECT_EQ(布.报错日志框, (布局矩形{842, 513, 422, 146}));
    EXPECT_EQ(布.标签栏, (布局矩形{0, 36, 1264, 26}));
    EXPECT_EQ(布.状态栏, (布局矩形{0, 659, 1264, 22}));
    // The upper panes end where the captions begin; the editor's caption heads its column, and the
    // gutter and the editor share their top and height (the gutter's rows follow the editor's).
    EXPECT_EQ(布.AI面板, (布局矩形{0, 62, 140, 433}));
    EXPECT_EQ(布.编辑区标题, (布局矩形{340, 62, 924, 18}));
    EXPECT_EQ(布.行号栏, (布局矩形{340, 80, 56, 415}));
    EXPECT_EQ(布.编辑器, (布局矩形{396, 80, 868, 415}));
    EXPECT_EQ(布.调试侧栏.宽, 0);
    // A debug session's side panel takes the editor's right edge instead of covering it.
    const 主窗口布局 调 = 计算主窗口布局(1264, 681, true);
    EXPECT_EQ(调.调试侧栏, (布局矩形{1064, 62, 200, 433}));
    EXPECT_EQ(调.编辑器.宽, 668);
}

TEST(主窗口布局, 任何尺寸下没有部件互相覆盖) {
    for (auto [宽, 高] : {std::pair{1264, 681}, {1264, 738}, {1136, 738}, {1280, 1000}, {800, 600}, {400, 300}})
        for (bool 调试中 : {false, true}) {
            const 主窗口布局 布 = 计算主窗口布局(宽, 高, 调试中);
            const 布局矩形 全[] = {布.工具栏,     布.标签栏,       布.AI面板,       布.文件树,       布.编辑区标题,
                                   布.行号栏,     布.编辑器,       布.编译日志标题, 布.运行输出标题, 布.报错日志标题,
                                   布.编译日志框, 布.运行输出框,   布.报错日志框,   布.调试侧栏,     布.状态栏};
            for (size_t i = 0; i < std::size(全); ++i) {
                EXPECT_GE(全[i].宽, 0);
                EXPECT_GE(全[i].高, 0);
                for (size_t j = i + 1; j < std::size(全); ++j)
                    EXPECT_FALSE(相交(全[i], 全[j])) << 宽 << "x" << 高 << " " << i << " over " << j;
            }
        }
}
