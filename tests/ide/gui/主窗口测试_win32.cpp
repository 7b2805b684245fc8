#include <gtest/gtest.h>
#include <thread>
#include "ide/base/工具面板.h"
#include "ide/shell/界面控件_win32.h"
#include "ide/shell/系统库_win32.h"
#include "界面夹具_win32.h"

using 主窗口 = 界面夹具;

TEST_F(主窗口, 窗口大小与布局) {
    RECT 外 = {};
    GetWindowRect(界面->主窗口句柄.主窗口, &外);
    const int 屏宽 = GetSystemMetrics(SM_CXSCREEN), 屏高 = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(外.right - 外.left, std::min(屏宽 * 9 / 10, 1280));
    EXPECT_EQ(外.bottom - 外.top, std::min(屏高 * 9 / 10, 800));
    if (屏宽 == 1280 && 屏高 == 1024) EXPECT_EQ((std::pair{外.right - 外.left, 外.bottom - 外.top}), (std::pair{1152L, 800L}));

    // A client area of 1264 × 681: E = 447, log panels 146 high at y 513, captions at y 495,
    // thirds of 421 with the error panel 422 wide.
    SendMessageW(界面->主窗口句柄.主窗口, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1264, 681));
    // The editor's caption heads the gutter and the editor; the upper panes end at the captions.
    const RECT 编辑器 = 客户区矩形(界面->主窗口句柄.编辑器), 标题 = 客户区矩形(GetDlgItem(界面->主窗口句柄.主窗口, 2010));
    EXPECT_EQ((std::vector<LONG>{编辑器.left, 编辑器.top, 编辑器.right, 编辑器.bottom}),
              (std::vector<LONG>{396, 80, 1264, 495}));
    EXPECT_EQ((std::vector<LONG>{标题.left, 标题.top, 标题.right, 标题.bottom}), (std::vector<LONG>{340, 62, 1264, 80}));
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.行号栏).top, 80);
    const RECT 编译 = 客户区矩形(界面->主窗口句柄.编译日志框), 运行 = 客户区矩形(界面->主窗口句柄.运行输出框), 报错 = 客户区矩形(界面->主窗口句柄.报错日志框);
    EXPECT_EQ((std::vector<LONG>{编译.left, 编译.top, 编译.right - 编译.left, 编译.bottom - 编译.top}),
              (std::vector<LONG>{0, 513, 421, 146}));
    EXPECT_EQ(运行.left, 421);
    EXPECT_EQ((std::vector<LONG>{报错.left, 报错.right - 报错.left}), (std::vector<LONG>{842, 422}));
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.编译日志标题).top, 495);
    EXPECT_EQ(客户区矩形(界面->主窗口句柄.状态栏).top, 681 - 22);
    EXPECT_FALSE(IsWindowVisible(界面->主窗口句柄.调试侧栏));
    EXPECT_FALSE(IsWindowVisible(界面->主窗口句柄.隐藏输出框));

    // No visible control of the main window covers another (the toolbar strip is its buttons'
    // ground), at this size and at the window's own.
    for (bool 自身大小 : {false, true}) {
        if (自身大小) {
            RECT 客户 = {};
            GetClientRect(界面->主窗口句柄.主窗口, &客户);
            SendMessageW(界面->主窗口句柄.主窗口, WM_SIZE, SIZE_RESTORED, MAKELPARAM(客户.right, 客户.bottom));
        }
        std::vector<std::pair<HWND, RECT>> 子;
        for (HWND 窗 = GetWindow(界面->主窗口句柄.主窗口, GW_CHILD); 窗; 窗 = GetWindow(窗, GW_HWNDNEXT))
            if (IsWindowVisible(窗) && 窗 != 界面->主窗口句柄.工具栏) 子.push_back({窗, 客户区矩形(窗)});
        for (size_t i = 0; i < 子.size(); ++i)
            for (size_t j = i + 1; j < 子.size(); ++j) {
                RECT 交 = {};
                EXPECT_FALSE(IntersectRect(&交, &子[i].second, &子[j].second))
                    << 文本(子[i].first) << " #" << GetDlgCtrlID(子[i].first) << " / " << 文本(子[j].first) << " #"
                    << GetDlgCtrlID(子[j].first);
            }
    }
}

