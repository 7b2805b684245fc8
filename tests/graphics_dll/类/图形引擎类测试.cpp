// The library's classes and tables linked in directly: failures injected into each system call a
// canvas or window depends on, the handle tables' contents, and two threads at once.
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include "graphics_dll/GraphicsEngineCore.h"
#include "graphics_dll/GraphicsFaults.h"
#include "graphics_dll/ostrel_graphics.h"

namespace {

struct 注入 {
    explicit 注入(FaultPoint p) { g_injectedFaults = static_cast<uint32_t>(p); }
    ~注入() { g_injectedFaults = 0; }
};

void 处理消息() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

class 引擎夹具 : public testing::Test {
protected:
    void* 窗口 = nullptr;
    void SetUp() override {
        窗口 = 创建原生窗口("类测试", 320, 240, 0);
        ASSERT_NE(窗口, nullptr);
        处理消息();
    }
    void TearDown() override {
        g_injectedFaults = 0;
        if (窗口) 销毁原生窗口(窗口);
        处理消息();
    }
    WindowHandleData& 记录() { return g_windowHandles.at(窗口); }
};

}  // namespace

TEST_F(引擎夹具, 绑定时每一步失败都得空画布) {
    for (FaultPoint p : {FaultPoint::WindowDC, FaultPoint::MemoryDC, FaultPoint::DIBSection,
                         FaultPoint::GdiplusBitmap, FaultPoint::GdiplusGraphics}) {
        size_t 画布数 = g_canvasHandles.size();
        {
            注入 故障(p);
            EXPECT_EQ(绑定画布到窗口(窗口), nullptr) << static_cast<uint32_t>(p);
        }
        EXPECT_EQ(g_canvasHandles.size(), 画布数);
        EXPECT_EQ(记录().canvas, nullptr);
        EXPECT_TRUE(记录().canvasHandles.empty());
    }
    void* 画布 = 绑定画布到窗口(窗口);
    ASSERT_NE(画布, nullptr);
    EXPECT_EQ(清空画布区域(画布, 1, 2, 3, 255), 0);
}

TEST_F(引擎夹具, 重建缓冲失败后答负九而不是画到空处) {
    void* 画布 = 绑定画布到窗口(窗口);
    ASSERT_NE(画布, nullptr);
    CanvasRenderer* r = g_canvasHandles.at(画布).renderer;
    for (FaultPoint p : {FaultPoint::DIBSection, FaultPoint::GdiplusBitmap, FaultPoint::GdiplusGraphics}) {
        {
            注入 故障(p);
            EXPECT_FALSE(r->ensureBufferSize(r->width + 10, r->height + 10));
        }
        EXPECT_EQ(r->graphics, nullptr);
        EXPECT_EQ(r->bitmap, nullptr);
        EXPECT_EQ(开始绘制帧(画布), -9);
        EXPECT_EQ(清空画布区域(画布, 1, 2, 3, 255), -9);
        EXPECT_EQ(绘制实心矩形(画布, 1, 1, 5, 5, 1, 2, 3, 255), -9);
        EXPECT_EQ(绘制文本字符串(画布, 1, 1, "字", "WenQuanYi Micro Hei", 12), -9);
        // A working size again brings the surface back.
        EXPECT_TRUE(r->ensureBufferSize(r->width - 10, r->height - 10));
        EXPECT_EQ(清空画布区域(画布, 1, 2, 3, 255), 0);
    }
    {
        注入 故障(FaultPoint::DIBSection);
        r->ensureBufferSize(r->width + 1, r->height);
    }
    EXPECT_EQ(刷新画布显示(画布), -9);  // no DIB section to copy from
    EXPECT_EQ(销毁原生窗口(窗口), 0);
    窗口 = nullptr;
}

TEST_F(引擎夹具, GDI加启动失败) {
    清理图形引擎();
    {
        注入 故障(FaultPoint::GdiplusStart);
        EXPECT_EQ(初始化图形引擎(), -5);
        EXPECT_FALSE(GraphicsEngineCore::engineInitialized);
        EXPECT_EQ(绑定画布到窗口(窗口), nullptr);
        EXPECT_EQ(获取窗口宽度(窗口) > 0, true);  // windows still work
    }
    // Binding starts GDI+ itself when nobody did.
    EXPECT_FALSE(GraphicsEngineCore::engineInitialized);
    EXPECT_NE(绑定画布到窗口(窗口), nullptr);
    EXPECT_TRUE(GraphicsEngineCore::engineInitialized);
    EXPECT_NE(GraphicsEngineCore::gdiplusToken, 0u);
}

