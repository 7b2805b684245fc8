// The one-click's settings panel in a real window: filled from the record, opened once, its edits
// and all three checkboxes read back by the one-click, its cancel button and close box closing it.
#include "ide/shell/打包配置面板_win32.h"
#include "tests/ide/gui/界面夹具_win32.h"

namespace {

class 打包配置面板 : public 界面夹具 {};

HWND 配置面板子项(HWND 面板, int 标识) { return GetDlgItem(面板, 标识); }

}  // namespace

TEST_F(打包配置面板, 打开时按记录填写且只开一个) {
    界面->打包配置.版本号 = "2.3.4";
    界面->打包配置.启用混淆 = true;
    界面->执行命令(1301);
    泵();
    HWND 面板 = 界面->工具面板句柄.打包配置面板;
    ASSERT_TRUE(面板 && IsWindow(面板));
    EXPECT_EQ(文本(配置面板子项(面板, 2012)), "2.3.4");
    EXPECT_EQ(SendMessageW(配置面板子项(面板, 2014), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(配置面板子项(面板, 2015), BM_GETCHECK, 0, 0), BST_CHECKED);
    RECT 区 = {};
    GetWindowRect(面板, &区);
    EXPECT_EQ(区.right - 区.left, 500);
    EXPECT_EQ(区.bottom - 区.top, 400);
    界面->执行命令(1301);
    泵();
    EXPECT_EQ(界面->工具面板句柄.打包配置面板, 面板);
}

TEST_F(打包配置面板, 一键打包读回面板的值并关闭面板) {
    界面->执行命令(1301);
    泵();
    HWND 面板 = 界面->工具面板句柄.打包配置面板;
    ASSERT_TRUE(面板);
    SetWindowTextW(配置面板子项(面板, 2012), L"");
    SetWindowTextW(配置面板子项(面板, 2013), L"某校");
    SendMessageW(配置面板子项(面板, 2014), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(打包配置面板控件组(面板));
    SendMessageW(打包配置面板控件组(面板)->依赖复选框, BM_SETCHECK, BST_UNCHECKED, 0);
    // The panel's own button runs it (no current file: it stops at the error box).
    SendMessageW(面板, WM_COMMAND, MAKEWPARAM(2016, BN_CLICKED), LPARAM(配置面板子项(面板, 2016)));
    泵();
    EXPECT_EQ(界面->打包配置.版本号, "");
    EXPECT_EQ(界面->打包配置.版权信息, "某校");
    EXPECT_TRUE(界面->打包配置.启用加密);
    EXPECT_FALSE(界面->打包配置.检查依赖);
    ASSERT_FALSE(交互.框.empty());
    EXPECT_EQ(交互.框.back().标题, "打包错误");
    SendMessageW(面板, WM_COMMAND, MAKEWPARAM(2017, BN_CLICKED), LPARAM(配置面板子项(面板, 2017)));
    泵();
    EXPECT_FALSE(IsWindow(面板));
    EXPECT_EQ(界面->工具面板句柄.打包配置面板, nullptr);
    // A closed panel counts as absent: the icon dialog touches no control.
    交互.路径答复.push_back("C:\\图标.ico");
    界面->执行命令(1303);
    EXPECT_EQ(界面->打包配置.图标路径, "C:\\图标.ico");
}

TEST_F(打包配置面板, 关闭框关闭面板) {
    界面->执行命令(1301);
    泵();
    HWND 面板 = 界面->工具面板句柄.打包配置面板;
    SendMessageW(面板, WM_CLOSE, 0, 0);
    泵();
    EXPECT_FALSE(IsWindow(面板));
    EXPECT_EQ(界面->工具面板句柄.打包配置面板, nullptr);
    EXPECT_EQ(打包配置面板控件组(面板), nullptr);
}
