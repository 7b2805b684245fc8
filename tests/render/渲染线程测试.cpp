// The render thread's portable half: the frame packages, the recording of 3D frames, the pending
// settings and the stop, with a stand-in present step in place of the Direct2D target.
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "render/渲染管理器.h"

namespace {
using 时钟 = std::chrono::steady_clock;

// What the stand-in present step saw, handed to the test thread under a lock.
struct 上屏记录 {
    std::mutex 互斥;
    std::condition_variable 条件;
    int 帧数 = 0;
    std::vector<size_t> 命令数;
    std::vector<uint32_t> 中心像素;
    bool 泛光启用 = false, SSR启用 = true;
    bool 放行 = true;  // false: the present step blocks until it is set
    bool 进入 = false;  // the present step has begun (and holds the package)
    bool 等帧(int n) {
        std::unique_lock<std::mutex> 锁(互斥);
        return 条件.wait_for(锁, std::chrono::seconds(10), [&] { return 帧数 >= n; });
    }
    void 放开() {
        std::lock_guard<std::mutex> 锁(互斥);
        放行 = true;
        条件.notify_all();
    }
};

struct 渲染线程夹具 : ::testing::Test {
    渲染管理器 m;
    上屏记录 记;
    void SetUp() override {
        m.设置输出([](const std::string&) {});
        ASSERT_TRUE(m.绑定尺寸(8, 8));
        m.设置上屏替身([this](const 帧包& 包) {
            std::unique_lock<std::mutex> 锁(记.互斥);
            记.进入 = true;
            记.条件.notify_all();
            记.条件.wait(锁, [&] { return 记.放行; });
            ++记.帧数;
            记.命令数.push_back(包.命令.size());
            记.中心像素.push_back(m.光栅像素 ? m.光栅像素[8 * 16 + 8] : 0);
            记.泛光启用 = m.泛光启用;
            记.SSR启用 = m.SSR启用;
            记.条件.notify_all();
        });
    }
    void 记命令(int n) {
        界面命令 c;
        for (int i = 0; i < n; ++i) m.记录界面命令(c);
    }
    // A full-window lit triangle pair (window 8 × 8, raster 16 × 16).
    void 提交覆盖() {
        材质 料;
        光栅顶点 v[3];
        const double 角[3][2] = {{0, 0}, {20, 0}, {0, 20}};
        for (int i = 0; i < 3; ++i) {
            v[i].屏幕X = 角[i][0];
            v[i].屏幕Y = 角[i][1];
            v[i].视深 = 100;
            v[i].法线X = 0; v[i].法线Y = 0; v[i].法线Z = -1;
        }
        m.提交Phong三角形(v, 料, 0.1, 0.2, 0.3, 1, 2, 3, 1.0, 0.9, 640);
    }
};
}  // namespace

TEST_F(渲染线程夹具, 发布先填包0再包1第三次替换包0) {
    // No thread runs: packages stay ready.
    记命令(1);
    m.发布帧();
    记命令(2);
    m.发布帧();
    EXPECT_EQ(m.查看帧包(0).状态.load(), 帧包::就绪);
    EXPECT_EQ(m.查看帧包(1).状态.load(), 帧包::就绪);
    EXPECT_EQ(m.查看帧包(0).命令.size(), 1u);
    EXPECT_EQ(m.查看帧包(1).命令.size(), 2u);
    记命令(3);
    m.发布帧();
    EXPECT_EQ(m.查看帧包(0).命令.size(), 3u);
    EXPECT_EQ(m.查看帧包(1).命令.size(), 2u);
    EXPECT_TRUE(m.已录制命令().empty());
}

