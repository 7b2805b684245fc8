// The editor's behaviour on the real controls under wine: colours read back from the rich edit,
// the comma rule typed, F9 with the breakpoint panel and file, the gutter, the find window, a new
// and an opened project with the tree's menu, the manual in the system's text editor.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <chrono>
#include <functional>
#include <thread>
#include "ide/editor/着色规则.h"
#include "ide/editor/着色配色.h"
#include "ide/base/工程配置.h"
#include "ide/shell/界面控件_win32.h"
#include "tests/ide/support/着色样例程序.h"
#include "界面夹具_win32.h"

namespace {

// One character's colour and weight as the control reports them.
struct 字格式 {
    COLORREF 颜色;
    bool 粗体;
};

}  // namespace

class 编辑器界面 : public 界面夹具 {
protected:
    字格式 格式于(LONG 位置) {
        CHARRANGE 区 = {位置, 位置 + 1};
        SendMessageW(界面->主窗口句柄.编辑器, EM_EXSETSEL, 0, LPARAM(&区));
        CHARFORMAT2W 格式 = {};
        格式.cbSize = sizeof 格式;
        格式.dwMask = CFM_COLOR | CFM_BOLD;
        SendMessageW(界面->主窗口句柄.编辑器, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
        return {格式.crTextColor, (格式.dwEffects & CFE_BOLD) != 0};
    }
    // Where a text first stands in the editor (its own positions).
    LONG 位置(const std::string& 片段) {
        const 宽字符串 全 = 界面->控件().取编辑器原文();
        const size_t 处 = 全.find(utf8转宽字符串(片段));
        EXPECT_NE(处, 宽字符串::npos) << 片段;
        return LONG(处);
    }
    void 选(LONG 起, LONG 止) {
        CHARRANGE 区 = {起, 止};
        SendMessageW(界面->主窗口句柄.编辑器, EM_EXSETSEL, 0, LPARAM(&区));
    }
    CHARRANGE 选区() {
        CHARRANGE 区 = {};
        SendMessageW(界面->主窗口句柄.编辑器, EM_EXGETSEL, 0, LPARAM(&区));
        return 区;
    }
    int32_t 行顶(int32_t 行) {
        const 宽字符串 全 = 界面->控件().取编辑器原文();
        LONG 位 = 0;
        for (int32_t i = 1; i < 行; ++i) 位 = LONG(全.find(L'\r', size_t(位))) + 1;
        POINTL 点 = {};
        SendMessageW(界面->主窗口句柄.编辑器, EM_POSFROMCHAR, WPARAM(&点), 位);
        return 点.y;
    }
    std::string 多行(int 行数) {
        std::string 文本;
        for (int i = 1; i <= 行数; ++i) 文本 += "输出 " + std::to_string(i) + "\n";
        return 文本;
    }
};

TEST_F(编辑器界面, 着色读回颜色并复位旧格式) {
    界面->置编辑器文本("函数 主() {\n    输出 \"阳层\"\n}\n");
    选(3, 4);
    界面->刷新语法高亮();
    EXPECT_EQ(选区().cpMin, 3);  // the selection comes back
    EXPECT_EQ(选区().cpMax, 4);
    const 字格式 函数 = 格式于(位置("函数")), 阳 = 格式于(位置("阳层")), 引号 = 格式于(位置("\"阳")),
                 输出 = 格式于(位置("输出")), 括号 = 格式于(位置("{"));
    EXPECT_EQ(函数.颜色, RGB(34, 139, 34));
    EXPECT_TRUE(函数.粗体);
    EXPECT_EQ(阳.颜色, RGB(0, 68, 187));  // the group over the string
    EXPECT_TRUE(阳.粗体);
    EXPECT_EQ(引号.颜色, RGB(170, 34, 34));
    EXPECT_FALSE(引号.粗体);
    EXPECT_EQ(输出.颜色, RGB(220, 20, 60));
    EXPECT_EQ(括号.颜色, RGB(0, 0, 0));
    EXPECT_FALSE(括号.粗体);
    // A word that matched before and no longer does loses its colour.
    界面->置编辑器文本("如果");
    界面->刷新语法高亮();
    EXPECT_EQ(格式于(0).颜色, RGB(160, 82, 45));
    选(0, 2);
    SendMessageW(界面->主窗口句柄.编辑器, EM_REPLACESEL, FALSE, LPARAM(L"如果变量"));
    界面->刷新语法高亮();
    EXPECT_EQ(格式于(0).颜色, RGB(0, 0, 0));
    EXPECT_FALSE(格式于(0).粗体);
    EXPECT_FALSE(界面->编辑器状态.高亮进行中);
}

// The dark theme on the real editor: its background, the default text and the keywords in the
// dark palette; the light theme gives the rules' own colours back.
TEST_F(编辑器界面, 深色主题给编辑器换底色和着色) {
    界面->置编辑器文本("函数 主() {\n    输出 \"甲\"\n}\n");
    界面->执行命令(1402);
    EXPECT_EQ(格式于(位置("函数")).颜色, 主题着色颜色(RGB(34, 139, 34), 1));
    EXPECT_EQ(格式于(位置("\"甲")).颜色, 主题着色颜色(RGB(170, 34, 34), 1));
    EXPECT_EQ(格式于(位置("{")).颜色, 深色编辑器文字);
    EXPECT_EQ(COLORREF(SendMessageW(界面->主窗口句柄.编辑器, EM_SETBKGNDCOLOR, 0, LPARAM(深色编辑器背景))), 深色编辑器背景);
    // A text put in now takes the control's default format, which reads on the dark ground too.
    界面->置编辑器文本("甲乙\n函数 主() {\n}\n");
    EXPECT_EQ(格式于(0).颜色, 深色编辑器文字);
    界面->执行命令(1401);
    EXPECT_EQ(格式于(位置("函数")).颜色, RGB(34, 139, 34));
    EXPECT_EQ(格式于(位置("{")).颜色, RGB(0, 0, 0));
    EXPECT_EQ(COLORREF(SendMessageW(界面->主窗口句柄.编辑器, EM_SETBKGNDCOLOR, 0, LPARAM(0xFFFFFF))), 0xFFFFFFu);
}

TEST_F(编辑器界面, 字符串里键入的逗号成全角) {
    界面->置编辑器文本("输出 \"甲");
    选(5, 5);
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L',', 0);
    EXPECT_EQ(界面->取编辑器文本(), "输出 \"甲，");
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'"', 0);
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L',', 0);
    EXPECT_EQ(界面->取编辑器文本(), "输出 \"甲，\",");
    // Undo takes the full-width comma back as one step.
    界面->置编辑器文本("\"");
    选(1, 1);
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L',', 0);
    SendMessageW(界面->主窗口句柄.编辑器, EM_UNDO, 0, 0);
    EXPECT_EQ(界面->取编辑器文本(), "\"");
}

