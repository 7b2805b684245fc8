// The Windows back ends: GDI primitives read back from a 32-bit memory bitmap, the raster composed
// over 2D drawing, and, where wine can make a Direct2D window target, the Direct2D frame, its
// statistics line, recording and the render thread with its screenshot.
#include <windows.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>
#include <cstdio>
#include <limits>
#include <string>
#include "core/平台.h"
#include "render/渲染管理器.h"
#include "support/临时目录夹具.h"
#include "测试画布与窗口_win32.h"

namespace {

int 行数(const std::string& 文本, const std::string& 前缀) {
    int n = 0;
    size_t 位 = 0;
    while ((位 = 文本.find(前缀, 位)) != std::string::npos) ++n, 位 += 前缀.size();
    return n;
}

struct GDI夹具 : ::testing::Test {
    测试内存画布 画布{100, 80};
    渲染管理器 m;
    void SetUp() override {
        m.设置输出([](const std::string&) {});
        ASSERT_TRUE(m.初始化离屏(画布.宽, 画布.高, 画布.dc));
        ASSERT_EQ(m.获取渲染模式(), 0);
    }
    // The box of the pixels that are not white.
    RECT 涂色范围() {
        RECT r{画布.宽, 画布.高, -1, -1};
        for (int y = 0; y < 画布.高; ++y)
            for (int x = 0; x < 画布.宽; ++x)
                if (画布.取(x, y) != 0xFFFFFF) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }
};
}  // namespace

TEST_F(GDI夹具, 填充与轮廓的像素) {
    m.画填充矩形(10.9, 5.2, 20, 10, 0x0000FF);  // red; FillRect leaves out the right and bottom edges
    EXPECT_EQ(画布.取(10, 5), 0xFF0000u);
    EXPECT_EQ(画布.取(29, 14), 0xFF0000u);
    EXPECT_EQ(画布.取(30, 14), 0xFFFFFFu);
    EXPECT_EQ(画布.取(29, 15), 0xFFFFFFu);
    EXPECT_EQ(画布.取(9, 5), 0xFFFFFFu);

    struct 例 { const char* 名; std::function<void()> 画; RECT 范围; };
    const 例 表[] = {
        {"filled circle r10 at (50,40)", [&] { m.画填充圆(50, 40, 10, 0x00FF00); }, {40, 30, 59, 49}},
        {"ellipse 40x20 at (10,10)", [&] { m.画椭圆(10, 10, 40, 20, 0x00FF00, 1); }, {10, 10, 49, 29}},
        {"filled ellipse 40x20", [&] { m.画填充椭圆(10, 10, 40, 20, 0x00FF00); }, {10, 10, 49, 29}},
        {"rectangle outline", [&] { m.画矩形(5, 6, 30, 20, 0x00FF00, 1); }, {5, 6, 34, 25}},
    };
    for (const 例& e : 表) {
        画布.填(0xFFFFFF);
        e.画();
        const RECT r = 涂色范围();
        EXPECT_EQ(r.left, e.范围.left) << e.名;
        EXPECT_EQ(r.top, e.范围.top) << e.名;
        EXPECT_EQ(r.right, e.范围.right) << e.名;
        EXPECT_EQ(r.bottom, e.范围.bottom) << e.名;
    }
    // The outline leaves its inside alone; the fill covers it.
    画布.填(0xFFFFFF);
    m.画椭圆(10, 10, 40, 20, 0x00FF00, 1);
    EXPECT_EQ(画布.取(30, 20), 0xFFFFFFu);
    m.画填充椭圆(10, 10, 40, 20, 0x00FF00);
    EXPECT_EQ(画布.取(30, 20), 0x00FF00u);
    m.清屏(0x123456);
    EXPECT_EQ(画布.取(0, 0), 0x563412u);
    EXPECT_EQ(画布.取(99, 79), 0x563412u);
}

