// A real ZQIDE main window in the test process: the system's controls, a scripted interaction,
// a fixed clock, its own folder; messages pumped by hand.
#pragma once
#include <windows.h>
#include <richedit.h>
#include "ide/shell/ZQIDE.h"
#include "support/临时目录夹具.h"
#include "tests/ide/support/固定时钟.h"
#include "tests/ide/support/脚本交互服务.h"

// Handles every message waiting (WM_QUIT of a destroyed main window included).
inline void 泵消息() {
    MSG 消息;
    for (int 轮 = 0; 轮 < 3; ++轮) {
        while (PeekMessageW(&消息, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&消息);
            DispatchMessageW(&消息);
        }
        Sleep(5);
    }
}

inline std::string 窗口文字(HWND 窗口) {
    const int 长 = GetWindowTextLengthW(窗口);
    std::wstring 宽(size_t(长) + 1, L'\0');
    宽.resize(size_t(GetWindowTextW(窗口, 宽.data(), 长 + 1)));
    return 宽字符串转utf8(宽);
}

class 界面夹具 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        static const bool 已注册 = 注册IDE主窗口类(GetModuleHandleW(nullptr)) != 0;
        ASSERT_TRUE(已注册);
        ZQIDE依赖 依赖;
        依赖.交互 = &交互;
        依赖.时钟 = &时钟;
        依赖.IDE目录 = 根 + "\\";
        界面 = std::make_unique<ZQIDE>(依赖);
        ASSERT_TRUE(界面->创建主窗口(GetModuleHandleW(nullptr)));
        ShowWindow(界面->主窗口句柄.主窗口, SW_SHOWNORMAL);
        UpdateWindow(界面->主窗口句柄.主窗口);
        泵();
    }
    void TearDown() override {
        if (界面 && 界面->主窗口句柄.主窗口 && IsWindow(界面->主窗口句柄.主窗口)) DestroyWindow(界面->主窗口句柄.主窗口);
        泵();
        界面.reset();
        临时目录夹具::TearDown();
    }
    static void 泵() { 泵消息(); }
    static std::string 文本(HWND 窗口) { return 窗口文字(窗口); }
    // The child's rectangle in the main window's client coordinates.
    RECT 客户区矩形(HWND 子) {
        RECT 区 = {};
        GetWindowRect(子, &区);
        MapWindowPoints(nullptr, 界面->主窗口句柄.主窗口, reinterpret_cast<POINT*>(&区), 2);
        return 区;
    }

    // A project folder 工程 under the test folder with one source in 金, bound to the IDE's analysis
    // services with its index scanned; the boxes asked so far are dropped. Returns its path.
    std::string 开分析工程(const std::string& 源) {
        const std::string 工程 = 根 + "\\工程";
        CreateDirectoryW(utf8转宽字符串(工程).c_str(), nullptr);
        CreateDirectoryW(utf8转宽字符串(工程 + "\\金").c_str(), nullptr);
        平台_替换文件(工程 + "\\金\\计算.zq", 源);
        界面->工程状态.当前工程配置.工程路径 = 工程;
        界面->绑定索引器();
        while (界面->分析服务.符号索引器.是否索引中()) Sleep(1);
        交互.框.clear();
        return 工程;
    }

    脚本交互服务 交互;
    固定时钟 时钟;
    std::unique_ptr<ZQIDE> 界面;
};
