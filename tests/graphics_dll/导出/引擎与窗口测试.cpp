// The engine, the export table as a caller binds it, native windows and the answers to handles the
// library never issued, issued to the other table, or already destroyed.
#include "图形引擎接口.h"
#include <functional>

namespace {

// Reads at most 255 wide characters; a longer title comes back cut.
std::wstring 窗口文字(HWND w) {
    wchar_t 文[256] = {};
    GetWindowTextW(w, 文, 256);
    return 文;
}

// The outer frame, caption included: the size 创建原生窗口 is given applies to this, not to the client
// area.
SIZE 外框(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

// Each ordinal and its name must resolve to the same address, and ordinal 38 must not exist, so
// exactly 37 exports are checked.
TEST(导出表, 序号与名字给同一函数) {
    for (int i = 0; i < 导出个数; ++i) {
        FARPROC 按序号 = GetProcAddress(引擎模块(), MAKEINTRESOURCEA(i + 1));
        FARPROC 按名字 = GetProcAddress(引擎模块(), 导出名[i]);
        EXPECT_NE(按序号, nullptr) << i + 1;
        EXPECT_EQ(按序号, 按名字) << i + 1 << " " << 导出名[i];
    }
    EXPECT_EQ(GetProcAddress(引擎模块(), MAKEINTRESOURCEA(导出个数 + 1)), nullptr);
}

TEST(引擎, 启停两次与版本) {
    const auto& e = 引擎();
    std::string 版本 = e.获取图形引擎版本();
    // rfind at position 0 is a starts-with test; the next line requires something after the
    // prefix.
    EXPECT_EQ(版本.rfind("Ostrel-Graphics-1.0.0-", 0), 0u) << 版本;
    EXPECT_GT(版本.size(), std::string("Ostrel-Graphics-1.0.0-").size());
    // Two rounds of double start and double stop: both must tolerate repeats, and starting must
    // work again after stopping.
    for (int 轮 = 0; 轮 < 2; ++轮) {
        EXPECT_EQ(e.初始化图形引擎(), 0);
        EXPECT_EQ(e.初始化图形引擎(), 0);
        e.清理图形引擎();
        e.清理图形引擎();
    }
    EXPECT_EQ(e.初始化图形引擎(), 0);
    EXPECT_EQ(std::string(e.获取图形引擎版本()), 版本);
    // Equal pointers: every call returns the same address.
    EXPECT_EQ(e.获取图形引擎版本(), e.获取图形引擎版本());  // one constant text
}

TEST(窗口, 创建后的外框客户区与标题) {
    const auto& e = 引擎();
    窗口句柄 w = e.创建原生窗口("窗口测试一", 640, 480, 12345);  // the last argument changes nothing
    ASSERT_NE(w, nullptr);
    处理消息();
    HWND h = 原生窗口(L"窗口测试一");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(外框(h).cx, 640);
    EXPECT_EQ(外框(h).cy, 480);
    RECT 客户区{};
    GetClientRect(h, &客户区);
    // The client area is strictly smaller than the outer frame in both directions, and the width
    // and height getters report the client area.
    EXPECT_LT(客户区.right, 640);
    EXPECT_LT(客户区.bottom, 480);
    EXPECT_EQ(e.获取窗口宽度(w), 客户区.right);
    EXPECT_EQ(e.获取窗口高度(w), 客户区.bottom);
    EXPECT_EQ(e.窗口是否有效(w), 1);
    EXPECT_EQ(e.检测退出请求(w), 0);

    EXPECT_EQ(e.设置窗口标题(w, "新标题：中文 ✓"), 0);
    EXPECT_EQ(窗口文字(h), L"新标题：中文 ✓");
    // A null title answers -1 and leaves the previous title in place.
    EXPECT_EQ(e.设置窗口标题(w, nullptr), -1);
    EXPECT_EQ(窗口文字(h), L"新标题：中文 ✓");
    EXPECT_EQ(e.销毁原生窗口(w), 0);
    EXPECT_FALSE(IsWindow(h));
}

TEST(窗口, 缺省标题与尺寸) {
    const auto& e = 引擎();
    // A null title, zero width and negative height fall back to the default title and an 800 by
    // 600 frame.
    窗口句柄 w = e.创建原生窗口(nullptr, 0, -5, 0);
    ASSERT_NE(w, nullptr);
    处理消息();
    HWND h = 原生窗口(L"Ostrel Window");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(外框(h).cx, 800);
    EXPECT_EQ(外框(h).cy, 600);
    EXPECT_EQ(e.销毁原生窗口(w), 0);
}

TEST(窗口, 尺寸位置隐藏显示) {
    const auto& e = 引擎();
    窗口句柄 w;
    HWND h;
    ASSERT_NO_FATAL_FAILURE(打开窗口("窗口测试二", 300, 200, w, h));
    EXPECT_EQ(e.设置窗口尺寸(w, 500, 400), 0);
    EXPECT_EQ(e.设置窗口位置(w, 30, 40), 0);
    处理消息();
    RECT r{};
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_EQ(e.隐藏原生窗口(w), 0);
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_EQ(e.显示原生窗口(w), 0);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(e.销毁原生窗口(w), 0);
}

TEST(窗口, 两个窗口与两次销毁) {
    const auto& e = 引擎();
    窗口句柄 a = e.创建原生窗口("窗口甲", 200, 150, 0);
    窗口句柄 b = e.创建原生窗口("窗口乙", 200, 150, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    处理消息();
    EXPECT_NE(原生窗口(L"窗口甲"), nullptr);
    EXPECT_NE(原生窗口(L"窗口乙"), nullptr);
    EXPECT_EQ(e.销毁原生窗口(a), 0);
    // A handle already destroyed answers -1, and destroying one window leaves the other valid.
    EXPECT_EQ(e.销毁原生窗口(a), -1);
    EXPECT_EQ(原生窗口(L"窗口甲"), nullptr);
    EXPECT_EQ(e.窗口是否有效(b), 1);
    EXPECT_EQ(e.销毁原生窗口(b), 0);
}

TEST(窗口, 用户关闭之后) {
    const auto& e = 引擎();
    窗口句柄 w = e.创建原生窗口("窗口关闭", 300, 200, 0);
    ASSERT_NE(w, nullptr);
    画布句柄 c = e.绑定画布到窗口(w);
    ASSERT_NE(c, nullptr);
    处理消息();
    // Closed as a user would: the native window goes but the handle stays known, so window calls
    // answer -9, the title -1, the sizes 0, and binding gives null.
    PostMessageW(原生窗口(L"窗口关闭"), WM_CLOSE, 0, 0);
    处理消息();
    EXPECT_EQ(原生窗口(L"窗口关闭"), nullptr);
    EXPECT_EQ(e.窗口是否有效(w), 0);
    EXPECT_EQ(e.检测退出请求(w), 1);
    EXPECT_EQ(e.显示原生窗口(w), -9);
    EXPECT_EQ(e.隐藏原生窗口(w), -9);
    EXPECT_EQ(e.设置窗口尺寸(w, 100, 100), -9);
    EXPECT_EQ(e.设置窗口位置(w, 10, 10), -9);
    EXPECT_EQ(e.设置窗口标题(w, "x"), -1);
    EXPECT_EQ(e.获取窗口宽度(w), 0);
    EXPECT_EQ(e.获取窗口高度(w), 0);
    EXPECT_EQ(e.绑定画布到窗口(w), nullptr);
    EXPECT_EQ(e.清空画布区域(c, 1, 2, 3, 255), 0);  // the canvas's pixels are its own
    // Destroying the closed window still succeeds once; after that the handle and its canvas both
    // answer -1.
    EXPECT_EQ(e.销毁原生窗口(w), 0);
    EXPECT_EQ(e.销毁原生窗口(w), -1);
    EXPECT_EQ(e.清空画布区域(c, 1, 2, 3, 255), -1);
}

// Every function that takes a handle, with what it answers for one it does not know.
TEST(句柄, 未发放的别表的与已销毁的句柄) {
    const auto& e = 引擎();
    窗口句柄 活窗口 = e.创建原生窗口("句柄测试", 200, 150, 0);
    ASSERT_NE(活窗口, nullptr);
    画布句柄 活画布 = e.绑定画布到窗口(活窗口);
    ASSERT_NE(活画布, nullptr);
    窗口句柄 死窗口 = e.创建原生窗口("句柄测试死", 200, 150, 0);
    画布句柄 死画布 = e.绑定画布到窗口(死窗口);
    ASSERT_NE(死画布, nullptr);
    // 死窗口 and 死画布 are destroyed handles that the library once issued.
    ASSERT_EQ(e.销毁原生窗口(死窗口), 0);
    // A fresh window must not be reachable through the handles of the destroyed one.
    窗口句柄 新窗口 = e.创建原生窗口("句柄测试新", 200, 150, 0);
    画布句柄 新画布 = e.绑定画布到窗口(新窗口);
    ASSERT_NE(新画布, nullptr);
    // Handles of the fresh window must differ from the destroyed ones, or a stale handle would
    // reach a live window.
    EXPECT_NE(新窗口, 死窗口);
    EXPECT_NE(新画布, 死画布);

    // Every answer is widened to double so int, pointer and double results share one table; 是画布
    // tells which live handle is of the other kind.
    struct 例 {
        const char* 名;
        std::function<double(void*)> 调用;
        double 答;
        bool 是画布;
    };
    const std::vector<例> 表 = {
        {"显示原生窗口", [&](void* h) { return e.显示原生窗口(h); }, -1, false},
        {"隐藏原生窗口", [&](void* h) { return e.隐藏原生窗口(h); }, -1, false},
        {"检测退出请求", [&](void* h) { return e.检测退出请求(h); }, 1, false},
        {"窗口是否有效", [&](void* h) { return e.窗口是否有效(h); }, 0, false},
        {"获取窗口宽度", [&](void* h) { return e.获取窗口宽度(h); }, 0, false},
        {"获取窗口高度", [&](void* h) { return e.获取窗口高度(h); }, 0, false},
        {"获取鼠标横坐标", [&](void* h) { return e.获取鼠标横坐标(h); }, 0, false},
        {"获取鼠标纵坐标", [&](void* h) { return e.获取鼠标纵坐标(h); }, 0, false},
        {"设置窗口位置", [&](void* h) { return e.设置窗口位置(h, 1, 1); }, -1, false},
        {"设置窗口尺寸", [&](void* h) { return e.设置窗口尺寸(h, 100, 100); }, -1, false},
        {"设置窗口标题", [&](void* h) { return e.设置窗口标题(h, "t"); }, -1, false},
        {"运行窗口消息循环", [&](void* h) { return e.运行窗口消息循环(h); }, -1, false},
        {"销毁原生窗口", [&](void* h) { return e.销毁原生窗口(h); }, -1, false},
        {"绑定画布到窗口", [&](void* h) { return e.绑定画布到窗口(h) ? 1 : 0; }, 0, false},
        {"刷新画布显示", [&](void* h) { return e.刷新画布显示(h); }, -1, true},
        {"开始绘制帧", [&](void* h) { return e.开始绘制帧(h); }, -1, true},
        {"结束绘制帧", [&](void* h) { return e.结束绘制帧(h); }, -1, true},
        {"清空画布区域", [&](void* h) { return e.清空画布区域(h, 1, 2, 3, 4); }, -1, true},
        {"绘制单个点", [&](void* h) { return e.绘制单个点(h, 1, 1, 1, 2, 3); }, -1, true},
        {"绘制圆形边框", [&](void* h) { return e.绘制圆形边框(h, 5, 5, 3, 1, 2, 3, 1); }, -1, true},
        {"绘制实心圆形", [&](void* h) { return e.绘制实心圆形(h, 5, 5, 3, 1, 2, 3, 4); }, -1, true},
        {"绘制实心椭圆", [&](void* h) { return e.绘制实心椭圆(h, 1, 1, 5, 5, 1, 2, 3, 4); }, -1, true},
        {"绘制实心矩形", [&](void* h) { return e.绘制实心矩形(h, 1, 1, 5, 5, 1, 2, 3, 4); }, -1, true},
        {"绘制文本字符串", [&](void* h) { return e.绘制文本字符串(h, 1, 1, "a", "b", 9); }, -1, true},
        {"绘制椭圆边框", [&](void* h) { return e.绘制椭圆边框(h, 1, 1, 5, 5, 1, 2, 3, 1); }, -1, true},
        {"绘制矩形边框", [&](void* h) { return e.绘制矩形边框(h, 1, 1, 5, 5, 1, 2, 3, 1); }, -1, true},
        {"绘制线段", [&](void* h) { return e.绘制线段(h, 1, 1, 5, 5, 1, 2, 3, 1); }, -1, true},
        {"设置字体属性", [&](void* h) { return e.设置字体属性(h, "f", 9, 0); }, -1, true},
        {"设置帧率限制", [&](void* h) { return e.设置帧率限制(h, 30); }, -1, true},
        {"设置线条宽度", [&](void* h) { return e.设置线条宽度(h, 2); }, -1, true},
    };
    // An address no call has returned, which the library must treat as unknown.
    void* 从未发放 = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7FFF12345670));
    for (const 例& 项 : 表) {
        // A window call gets the live canvas and a canvas call the live window: the library must
        // tell the two kinds of handle apart.
        void* 别表 = 项.是画布 ? 活窗口 : 活画布;
        void* 已销毁 = 项.是画布 ? 死画布 : 死窗口;
        // All four bad handles must give the same answer for a function; 检测退出请求 answers 1 and
        // 窗口是否有效 0, the others -1 or 0.
        EXPECT_EQ(项.调用(nullptr), 项.答) << 项.名 << " null";
        EXPECT_EQ(项.调用(从未发放), 项.答) << 项.名 << " never issued";
        EXPECT_EQ(项.调用(别表), 项.答) << 项.名 << " other table";
        EXPECT_EQ(项.调用(已销毁), 项.答) << 项.名 << " destroyed";
    }
    // The live ones still answer for themselves.
    EXPECT_EQ(e.窗口是否有效(活窗口), 1);
    // The bad-handle calls must leave the live window and canvas working.
    EXPECT_EQ(e.清空画布区域(活画布, 0, 0, 0, 255), 0);
    EXPECT_EQ(e.销毁原生窗口(活窗口), 0);
    EXPECT_EQ(e.销毁原生窗口(新窗口), 0);
}