TEST_F(GDI夹具, 透明矩形与三角形) {
    // Red 64, green 128, blue 255 at 0.5 fills opaquely with red 32, green 64, blue 127.
    m.画透明矩形(0, 0, 10, 10, 0xFF8040, 0.5f);
    EXPECT_EQ(画布.取(5, 5), 0x20407Fu);

    const double xs[3] = {20, 60, 20}, ys[3] = {10, 10, 50};
    画布.填(0x808080);
    m.画半透明三角形(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], 0x0000FF, 0.0f);
    for (int y = 0; y < 画布.高; y += 7)
        for (int x = 0; x < 画布.宽; x += 7) ASSERT_EQ(画布.取(x, y), 0x808080u) << x << "," << y;
    m.画半透明三角形(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], 0x0000FF, 1.0f);
    EXPECT_EQ(画布.取(25, 15), 0xFF0000u);  // inside: opaque
    EXPECT_EQ(画布.取(55, 45), 0x000000u);  // in the box, outside the triangle: black
    EXPECT_EQ(画布.取(65, 15), 0x808080u);  // outside the box: unchanged

    // Huge coordinates: only the canvas part of the box is made; the canvas is covered.
    画布.填(0x808080);
    m.画半透明三角形(-1e9, -1e9, 1e9, -1e9, 0, 1e9, 0x00FF00, 1.0f);
    EXPECT_EQ(画布.取(50, 40), 0x00FF00u);
    // Huge, infinite and NaN coordinates and widths are defined: held within what GDI draws.
    m.画半透明三角形(1e300, 2, NAN, 3, -1e300, 4, 0x00FF00, 0.5f);
    m.画线(NAN, 1e300, -1e300, 5, 0, std::numeric_limits<float>::infinity());
    m.画矩形(1e300, 1e300, NAN, 5, 0, NAN);
    m.画椭圆(-1e300, 0, 1e300, 1e300, 0, 1e30f);

    // The gradient triangle fills with the truncated mean of its vertex colours.
    画布.填(0xFFFFFF);
    m.画渐变三角形(10, 10, 0x0000FF, 60, 10, 0x00FF00, 10, 60, 0xFF0001);
    EXPECT_EQ(画布.取(15, 15), 0x555555u);
    m.画填充三角形(10, 10, 60, 10, 10, 60, 0x000080);
    EXPECT_EQ(画布.取(15, 15), 0x800000u);
}

TEST_F(GDI夹具, 光栅帧合成于二维背景之上) {
    m.设置渲染质量(1);  // raster 75 × 60, stretched onto 100 × 80
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    m.清屏(0xFF0000);  // blue background
    ASSERT_TRUE(m.开始场景光栅());
    材质 料;
    料.颜色 = 0x0000FF;
    光栅顶点 v[3];
    const double 角[3][2] = {{0, 0}, {100, 0}, {0, 80}};
    for (int i = 0; i < 3; ++i) {
        v[i].屏幕X = 角[i][0];
        v[i].屏幕Y = 角[i][1];
        v[i].视深 = 100;
        v[i].法线X = 0; v[i].法线Y = 0; v[i].法线Z = -1;
    }
    m.提交Phong三角形(v, 料, 0, 0, 1, 0, 0, -100, 1, 1.2, 800);
    m.结束场景光栅();
    const uint32_t 左上 = 画布.取(10, 10), 右下 = 画布.取(90, 70);
    EXPECT_EQ(右下, 0x0000FFu);  // no raster alpha: the background
    EXPECT_NE(左上, 0x0000FFu);  // the lit triangle
    EXPECT_GT((左上 >> 16) & 0xFF, (左上 & 0xFF));  // reddish, not the blue background
    m.结束渲染();  // off-screen: nothing to show, and no frame rate in GDI mode
    EXPECT_EQ(m.获取渲染帧率(), 0.0);
    m.释放();
    EXPECT_NE(GetObjectType(画布.dc), 0u);  // the caller's context lives on
}