TEST_F(编辑器界面, F9与断点面板和断点文件) {
    界面->工程状态.当前工程配置.工程路径 = 根;
    界面->置编辑器文本(多行(15));
    const LONG 第12行 = 位置("输出 12");
    选(第12行, 第12行);
    SetWindowTextW(界面->主窗口句柄.编译日志框, L"");
    SendMessageW(界面->主窗口句柄.编辑器, WM_KEYDOWN, VK_F9, 0);
    EXPECT_EQ(文本(界面->主窗口句柄.编译日志框), "断点已设置: [根] 未命名.zq:12\r\n");
    std::string 文件;
    ASSERT_TRUE(平台_读取文件(在("构建输出") + "\\断点配置.zqbreakpoints", 文件));
    EXPECT_EQ(文件.substr(文件.size() - 4), "|1|\n");
    EXPECT_NE(文件.find("\n未命名.zq|未命名.zq|12|根|1|\n"), std::string::npos);

    界面->执行命令(1208);
    ASSERT_NE(界面->工具面板句柄.断点面板, nullptr);
    EXPECT_EQ(文本(界面->工具面板句柄.断点面板), "全局断点管理面板");
    EXPECT_EQ(GetWindow(界面->工具面板句柄.断点面板, GW_OWNER), 界面->主窗口句柄.主窗口);
    EXPECT_TRUE(GetWindowLongPtrW(界面->工具面板句柄.断点面板, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetDlgCtrlID(界面->工具面板句柄.断点面板文本框), 2018);
    EXPECT_EQ(文本(界面->工具面板句柄.断点面板文本框).rfind("断点总数: 1  启用: 1  禁用: 0\r\n", 0), 0u);
    HWND 第一次 = 界面->工具面板句柄.断点面板;
    界面->执行命令(1208);  // open: focused, not made again
    EXPECT_EQ(界面->工具面板句柄.断点面板, 第一次);
    SendMessageW(界面->工具面板句柄.断点面板, WM_COMMAND, 1211, 0);
    EXPECT_EQ(文本(界面->工具面板句柄.断点面板文本框).rfind("断点总数: 1  启用: 0  禁用: 1\r\n", 0), 0u);
    SendMessageW(界面->工具面板句柄.断点面板, WM_COMMAND, 1209, 0);
    EXPECT_NE(文本(界面->工具面板句柄.断点面板文本框).find("(暂无断点,在编辑器行号栏点击可添加断点)"), std::string::npos);
    SendMessageW(界面->工具面板句柄.断点面板, WM_COMMAND, 1004, 0);
    EXPECT_EQ(界面->工具面板句柄.断点面板, nullptr);
    EXPECT_FALSE(IsWindow(第一次));
    界面->执行命令(1208);
    SendMessageW(界面->工具面板句柄.断点面板, WM_CLOSE, 0, 0);
    EXPECT_EQ(界面->工具面板句柄.断点面板文本框, nullptr);
}

TEST_F(编辑器界面, 行号栏点击切换断点并画出光标行) {
    界面->置编辑器文本(多行(5));
    选(0, 0);
    const int32_t y3 = 行顶(3);
    SendMessageW(界面->主窗口句柄.行号栏, WM_LBUTTONUP, 0, MAKELPARAM(10, y3 + 2));
    EXPECT_TRUE(界面->行有启用断点("", 3));
    SendMessageW(界面->主窗口句柄.行号栏, WM_LBUTTONUP, 0, MAKELPARAM(10, y3 + 2));
    EXPECT_FALSE(界面->行有启用断点("", 3));
    EXPECT_EQ(界面->调试状态.断点列表.size(), 1u);
    SendMessageW(界面->主窗口句柄.行号栏, WM_LBUTTONUP, 0, MAKELPARAM(10, 3000));  // below the last line: the last
    EXPECT_TRUE(界面->行有启用断点("", 6));
    // The first row starts below the editor's top edge (its inset): a click above it hits nothing.
    if (行顶(1) > 0) {
        SendMessageW(界面->主窗口句柄.行号栏, WM_LBUTTONUP, 0, MAKELPARAM(10, 0));
        EXPECT_EQ(界面->调试状态.断点列表.size(), 2u);
    }
    std::printf("[行号栏] 首行顶 %d\n", 行顶(1));
    // The caret's row band and a plain row, as painted.
    界面->绘制行号栏();
    ASSERT_TRUE(界面->主窗口句柄.行号栏缓冲.就绪);
    HDC 设备 = GetDC(界面->主窗口句柄.行号栏);
    const COLORREF 光标行 = GetPixel(设备, 30, 行顶(1) + 2), 平常 = GetPixel(设备, 30, 行顶(2) + 2);
    ReleaseDC(界面->主窗口句柄.行号栏, 设备);
    EXPECT_EQ(光标行, RGB(255, 255, 200));
    EXPECT_EQ(平常, RGB(240, 240, 240));
    // The dark theme's gutter, and the light one's again.
    for (int32_t 主题 : {1, 0}) {
        界面->执行命令(主题 ? 1402 : 1401);
        界面->绘制行号栏();
        设备 = GetDC(界面->主窗口句柄.行号栏);
        const COLORREF 暗光标行 = GetPixel(设备, 30, 行顶(1) + 2), 暗平常 = GetPixel(设备, 30, 行顶(2) + 2);
        ReleaseDC(界面->主窗口句柄.行号栏, 设备);
        EXPECT_EQ(暗光标行, 主题配色表(主题).光标行.背景);
        EXPECT_EQ(暗平常, 主题配色表(主题).行号栏.背景);
    }
    // A resized gutter gets a buffer of its new size at the next paint.
    RECT 区 = {};
    GetWindowRect(界面->主窗口句柄.行号栏, &区);
    SetWindowPos(界面->主窗口句柄.行号栏, nullptr, 0, 0, 56, 300, SWP_NOMOVE | SWP_NOZORDER);
    界面->绘制行号栏();
    RECT 客户 = {};
    GetClientRect(界面->主窗口句柄.行号栏, &客户);
    EXPECT_EQ(界面->主窗口句柄.行号栏缓冲.高, 客户.bottom);
}

TEST_F(编辑器界面, 查找替换窗口) {
    界面->置编辑器文本("甲 甲 乙");
    界面->执行命令(1601);
    HWND 窗 = ZQIDE::查找替换窗口;
    ASSERT_NE(窗, nullptr);
    EXPECT_EQ(文本(窗), "查找替换");
    EXPECT_EQ(GetWindow(窗, GW_OWNER), 界面->主窗口句柄.主窗口);
    RECT 区 = {};
    GetWindowRect(窗, &区);
    EXPECT_EQ((std::pair{区.right - 区.left, 区.bottom - 区.top}), (std::pair{380L, 180L}));
    EXPECT_EQ(GetFocus(), GetDlgItem(窗, 1902));
    SetDlgItemTextW(窗, 1902, L"X丙");
    SendMessageW(窗, WM_COMMAND, 1905, 0);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "未找到: X丙");
    EXPECT_EQ(交互.框[0].标题, "查找");
    SetDlgItemTextW(窗, 1902, L"甲");
    选(0, 0);
    SendMessageW(窗, WM_COMMAND, 1905, 0);
    EXPECT_EQ(选区().cpMin, 0);
    EXPECT_EQ(选区().cpMax, 1);
    SetDlgItemTextW(窗, 1904, L"丁丁");
    SendMessageW(窗, WM_COMMAND, 1907, 0);
    EXPECT_EQ(交互.框.back().文本, "替换完成,共替换 2 处");
    EXPECT_EQ(界面->取编辑器文本(), "丁丁 丁丁 乙");
    // A longer find text is cut to its first 255 units.
    SetDlgItemTextW(窗, 1902, std::wstring(300, L'丙').c_str());
    SendMessageW(窗, WM_COMMAND, 1905, 0);
    EXPECT_EQ(交互.框.back().文本, "未找到: " + 宽字符串转utf8(std::wstring(255, L'丙')));
    界面->执行命令(1602);  // a second window: the newer one is held
    HWND 第二 = ZQIDE::查找替换窗口;
    EXPECT_NE(第二, 窗);
    SendMessageW(第二, WM_COMMAND, 1908, 0);
    EXPECT_FALSE(IsWindow(第二));
    EXPECT_EQ(ZQIDE::查找替换窗口, nullptr);
    SendMessageW(窗, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(窗));
}