TEST_F(渲染线程夹具, 录制的三维帧由渲染线程光栅化) {
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    m.设置SSR(true, 0.5, 100, 16);  // live before the start; the pending copy keeps its default
    ASSERT_TRUE(m.启动渲染线程());
    EXPECT_TRUE(m.是否录制模式());
    m.设置泛光(true, 0.5, 0.5);  // pending until the next frame
    EXPECT_FALSE(m.泛光启用);
    EXPECT_TRUE(m.读取待同步设置().泛光启用);

    ASSERT_TRUE(m.开始场景光栅());
    提交覆盖();
    m.设置相机旋转(0.25, -0.5);
    m.结束场景光栅();
    EXPECT_EQ(m.已录制三角形().size(), 1u);
    EXPECT_EQ(m.光栅像素, nullptr);  // the drawing thread touched no raster
    const 场景参数组 参 = m.已录制场景参数();
    EXPECT_EQ(参, (场景参数组{0.1, 0.2, 0.3, 0.9, 1, 2, 3, 640, 0.25, -0.5}));
    记命令(2);
    m.发布帧();
    ASSERT_TRUE(记.等帧(1));
    m.停止渲染线程();
    EXPECT_FALSE(m.渲染线程运行中());
    EXPECT_EQ(记.命令数[0], 2u);
    EXPECT_EQ(记.中心像素[0] >> 24, 0xFFu);  // the lit triangle covers the raster's centre
    EXPECT_TRUE(记.泛光启用);
    EXPECT_FALSE(记.SSR启用);  // replaced at the first frame by the pending default
    EXPECT_EQ(m.查看帧包(0).状态.load(), 帧包::空闲);
}

TEST_F(渲染线程夹具, 无帧时截图请求约两秒后失败且停止及时) {
    ASSERT_TRUE(m.启动渲染线程());
    const auto 起 = 时钟::now();
    EXPECT_FALSE(m.请求异步截图("不会写的.bmp"));
    const double 秒 = std::chrono::duration<double>(时钟::now() - 起).count();
    EXPECT_GE(秒, 1.9);
    EXPECT_LT(秒, 4.0);
    const auto 停起 = 时钟::now();
    m.停止渲染线程();
    EXPECT_LT(std::chrono::duration<double>(时钟::now() - 停起).count(), 1.0);  // woken at once
    EXPECT_FALSE(m.渲染线程运行中());
}

TEST_F(渲染线程夹具, 超时未停的线程所用资源不被释放) {
    m.设置停止等待毫秒(50);
    m.设置SSAO(false, 16, 50, 0.7, 0.02);
    ASSERT_TRUE(m.启动渲染线程());
    {
        std::lock_guard<std::mutex> 锁(记.互斥);
        记.放行 = false;  // the present step blocks
    }
    ASSERT_TRUE(m.开始场景光栅());
    提交覆盖();
    m.结束场景光栅();
    m.发布帧();
    // Wait until the thread presents (holding the package), then stop with a wait it cannot meet.
    {
        std::unique_lock<std::mutex> 锁(记.互斥);
        ASSERT_TRUE(记.条件.wait_for(锁, std::chrono::seconds(10), [&] { return 记.进入; }));
    }
    ASSERT_EQ(m.查看帧包(0).状态.load(), 帧包::占用);
    m.停止渲染线程();
    m.释放();
    EXPECT_TRUE(m.是否已初始化());
    EXPECT_NE(m.光栅像素, nullptr);
    EXPECT_FALSE(m.启动渲染线程());  // not while the old thread lives
    记.放开();
    ASSERT_TRUE(记.等帧(1));
    // Once it has ended, release frees everything.
    for (int i = 0; i < 200 && m.是否已初始化(); ++i) {
        m.释放();
        if (m.是否已初始化()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(m.是否已初始化());
    EXPECT_EQ(m.光栅像素, nullptr);
}

TEST(渲染线程, 无目标不启动) {
    渲染管理器 m;
    ASSERT_TRUE(m.绑定尺寸(8, 8));
    EXPECT_FALSE(m.启动渲染线程());  // mode 0, no Direct2D target: no thread, no recording
    EXPECT_FALSE(m.是否录制模式());
    ASSERT_TRUE(m.开始场景光栅());
    EXPECT_NE(m.光栅像素, nullptr);
    m.结束场景光栅();
    m.停止渲染线程();  // nothing runs: nothing happens
}
