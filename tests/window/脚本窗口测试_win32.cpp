// The script window under Windows: real messages posted to it reach the script's callbacks on the
// logic thread, the client area is the canvas, and replaced canvases give their handles back.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include "core/平台.h"
#include "render/渲染管理器.h"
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

TEST(脚本窗口, 系统拒绝创建窗口时返回空值且原窗口与画布不变) {
    图形运行器 器;
    器.运行(R"(创建窗口("原", 200, 100))");
    HWND 原 = 当前窗口();
    const auto 原画布 = 图形状态().画布对象;
    设置窗口创建拒绝(true);
    器.运行(R"(输出 创建窗口("新", 300, 100))");
    设置窗口创建拒绝(false);
    EXPECT_EQ(*器.输出, std::vector<std::string>{"空值"});
    EXPECT_EQ(当前窗口(), 原);
    EXPECT_TRUE(IsWindow(原));
    EXPECT_EQ(图形状态().画布对象, 原画布);
    值列表 无;
    器.解->调用函数(U"关闭窗口", 无);
    EXPECT_FALSE(IsWindow(原));
}

TEST(脚本窗口, 离屏画布之后的窗口重新绑定渲染管理器) {
    图形运行器 器;
    器.运行("创建离屏画布(32, 32)");
    void* 离屏DC = 图形状态().画布对象->内存DC;
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    EXPECT_EQ(管理器.获取内存DC(), 离屏DC);
    器.运行(R"(创建窗口("绑", 200, 100))");
    EXPECT_TRUE(管理器.是否已初始化());
    EXPECT_NE(管理器.获取内存DC(), 离屏DC);
    if (管理器.获取渲染模式() != 1) EXPECT_EQ(管理器.获取内存DC(), 图形状态().画布对象->内存DC);
    值列表 无;
    器.解->调用函数(U"关闭窗口", 无);
}

TEST(脚本窗口, 换下的画布交还其GDI对象) {
    图形运行器 器;
    器.运行("变量 留 = 创建离屏画布(32, 32)");
    auto 甲 = 图形状态().画布对象;
    HDC 甲DC = static_cast<HDC>(甲->内存DC);
    HGDIOBJ 甲图 = static_cast<HGDIOBJ>(甲->位图);
    器.运行("创建离屏画布(16, 16)");
    // Still referenced: by the test and by the script's handle value 留.
    EXPECT_EQ(GetObjectType(甲DC), static_cast<DWORD>(OBJ_MEMDC));
    甲.reset();
    EXPECT_EQ(GetObjectType(甲DC), static_cast<DWORD>(OBJ_MEMDC));
    器.运行("留 = 空值");
    EXPECT_EQ(GetObjectType(甲DC), 0u);
    EXPECT_EQ(GetObjectType(甲图), 0u);
    // A canvas nothing refers to goes at once, the one the render manager uses only when it is
    // bound anew.
    HDC 乙DC = static_cast<HDC>(图形状态().画布对象->内存DC);
    器.运行("从 1 到 3 循环 i { 创建离屏画布(8, 8) }");
    EXPECT_EQ(GetObjectType(乙DC), 0u);
}

}  // namespace