TEST_F(编辑器界面, 新建工程写出脚手架并显示在树里) {
    const std::string P = 在("新工程目录");
    ASSERT_TRUE(平台_创建目录(P));
    交互.框答复.push_back(框答复枚举::取消);
    交互.路径答复.push_back(P);
    界面->执行命令(1101);
    for (const char* 名 : {"金", "木", "水", "火", "土", "资源", "依赖库", "构建输出", "发布产物"})
        EXPECT_EQ(平台_路径种类(P + "\\" + 名), 平台路径种类枚举::目录) << 名;
    EXPECT_EQ(平台_路径种类(P + "\\金\\模块说明.txt"), 平台路径种类枚举::文件);
    EXPECT_EQ(平台_路径种类(P + "\\项目配置文件.zqpro"), 平台路径种类枚举::文件);
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("[M8] 用户选择工程模板: Sorvane物理模板\r\n"), std::string::npos);
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("=== 工程创建完成 ===\r\n工程名: 新工程\r\n"), std::string::npos);
    HTREEITEM 根项 = TreeView_GetRoot(界面->主窗口句柄.文件树);
    ASSERT_NE(根项, nullptr);
    EXPECT_EQ(界面->控件().树_标签(根项), "新工程");
    int 子数 = 0;
    for (HTREEITEM 项 = TreeView_GetChild(界面->主窗口句柄.文件树, 根项); 项; 项 = TreeView_GetNextSibling(界面->主窗口句柄.文件树, 项)) ++子数;
    EXPECT_EQ(子数, 11);
    EXPECT_TRUE(TreeView_GetItemState(界面->主窗口句柄.文件树, 根项, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_NE(文本(界面->主窗口句柄.标签栏).find("[主程序.zq]"), std::string::npos);
    EXPECT_EQ(界面->取编辑器文本().rfind("# ZQLumo V10.0.1 工程主程序\n", 0), 0u);
}

// The tree's own right click: the item under the cursor selected, its menu, a hash verb chosen.
TEST_F(编辑器界面, 树的右键菜单与哈希动词) {
    const std::string P = 在("工程");
    ASSERT_TRUE(平台_创建目录(P));
    ASSERT_TRUE(平台_替换文件(P + "\\甲.zq", "输出 1\n"));
    工程配置 配置;
    配置.工程名 = "树";
    配置.工程路径 = P;
    ASSERT_TRUE(平台_替换文件(P + "\\项目配置文件.zqpro", 工程配置文本(配置)));
    ASSERT_TRUE(平台_复制文件(ZQ_哈希工具替身, 在("ZQ哈希工具.exe")));
    交互.路径答复.push_back(P + "\\项目配置文件.zqpro");
    界面->执行命令(1102);
    HTREEITEM 根项 = TreeView_GetRoot(界面->主窗口句柄.文件树);
    HTREEITEM 甲 = nullptr;
    for (HTREEITEM 项 = TreeView_GetChild(界面->主窗口句柄.文件树, 根项); 项; 项 = TreeView_GetNextSibling(界面->主窗口句柄.文件树, 项))
        if (界面->控件().树_标签(项) == "甲.zq") 甲 = 项;
    ASSERT_NE(甲, nullptr);
    // While the menu tracks, a timer of this thread reads its items and picks the last (9904).
    static std::vector<UINT> 菜单号;
    菜单号.clear();
    const UINT_PTR 定时 = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR 号, DWORD) {
        HWND 菜单窗 = FindWindowW(L"#32768", nullptr);
        if (!菜单窗) return;
        KillTimer(nullptr, 号);
        HMENU 菜单 = HMENU(SendMessageW(菜单窗, MN_GETHMENU, 0, 0));
        for (int i = 0; 菜单 && i < GetMenuItemCount(菜单); ++i)
            if (GetMenuItemID(菜单, i) != 0) 菜单号.push_back(GetMenuItemID(菜单, i));
        PostMessageW(菜单窗, WM_KEYDOWN, VK_UP, 0);
        PostMessageW(菜单窗, WM_KEYDOWN, VK_RETURN, 0);
    });
    RECT 项区 = {};
    TreeView_GetItemRect(界面->主窗口句柄.文件树, 甲, &项区, TRUE);
    POINT 点 = {项区.left + 2, (项区.top + 项区.bottom) / 2};
    ClientToScreen(界面->主窗口句柄.文件树, &点);
    SetCursorPos(点.x, 点.y);
    ScreenToClient(界面->主窗口句柄.文件树, &点);
    PostMessageW(界面->主窗口句柄.文件树, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(点.x, 点.y));
    PostMessageW(界面->主窗口句柄.文件树, WM_RBUTTONUP, 0, MAKELPARAM(点.x, 点.y));
    for (int i = 0; i < 100 && 菜单号.empty(); ++i) 泵();
    KillTimer(nullptr, 定时);
    EXPECT_EQ(菜单号, (std::vector<UINT>{5001, 5002, 5003, 5004, 5005, 9904}));
    EXPECT_EQ(TreeView_GetSelection(界面->主窗口句柄.文件树), 甲);
    std::string 记录;
    for (int i = 0; i < 200 && 记录.empty(); ++i) {
        泵();
        平台_读取文件(在("哈希工具调用.txt"), 记录);
    }
    EXPECT_EQ(记录, "哈希 " + P + "\\甲.zq\n");
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("[P4.3] === 工程打开生命周期完成: 10/10 模块就绪 ===\r\n"), std::string::npos);
}

