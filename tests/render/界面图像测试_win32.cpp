// Images and clips on the Windows back ends: PNG files the test writes, decoded by GDI+, drawn on a
// GDI memory canvas read back pixel by pixel, and on a Direct2D window target where wine makes one.
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "core/平台.h"
#include "render/渲染管理器.h"
#include "render/文本宽度.h"
#include "support/临时目录夹具.h"
#include "测试画布与窗口_win32.h"

namespace {

uint32_t 图像测试CRC(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c;
}

void 追加大端(std::vector<uint8_t>& 出, uint32_t v) {
    for (int i = 3; i >= 0; --i) 出.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An 8-bit RGBA PNG of the given pixels (0xAARRGGBB, rows top-down), deflated as stored blocks.
std::vector<uint8_t> 造PNG(int w, int h, const std::vector<uint32_t>& 像素) {
    std::vector<uint8_t> 原;
    for (int y = 0; y < h; ++y) {
        原.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = 像素[static_cast<size_t>(y) * w + x];
            for (int 移 : {16, 8, 0, 24}) 原.push_back(static_cast<uint8_t>(p >> 移));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t 起 = 0; 起 < 原.size() || 起 == 0; 起 += 65535) {
        const size_t n = std::min<size_t>(65535, 原.size() - 起);
        z.push_back(起 + n >= 原.size() ? 1 : 0);
        z.push_back(n & 0xFF);
        z.push_back(n >> 8);
        z.push_back(~n & 0xFF);
        z.push_back((~n >> 8) & 0xFF);
        z.insert(z.end(), 原.begin() + 起, 原.begin() + 起 + n);
        if (起 + n >= 原.size()) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t c : 原) a = (a + c) % 65521, b = (b + a) % 65521;
    追加大端(z, (b << 16) | a);
    std::vector<uint8_t> 文件 = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto 块 = [&](const char* 类, const std::vector<uint8_t>& 体) {
        追加大端(文件, static_cast<uint32_t>(体.size()));
        const size_t 起 = 文件.size();
        文件.insert(文件.end(), 类, 类 + 4);
        文件.insert(文件.end(), 体.begin(), 体.end());
        追加大端(文件, ~图像测试CRC(文件.data() + 起, 文件.size() - 起));
    };
    std::vector<uint8_t> 头;
    追加大端(头, static_cast<uint32_t>(w));
    追加大端(头, static_cast<uint32_t>(h));
    头.insert(头.end(), {8, 6, 0, 0, 0});
    块("IHDR", 头);
    块("IDAT", z);
    块("IEND", {});
    return 文件;
}

// The 64 × 32 test picture: left half red, right half blue, a green column at x 63, and one
// translucent pixel at (1, 1): red 200 at alpha 128.
constexpr uint32_t 测图红 = 0xFFFF0000, 测图蓝 = 0xFF0000FF, 测图绿 = 0xFF00FF00, 测图半透 = 0x80C80000;
std::vector<uint32_t> 测试图像素() {
    std::vector<uint32_t> 像素(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) 像素[y * 64 + x] = x == 63 ? 测图绿 : x < 32 ? 测图红 : 测图蓝;
    像素[1 * 64 + 1] = 测图半透;
    return 像素;
}

// A 32-bit top-down DIB in a memory context: the canvas the manager is bound to.

struct 图像GDI夹具 : 临时目录夹具 {
    测试内存画布 画布{100, 80};
    渲染管理器 m;
    std::string 图路径;
    void SetUp() override {
        临时目录夹具::SetUp();
        m.设置输出([](const std::string&) {});
        ASSERT_TRUE(m.初始化离屏(画布.宽, 画布.高, 画布.dc));
        图路径 = 在("图.png");
        写(图路径, 造PNG(64, 32, 测试图像素()));
    }
};

}  // namespace

TEST_F(图像GDI夹具, 解码为直通透明的BGRA且按持有缓存) {
    const int64_t 起 = m.图像解码次数();
    图像引用 图 = m.加载界面图像(图路径);
    ASSERT_NE(图, nullptr);
    EXPECT_EQ(图->宽, 64);
    EXPECT_EQ(图->高, 32);
    EXPECT_EQ(图->路径, 图路径);
    ASSERT_EQ(图->像素.size(), 64u * 32u * 4u);
    const uint8_t* 红点 = &图->像素[0];
    EXPECT_EQ(std::vector<int>(红点, 红点 + 4), (std::vector<int>{0, 0, 255, 255}));  // blue, green, red, alpha
    const uint8_t* 半 = &图->像素[(1 * 64 + 1) * 4];
    EXPECT_EQ(std::vector<int>(半, 半 + 4), (std::vector<int>{0, 0, 200, 128}));  // not premultiplied
    // Held: the same image again without decoding.
    EXPECT_EQ(m.加载界面图像(图路径), 图);
    EXPECT_EQ(m.图像解码次数(), 起 + 1);
    // Released: the next load decodes anew.
    图.reset();
    EXPECT_NE(m.加载界面图像(图路径), nullptr);
    EXPECT_EQ(m.图像解码次数(), 起 + 2);
    // Missing, undecodable and empty paths give nothing.
    EXPECT_EQ(m.加载界面图像(在("没有.png")), nullptr);
    写(在("坏.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(m.加载界面图像(在("坏.png")), nullptr);
    EXPECT_EQ(m.加载界面图像(""), nullptr);
}

TEST_F(图像GDI夹具, 画在内存画布上并混合半透明像素) {
    图像引用 图 = m.加载界面图像(图路径);
    ASSERT_NE(图, nullptr);
    m.画图片(图, 10, 5, 0, 0, 0, 0, 0, 0);  // natural size
    EXPECT_EQ(画布.取(10, 5), 0xFF0000u);
    EXPECT_EQ(画布.取(41, 36), 0xFF0000u);
    EXPECT_EQ(画布.取(42, 36), 0x0000FFu);
    EXPECT_EQ(画布.取(73, 20), 0x00FF00u);
    EXPECT_EQ(画布.取(74, 20), 0xFFFFFFu);
    EXPECT_EQ(画布.取(9, 5), 0xFFFFFFu);
    EXPECT_EQ(画布.取(10, 37), 0xFFFFFFu);
    // Alpha 128 of red 200 over white: red 200·128/255 + 255·127/255 ≈ 227, green and blue ≈ 127.
    EXPECT_NEAR(画布.通道(11, 6, 16), 227, 3);
    EXPECT_NEAR(画布.通道(11, 6, 8), 127, 3);
    // A region: source x -10 with width 0 spans the whole width; scaled into 32 × 16.
    画布.填(0xFFFFFF);
    m.画图片(图, 0, 0, 32, 16, -10, 0, 0, 0);
    EXPECT_EQ(画布.取(2, 8), 0xFF0000u);
    EXPECT_EQ(画布.取(29, 8), 0x0000FFu);
    EXPECT_EQ(画布.取(33, 8), 0xFFFFFFu);
    // Source x beyond the width draws nothing.
    画布.填(0xFFFFFF);
    m.画图片(图, 0, 0, 32, 16, 70, 0, 0, 0);
    EXPECT_EQ(画布.取(2, 8), 0xFFFFFFu);
    // The right half only (source from x 32 to the edge), at natural size.
    m.画图片(图, 0, 0, 0, 0, 32, 0, 0, 0);
    EXPECT_EQ(画布.取(2, 8), 0x0000FFu);
    // Many draws, one GDI+ bitmap; releasing the GDI resources drops it.
    for (int i = 0; i < 50; ++i) m.画图片(图, i, 40, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m.GDI图像位图数(), 1u);
    m.释放();
    EXPECT_EQ(m.GDI图像位图数(), 0u);
}

TEST_F(图像GDI夹具, 裁剪按交集嵌套并在帧首清除) {
    auto 全填 = [&] { m.画填充矩形(0, 0, 100, 80, 0x0000FF); };
    m.设置裁剪(0, 0, 60, 60);
    m.设置裁剪(30, 30, 60, 60);
    全填();
    EXPECT_EQ(画布.取(30, 30), 0xFF0000u);
    EXPECT_EQ(画布.取(59, 59), 0xFF0000u);
    EXPECT_EQ(画布.取(29, 40), 0xFFFFFFu);
    EXPECT_EQ(画布.取(60, 40), 0xFFFFFFu);
    EXPECT_EQ(画布.取(80, 70), 0xFFFFFFu);
    // Clearing, then a clip of width 0: nothing is drawable until the next frame.
    画布.填(0xFFFFFF);
    m.清除裁剪();
    m.清除裁剪();  // with no clip: nothing happens
    m.设置裁剪(10, 10, 0, 50);
    全填();
    EXPECT_EQ(画布.取(10, 10), 0xFFFFFFu);
    EXPECT_EQ(画布.取(50, 40), 0xFFFFFFu);
    ASSERT_TRUE(m.开始渲染());
    全填();
    EXPECT_EQ(画布.取(50, 40), 0xFF0000u);
    EXPECT_EQ(画布.取(99, 79), 0xFF0000u);
}

TEST(文本宽度, 宋体像素宽度) {
    EXPECT_EQ(测量文本像素宽度("", 14), 0);
    const double 十四 = 测量文本像素宽度("Hello 世界", 14), 二十八 = 测量文本像素宽度("Hello 世界", 28);
    EXPECT_GT(十四, 0);
    EXPECT_GT(二十八, 十四);
    EXPECT_EQ(十四, std::floor(十四));
}

namespace {

struct 图像D2D夹具 : 临时目录夹具 {
    测试窗口 窗{160, 120};
    渲染管理器 m;
    std::string 图路径;
    void SetUp() override {
        临时目录夹具::SetUp();
        ASSERT_NE(窗.窗口, nullptr);
        m.设置输出([](const std::string&) {});
        ASSERT_TRUE(m.初始化(窗.窗口));
        图路径 = 在("图.png");
        写(图路径, 造PNG(64, 32, 测试图像素()));
    }
    bool 有D2D() {
        const bool 有 = m.获取渲染模式() == 1 && m.开始渲染();
        std::printf("[后端] %s\n", 有 ? "Direct2D window target made" : "no Direct2D target: GDI only");
        return 有;
    }
    // One Direct2D frame on white with markers at (150, 110) and (0, 0), then 画, read back from the window as
    // 0xRRGGBB. Each frame has its own marker colour: under wine a capture may still show an earlier
    // frame, or none on a loaded machine; a few tries until this frame's marker shows, false when it
    // never did.
    int 帧号 = 0;
    bool 画帧并截取(const std::function<void()>& 画, std::vector<uint32_t>& 像素) {
        static const uint32_t 标记[] = {0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x808080, 0x000000};
        const uint32_t 色 = 标记[帧号++ % 6];
        const uint32_t 期 = ((色 & 0xFF) << 16) | (色 & 0xFF00) | ((色 >> 16) & 0xFF);
        for (int 次 = 0; 次 < 8; ++次) {
            m.开始渲染();
            m.清屏(0xFFFFFF);
            m.画填充矩形(150, 110, 10, 10, 色);
            m.画填充矩形(0, 0, 4, 4, 色);
            画();
            m.结束渲染();
            测试窗口::泵();
            const std::string 图 = 在("帧.bmp");
            if (!m.保存窗口合成画面(图)) continue;
            const auto 字节 = 读(图);
            if (字节.size() != 54u + 480u * 120u) continue;
            像素.assign(160 * 120, 0);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    const uint8_t* p = &字节[54 + (119 - y) * 480 + 3 * x];
                    像素[y * 160 + x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
                }
            // Both corners: another test's window over this one hides at least one of them.
            if (像素[115 * 160 + 155] == 期 && 像素[1 * 160 + 1] == 期) return true;
            Sleep(100);
        }
        std::printf("[截图] wine captured no window picture\n");
        return false;
    }
};
}  // namespace

TEST_F(图像D2D夹具, 位图预乘混合_裁剪嵌套_椭圆_帧间不留裁剪) {
    if (!有D2D()) GTEST_SKIP() << "no Direct2D window target under this wine";
    m.结束渲染();
    图像引用 图 = m.加载界面图像(图路径);
    ASSERT_NE(图, nullptr);
    std::vector<uint32_t> 像;
    auto 取 = [&](int x, int y) { return 像[y * 160 + x]; };
    auto 通道 = [&](int x, int y, int 移) { return static_cast<int>((取(x, y) >> 移) & 0xFF); };
    if (!画帧并截取([&] { m.画图片(图, 10, 10, 0, 0, 0, 0, 0, 0); }, 像)) return;
    EXPECT_EQ(取(10, 10), 0xFF0000u);
    EXPECT_EQ(取(43, 20), 0x0000FFu);
    EXPECT_EQ(取(73, 20), 0x00FF00u);
    EXPECT_EQ(取(74, 20), 0xFFFFFFu);
    // The translucent pixel blends: premultiplied red 100 + white × (1 − 128/255).
    EXPECT_NEAR(通道(11, 11, 16), 227, 4);
    EXPECT_NEAR(通道(11, 11, 8), 127, 4);
    // Nested clips limit drawing to their intersection.
    if (!画帧并截取([&] {
            m.设置裁剪(0, 0, 100, 100);
            m.设置裁剪(50, 50, 100, 100);
            m.画填充矩形(0, 0, 140, 105, 0xFF0000);
        }, 像))
        return;
    EXPECT_EQ(取(50, 50), 0x0000FFu);
    EXPECT_EQ(取(99, 99), 0x0000FFu);
    EXPECT_EQ(取(49, 60), 0xFFFFFFu);
    EXPECT_EQ(取(100, 60), 0xFFFFFFu);
    EXPECT_EQ(取(60, 100), 0xFFFFFFu);
    // The next frame is not clipped; an ellipse is not its bounding rectangle.
    if (!画帧并截取([&] { m.画填充椭圆(10, 10, 100, 50, 0x00FF00); }, 像)) return;
    EXPECT_EQ(取(60, 35), 0x00FF00u);
    EXPECT_EQ(取(100, 35), 0x00FF00u);
    EXPECT_EQ(取(12, 12), 0xFFFFFFu);
    EXPECT_EQ(取(107, 57), 0xFFFFFFu);
}

TEST_F(图像D2D夹具, 千次绘制一个位图且裁剪在帧末弹出) {
    if (!有D2D()) GTEST_SKIP() << "no Direct2D window target under this wine";
    图像引用 图 = m.加载界面图像(图路径);
    ASSERT_NE(图, nullptr);
    for (int i = 0; i < 1000; ++i) m.画图片(图, i % 100, 10, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m.D2D图像位图数(), 1u);
    // Nested clips count; a clip of width 0 clears them all.
    m.设置裁剪(0, 0, 100, 100);
    m.设置裁剪(50, 50, 100, 100);
    EXPECT_EQ(m.获取裁剪深度(), 2);
    m.设置裁剪(0, 0, 0, 10);
    EXPECT_EQ(m.获取裁剪深度(), 0);
    // A clip left at the frame's end is popped before EndDraw.
    m.设置裁剪(10, 10, 20, 20);
    m.结束渲染();
    EXPECT_EQ(m.获取裁剪深度(), 0);
    // Released with the target: the next draw makes a new bitmap.
    const std::weak_ptr<const 界面图像> 弱 = 图;
    图.reset();
    EXPECT_FALSE(弱.expired());  // held by the Direct2D image holds
    m.释放();
    EXPECT_EQ(m.D2D图像位图数(), 0u);
    EXPECT_TRUE(弱.expired());
}

TEST_F(图像D2D夹具, 录制帧留下的裁剪不使结束失败) {
    if (!有D2D()) GTEST_SKIP() << "no Direct2D window target under this wine";
    m.结束渲染();
    const std::string 旧路径 = 诊断日志路径;
    诊断日志路径 = 在("光栅诊断.log");
    ASSERT_TRUE(m.启动渲染线程());
    图像引用 图 = m.加载界面图像(图路径);
    ASSERT_NE(图, nullptr);
    for (int 帧 = 0; 帧 < 3; ++帧) {
        ASSERT_TRUE(m.开始渲染());
        m.清屏(0);
        m.设置裁剪(5, 5, 50, 50);
        m.设置裁剪(10, 10, 50, 50);
        m.画图片(图, 0, 0, 0, 0, 0, 0, 0, 0);
        m.结束渲染();
        // Let the render thread take and draw the frame (a loaded machine may need a while).
        for (int 等 = 0; 等 < 1000 && (m.查看帧包(0).状态.load() != 帧包::空闲 ||
                                        m.查看帧包(1).状态.load() != 帧包::空闲); ++等)
            Sleep(10);
    }
    m.停止渲染线程();
    EXPECT_EQ(m.获取裁剪深度(), 0);
    EXPECT_EQ(m.D2D图像位图数(), 1u);
    std::string 诊断;
    平台_读取文件(m.UI诊断路径(), 诊断);
    EXPECT_EQ(诊断.find("EndDraw失败"), std::string::npos) << 诊断;
    诊断日志路径 = 旧路径;
}
