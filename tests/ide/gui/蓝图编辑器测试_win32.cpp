// The blueprint editor's real window: real mouse, wheel and command messages, its toolbar, status
// bar and properties panel, the pop-up menu read and answered from a second thread, pixels read
// back through the window's own paint (PrintWindow), and the menu command of the IDE that opens
// the one editor of the process. Text pixels are never compared.
#include <gtest/gtest.h>
#include <windows.h>
#include "客户区截取_win32.h"
#include <commctrl.h>
#include <atomic>
#include <thread>
#include <tuple>
#include "ide/tools/蓝图编辑窗口_win32.h"
#include "界面夹具_win32.h"

namespace {

using 颜色 = std::tuple<int, int, int>;
const 颜色 背景色{45, 45, 48}, 网格色{60, 60, 65}, 节点色{70, 130, 180}, 选中色{255, 165, 0}, 悬停色{100, 180, 220},
    空端口色{150, 150, 150}, 连接端口色{255, 215, 0};
constexpr UINT 取菜单句柄 = 0x01E1;  // MN_GETHMENU

// An editor of its own in each test, owned by a plain hidden window (the IDE's own command is
// tested below).
class 蓝图窗口 : public testing::Test {
protected:
    void SetUp() override {
        所有者 = CreateWindowExW(0, L"STATIC", L"所有者", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(所有者, nullptr);
        编辑窗 = std::make_unique<蓝图编辑窗口>(&交互);
        ASSERT_TRUE(编辑窗->创建窗口(GetModuleHandleW(nullptr), 所有者));
        窗口 = 编辑窗->窗口;
        泵();
    }
    void TearDown() override {
        编辑窗.reset();  // destroys its window
        if (所有者) DestroyWindow(所有者);
        泵();
    }
    static void 泵() { 泵消息(); }
    static std::string 文本(HWND 窗口) { return 窗口文字(窗口); }

    LRESULT 发(UINT 消息, WPARAM w, int x, int y) {
        // The real pointer goes to the same point first: while the window holds the capture, the
        // system may send it a move of its own from wherever the pointer is. For a right click it
        // goes to the screen's corner instead, off the pop-up menu, which would take the item under
        // the pointer as selected.
        if (消息 == WM_RBUTTONDOWN) {
            SetCursorPos(0, 0);
        } else if (消息 >= WM_MOUSEFIRST && 消息 <= WM_MOUSELAST && 消息 != WM_MOUSEWHEEL) {
            POINT 点{x, y};
            ClientToScreen(窗口, &点);
            SetCursorPos(点.x, 点.y);
        }
        const LRESULT r = SendMessageW(窗口, 消息, w, MAKELPARAM(x, y));
        泵();
        return r;
    }
    void 命令(int 号) {
        SendMessageW(窗口, WM_COMMAND, WPARAM(号), 0);
        泵();
    }
    void 按(int x, int y) { 发(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
    void 拖(int x, int y) { 发(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
    void 放(int x, int y) { 发(WM_LBUTTONUP, 0, x, y); }
    void 移(int x, int y) { 发(WM_MOUSEMOVE, 0, x, y); }
    void 滚(int 增量, int 次) {
        for (int i = 0; i < 次; ++i) 发(WM_MOUSEWHEEL, MAKEWPARAM(0, 增量), 400, 400);
    }
    std::string 状态(int 部分) {
        wchar_t 文字[128] = {};
        SendMessageW(编辑窗->状态栏, SB_GETTEXTW, WPARAM(部分), LPARAM(文字));
        return 宽字符串转utf8(文字);
    }
    std::string 面板() { return 文本(编辑窗->属性面板); }

    // The client area as the window paints it.
    void 截取() { ASSERT_TRUE(截取客户区(窗口, 宽, 高, 像素)); }
    颜色 色(int x, int y) const {
        const uint32_t p = 像素[size_t(y) * 宽 + x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    // Right-clicks at (x, y); a second thread finds the pop-up menu, writes its items ("-" for a
    // separator, submenus in brackets) and answers with the keys given (the menu has no
    // selection when it opens).
    std::string 右键菜单(int x, int y, std::vector<WORD> 键) {
        std::string 项;
        std::atomic<bool> 完{false};
        std::thread 应答([&] {
            HWND 菜单窗 = nullptr;
            for (int i = 0; i < 500 && !菜单窗; ++i) {
                HWND 找 = FindWindowW(L"#32768", nullptr);
                if (找 && IsWindowVisible(找)) 菜单窗 = 找;
                else Sleep(10);
            }
            if (!菜单窗) return;
            HMENU 菜单 = reinterpret_cast<HMENU>(SendMessageW(菜单窗, 取菜单句柄, 0, 0));
            项 = 写菜单(菜单);
            for (WORD k : 键) {
                PostMessageW(菜单窗, WM_KEYDOWN, k, 0);
                Sleep(30);
            }
            // Whatever happened, the menu must not stay open.
            for (int i = 0; i < 200 && IsWindow(菜单窗) && IsWindowVisible(菜单窗) && !完; ++i) Sleep(10);
            while (!完 && IsWindow(菜单窗) && IsWindowVisible(菜单窗)) {
                PostMessageW(菜单窗, WM_KEYDOWN, VK_ESCAPE, 0);
                Sleep(50);
            }
        });
        发(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
        完 = true;
        应答.join();
        泵();
        return 项;
    }
    static std::string 写菜单(HMENU 菜单) {
        std::string r;
        for (int i = 0; i < GetMenuItemCount(菜单); ++i) {
            wchar_t 名[64] = {};
            GetMenuStringW(菜单, UINT(i), 名, 64, MF_BYPOSITION);
            if (HMENU 子 = GetSubMenu(菜单, i)) r += 宽字符串转utf8(名) + "[" + 写菜单(子) + "] ";
            else if (GetMenuItemID(菜单, i) == 0) r += "- ";
            else r += std::to_string(GetMenuItemID(菜单, i)) + 宽字符串转utf8(名) + " ";
        }
        return r;
    }

    脚本交互服务 交互;
    HWND 所有者 = nullptr;
    std::unique_ptr<蓝图编辑窗口> 编辑窗;
    HWND 窗口 = nullptr;
    int 宽 = 0, 高 = 0;
    std::vector<uint32_t> 像素;
};

TEST_F(蓝图窗口, 窗口与控件) {
    wchar_t 类名[64] = {};
    GetClassNameW(窗口, 类名, 64);
    EXPECT_EQ(宽字符串转utf8(类名), "ZQ蓝图编辑器窗口");
    EXPECT_EQ(文本(窗口), "ZQ蓝图节点连线编辑器 - D5");
    RECT 外{};
    GetWindowRect(窗口, &外);
    EXPECT_EQ(外.right - 外.left, 1280);
    EXPECT_EQ(外.bottom - 外.top, 800);
    EXPECT_EQ(GetWindow(窗口, GW_OWNER), 所有者);
    EXPECT_TRUE(GetWindowLongPtrW(窗口, GWL_STYLE) & WS_CLIPCHILDREN);

    ASSERT_NE(编辑窗->工具栏, nullptr);
    ASSERT_EQ(SendMessageW(编辑窗->工具栏, TB_BUTTONCOUNT, 0, 0), 4);
    const char* 按钮文本[4] = {"执行", "生成源码", "保存", "加载"};
    for (int i = 0; i < 4; ++i) {
        TBBUTTON 钮{};
        SendMessageW(编辑窗->工具栏, TB_GETBUTTON, WPARAM(i), LPARAM(&钮));
        EXPECT_EQ(钮.idCommand, 4001 + i);
        wchar_t 字[32] = {};
        SendMessageW(编辑窗->工具栏, TB_GETBUTTONTEXTW, WPARAM(钮.idCommand), LPARAM(字));
        EXPECT_EQ(宽字符串转utf8(字), 按钮文本[i]);
    }
    int 分界[4] = {};
    ASSERT_EQ(SendMessageW(编辑窗->状态栏, SB_GETPARTS, 4, LPARAM(分界)), 2);
    EXPECT_EQ(分界[0], 300);
    EXPECT_EQ(状态(0), "节点:0 连线:0");
    EXPECT_EQ(状态(1), "缩放:100%");
    EXPECT_EQ(面板(), 编辑窗->编辑器.属性面板文本());
    // The panel keeps to the right: 260 wide, from y = 40 to 24 above the bottom.
    RECT 客户{}, 板{};
    GetClientRect(窗口, &客户);
    GetWindowRect(编辑窗->属性面板, &板);
    MapWindowPoints(nullptr, 窗口, reinterpret_cast<POINT*>(&板), 2);
    EXPECT_EQ((std::vector<LONG>{板.left, 板.top, 板.right, 板.bottom}),
              (std::vector<LONG>{客户.right - 260, 40, 客户.right, 客户.bottom - 24}));

    // Toolbar commands and the save and load items change nothing.
    for (int 号 : {4001, 4002, 4003, 4004, 3012, 3015, 3016}) 命令(号);
    EXPECT_TRUE(交互.框.empty());
    EXPECT_TRUE(编辑窗->编辑器.画布.节点表.empty());
}

TEST_F(蓝图窗口, 拖动连线删除与缩放) {
    命令(3001);  // 数据输入, its output at (360, 230)
    命令(3002);  // 数据输出, its input at (200, 230)
    ASSERT_EQ(编辑窗->编辑器.画布.节点表.size(), 2u);
    for (const auto& [号, 节点] : 编辑窗->编辑器.画布.节点表) EXPECT_EQ(std::make_pair(节点.x, 节点.y), std::make_pair(200.0, 200.0));

    // The first node goes to (500, 400): its output now at (660, 430).
    按(300, 260);
    拖(450, 330);
    拖(600, 460);
    放(600, 460);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(编辑窗->编辑器.画布.查找节点(1)->x, 500);

    // Drops that create nothing: on empty canvas, on a node's body; a drag from an input port
    // moves its node instead of linking.
    for (const POINT 落 : {POINT{800, 300}, POINT{300, 260}}) {
        按(660, 430);
        EXPECT_EQ(GetCapture(), 窗口);
        拖(int(落.x), int(落.y));
        放(int(落.x), int(落.y));
        EXPECT_EQ(GetCapture(), nullptr);
    }
    按(204, 230);
    放(204, 230);
    EXPECT_EQ(编辑窗->编辑器.选中节点, 2);
    EXPECT_TRUE(编辑窗->编辑器.画布.连线表.empty());

    按(660, 430);
    拖(400, 300);
    放(200, 230);
    移(900, 600);
    EXPECT_EQ(状态(0), "节点:2 连线:1");
    截取();
    EXPECT_EQ(色(660, 430), 连接端口色);
    EXPECT_EQ(色(200, 230), 连接端口色);

    // Deleting the source from the menu frees the far input: grey again.
    按(580, 470);
    放(580, 470);
    ASSERT_EQ(编辑窗->编辑器.选中节点, 1);
    右键菜单(800, 300, {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(编辑窗->编辑器.画布.查找节点(1), nullptr);
    EXPECT_EQ(编辑窗->编辑器.选中节点, -1);
    EXPECT_EQ(状态(0), "节点:2 连线:1");  // the status follows the next move
    移(900, 610);
    EXPECT_EQ(状态(0), "节点:1 连线:0");
    截取();
    EXPECT_EQ(色(200, 230), 空端口色);
    EXPECT_NE(面板().find("节点数: 1\r\n连线数: 0"), std::string::npos) << 面板();

    // The panel shows the zoom from the next press; the status bar from the next move.
    滚(-120, 13);
    按(900, 600);
    放(900, 600);
    EXPECT_NE(面板().find("缩放: 30%"), std::string::npos) << 面板();
    移(901, 600);
    EXPECT_EQ(状态(1), "缩放:30%");
    滚(120, 20);
    按(900, 600);
    放(900, 600);
    EXPECT_NE(面板().find("缩放: 200%"), std::string::npos) << 面板();
}

TEST_F(蓝图窗口, 右键菜单) {
    const std::string 创建 =
        "创建节点[3001数据输入 3002数据输出 3003算术运算 3004逻辑运算 3005流程控制 3006时序控制 3007仿真调用 "
        "3008物体操作 3009画布绘制 3010函数调用 ] ";
    EXPECT_EQ(右键菜单(700, 500, {VK_ESCAPE}), 创建 + "- 3013执行蓝图 3014生成ZQ源码 - 3015保存画布 3016加载画布 ");
    EXPECT_TRUE(编辑窗->编辑器.画布.节点表.empty());
    // Into the submenu and its first item: a data input node.
    右键菜单(700, 500, {VK_DOWN, VK_RIGHT, VK_RETURN});
    ASSERT_EQ(编辑窗->编辑器.画布.节点表.size(), 1u);
    EXPECT_EQ(编辑窗->编辑器.画布.节点表.begin()->second.类型, 蓝图节点类型::数据输入);
    按(280, 265);
    放(280, 265);
    EXPECT_EQ(右键菜单(700, 500, {VK_ESCAPE}),
              创建 + "- 3011删除选中节点 - 3013执行蓝图 3014生成ZQ源码 - 3015保存画布 3016加载画布 ");
    EXPECT_EQ(编辑窗->编辑器.画布.节点表.size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(蓝图窗口, 执行与生成源码的框) {
    命令(3013);
    命令(3014);
    ASSERT_EQ(交互.框.size(), 2u);
    for (const auto& 框 : 交互.框) {
        EXPECT_EQ(框.文本, "画布为空,请先创建节点");
        EXPECT_EQ(框.标题, "提示");
    }
    命令(3001);
    命令(3003);
    编辑窗->编辑器.画布.创建连线(1, 0, 2, 0);
    命令(3013);
    命令(4001);  // the toolbar's 执行 does nothing
    命令(3014);
    ASSERT_EQ(交互.框.size(), 4u);
    EXPECT_EQ(交互.框[2].文本, "蓝图执行成功,共执行2个节点");
    EXPECT_EQ(交互.框[2].标题, "执行结果");
    EXPECT_EQ(交互.框[3].标题, "生成的ZQ源码");
    EXPECT_EQ(交互.框[3].图标, 框图标枚举::信息);
    EXPECT_NE(交互.框[3].文本.find("启动蓝图"), std::string::npos) << 交互.框[3].文本;
}

TEST_F(蓝图窗口, 颜色与网格) {
    命令(3001);  // (200, 200) to (360, 280)
    截取();
    ASSERT_GE(宽, 1000);
    ASSERT_GE(高, 600);
    EXPECT_EQ(色(20, 60), 背景色);
    EXPECT_EQ(色(40, 60), 网格色);
    EXPECT_EQ(色(80, 100), 网格色);
    EXPECT_EQ(色(20, 80), 网格色);
    EXPECT_EQ(色(280, 265), 节点色);
    EXPECT_EQ(色(360, 230), 空端口色);
    移(280, 265);
    截取();
    EXPECT_EQ(色(280, 265), 悬停色);
    按(280, 265);
    放(280, 265);
    截取();
    EXPECT_EQ(色(280, 265), 选中色);
    // Still 40 pixels apart at zoom 2.0.
    滚(120, 8);
    截取();
    EXPECT_EQ(色(40, 60), 网格色);
    EXPECT_EQ(色(80, 60), 网格色);
    EXPECT_EQ(色(60, 60), 背景色);
    EXPECT_EQ(色(600, 500), 选中色);  // the node now covers (400, 400) to (720, 560)
    // Every pen, brush, font and bitmap of a paint is released (wine counts none: checked on Windows).
    const DWORD 前 = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 10; ++i) 截取();
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), 前);
}

// The IDE's command opens the process's one editor; closing its window keeps the graph.
using 蓝图命令 = 界面夹具;

TEST_F(蓝图命令, 打开关闭再打开) {
    界面->执行命令(3101);
    泵();
    HWND 窗口 = FindWindowW(L"ZQ蓝图编辑器窗口", L"ZQ蓝图节点连线编辑器 - D5");
    ASSERT_NE(窗口, nullptr);
    EXPECT_EQ(GetWindow(窗口, GW_OWNER), 界面->主窗口句柄.主窗口);
    蓝图编辑窗口* 编辑窗 = 当前蓝图编辑窗口();
    ASSERT_NE(编辑窗, nullptr);
    EXPECT_EQ(编辑窗->窗口, 窗口);
    编辑窗->设置交互(&交互);
    const size_t 原有 = 编辑窗->编辑器.画布.节点表.size();
    SendMessageW(窗口, WM_COMMAND, 3001, 0);
    界面->执行命令(3101);  // open: brought forward, not made again
    泵();
    EXPECT_EQ(编辑窗->窗口, 窗口);

    SendMessageW(窗口, WM_CLOSE, 0, 0);
    泵();
    EXPECT_FALSE(IsWindow(窗口));
    EXPECT_EQ(编辑窗->窗口, nullptr);
    界面->执行命令(3101);
    泵();
    ASSERT_NE(编辑窗->窗口, nullptr);
    EXPECT_EQ(当前蓝图编辑窗口(), 编辑窗);
    EXPECT_EQ(编辑窗->编辑器.画布.节点表.size(), 原有 + 1);
    wchar_t 字[64] = {};
    SendMessageW(编辑窗->状态栏, SB_GETTEXTW, 0, LPARAM(字));
    EXPECT_EQ(宽字符串转utf8(字), "节点:" + std::to_string(原有 + 1) + " 连线:0");
    SendMessageW(编辑窗->窗口, WM_COMMAND, 3013, 0);
    ASSERT_FALSE(交互.框.empty());
    EXPECT_EQ(交互.框.back().标题, "执行结果");
    编辑窗->设置交互(nullptr);
    // The main window takes its owned editor window with it.
    DestroyWindow(界面->主窗口句柄.主窗口);
    泵();
    EXPECT_EQ(编辑窗->窗口, nullptr);
}

TEST_F(蓝图命令, 框与右键菜单中的关闭等它们返回) {
    // A close of the IDE that arrives while one of the editor's boxes or its pop-up menu is up (their
    // loops dispatch it) is held: the main window stays until they have returned, then closes.
    界面->执行命令(3101);
    泵();
    蓝图编辑窗口* 编辑窗 = 当前蓝图编辑窗口();
    ASSERT_NE(编辑窗, nullptr);
    ASSERT_NE(编辑窗->窗口, nullptr);
    编辑窗->设置交互(&交互);
    HWND 主窗 = 界面->主窗口句柄.主窗口;
    bool 框中仍在 = false;
    交互.框打开时 = [&](const 记录的框&) {
        SendMessageW(主窗, WM_CLOSE, 0, 0);
        泵();
        框中仍在 = IsWindow(主窗) && 编辑窗->窗口 != nullptr;
    };
    SendMessageW(编辑窗->窗口, WM_COMMAND, 3013, 0);
    ASSERT_FALSE(交互.框.empty());
    EXPECT_TRUE(框中仍在);
    MSG 消息;
    EXPECT_TRUE(PeekMessageW(&消息, 主窗, WM_CLOSE, WM_CLOSE, PM_REMOVE));  // held, posted again; dropped here
    交互.框打开时 = nullptr;

    // The pop-up menu: a second thread posts the close while it is up, then closes the menu.
    std::atomic<bool> 菜单中关闭{false};
    std::thread 应答([&] {
        for (int i = 0; i < 500; ++i) {
            HWND 菜单窗 = FindWindowW(L"#32768", nullptr);
            if (菜单窗 && IsWindowVisible(菜单窗)) {
                PostMessageW(主窗, WM_CLOSE, 0, 0);
                菜单中关闭 = true;
                Sleep(200);  // the menu's loop takes the close meanwhile
                while (IsWindow(菜单窗) && IsWindowVisible(菜单窗)) {
                    PostMessageW(菜单窗, WM_KEYDOWN, VK_ESCAPE, 0);
                    Sleep(50);
                }
                return;
            }
            Sleep(10);
        }
    });
    SetCursorPos(0, 0);
    SendMessageW(编辑窗->窗口, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(700, 500));
    应答.join();
    ASSERT_TRUE(菜单中关闭);
    EXPECT_TRUE(IsWindow(主窗));
    泵();
    EXPECT_FALSE(IsWindow(主窗));
    EXPECT_EQ(编辑窗->窗口, nullptr);
    编辑窗->设置交互(nullptr);
}

}  // namespace