TEST(引擎, 创建窗口失败不留记录) {
    size_t 窗口数 = g_windowHandles.size();
    {
        注入 故障(FaultPoint::NativeWindow);
        EXPECT_EQ(创建原生窗口("不会出现", 100, 100, 0), nullptr);
    }
    EXPECT_EQ(g_windowHandles.size(), 窗口数);
}

TEST_F(引擎夹具, 句柄表的内容) {
    void* 甲 = 绑定画布到窗口(窗口);
    void* 乙 = 绑定画布到窗口(窗口);
    ASSERT_NE(甲, nullptr);
    ASSERT_NE(乙, nullptr);
    // Issued once each, in order, from one counter for both tables.
    EXPECT_LT(reinterpret_cast<uintptr_t>(窗口), reinterpret_cast<uintptr_t>(甲));
    EXPECT_LT(reinterpret_cast<uintptr_t>(甲), reinterpret_cast<uintptr_t>(乙));
    EXPECT_EQ(g_canvasHandles.count(窗口), 0u);
    EXPECT_EQ(g_windowHandles.count(甲), 0u);
    const WindowHandleData& 记 = 记录();
    ASSERT_NE(记.canvas, nullptr);
    EXPECT_EQ(记.canvas->renderer, g_canvasHandles.at(乙).renderer);
    EXPECT_EQ(记.canvas->drawer, g_canvasHandles.at(乙).drawer);
    EXPECT_EQ(记.canvasHandles, (std::vector<void*>{甲, 乙}));
    EXPECT_EQ(记.events, nullptr);
    EXPECT_EQ(记.window->title, "类测试");
    EXPECT_EQ(g_canvasHandles.at(甲).drawer->renderer, g_canvasHandles.at(甲).renderer);
    EXPECT_EQ(销毁原生窗口(窗口), 0);
    EXPECT_EQ(g_windowHandles.count(窗口), 0u);
    EXPECT_EQ(g_canvasHandles.count(甲), 0u);
    EXPECT_EQ(g_canvasHandles.count(乙), 0u);
    窗口 = nullptr;
}

TEST_F(引擎夹具, 客户区为零时画布取八百乘六百) {
    ShowWindow(记录().window->hwnd, SW_MINIMIZE);  // a minimised window has no client area
    处理消息();
    ASSERT_EQ(获取窗口宽度(窗口), 0);
    void* 画布 = 绑定画布到窗口(窗口);
    ASSERT_NE(画布, nullptr);
    EXPECT_EQ(g_canvasHandles.at(画布).renderer->width, 800);
    EXPECT_EQ(g_canvasHandles.at(画布).renderer->height, 600);
}

TEST_F(引擎夹具, 帧时间与设置) {
    void* 画布 = 绑定画布到窗口(窗口);
    ASSERT_NE(画布, nullptr);
    CanvasRenderer* r = g_canvasHandles.at(画布).renderer;
    PrimitiveDrawer* d = g_canvasHandles.at(画布).drawer;
    struct 例 {
        int 帧率, 目标;
        int64_t 微秒;
    };
    for (例 项 : {例{0, 60, 16666}, 例{-4, 60, 16666}, 例{1000, 1000, 1000}, 例{30, 30, 33333}, 例{60, 60, 16666}}) {
        EXPECT_EQ(设置帧率限制(画布, 项.帧率), 0);
        EXPECT_EQ(r->targetFps, 项.目标) << 项.帧率;
        EXPECT_EQ(r->frameTime, 项.微秒) << 项.帧率;
    }
    EXPECT_EQ(开始绘制帧(画布), 0);
    EXPECT_TRUE(r->inFrame);
    EXPECT_EQ(结束绘制帧(画布), 0);
    EXPECT_FALSE(r->inFrame);

    EXPECT_EQ(绘制线段(画布, 0, 0, 5, 5, 10, 20, 30, -3), 0);
    EXPECT_EQ(d->lineWidth, 1);
    EXPECT_EQ(d->penColor.argb(), 0xFF0A141Eu);
    EXPECT_EQ(设置线条宽度(画布, 7), 0);
    EXPECT_EQ(d->lineWidth, 7);
    EXPECT_EQ(设置字体属性(画布, nullptr, -1, 3), 0);
    EXPECT_EQ(d->fontName, "Microsoft YaHei");
    EXPECT_EQ(d->fontSize, 12.0f);
    EXPECT_EQ(d->fontStyle, 3);
    // A text call sets the whole font, style 0 included.
    EXPECT_EQ(绘制文本字符串(画布, 1, 1, nullptr, "WenQuanYi Micro Hei", 20), 0);
    EXPECT_EQ(d->fontName, "WenQuanYi Micro Hei");
    EXPECT_EQ(d->fontSize, 20.0f);
    EXPECT_EQ(d->fontStyle, 0);
}