TEST_F(编辑器界面, 手册用系统记事本打开) {
    const std::string 原目录 = 平台_当前目录();
    for (const char* 子 : {"examples", "examples\\工具", "带 空格"}) 平台_创建目录(在(子));
    ASSERT_TRUE(平台_替换文件(在("examples\\工具\\全工具使用手册.txt"), "手册\r\n"));
    ASSERT_TRUE(平台_设置当前目录(在("带 空格")));
    界面->执行命令(1605);
    平台_设置当前目录(原目录);
    EXPECT_TRUE(交互.框.empty());
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("[帮助] 已打开全工具使用手册: ..\\examples\\工具\\全工具使用手册.txt\r\n"),
              std::string::npos);
    // Notepad shows the file: its window names it; then it is closed again.
    HWND 记事本 = nullptr;
    for (int i = 0; i < 500 && !记事本; ++i) {
        记事本 = FindWindowW(L"Notepad", nullptr);
        if (!记事本) Sleep(20);
    }
    ASSERT_NE(记事本, nullptr);
    std::string 标题 = 文本(记事本);
    for (int i = 0; i < 250 && 标题.find("全工具使用手册") == std::string::npos; ++i) {
        Sleep(20);
        标题 = 文本(记事本);
    }
    EXPECT_NE(标题.find("全工具使用手册"), std::string::npos) << 标题;
    DWORD 进程号 = 0;
    GetWindowThreadProcessId(记事本, &进程号);
    HANDLE 进程 = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, 进程号);
    PostMessageW(记事本, WM_CLOSE, 0, 0);
    if (进程) {
        if (WaitForSingleObject(进程, 5000) != WAIT_OBJECT_0) TerminateProcess(进程, 0);
        CloseHandle(进程);
    }
}