TEST_F(主窗口, 报错日志按前缀着色) {
    const char* 行[] = {"错误: 甲\r\n", "Error 乙\r\n", "error 丙\r\n", "警告 丁\r\n", "Warning 戊\r\n", "=== 段 ===\r\n",
                        "有错误 己\n"};
    uint32_t 主题配色::*const 种[] = {&主题配色::错误, &主题配色::错误, &主题配色::普通, &主题配色::警告,
                                      &主题配色::警告, &主题配色::分段, &主题配色::普通};
    for (const char* 文 : 行) 界面->追加报错日志(文);
    // Each line's first character carries its colour (a paragraph end counts one); a change of
    // theme gives every line the new theme's colour of its kind, and the panel its background.
    for (int32_t 主题 : {0, 1, 0}) {
        界面->执行命令(主题 ? 1402 : 1401);
        const 主题配色& 配 = 主题配色表(主题);
        LONG 位置 = 0;
        for (size_t i = 0; i < std::size(行); ++i) {
            CHARRANGE 区 = {位置, 位置 + 1};
            SendMessageW(界面->主窗口句柄.报错日志框, EM_EXSETSEL, 0, LPARAM(&区));
            CHARFORMAT2W 格式 = {};
            格式.cbSize = sizeof 格式;
            格式.dwMask = CFM_COLOR;
            SendMessageW(界面->主窗口句柄.报错日志框, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&格式));
            EXPECT_EQ(格式.crTextColor, 配.*种[i]) << 行[i] << " theme " << 主题;
            EXPECT_FALSE(格式.dwEffects & CFE_AUTOCOLOR) << 行[i];
            位置 += LONG(utf8转宽字符串(行[i]).size()) - (std::string(行[i]).find("\r\n") != std::string::npos ? 1 : 0);
        }
        const COLORREF 旧背景 = COLORREF(SendMessageW(界面->主窗口句柄.报错日志框, EM_SETBKGNDCOLOR, 0, LPARAM(配.面板.背景)));
        EXPECT_EQ(旧背景, 配.面板.背景) << 主题;
    }
    EXPECT_EQ(SendMessageW(界面->主窗口句柄.报错日志框, EM_GETLINECOUNT, 0, 0), LRESULT(std::size(行) + 1));
}

