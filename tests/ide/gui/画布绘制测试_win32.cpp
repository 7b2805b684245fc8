// The canvas engine painting a real window: the canvas-test window's five sample nodes and three
// sample edges, read back into a DIB through the window's own paint (PrintWindow): the white
// background, the grid at its columns and rows, node bodies in their palette colours, panning;
// and which window an engine is attached to. Text pixels are never compared.
#include <gtest/gtest.h>
#include <windows.h>
#include "客户区截取_win32.h"
#include "ide/tools/画布窗口_win32.h"

namespace {

LRESULT CALLBACK 画布测试过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    auto* 画布 = reinterpret_cast<画布窗口*>(GetWindowLongPtrW(窗口, GWLP_USERDATA));
    if (消息 == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC 设备 = BeginPaint(窗口, &ps);
        if (画布) 画布->绘制(设备);
        EndPaint(窗口, &ps);
        return 0;
    }
    if (消息 == WM_PRINTCLIENT) {
        if (画布) 画布->绘制(reinterpret_cast<HDC>(w));
        return 0;
    }
    return DefWindowProcW(窗口, 消息, w, l);
}

class 画布绘制 : public testing::Test {
protected:
    void SetUp() override {
        static const ATOM 类 = [] {
            WNDCLASSW 类{};
            类.lpfnWndProc = 画布测试过程;
            类.hInstance = GetModuleHandleW(nullptr);
            类.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            类.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            类.lpszClassName = L"ZQ画布绘制测试窗口";
            return RegisterClassW(&类);
        }();
        ASSERT_NE(类, 0);
        窗口 = CreateWindowExW(0, L"ZQ画布绘制测试窗口", L"画布绘制测试", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(窗口, nullptr);
        SetWindowLongPtrW(窗口, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&所在));
        ASSERT_TRUE(所在.绑定(窗口));
        // The canvas test's sample graph.
        const struct {
            const char* 名;
            int32_t 种类;
            float x, y;
            int32_t 符号;
        } 节点[] = {{"金模块", 0, 200, 200, 5}, {"木模块", 1, 500, 150, 8}, {"水模块", 2, 750, 250, 6},
                    {"火模块", 3, 600, 450, 12}, {"土模块", 4, 300, 450, 4}};
        for (const auto& n : 节点) {
            画布节点 v;
            v.名称 = n.名;
            v.种类 = n.种类;
            v.中心X = n.x;
            v.中心Y = n.y;
            v.宽 = v.高 = 100;
            v.符号数 = n.符号;
            v.圆形 = true;
            v.源码路径 = std::string(n.名) + "示例";
            v.行号 = 1;
            v.附加值 = 2;
            画布.添加节点(v);
        }
        画布.添加连线({0, 1, 2, 6, false, 2.0f, "金模块调用木模块公开函数(合法)"});
        画布.添加连线({0, 2, 4, 8, false, 1.0f, "木模块内部调用(细实线)"});
        画布.添加连线({0, 3, 5, 7, true, 3.0f, "水模块非法访问土模块私有成员(违规)"});
    }
    void TearDown() override {
        画布.解绑窗口();
        if (窗口) DestroyWindow(窗口);
    }

    // The client area as the window paints it.
    void 截取() { ASSERT_TRUE(截取客户区(窗口, 宽, 高, 像素)); }
    // RGB of a pixel of the last capture.
    std::tuple<int, int, int> 色(int x, int y) const {
        const uint32_t p = 像素[size_t(y) * 宽 + x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    HWND 窗口 = nullptr;
    画布引擎 画布;
    画布窗口 所在{画布};
    int 宽 = 0, 高 = 0;
    std::vector<uint32_t> 像素;
};

const std::tuple<int, int, int> 白{255, 255, 255}, 网格{240, 240, 240};

TEST_F(画布绘制, 示例图谱) {
    截取();
    ASSERT_GE(宽, 800);
    ASSERT_GE(高, 550);
    // Grid every 50 pixels from the origin, white between the lines.
    for (int x : {50, 100, 150, 400}) EXPECT_EQ(色(x, 20), 网格) << x;
    for (int x : {25, 75, 149, 151}) EXPECT_EQ(色(x, 20), 白) << x;
    EXPECT_EQ(色(25, 50), 网格);
    EXPECT_EQ(色(25, 100), 网格);
    EXPECT_EQ(色(25, 99), 白);
    // Node bodies above their names, in their palette colours.
    EXPECT_EQ(色(200, 170), std::make_tuple(255, 215, 0));
    EXPECT_EQ(色(500, 120), std::make_tuple(34, 139, 34));
    EXPECT_EQ(色(750, 220), std::make_tuple(30, 144, 255));
    EXPECT_EQ(色(600, 420), std::make_tuple(220, 20, 60));
    EXPECT_EQ(色(300, 420), std::make_tuple(210, 180, 140));
    // A circle of diameter 100: a black rim where its edge meets x = 210 (y = 151), white above.
    int 黑 = 0;
    for (int y = 147; y <= 155; ++y) 黑 += 色(210, y) == std::make_tuple(0, 0, 0);
    EXPECT_GE(黑, 1);
    EXPECT_EQ(色(210, 140), 白);
    // Every pen, brush and bitmap of a paint is released (wine counts none: checked on Windows).
    const DWORD 前 = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 10; ++i) 截取();
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), 前);
}

TEST_F(画布绘制, 平移后重画) {
    画布.按下(10, 10);
    画布.拖动(30, 10);  // 20 pixels right
    画布.松开();
    截取();
    EXPECT_EQ(色(70, 20), 网格);
    EXPECT_EQ(色(50, 20), 白);
    EXPECT_EQ(色(220, 170), std::make_tuple(255, 215, 0));
    // Detached, the engine paints nothing: the class's white background stays.
    画布.解绑窗口();
    InvalidateRect(窗口, nullptr, TRUE);
    截取();
    EXPECT_EQ(色(70, 20), 白);
    EXPECT_EQ(色(220, 170), 白);
}

TEST_F(画布绘制, 零尺寸不画) {
    HDC 屏幕 = GetDC(nullptr);
    HDC 内存 = CreateCompatibleDC(屏幕);
    HBITMAP 图 = CreateCompatibleBitmap(屏幕, 4, 4);
    HGDIOBJ 旧 = SelectObject(内存, 图);
    RECT 区{0, 0, 4, 4};
    FillRect(内存, &区, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetWindowPos(窗口, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(窗口, SW_MINIMIZE);
    所在.绘制(内存);  // a zero-sized client: nothing drawn
    EXPECT_EQ(GetPixel(内存, 1, 1), RGB(0, 0, 0));
    所在.绘制(static_cast<HDC>(nullptr));
    SelectObject(内存, 旧);
    DeleteObject(图);
    DeleteDC(内存);
    ReleaseDC(nullptr, 屏幕);
}

TEST_F(画布绘制, 所在窗口) {
    EXPECT_EQ(所在.窗口(), 窗口);
    EXPECT_TRUE(所在.绑定(GetDesktopWindow()));  // already attached: the first window stays
    EXPECT_EQ(所在.窗口(), 窗口);
    画布.解绑窗口();
    EXPECT_EQ(所在.窗口(), nullptr);
    EXPECT_FALSE(所在.绑定(nullptr));
    EXPECT_FALSE(画布.是否已绑定());
    画布.滚轮缩放(120, 0, 0);
    ASSERT_TRUE(所在.绑定(窗口));
    EXPECT_EQ(画布.视图().缩放, 1.0f);  // attaching resets the view
    EXPECT_EQ(所在.窗口(), 窗口);
}

}  // namespace