namespace {
struct D2D夹具 : 临时目录夹具 {
    测试窗口 窗{160, 120};
    渲染管理器 m;
    void SetUp() override {
        临时目录夹具::SetUp();
        ASSERT_NE(窗.窗口, nullptr);
        m.设置输出([](const std::string&) {});
        ASSERT_TRUE(m.初始化(窗.窗口));
        EXPECT_FALSE(m.有渲染目标());  // made lazily
    }
    // True when Direct2D could make a window target here; otherwise the test says so and stops.
    bool 有D2D() {
        const bool 有 = m.获取渲染模式() == 1 && m.开始渲染();
        std::printf("[后端] %s\n", 有 ? "Direct2D window target made" : "no Direct2D target: GDI only");
        return 有;
    }
};
}  // namespace

TEST_F(D2D夹具, 模式切换与GDI窗口帧) {
    if (m.获取渲染模式() == 1) {
        m.开始渲染();
        m.结束渲染();
    }
    EXPECT_TRUE(m.设置渲染模式(m.获取渲染模式()));
    EXPECT_FALSE(m.设置渲染模式(2));
    ASSERT_TRUE(m.设置渲染模式(0));
    EXPECT_EQ(m.获取渲染模式(), 0);
    EXPECT_NE(m.获取内存DC(), nullptr);
    EXPECT_FALSE(m.有渲染目标());
    m.画填充矩形(0, 0, 160, 120, 0x00FF00);
    EXPECT_TRUE(m.开始渲染());
    m.结束渲染();  // copied to the window
    EXPECT_EQ(m.获取渲染帧率(), 0.0);
    const std::string 图 = 在("窗口.bmp");
    ASSERT_TRUE(m.保存窗口合成画面(图));
    const auto 字节 = 读(图);
    ASSERT_EQ(字节.size(), 54u + 480u * 120u);  // stride 3 × 160 = 480
    EXPECT_EQ(字节[0], 'B');
    EXPECT_EQ(字节[18], 160);
    EXPECT_EQ(字节[22], 120);
    EXPECT_EQ(字节[28], 24);
    if (m.设置渲染模式(1)) {
        EXPECT_EQ(m.获取渲染模式(), 1);
        EXPECT_EQ(m.获取内存DC(), nullptr);
        EXPECT_TRUE(m.有渲染目标());
    } else {
        EXPECT_EQ(m.获取渲染模式(), 0);
        EXPECT_NE(m.获取内存DC(), nullptr);
    }
    m.释放();
    EXPECT_FALSE(m.是否已初始化());
    // Rebound to a canvas context while the window lives: the raster takes the stored size.
    测试内存画布 画布(60, 40);
    ASSERT_TRUE(m.初始化离屏(60, 40, 画布.dc));
    m.设置渲染质量(2);
    ASSERT_TRUE(m.开始场景光栅());
    m.结束场景光栅();
    EXPECT_EQ(m.光栅宽, 120);
    EXPECT_EQ(m.光栅高, 80);
    m.释放();
}

TEST_F(D2D夹具, 直接帧抗锯齿与统计行) {
    m.设置渲染质量(0);  // before the target: it starts per-primitive all the same
    if (!有D2D()) GTEST_SKIP() << "no Direct2D window target under this wine";
    EXPECT_EQ(m.目标抗锯齿模式(), 0);  // D2D1_ANTIALIAS_MODE_PER_PRIMITIVE
    m.设置渲染质量(0);
    EXPECT_EQ(m.目标抗锯齿模式(), 1);  // aliased
    m.设置渲染质量(2);
    EXPECT_EQ(m.目标抗锯齿模式(), 0);
    // Every primitive draws on the target inside the frame; none records.
    m.清屏(0x202020);
    m.画填充圆(50, 50, 10, 0x00FF00);
    m.画渐变三角形(0, 0, 0, 50, 0, 0xFFFFFF, 0, 50, 0x808080);
    m.画文本(5, 5, "文字", 0xFFFFFF, 16);
    EXPECT_TRUE(m.已录制命令().empty());
    m.结束渲染();
    // The frame counter is process-wide: find the next multiple of 60, then count 60 frames.
    const std::string 日志 = 在("光栅诊断.log");
    const std::string 旧路径 = 诊断日志路径;
    诊断日志路径 = 日志;
    for (int i = 0; i < 60 && !平台_文件存在(日志); ++i) {
        m.开始渲染();
        m.结束渲染();
    }
    ASSERT_TRUE(平台_文件存在(日志));
    ASSERT_TRUE(平台_尝试删除文件(日志));
    for (int i = 0; i < 60; ++i) {
        m.开始渲染();
        m.结束渲染();
    }
    // A raster frame composed into the Direct2D frame: the bitmap is made (no failure line).
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    ASSERT_TRUE(m.开始渲染());
    ASSERT_TRUE(m.开始场景光栅());
    m.结束场景光栅();
    m.结束渲染();
    诊断日志路径 = 旧路径;
    std::string 内容;
    ASSERT_TRUE(平台_读取文件(日志, 内容));
    EXPECT_EQ(行数(内容, "[EndDrawms均值] "), 1) << 内容;
    EXPECT_GE(std::stod(内容.substr(内容.find(' ') + 1)), 0.0);
    EXPECT_EQ(内容.find("CreateBitmap失败"), std::string::npos) << 内容;
    EXPECT_NE(内容.find(" 模式:D2D 光栅:320x240"), std::string::npos) << 内容;
}