// Formats the IDE puts on the text (go-to-line mark, bracket highlight, colouring) are no steps of
// undo: after ")" typed at the end of "(10" three undos take the ")" back, and a redo brings it.
TEST_F(编辑器界面, 撤销只撤用户的编辑) {
    界面->置编辑器文本(多行(9) + "变量 甲 = 最大(10\n输出 11\n");
    界面->跳转到行(10);
    const LONG 行尾 = 选区().cpMax;
    选(行尾, 行尾);
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L')', 0);
    时钟.毫秒 += 1000;
    SendMessageW(界面->主窗口句柄.编辑器, WM_KEYUP, '0', 0xC0000001);  // the key's release: colouring, bracket
    EXPECT_EQ(格式于(位置("(10")).颜色, RGB(0, 92, 197));
    EXPECT_NE(界面->取编辑器文本().find("最大(10)\n"), std::string::npos);
    for (int i = 0; i < 3; ++i) SendMessageW(界面->主窗口句柄.编辑器, EM_UNDO, 0, 0);
    EXPECT_NE(界面->取编辑器文本().find("最大(10\n"), std::string::npos);
    SendMessageW(界面->主窗口句柄.编辑器, EM_REDO, 0, 0);
    EXPECT_NE(界面->取编辑器文本().find("最大(10)\n"), std::string::npos);
}