TEST_F(主窗口, 界面模式勾选与全屏来回) {
    HMENU 菜单 = GetMenu(界面->主窗口句柄.主窗口);
    EXPECT_EQ(GetMenuItemCount(菜单), 24);
    EXPECT_TRUE(GetMenuState(菜单, 1721, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(菜单, 1722, MF_BYCOMMAND) & MF_CHECKED);
    界面->执行命令(1722);
    EXPECT_TRUE(GetMenuState(菜单, 1722, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(菜单, 1721, MF_BYCOMMAND) & MF_CHECKED);

    const LONG_PTR 原样式 = GetWindowLongPtrW(界面->主窗口句柄.主窗口, GWL_STYLE) & ~LONG_PTR(WS_MAXIMIZE | WS_MINIMIZE);
    for (int 次 = 0; 次 < 2; ++次) {
        界面->执行命令(1404);
        泵();
        EXPECT_FALSE(GetWindowLongPtrW(界面->主窗口句柄.主窗口, GWL_STYLE) & WS_CAPTION);
        界面->执行命令(1404);
        泵();
        EXPECT_EQ(GetWindowLongPtrW(界面->主窗口句柄.主窗口, GWL_STYLE) & ~LONG_PTR(WS_MAXIMIZE | WS_MINIMIZE), 原样式);
    }
}

TEST_F(主窗口, 其他线程的编译日志先到文件后到面板) {
    SetWindowTextW(界面->主窗口句柄.编译日志框, L"");
    std::thread 工作([&] {
        for (int i = 0; i < 3; ++i) 界面->追加编译日志("线程" + std::to_string(i) + "\n");
    });
    工作.join();
    std::string 文件;
    平台_读取文件(在("沙箱运行日志.txt"), 文件);
    EXPECT_NE(文件.find("线程0\n线程1\n线程2\n"), std::string::npos);  // bytes kept in the file
    EXPECT_EQ(文本(界面->主窗口句柄.编译日志框), "");
    EXPECT_EQ(未取投递文本数(), 3);
    泵();
    EXPECT_EQ(未取投递文本数(), 0);
    EXPECT_EQ(文本(界面->主窗口句柄.编译日志框), "线程0\r\n线程1\r\n线程2\r\n");  // LF-only lines shown as lines
}

TEST_F(主窗口, 投递失败时发送方释放文本) {
    const long 之前 = 未取投递文本数();
    HWND 已毁 = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(已毁);
    EXPECT_FALSE(投递宽文本(已毁, L"丢"));
    EXPECT_EQ(未取投递文本数(), 之前);
    EXPECT_TRUE(投递宽文本(界面->主窗口句柄.主窗口, L"到"));
    EXPECT_EQ(未取投递文本数(), 之前 + 1);
    泵();
    EXPECT_EQ(未取投递文本数(), 之前);
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("到"), std::string::npos);
}

// Well past the controls' default 32,767 characters. (Under wine the rich edit deletes a large text
// in time that grows with the square of its paragraphs, so the 100,000-line case runs natively
// over the same logic, tests/ide/shell.)
TEST_F(主窗口, 大文本经过标签切换和保存不被截断) {
    std::string 大;
    for (int i = 0; i < 8000; ++i) 大 += "输出 " + std::to_string(i) + "\n";
    ASSERT_GT(utf8转宽字符串(大).size(), 60000u);
    界面->置编辑器文本(大);
    EXPECT_EQ(界面->取编辑器文本(), 大);
    界面->标签页状态.当前文件路径 = 在("大.zq");
    界面->新建标签页("另.zq");
    界面->置编辑器文本("小");
    界面->切换标签页(0);
    EXPECT_EQ(界面->取编辑器文本(), 大);
    界面->执行命令(1003);
    std::string 文件;
    平台_读取文件(在("大.zq"), 文件);
    EXPECT_EQ(文件, 大);
    // The panels take more than 32K too; their LF-only lines show as lines.
    std::string 长;
    for (int i = 0; i < 5000; ++i) 长 += "xxxxxxxx\n";  // short lines: none wraps
    界面->追加运行输出(长);
    界面->追加报错日志(长);
    EXPECT_EQ(GetWindowTextLengthW(界面->主窗口句柄.运行输出框), 50000);
    EXPECT_EQ(SendMessageW(界面->主窗口句柄.运行输出框, EM_GETLINECOUNT, 0, 0), 5001);
    EXPECT_EQ(SendMessageW(界面->主窗口句柄.报错日志框, EM_GETLINECOUNT, 0, 0), 5001);
}

TEST_F(主窗口, 标签栏与主窗口的点击命中同一标签) {
    界面->新建标签页("第二个.zq");
    界面->新建标签页("第三个.zq");
    const std::vector<int32_t> 宽 = 界面->控件().测量标签段(界面->标签栏各段());
    ASSERT_EQ(宽.size(), 3u);
    ASSERT_GT(宽[0], 0);
    SendMessageW(界面->主窗口句柄.标签栏, WM_LBUTTONUP, 0, MAKELPARAM(宽[0] + 1, 5));
    EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
    SendMessageW(界面->主窗口句柄.主窗口, WM_LBUTTONUP, 0, MAKELPARAM(1, 40));
    EXPECT_EQ(界面->标签页状态.当前标签序号, 0);
    SendMessageW(界面->主窗口句柄.主窗口, WM_LBUTTONUP, 0, MAKELPARAM(30000, 40));  // right of the last: none
    EXPECT_EQ(界面->标签页状态.当前标签序号, 0);
    std::string 日志;
    平台_读取文件(在("标签栏点击调试.log"), 日志);
    EXPECT_NE(日志.find("WM_LBUTTONUP 点击X=" + std::to_string(宽[0] + 1) + " 标签数=3\n  段0 宽=" + std::to_string(宽[0]) +
                        " 累计=0 文本= 新文件.zq  | \n  段1 宽="),
              std::string::npos);
    EXPECT_NE(日志.find("WM_LBUTTONUP 点击X=1 点击Y=40 [在标签栏区域内]  命中标签=0 标签数=3\n"), std::string::npos);
    EXPECT_NE(日志.find("命中标签=-1 标签数=3"), std::string::npos);
}

TEST_F(主窗口, 系统库只从系统目录载入) {
    wchar_t 系统[MAX_PATH] = {};
    GetSystemDirectoryW(系统, MAX_PATH);
    for (const wchar_t* 名 : {L"msftedit.dll", L"shcore.dll"}) {
        HMODULE 库 = 载入系统库(名);
        ASSERT_NE(库, nullptr);
        wchar_t 路径[MAX_PATH] = {};
        GetModuleFileNameW(库, 路径, MAX_PATH);
        EXPECT_EQ(_wcsnicmp(路径, 系统, wcslen(系统)), 0) << 宽字符串转utf8(路径);
        FreeLibrary(库);
    }
    // A planted msftedit.dll in the current directory is not what the editor runs on.
    wchar_t 类名[32] = {};
    GetClassNameW(界面->主窗口句柄.编辑器, 类名, 32);
    EXPECT_EQ(_wcsicmp(类名, L"RICHEDIT50W"), 0);
}

TEST_F(主窗口, 关闭窗口解绑服务并结束消息循环) {
    界面->工程状态.当前工程配置.工程路径 = 根;
    界面->绑定索引器();
    SetWindowTextW(界面->主窗口句柄.编译日志框, L"");
    SendMessageW(界面->主窗口句柄.主窗口, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(界面->主窗口句柄.主窗口));
    MSG 消息;
    EXPECT_TRUE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(消息.wParam, 0u);
    EXPECT_FALSE(界面->分析服务.索引器已绑定);
    std::string 文件;
    平台_读取文件(在("沙箱运行日志.txt"), 文件);
    // The services in binding order, then the indexer, whose file is written.
    const size_t 首 = 文件.find("[工单5-2] 补全器已解绑\r\n");
    ASSERT_NE(首, std::string::npos);
    EXPECT_TRUE(文件.substr(首).ends_with("[工单8-2] 插件沙箱已停止并解绑,所有沙箱线程已销毁\r\n"
                                          "[工单5-1] 解绑索引器,落盘索引数据...\r\n[工单5-1] 索引器已解绑\r\n"))
        << 文件.substr(首);
    EXPECT_TRUE(平台_文件存在(在("构建输出\\工程索引.zqindex")));
}

TEST_F(主窗口, 框中的关闭等框返回后到消息循环里进行) {
    // The close reaches the window while a box is up (its loop dispatches it): the window stays,
    // nothing is asked, the loop is not ended. Once the box returns the close waits in the queue,
    // and the loop's dispatch of it asks and closes.
    平台_替换文件(在("甲.zq"), "一\r\n");
    界面->打开路径(在("甲.zq"));
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'甲', 0);
    bool 框中仍在 = false;
    size_t 框中问数 = 0;
    交互.框打开时 = [&](const 记录的框& 框) {
        if (框.标题 != "提示") return;
        SendMessageW(界面->主窗口句柄.主窗口, WM_CLOSE, 0, 0);
        泵();
        框中仍在 = IsWindow(界面->主窗口句柄.主窗口);
        框中问数 = 交互.框.size() - 1;
    };
    交互.框.clear();
    界面->交互().消息框("文", "提示", 框图标枚举::信息);
    EXPECT_TRUE(框中仍在);
    EXPECT_EQ(框中问数, 0u);
    MSG 消息;
    EXPECT_FALSE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&消息, 界面->主窗口句柄.主窗口, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    交互.框答复 = {框答复枚举::否};
    泵();
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].文本, "保存对 甲.zq 的修改吗?");
    EXPECT_FALSE(IsWindow(界面->主窗口句柄.主窗口));
}