TEST_F(D2D夹具, 渲染线程录制发布与截图) {
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    if (!有D2D()) GTEST_SKIP() << "no Direct2D window target under this wine";
    m.结束渲染();
    ASSERT_TRUE(m.启动渲染线程());
    // Recording: one command per primitive, of the fixed kinds.
    EXPECT_TRUE(m.开始渲染());
    m.清屏(0);
    m.画矩形(1, 2, 3, 4, 5, 2);
    m.画填充矩形(1, 2, 3, 4, 5);
    m.画圆(1, 2, 3, 5, 1);
    m.画抗锯齿圆(1, 2, 3, 5, 1);
    m.画填充圆(10, 20, 3, 5);
    m.画椭圆(1, 2, 3, 4, 5, 1);
    m.画填充椭圆(1, 2, 3, 4, 5);
    m.画线(1, 2, 3, 4, 5, 1);
    m.画平滑线条(1, 2, 3, 4, 5, 1);
    m.画文本(1, 2, "字", 5, 12);
    auto 小图 = std::make_shared<界面图像>();
    小图->宽 = 4;
    小图->高 = 2;
    小图->像素.assign(32, 0xFF);
    m.画图片(小图, 1, 2, 0, 0, -3, 1, 0, 0);
    m.设置裁剪(1, 2, 3, 4);
    m.清除裁剪();
    m.画渐变矩形(1, 2, 3, 4, 渐变描述{5, 6, 7, 8, 9, 10});
    m.画透明矩形(1, 2, 3, 4, 5, 0.25f);
    m.画填充三角形(1, 2, 3, 4, 5, 6, 7);
    m.画半透明三角形(1, 2, 3, 4, 5, 6, 7, 0.5f);
    m.画渐变三角形(1, 2, 3, 4, 5, 6, 7, 8, 9);
    std::vector<int32_t> 类别;
    for (const 界面命令& c : m.已录制命令()) 类别.push_back(c.类别);
    EXPECT_EQ(类别, (std::vector<int32_t>{0, 1, 2, 3, 3, 6, 5, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    const 界面命令& 圆 = m.已录制命令()[5];
    EXPECT_EQ(圆.数[0], 7);  // the filled circle's bounding square
    EXPECT_EQ(圆.数[2], 6);
    const 界面命令& 渐 = m.已录制命令()[14];
    EXPECT_EQ(渐.数[7], 8);
    EXPECT_EQ(渐.颜色2, 10u);
    EXPECT_EQ(m.已录制命令()[10].文本, "字");
    EXPECT_EQ(m.已录制命令()[15].线宽或透明度, 0.25f);
    // The image command holds the image and the completed, clamped rectangles.
    const 界面命令& 图命令 = m.已录制命令()[11];
    EXPECT_EQ(图命令.图像, 小图);
    EXPECT_EQ(std::vector<double>(图命令.数, 图命令.数 + 8), (std::vector<double>{1, 2, 4, 2, 0, 1, 4, 1}));
    EXPECT_EQ(m.已录制命令()[12].数[3], 4);
    // A kind the replay does not know is skipped.
    界面命令 未知;
    未知.类别 = 17;
    m.记录界面命令(未知);
    m.结束渲染();
    // The request is served after the next frame the thread renders: the drawing thread goes on
    // publishing frames while this thread waits.
    std::atomic<bool> 画完{false};
    std::atomic<int> 帧数{0};
    std::thread 绘制([&] {
        while (!画完) {
            m.开始渲染();
            m.画填充矩形(0, 0, 80, 60, 0x0000FF);
            if (m.开始场景光栅()) m.结束场景光栅();
            m.结束渲染();
            ++帧数;
            Sleep(20);
        }
    });
    while (帧数 < 3) Sleep(5);
    const std::string 图 = 在("截图.bmp");
    // Capturing the window is not reliable under wine on a loaded machine: a few tries. A request
    // answered before the 2 s wait ran out was served by the render thread even when the capture
    // itself failed; one that timed out every time is a fault of the hand-over.
    bool 截到 = false, 已服务 = false;
    for (int 次 = 1; 次 <= 5 && !截到; ++次) {
        const auto 请求起 = GetTickCount64();
        截到 = m.请求异步截图(图);
        const auto 用时 = GetTickCount64() - 请求起;
        已服务 = 已服务 || 截到 || 用时 < 1900;
        if (!截到) std::printf("[截图] try %d failed after %llu ms\n", 次, static_cast<unsigned long long>(用时));
    }
    画完 = true;
    绘制.join();
    ASSERT_TRUE(已服务);
    if (截到) {
        const auto 字节 = 读(图);
        ASSERT_EQ(字节.size(), 54u + 480u * 120u);
        const uint8_t 头[] = {'B', 'M', 0x36, 0xE1, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 160, 0, 0, 0, 120, 0, 0, 0, 1, 0, 24, 0};
        EXPECT_TRUE(std::equal(std::begin(头), std::end(头), 字节.begin()));
    } else {
        std::printf("[截图] served, but wine captured no window picture\n");
    }
    const auto 起 = GetTickCount64();
    m.停止渲染线程();
    EXPECT_LT(GetTickCount64() - 起, 5000u);
    EXPECT_FALSE(m.渲染线程运行中());
    m.释放();
}

namespace {
struct 贴图夹具 : 临时目录夹具 {};
}  // namespace

TEST_F(贴图夹具, PNG经GDI加解码且失败报状态) {
    // A 2 × 1 RGBA PNG: red, then blue.
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00,
        0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x42, 0xFF, 0x01, 0x0F, 0xF9, 0x03,
        0xFD, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    写(在("贴图.png"), png);
    写(在("不是图.png"), {'n', 'o', 'p', 'e'});
    渲染管理器 m;
    std::vector<std::string> 输出;
    m.设置输出([&](const std::string& s) { 输出.push_back(s); });
    EXPECT_EQ(m.加载贴图文件(在("贴图.png")), 1);
    ASSERT_EQ(m.贴图表.size(), 1u);
    ASSERT_EQ(m.贴图表[0].宽, 2);
    ASSERT_EQ(m.贴图表[0].高, 1);
    EXPECT_EQ(m.贴图表[0].像素[0], 0xFFFF0000u);
    EXPECT_EQ(m.贴图表[0].像素[1], 0xFF0000FFu);
    EXPECT_EQ(m.加载贴图文件(在("不是图.png")), 0);
    EXPECT_EQ(m.加载贴图文件(在("没有.png")), 0);
    ASSERT_GE(输出.size(), 2u);
    const std::string 失败 = 输出.back();
    EXPECT_EQ(失败.rfind("[加载贴图] 解码失败 状态=", 0), 0u) << 失败;
    EXPECT_EQ(失败.find("状态=0 "), std::string::npos) << 失败;  // a real, non-zero status
    EXPECT_NE(失败.find(" 尺寸=0x0"), std::string::npos) << 失败;
}
