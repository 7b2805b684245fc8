// Run in a process of its own: once the library has made a window, unloading it must not unmap the
// code behind that window's procedure.
#include "图形引擎接口.h"

TEST(卸载, 有过窗口后库不被卸下) {
    窗口句柄 w;
    HWND h;
    ASSERT_NO_FATAL_FAILURE(打开窗口("卸载测试", 200, 150, w, h));
    // Drop every reference this program holds.
    HMODULE 模块 = 引擎模块();
    for (int 次 = 0; 次 < 3; ++次) FreeLibrary(模块);
    EXPECT_NE(GetModuleHandleW(L"Tarvio图形引擎.dll"), nullptr);
    // The window still answers through its procedure.
    SendMessageW(h, WM_NULL, 0, 0);
    PostMessageW(h, WM_CLOSE, 0, 0);
    处理消息();
    EXPECT_FALSE(IsWindow(h));
}