// Replace-all is one step: one undo brings back the text before it, one redo the replaced text.
TEST_F(编辑器界面, 全部替换一步撤销) {
    const std::string 原 = "甲 乙 甲\n丙\n" + 多行(3000) + "甲 丁\n";
    界面->置编辑器文本(原);
    界面->替换文本("甲", "戊戊", true);
    std::string 替换后 = 原;
    for (size_t 处; (处 = 替换后.find("甲")) != std::string::npos;) 替换后.replace(处, 3, "戊戊");
    EXPECT_EQ(界面->取编辑器文本(), 替换后);
    SendMessageW(界面->主窗口句柄.编辑器, EM_UNDO, 0, 0);
    EXPECT_EQ(界面->取编辑器文本(), 原);
    SendMessageW(界面->主窗口句柄.编辑器, EM_REDO, 0, 0);
    EXPECT_EQ(界面->取编辑器文本(), 替换后);
}

// The controls' copy of the editor text follows typing, deleting, pasting, replacing, cutting,
// undo and redo: after each it equals what the control holds.
TEST_F(编辑器界面, 文本副本跟随编辑) {
    const auto 控件原文 = [&] {
        GETTEXTLENGTHEX 长参 = {GTL_NUMCHARS | GTL_PRECISE, 1200};
        const LRESULT 长 = SendMessageW(界面->主窗口句柄.编辑器, EM_GETTEXTLENGTHEX, WPARAM(&长参), 0);
        std::wstring 文(size_t(长) + 1, L'\0');
        GETTEXTEX 参 = {DWORD((size_t(长) + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
        文.resize(size_t(SendMessageW(界面->主窗口句柄.编辑器, EM_GETTEXTEX, WPARAM(&参), LPARAM(文.data()))));
        return 文;
    };
    界面->置编辑器文本("函数 主() {\n    输出 1\n}\n");
    EXPECT_EQ(界面->控件().取编辑器原文(), 控件原文());
    struct 步 {
        const char* 说明;
        std::function<void()> 做;
    };
    HWND e = 界面->主窗口句柄.编辑器;
    const 步 表[] = {
        {"typed", [&] { 选(9, 9); SendMessageW(e, WM_CHAR, L'x', 0); SendMessageW(e, WM_CHAR, L'y', 0); }},
        {"return", [&] { SendMessageW(e, WM_CHAR, L'\r', 0); }},
        {"typed over a selection", [&] { 选(2, 5); SendMessageW(e, WM_CHAR, L'乙', 0); }},
        {"backspace", [&] { SendMessageW(e, WM_KEYDOWN, VK_BACK, 0); SendMessageW(e, WM_CHAR, L'\b', 0); }},
        {"delete over lines", [&] { 选(3, 12); SendMessageW(e, WM_KEYDOWN, VK_DELETE, 0); }},
        {"replaced selection", [&] { 选(1, 1); SendMessageW(e, EM_REPLACESEL, TRUE, LPARAM(L"一\r二\r三")); }},
        {"comma in a string", [&] { 选(0, 0); SendMessageW(e, WM_CHAR, L'"', 0); SendMessageW(e, WM_CHAR, L',', 0); }},
        {"cut", [&] { 选(2, 6); SendMessageW(e, WM_CUT, 0, 0); }},
        {"paste", [&] { 选(1, 1); SendMessageW(e, WM_PASTE, 0, 0); }},
        {"undo", [&] { SendMessageW(e, EM_UNDO, 0, 0); }},
        {"redo", [&] { SendMessageW(e, EM_REDO, 0, 0); }},
        {"set as window text", [&] { SetWindowTextW(e, L"另\r外"); }},
    };
    for (const 步& 一步 : 表) {
        一步.做();
        EXPECT_EQ(界面->控件().取编辑器原文(), 控件原文()) << 一步.说明;
        EXPECT_EQ(界面->取编辑器文本(), 统一换行(宽字符串转utf8(控件原文()))) << 一步.说明;
    }
}

// In a long text only what the editor shows is coloured; a line scrolled into view is coloured
// once the scrolling rests, and a pass keeps the rows the editor showed (its scroll position read
// back is scaled to 16 bits beyond 65,535 pixels).
TEST_F(编辑器界面, 长文本只着色可见处并随滚动着色) {
    const auto 等着色 = [&](LONG 处, COLORREF 颜色) {
        for (int i = 0; i < 25 && 格式于(处).颜色 != 颜色; ++i) {
            Sleep(40);
            泵();
        }
        return 格式于(处).颜色;
    };
    界面->置编辑器文本(多行(6000));  // the caret after the text: the editor shows its end
    界面->刷新语法高亮();
    EXPECT_EQ(格式于(位置("输出 5999\r")).颜色, RGB(220, 20, 60));
    const LONG 首处 = 位置("输出 2\r"), 中处 = 位置("输出 3000\r");
    EXPECT_EQ(格式于(中处).颜色, RGB(0, 0, 0));
    // Reading the first line's format selects it, which scrolls the editor to the top.
    EXPECT_EQ(格式于(首处).颜色, RGB(0, 0, 0));
    EXPECT_EQ(等着色(首处, RGB(220, 20, 60)), RGB(220, 20, 60));
    // Scrolled down by rows to line 3000.
    SendMessageW(界面->主窗口句柄.编辑器, EM_LINESCROLL, 0, 2997);
    EXPECT_EQ(等着色(中处, RGB(220, 20, 60)), RGB(220, 20, 60));
    EXPECT_EQ(格式于(位置("输出 3001\r") + 3).颜色, RGB(255, 140, 0));
    const LRESULT 首行 = SendMessageW(界面->主窗口句柄.编辑器, EM_GETFIRSTVISIBLELINE, 0, 0);
    // A key there recolours its line; the editor still shows the same rows afterwards.
    选(中处 + 3, 中处 + 3);
    SendMessageW(界面->主窗口句柄.编辑器, EM_LINESCROLL, 0, 首行 - SendMessageW(界面->主窗口句柄.编辑器, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'"', 0);
    时钟.毫秒 += 1000;
    界面->限频刷新高亮();
    EXPECT_EQ(SendMessageW(界面->主窗口句柄.编辑器, EM_GETFIRSTVISIBLELINE, 0, 0), 首行);
    EXPECT_EQ(格式于(中处 + 3).颜色, RGB(170, 34, 34));
}

// A long text is not deleted from the control (that takes it minutes): a new control takes its
// place, with the old one's id, window procedure, settings and the tabs' records; a short text is
// replaced in the same control.
TEST_F(编辑器界面, 长文本换入新的控件) {
    HWND 原 = 界面->主窗口句柄.编辑器;
    界面->置编辑器文本("输出 \"甲\"\n");
    EXPECT_EQ(界面->主窗口句柄.编辑器, 原);
    界面->置编辑器文本(多行(2000));
    EXPECT_EQ(界面->主窗口句柄.编辑器, 原);
    界面->新建标签页("另.zq");
    界面->置编辑器文本("输出 \"乙");
    HWND 新 = 界面->主窗口句柄.编辑器;
    EXPECT_NE(新, 原);
    EXPECT_FALSE(IsWindow(原));
    EXPECT_EQ(GetDlgCtrlID(新), 2001);
    EXPECT_EQ(SendMessageW(新, EM_CANUNDO, 0, 0), 0);
    RECT 行号栏区 = 客户区矩形(界面->主窗口句柄.行号栏), 编辑器区 = 客户区矩形(新);
    EXPECT_EQ(编辑器区.left, 行号栏区.right);
    // Its window procedure is the editor's: a comma typed in the string becomes full-width.
    选(4, 4);
    SendMessageW(新, WM_CHAR, L',', 0);
    EXPECT_EQ(界面->取编辑器文本(), "输出 \"，乙");
    // Back to the long text's tab and again: every tab shows in the one editor control there is.
    界面->切换标签页(0);
    EXPECT_TRUE(IsWindow(界面->主窗口句柄.编辑器));
    EXPECT_EQ(界面->取编辑器文本(), 多行(2000));
    界面->切换标签页(1);
    EXPECT_EQ(界面->取编辑器文本(), "输出 \"，乙");
}

// The gutter widens for the digits of its last line number and the editor moves right with it.
TEST_F(编辑器界面, 行号栏按行号位数变宽) {
    RECT 原区 = 客户区矩形(界面->主窗口句柄.行号栏);
    EXPECT_EQ(原区.right - 原区.left, 56);
    界面->置编辑器文本(多行(120000));
    界面->刷新行号栏();
    RECT 宽区 = 客户区矩形(界面->主窗口句柄.行号栏);
    EXPECT_GT(宽区.right - 宽区.left, 56);
    EXPECT_EQ(宽区.right - 宽区.left, 界面->编辑器状态.行号栏宽);
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.编辑器).left, 宽区.right);
    // Six digits and the mark fit in the client area beside the right margin.
    HDC 设备 = GetDC(界面->主窗口句柄.行号栏);
    HGDIOBJ 旧 = SelectObject(设备, 界面->主窗口句柄.行号字体);
    SIZE 数 = {}, 标 = {};
    GetTextExtentPoint32W(设备, L"120001", 6, &数);
    GetTextExtentPoint32W(设备, L"\u25B6", 1, &标);
    SelectObject(设备, 旧);
    ReleaseDC(界面->主窗口句柄.行号栏, 设备);
    RECT 客户 = {};
    GetClientRect(界面->主窗口句柄.行号栏, &客户);
    EXPECT_GE(客户.right - 3 - 数.cx, 2 + 标.cx);
    界面->置编辑器文本("输出 1\n");
    时钟.毫秒 += 100;
    界面->刷新行号栏();
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.行号栏).right - 客户区矩形(界面->主窗口句柄.行号栏).left, 56);
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.编辑器).left, 客户区矩形(界面->主窗口句柄.行号栏).right);
}