TEST_F(主窗口, 编辑才算修改且关闭窗口先问) {
    平台_替换文件(在("甲.zq"), "一\r\n二\r\n");
    平台_替换文件(在("零.zq"), std::string("a\0b", 3));
    界面->打开路径(在("甲.zq"));
    // Loading, colouring and an undo with nothing to undo are no edits.
    界面->刷新语法高亮();
    SendMessageW(界面->主窗口句柄.编辑器, EM_UNDO, 0, 0);
    EXPECT_FALSE(界面->标签页状态.已修改);
    EXPECT_EQ(文本(界面->主窗口句柄.标签栏), " 新文件.zq  | [甲.zq]");
    // A typed character is.
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'甲', 0);
    EXPECT_EQ(文本(界面->主窗口句柄.标签栏), " 新文件.zq  | [甲.zq*]");
    // Ctrl+Z back to the file's text takes the mark away; Ctrl+Y brings both back.
    BYTE 键态[256] = {};
    GetKeyboardState(键态);
    键态[VK_CONTROL] = 0x80;
    SetKeyboardState(键态);
    SendMessageW(界面->主窗口句柄.编辑器, WM_KEYDOWN, 'Z', 0);
    EXPECT_EQ(界面->取编辑器文本(), "一\n二\n");
    EXPECT_EQ(文本(界面->主窗口句柄.标签栏), " 新文件.zq  | [甲.zq]");
    SendMessageW(界面->主窗口句柄.编辑器, WM_KEYDOWN, 'Y', 0);
    EXPECT_EQ(文本(界面->主窗口句柄.标签栏), " 新文件.zq  | [甲.zq*]");
    键态[VK_CONTROL] = 0;
    SetKeyboardState(键态);
    // A read-only file refuses typing and stays unmarked.
    交互.框答复 = {};
    界面->打开路径(在("零.zq"));
    EXPECT_EQ(交互.框.back().标题, "只读打开");
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'x', 0);
    EXPECT_EQ(界面->取编辑器文本(), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(文本(界面->主窗口句柄.标签栏), " 新文件.zq  |  甲.zq*  | [零.zq]");
    // Closing asks about 甲.zq: Cancel keeps the window and its loop; No closes.
    交互.框.clear();
    交互.框答复 = {框答复枚举::取消};
    SendMessageW(界面->主窗口句柄.主窗口, WM_CLOSE, 0, 0);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "保存对 甲.zq 的修改吗?");
    EXPECT_EQ(交互.框[0].标题, "保存确认");
    EXPECT_TRUE(IsWindow(界面->主窗口句柄.主窗口));
    MSG 消息;
    EXPECT_FALSE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    交互.框答复 = {框答复枚举::否};
    SendMessageW(界面->主窗口句柄.主窗口, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(界面->主窗口句柄.主窗口));
    EXPECT_TRUE(PeekMessageW(&消息, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    std::string 文件;
    平台_读取文件(在("甲.zq"), 文件);
    EXPECT_EQ(文件, "一\r\n二\r\n");
}

TEST_F(主窗口, 工具面板) {
    static int 关闭次数 = 0;
    工具面板 面板;
    工具面板规格 规格;
    规格.类名 = "ZQ测试面板类";
    规格.标题 = "测试面板";
    规格.位置 = {100, 100, 400, 300};
    规格.文本框 = {10, 10, 360, 200};
    规格.关闭按钮 = {10, 220, 80, 28};
    规格.过程 = [](窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) -> 消息结果 {
        if (消息 == WM_DESTROY) ++关闭次数;
        return 工具面板默认过程(窗口, 消息, w, l);
    };
    ASSERT_TRUE(打开工具面板(面板, 规格, 界面->主窗口句柄.主窗口));
    EXPECT_TRUE(GetWindowLongPtrW(面板.窗口, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(面板.窗口, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(GetWindow(面板.窗口, GW_OWNER), 界面->主窗口句柄.主窗口);
    EXPECT_TRUE(GetWindowLongPtrW(面板.文本框, GWL_STYLE) & ES_READONLY);
    HWND 第一次 = 面板.窗口;
    ASSERT_TRUE(打开工具面板(面板, 规格, 界面->主窗口句柄.主窗口));  // open: focused, not made again
    EXPECT_EQ(面板.窗口, 第一次);
    置工具面板文本(面板, "甲\n乙\n");
    EXPECT_EQ(文本(面板.文本框), "甲\r\n乙\r\n");
    SendMessageW(面板.窗口, WM_COMMAND, 1004, LPARAM(GetDlgItem(面板.窗口, 1004)));
    EXPECT_FALSE(工具面板已打开(面板));
    EXPECT_EQ(关闭次数, 1);
    ASSERT_TRUE(打开工具面板(面板, 规格, 界面->主窗口句柄.主窗口));  // the class registered again
    EXPECT_NE(面板.窗口, 第一次);
    DestroyWindow(面板.窗口);
}