TEST(数值, 颜色与饱和换算) {
    EXPECT_EQ(ColorValue::fromInts(511, -1, 0x1234, 128).argb(), 0x80FFFF34u);
    const double 非数 = std::numeric_limits<double>::quiet_NaN();
    const double 无穷 = std::numeric_limits<double>::infinity();
    struct 例 {
        double 入;
        int32_t 出;
    };
    for (例 项 : {例{10.7, 10}, 例{-0.5, 0}, 例{-10.7, -10}, 例{1e300, kPixelLimit}, 例{-1e300, -kPixelLimit}, 例{2e6, kPixelLimit},
                  例{无穷, kPixelLimit}, 例{-无穷, -kPixelLimit}, 例{非数, -kPixelLimit}})
        EXPECT_EQ(toPixel(项.入), 项.出) << 项.入;
    EXPECT_EQ(toFloat(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(toFloat(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(toFloat(无穷), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(toFloat(非数)));
    EXPECT_EQ(toFloat(2.5), 2.5f);
}

// One thread makes and destroys windows and canvases while another drives whatever handle it saw
// last: every answer is a code, never a crash or a record used after it was freed.
TEST(并发, 两个线程同时用表) {
    std::atomic<void*> 最近窗口{nullptr}, 最近画布{nullptr};
    std::atomic<bool> 停{false};
    std::thread 使用者([&] {
        while (!停) {
            void* w = 最近窗口.load();
            void* c = 最近画布.load();
            int a = 清空画布区域(c, 1, 2, 3, 255);
            EXPECT_TRUE(a == 0 || a == -1) << a;
            a = 绘制实心圆形(c, 10, 10, 5, 1, 2, 3, 255);
            EXPECT_TRUE(a == 0 || a == -1) << a;
            a = 刷新画布显示(c);
            EXPECT_TRUE(a == 0 || a == -1) << a;
            a = 获取窗口宽度(w);
            EXPECT_GE(a, 0);
            a = 设置窗口标题(w, "并发");
            EXPECT_TRUE(a == 0 || a == -1) << a;
        }
    });
    for (int i = 0; i < 8; ++i) {
        void* w = 创建原生窗口("并发测试", 200, 150, 0);
        ASSERT_NE(w, nullptr);
        最近窗口 = w;
        void* c = 绑定画布到窗口(w);
        最近画布 = c;
        绑定画布到窗口(w);
        处理消息();  // serves the other thread's title changes
        EXPECT_EQ(销毁原生窗口(w), 0);
    }
    停 = true;
    使用者.join();
    处理消息();
}

// Another thread changes this thread's window while this thread keeps taking the table lock: a
// native call made under the lock would wait for this thread, which waits for the lock.
TEST_F(引擎夹具, 他线程改窗口时不死锁) {
    std::atomic<bool> 完{false};
    std::thread 他([&] {
        for (int i = 0; i < 30; ++i) {
            设置窗口标题(窗口, i % 2 ? "甲" : "乙");
            设置窗口尺寸(窗口, 300 + i, 200);
            设置窗口位置(窗口, 10 + i, 10);
        }
        // Showing from another thread takes wine some seconds: once is enough.
        隐藏原生窗口(窗口);
        显示原生窗口(窗口);
        完 = true;
    });
    auto 起 = GetTickCount64();
    while (!完 && GetTickCount64() - 起 < 20000) {
        获取窗口宽度(窗口);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        处理消息();
    }
    EXPECT_TRUE(完.load());
    if (!完) std::_Exit(3);  // the other thread is stuck for good
    他.join();
    EXPECT_EQ(记录().window->width, 329);
}
