// Automation scripts inside a real IDE window: the window builtins against windows this test makes
// (the system's windows and input, no fakes), and a fault on a run's worker, which must end only
// the worker while the IDE stays up and reports the abnormal end.
#include <gtest/gtest.h>
#include <atomic>
#include "core/平台.h"
#include "ide/automation/沙箱运行器.h"
#include "ide/automation/系统窗口输入.h"
#include "ide/shell/ZQIDE自动化宿主.h"
#include "界面夹具_win32.h"

namespace {

constexpr int 按钮号 = 77;
std::atomic<int> g按钮点击{0};

// A plain frame that counts the clicks of its button.
LRESULT CALLBACK 测试框过程(HWND 窗, UINT 消息, WPARAM w, LPARAM l) {
    if (消息 == WM_COMMAND && LOWORD(w) == 按钮号 && HIWORD(w) == BN_CLICKED) ++g按钮点击;
    return DefWindowProcW(窗, 消息, w, l);
}

class 自动化窗口 : public 界面夹具 {
protected:
    void SetUp() override {
        界面夹具::SetUp();
        WNDCLASSW 类 = {};
        类.lpfnWndProc = 测试框过程;
        类.hInstance = GetModuleHandleW(nullptr);
        类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        类.lpszClassName = L"自动化测试框";
        RegisterClassW(&类);  // a second registration of the run fails harmlessly
        后缀 = std::to_wstring(GetCurrentProcessId());
    }
    void TearDown() override {
        // Destroying the active window costs wine a long wait without a window manager.
        SetForegroundWindow(界面->主窗口句柄.主窗口);
        for (HWND 窗 : 窗口们)
            if (IsWindow(窗)) DestroyWindow(窗);
        泵();
        界面夹具::TearDown();
    }
    HWND 建框(const std::wstring& 标题, bool 可见) {
        HWND 窗 = CreateWindowW(L"自动化测试框", 标题.c_str(), WS_POPUP | WS_BORDER, 200, 150, 420,
                                260, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(窗, nullptr);
        if (可见) ShowWindow(窗, SW_SHOWNOACTIVATE);  // activated only where a test asks
        窗口们.push_back(窗);
        泵();
        return 窗;
    }
    static std::string 号(HWND 窗) { return std::to_string(reinterpret_cast<uintptr_t>(窗)); }
    std::string 题(const std::wstring& 前缀) const { return 宽字符串转utf8(前缀 + 后缀); }
    // A script run by the IDE as its menu would, with the system's windows and input.
    沙箱执行结果 运行(const std::string& 脚本) {
        const 沙箱执行结果 果 = 界面->沙箱执行脚本(脚本, 根 + "\\窗口.ide.zq", 1);
        泵();
        return 果;
    }

    std::wstring 后缀;
    std::vector<HWND> 窗口们;
};

TEST_F(自动化窗口, 隐藏窗口不算匹配) {
    HWND 可见 = 建框(L"自动化可见框" + 后缀, true);
    // A hidden window whose title matches too, above it: only its being hidden lets the search on.
    HWND 隐藏 = 建框(L"自动化可见框" + 后缀 + L"(隐)", false);
    SetWindowPos(隐藏, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND 前 = GetWindow(GetDesktopWindow(), GW_CHILD);
    while (前 && 前 != 隐藏 && 前 != 可见) 前 = GetWindow(前, GW_HWNDNEXT);
    ASSERT_EQ(前, 隐藏);
    ASSERT_FALSE(IsWindowVisible(隐藏));
    建框(L"自动化只隐藏" + 后缀, false);

    const 沙箱执行结果 果 = 运行("输出 窗口_查找窗口(\"" + 题(L"自动化只隐藏") + "\")\n输出 窗口_查找窗口(\"" +
                                  题(L"自动化可见框") + "\")\n");
    ASSERT_TRUE(果.成功) << 果.错误;
    const size_t 行尾 = 果.输出.find('\n');
    const std::string 未找到 = 果.输出.substr(0, 行尾), 找到 = 果.输出.substr(行尾 + 1);
    EXPECT_EQ(未找到.rfind("错误:未找到窗口(已遍历", 0), 0u) << 未找到;
    EXPECT_NE(未找到.find("个) - " + 题(L"自动化只隐藏")), std::string::npos) << 未找到;
    EXPECT_EQ(找到, "成功:" + 号(可见) + "\n");
    const std::string 日志 = 文本(界面->主窗口句柄.编译日志框);
    EXPECT_NE(日志.find("[API] 查找窗口成功: " + 题(L"自动化可见框") + " 句柄=" + 号(可见) + " (已遍历"), std::string::npos)
        << 日志;
}

TEST_F(自动化窗口, 六十个子窗口列出前五十个) {
    HWND 父 = 建框(L"自动化父框" + 后缀, false);
    for (int i = 0; i < 60; ++i)
        CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, i * 5, 0, 4, 4, 父, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The expected list walks the children with another call than the builtin's.
    std::string 期望 = "子窗口列表:\n";
    HWND 子 = GetWindow(父, GW_CHILD);
    for (int i = 0; i < 50 && 子; ++i, 子 = GetWindow(子, GW_HWNDNEXT)) 期望 += "  - 句柄=" + 号(子) + "\n";
    HWND 无子 = GetWindow(父, GW_CHILD);

    const 沙箱执行结果 果 = 运行("变量 表 = 窗口_枚举子窗口(\"成功:" + 号(父) + "\")\n输出 表\n输出 窗口_枚举子窗口(\"" + 号(无子) +
                                  "\")\n");
    ASSERT_TRUE(果.成功) << 果.错误;
    EXPECT_EQ(果.输出, 期望 + "\n子窗口列表:\n\n");
    const std::string 日志 = 文本(界面->主窗口句柄.编译日志框);
    EXPECT_NE(日志.find("[API] 枚举子窗口完成:共50个\r\n[API] 枚举子窗口完成:共0个\r\n"), std::string::npos) << 日志;
}

// Real input goes to whatever window has the foreground: a window another test opens meanwhile
// on the shared display takes it. So this test runs on its own (ctest's ide_gui_前台输入, which
// sets ZQ_FOREGROUND_INPUT), never beside other tests.
TEST_F(自动化窗口, 键入的文本与点击到达目标窗口) {
    if (!平台_环境变量已定义("ZQ_FOREGROUND_INPUT")) GTEST_SKIP() << "ZQ_FOREGROUND_INPUT not set";
    HWND 框 = 建框(L"自动化输入框" + 后缀, true);
    HWND 编辑 = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, 框, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    HWND 按钮 = CreateWindowW(L"BUTTON", L"确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 100, 30, 框,
                              HMENU(INT_PTR(按钮号)), GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(编辑 && 按钮);
    g按钮点击 = 0;
    // The keyboard focus is the target program's business (the builtin types wherever it is):
    // here the user has left it in the edit box.
    SetForegroundWindow(框);
    SetFocus(编辑);
    泵();
    RECT 外 = {};
    GetWindowRect(框, &外);
    POINT 屏 = {60, 65};
    ClientToScreen(框, &屏);

    // The script finds the frame and brings it to the front, types, and clicks the button's middle.
    const 沙箱执行结果 果 = 运行("变量 窗 = 窗口_查找窗口(\"" + 题(L"自动化输入框") + "\")\n输出 窗口_获取窗口坐标(窗)\n" +
                                  "输出 窗口_高亮窗口(窗)\n输出 键盘_输入文本(\"你好ab\")\n输出 鼠标_点击(60.9, 65)\n");
    ASSERT_TRUE(果.成功) << 果.错误;
    const std::string 坐标 = "坐标:左" + std::to_string(外.left) + " 上" + std::to_string(外.top) + " 右" +
                           std::to_string(外.right) + " 下" + std::to_string(外.bottom) + " (宽" +
                           std::to_string(外.right - 外.left) + " 高" + std::to_string(外.bottom - 外.top) + ")";
    EXPECT_EQ(果.输出, 坐标 + "\n成功:窗口已高亮(闪烁3次)\n成功:已输入文本(宽字符4个)\n成功:鼠标点击客户区(60,65) 左键\n");
    const std::string 日志 = 文本(界面->主窗口句柄.编译日志框);
    EXPECT_NE(日志.find("[API] 键盘输入完成: (宽字符4个,已投递4个)\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("[API] 鼠标点击完成:客户区(60,65)→屏幕(" + std::to_string(屏.x) + "," + std::to_string(屏.y) +
                        ") 左键\r\n"),
              std::string::npos)
        << 日志;
    // What arrived: the typed characters in the edit box, the click at the button.
    for (int i = 0; i < 20 && (g按钮点击.load() == 0 || 文本(编辑).empty()); ++i) 泵();
    EXPECT_EQ(文本(编辑), "你好ab");
    EXPECT_EQ(g按钮点击.load(), 1);
}

TEST_F(自动化窗口, 脚本打开文件不丢未保存的编辑) {
    平台_替换文件(根 + "\\别的.zq", "输出 \"别的\"\n");
    std::string 字面 = 根 + "\\别的.zq";
    for (size_t i = 0; (i = 字面.find('\\', i)) != std::string::npos; i += 2) 字面.insert(i, 1, '\\');
    const std::string 脚本 = "输出 编辑器_打开文件(\"" + 字面 + "\")\n";
    // A character typed into the editor is an unsaved edit: the script's open is refused and the
    // text stays.
    SendMessageW(界面->主窗口句柄.编辑器, WM_CHAR, L'嗨', 0);
    EXPECT_TRUE(界面->标签页状态.已修改);
    const 沙箱执行结果 拒 = 运行(脚本);
    EXPECT_EQ(拒.输出, "错误:当前文件有未保存的修改\n");
    EXPECT_NE(文本(界面->主窗口句柄.编辑器).find("嗨"), std::string::npos);
    // Saved, the same script opens the file.
    交互.路径答复.push_back(根 + "\\存.zq");
    界面->执行命令(1003);
    EXPECT_FALSE(界面->标签页状态.已修改);
    const 沙箱执行结果 开 = 运行(脚本);
    EXPECT_EQ(开.输出, "成功:已打开文件 - " + 根 + "\\别的.zq\n");
    EXPECT_EQ(文本(界面->主窗口句柄.编辑器), "输出 \"别的\"\r\n");
}

LONG WINAPI 测试崩溃过滤(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_SEARCH; }

// The system's windows and input, but moving the cursor faults: a fault inside a builtin, on the
// worker, in the middle of a run.
class 出错的窗口输入 final : public 窗口输入接口 {
public:
    void 枚举顶层窗口(const std::function<bool(uint64_t)>& 访问) override { 系统_.枚举顶层窗口(访问); }
    bool 窗口可见(uint64_t h) override { return 系统_.窗口可见(h); }
    宽字符串 窗口标题(uint64_t h) override { return 系统_.窗口标题(h); }
    bool 是窗口(uint64_t h) override { return 系统_.是窗口(h); }
    uint64_t 下一个子窗口(uint64_t 父, uint64_t 之后) override { return 系统_.下一个子窗口(父, 之后); }
    bool 取窗口矩形(uint64_t h, 窗口矩形& 矩形) override { return 系统_.取窗口矩形(h, 矩形); }
    void 置前台(uint64_t h) override { 系统_.置前台(h); }
    void 闪烁(uint64_t h, bool 亮) override { 系统_.闪烁(h, 亮); }
    void 客户区到屏幕(int32_t& x, int32_t& y) override { 系统_.客户区到屏幕(x, y); }
    void 置光标(int32_t, int32_t) override { *static_cast<volatile int*>(nullptr) = 1; }
    void 鼠标事件(鼠标动作 动作) override { 系统_.鼠标事件(动作); }
    bool 发送按键(char16_t 单元, bool 抬起) override { return 系统_.发送按键(单元, 抬起); }

private:
    窗口输入接口& 系统_ = 系统窗口输入();
};

TEST_F(自动化窗口, 工作线程访问违例只结束它且IDE报告) {
    SetUnhandledExceptionFilter(测试崩溃过滤);  // standing for the IDE's crash filter
    出错的窗口输入 出错;
    ZQIDE自动化宿主 宿主(*界面, 出错);
    const 沙箱执行结果 果 = ::沙箱执行脚本(宿主, "输出 \"之前\"\n鼠标_点击(1, 2)\n输出 \"之后\"\n", 根 + "\\坏.ide.zq", 1);
    泵();
    EXPECT_FALSE(果.成功);
    EXPECT_EQ(果.错误, "沙箱错误:执行线程异常退出(退出码=1)");
    EXPECT_EQ(果.输出, "");
    const std::string 友好 = "脚本执行过程中遇到内部错误,已自动停止。请检查脚本内容后重试。";
    EXPECT_NE(文本(界面->主窗口句柄.编译日志框).find("[沙箱-内核] 沙箱错误:执行线程异常退出(退出码=1)\r\n"), std::string::npos);
    EXPECT_NE(文本(界面->主窗口句柄.报错日志框).find("[沙箱] " + 友好 + "\r\n"), std::string::npos) << 文本(界面->主窗口句柄.报错日志框);
    EXPECT_EQ(文本(界面->主窗口句柄.运行输出框), "[沙箱] 执行失败:" + 友好 + "\r\n");
    // The crash filter was neither reached nor replaced, and the IDE serves the next run.
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), 测试崩溃过滤);
    ASSERT_TRUE(IsWindow(界面->主窗口句柄.主窗口));
    EXPECT_FALSE(界面->自动化状态.沙箱.沙箱运行中.load());
    const 沙箱执行结果 再 = 运行("输出 \"再来\"\n");
    EXPECT_TRUE(再.成功) << 再.错误;
    EXPECT_EQ(再.输出, "再来\n");
    界面->执行命令(1712);
    ASSERT_FALSE(交互.框.empty());
    EXPECT_NE(交互.框.back().文本.find("沙箱状态: 空闲\n"), std::string::npos);
    EXPECT_NE(交互.框.back().文本.find("当前脚本: 无\n"), std::string::npos);
}

}  // namespace
