// The script window under Windows: real messages posted to it reach the script's callbacks on the
// logic thread, the client area is the canvas, and replaced canvases give their handles back.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include "core/平台.h"
#include "window/窗口内置.h"
#include "window/窗口测试辅助.h"

void 丢弃本线程消息() {
    MSG 消息{};
    while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
    }
}

namespace {

HWND 当前窗口() { return static_cast<HWND>(图形状态().窗口句柄); }

TEST(脚本窗口, 发往窗口的消息经队列到回调与状态) {
    图形运行器 器;
    HWND 窗口 = nullptr;
    器.解->注册内置函数(U"发消息", 内置可调用([&](解释器&, 值列表&) {
        窗口 = 当前窗口();
        PostMessageW(窗口, WM_KEYDOWN, 'A', 0);
        PostMessageW(窗口, WM_SYSKEYDOWN, VK_MENU, 0);  // Alt: a system key, no event
        PostMessageW(窗口, WM_CHAR, L'中', 0);
        PostMessageW(窗口, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-5), 7));
        PostMessageW(窗口, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
        PostMessageW(窗口, WM_LBUTTONUP, 0, MAKELPARAM(11, 21));
        PostMessageW(窗口, WM_KEYUP, 'A', 0);
        return 值();
    }));
    const std::string 输出 = 器.运行(R"(
创建窗口("消息", 100, 80)
函数 键(码) { 输出 "键" + 码 + 按键按下(码) + 按键按下(键_Alt) }
函数 字(c) { 输出 "字" + c }
函数 移(x, y) { 输出 "移" + x + "," + y + " " + 鼠标横() + "," + 鼠标纵() }
函数 按(x, y) { 输出 "按" + x + "," + y + 鼠标左键按下() }
函数 放(x, y) {
    输出 "放" + x + "," + y + 鼠标左键按下()
}
变量 n = 0
函数 滴答() {
    n = n + 1
    如果 (n == 30) { 关闭窗口() }
}
设置按键函数(键)
设置字符输入函数(字)
设置鼠标移动函数(移)
设置鼠标按下函数(按)
设置鼠标释放函数(放)
设置定时器(10, 滴答)
发消息()
启动消息循环()
输出 "完"
)");
    // The pump translates the key press: its character arrives after the messages posted with it.
    EXPECT_EQ(输出, "键65真假|字中|移-5,7 -5,7|按10,20真|放11,21假|键65假假|字a|完");
    // Closed from the logic thread, destroyed by its own thread.
    EXPECT_FALSE(IsWindow(窗口));
    EXPECT_EQ(当前窗口(), nullptr);
}

TEST(脚本窗口, 客户区就是画布且保存渲染画面写出客户区) {
    图形运行器 器;
    const std::string 路径 = "脚本窗口测试_客户区.bmp";
    平台_删除文件(路径);
    器.解->注册内置函数(U"保存渲染画面", 内置_保存渲染画面);
    器.运行(R"(
创建窗口(12345, 201, 50)
输出 保存渲染画面("脚本窗口测试_客户区.bmp")
)");
    HWND 窗口 = 当前窗口();
    ASSERT_NE(窗口, nullptr);
    RECT 客户{};
    GetClientRect(窗口, &客户);
    EXPECT_EQ(客户.right - 客户.left, 201);
    EXPECT_EQ(客户.bottom - 客户.top, 50);
    wchar_t 标题[32]{};
    GetWindowTextW(窗口, 标题, 32);
    EXPECT_STREQ(标题, L"12345");
    EXPECT_EQ(*器.输出, std::vector<std::string>{"真"});
    EXPECT_EQ(平台_文件大小(路径), 54 + 604 * 50);  // rows of 3 × 201 bytes padded to 604
    平台_删除文件(路径);
    值列表 无;
    器.解->调用函数(U"程序退出", 无);
    EXPECT_FALSE(IsWindow(窗口));
}

TEST(脚本窗口, 换下的画布交还其GDI对象) {
    图形运行器 器;
    器.运行("创建离屏画布(32, 32)");
    const DWORD 前 = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    器.运行(R"(
从 1 到 40 循环 i {
    创建离屏画布(32, 32)
    画布_画填充矩形(ZQ画布(), 0, 0, 4, 4, 红色)
}
)");
    const DWORD 后 = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Forty canvases of a memory context and a bitmap each would leave eighty objects behind.
    EXPECT_LT(static_cast<long>(后) - static_cast<long>(前), 10) << 前 << " -> " << 后;
}

}  // namespace
