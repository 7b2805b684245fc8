// The message loop's three ways to end, and the input polls against what the system reports.
#include "图形引擎接口.h"
#include <thread>

namespace {

constexpr UINT_PTR 看守号 = 0x5A5A;

// A loop that does not end by itself ends here with 999 instead of hanging.
void CALLBACK 看守到时(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(999); }

void CALLBACK 定时退出(HWND, UINT, UINT_PTR, DWORD) { 引擎().退出消息循环(); }

// Synthetic input reaches the key state through the X server, later on a loaded machine:
// pump messages until the poll answers as wanted, for at most 3 s, and return its last answer.
template <typename 读数>
int 等到状态(int 期望, 读数 读) {
    int 答 = 读();
    for (int 次 = 0; 答 != 期望 && 次 < 300; ++次) {
        Sleep(10);
        处理消息();
        答 = 读();
    }
    return 答;
}

// A quit message left in the queue would end the next loop at once.
void 取走退出消息() {
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

class 循环夹具 : public testing::Test {
protected:
    const 图形引擎& e = 引擎();
    窗口句柄 窗口 = nullptr;
    HWND 原生 = nullptr;
    UINT_PTR 看守 = 0;

    void SetUp() override {
        取走退出消息();
        ASSERT_NO_FATAL_FAILURE(打开窗口("循环测试", 300, 200, 窗口, 原生));
        看守 = SetTimer(nullptr, 0, 5000, 看守到时);
    }
    void TearDown() override {
        KillTimer(nullptr, 看守);
        if (窗口) e.销毁原生窗口(窗口);
        处理消息();
        取走退出消息();
    }
};

}  // namespace

TEST_F(循环夹具, 先投退出消息) {
    PostQuitMessage(7);
    EXPECT_EQ(e.运行窗口消息循环(窗口), 7);
    EXPECT_EQ(e.窗口是否有效(窗口), 1);
}

TEST_F(循环夹具, 定时回调中退出答该定时消息的参数) {
    UINT_PTR 号 = SetTimer(nullptr, 0, 20, 定时退出);
    ASSERT_NE(号, 0u);
    EXPECT_EQ(e.运行窗口消息循环(窗口), static_cast<int>(号));
    KillTimer(nullptr, 号);
}

TEST_F(循环夹具, 关闭窗口后答零) {
    PostMessageW(原生, WM_CLOSE, 0, 0);
    EXPECT_EQ(e.运行窗口消息循环(窗口), 0);
    EXPECT_EQ(e.窗口是否有效(窗口), 0);
    EXPECT_EQ(e.检测退出请求(窗口), 1);
    EXPECT_EQ(e.销毁原生窗口(窗口), 0);
    窗口 = nullptr;
}

// From another thread the quit message goes to that thread; the loop ends after its next message.
TEST_F(循环夹具, 他线程退出在下一条消息后生效) {
    std::thread 他([&] {
        Sleep(50);
        e.退出消息循环();
        PostMessageW(原生, WM_USER + 5, 4321, 0);
    });
    int 答 = e.运行窗口消息循环(窗口);
    他.join();
    EXPECT_EQ(答, 4321);
}

TEST_F(循环夹具, 鼠标位置与按键) {
    RECT 框{};
    GetWindowRect(原生, &框);
    ASSERT_TRUE(SetCursorPos(框.left + 60, 框.top + 70));
    处理消息();
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(原生, &p);
    EXPECT_EQ(e.获取鼠标横坐标(窗口), static_cast<double>(p.x));
    EXPECT_EQ(e.获取鼠标纵坐标(窗口), static_cast<double>(p.y));
    EXPECT_EQ(e.获取鼠标横坐标(nullptr), 0.0);

    EXPECT_EQ(e.检测鼠标按键(0), (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0);
    EXPECT_EQ(e.检测鼠标按键(2), 0);  // the middle button is never asked
    EXPECT_EQ(e.检测鼠标按键(7), 0);
    EXPECT_EQ(e.检测按键按下(VK_F13), 0);
}

TEST_F(循环夹具, 合成按键可被检测) {
    const auto 键 = [&] { return e.检测按键按下(VK_F13); };
    const auto 右键 = [&] { return e.检测鼠标按键(1); };
    INPUT 按[2] = {};
    按[0].type = 按[1].type = INPUT_KEYBOARD;
    按[0].ki.wVk = 按[1].ki.wVk = VK_F13;
    按[1].ki.dwFlags = KEYEVENTF_KEYUP;
    INPUT 鼠[2] = {};
    鼠[0].type = 鼠[1].type = INPUT_MOUSE;
    鼠[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    鼠[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    // Other tests open windows of their own meanwhile: one that took the foreground just before
    // the press gets it instead. The press is then let go and made again, this window in front.
    const auto 按下 = [&](INPUT (&入)[2], auto&& 读) {
        for (int 次 = 0; 次 < 3; ++次) {
            SetForegroundWindow(原生);
            处理消息();
            if (SendInput(1, &入[0], sizeof(INPUT)) != 1u) return -1;
            if (等到状态(1, 读) == 1) return 1;
            SendInput(1, &入[1], sizeof(INPUT));
            等到状态(0, 读);
        }
        return 0;
    };
    EXPECT_EQ(按下(按, 键), 1);
    ASSERT_EQ(SendInput(1, &按[1], sizeof(INPUT)), 1u);
    EXPECT_EQ(等到状态(0, 键), 0);
    EXPECT_EQ(按下(鼠, 右键), 1);
    ASSERT_EQ(SendInput(1, &鼠[1], sizeof(INPUT)), 1u);
    EXPECT_EQ(等到状态(0, 右键), 0);
}