// Figures for the record, not a check: run with ZQ_IDE_TIMING set. A program of 1,000 and of
// 20,000 lines (1 MB) set into the editor, its first colouring pass (time and messages), the first
// paint, a gutter paint, and keys typed near its start, in its middle and at its end (each the
// key's down, character and up messages and the paint after them).
TEST_F(编辑器界面, 计时) {
    if (!平台_环境变量已定义("ZQ_IDE_TIMING")) GTEST_SKIP() << "ZQ_IDE_TIMING not set";
    const auto 毫秒自 = [](std::chrono::steady_clock::time_point 起) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - 起).count();
    };
    for (int 行数 : {1000, 20000}) {
        const std::string 程序 = 着色样例程序(行数, true);
        auto 起 = std::chrono::steady_clock::now();
        界面->置编辑器文本(程序);
        const double 置 = 毫秒自(起);
        const long long 消息前 = 编辑器着色消息数();
        起 = std::chrono::steady_clock::now();
        界面->刷新语法高亮();
        const double 着 = 毫秒自(起);
        起 = std::chrono::steady_clock::now();
        泵();
        std::printf("[计时] %d 行 (%zu 字节): 置入 %.1f ms, 着色 %.1f ms (%lld 条消息), 首次绘制 %.1f ms\n", 行数,
                    程序.size(), 置, 着, 编辑器着色消息数() - 消息前, 毫秒自(起));
        起 = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) 界面->绘制行号栏();
        std::printf("[计时] %d 行: 行号栏绘制 %.2f ms\n", 行数, 毫秒自(起) / 20);
        const LONG 长 = GetWindowTextLengthW(界面->主窗口句柄.编辑器);
        for (LONG 处 : {LONG(200), 长 / 2, 长 - 30}) {
            选(处, 处);
            SendMessageW(界面->主窗口句柄.编辑器, EM_SCROLLCARET, 0, 0);
            // The lines scrolled into view are coloured by the editor's timer.
            起 = std::chrono::steady_clock::now();
            泵();
            Sleep(40);
            泵();
            std::printf("[计时] %d 行: 滚动到 %ld 处并着色 %.1f ms (含 40 ms 等待)\n", 行数, 处, 毫秒自(起));
            时钟.毫秒 += 1000;
            起 = std::chrono::steady_clock::now();
            SendMessageW(界面->主窗口句柄.编辑器, WM_KEYDOWN, '0', 0);
            SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L')', 0);
            SendMessageW(界面->主窗口句柄.编辑器, WM_KEYUP, '0', 0xC0000001);
            const double 键 = 毫秒自(起);
            起 = std::chrono::steady_clock::now();
            泵();
            std::printf("[计时] %d 行: 在 %ld 处按键 %.1f ms, 其后绘制 %.1f ms\n", 行数, 处, 键, 毫秒自(起));
        }
    }
}
