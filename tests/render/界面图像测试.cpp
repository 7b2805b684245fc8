// Images drawn by scripts: the size limit, premultiplication, the rectangle completion, whole-number
// coordinates and path resolution with the image root; natively nothing decodes or draws.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "render/渲染管理器.h"
#include "render/界面图像.h"
#include "support/临时目录夹具.h"

// Each row gives width, height, whether the size is accepted and, if so, the expected 宽 × 高 × 4
// bytes; 8192 × 8192 × 4 is 2^28, so one more row is refused.
TEST(界面图像, 字节数不回绕且有上限) {
    struct 例 { int64_t 宽, 高; bool 可; size_t 字节; };
    const 例 表[] = {
        {64, 32, true, 64 * 32 * 4},
        {1, 1, true, 4},
        {0, 5, false, 0},
        {5, -1, false, 0},
        {8192, 8192, true, size_t{256} << 20},   // exactly at the limit
        {8192, 8193, false, 0},
        {65536, 65536, false, 0},                // 2^34 bytes: 0 in 32 bits
        {int64_t{1} << 31, 2, false, 0},
        {1, (int64_t{1} << 26) + 1, false, 0},  // one side alone past the limit
    };
    for (const 例& e : 表) {
        size_t 字节 = 0;
        // The streamed size names the failing row; the byte count is only compared on acceptance,
        // since its value after a refusal is not checked.
        EXPECT_EQ(界面图像字节数(e.宽, e.高, 字节), e.可) << e.宽 << "x" << e.高;
        if (e.可) EXPECT_EQ(字节, e.字节) << e.宽 << "x" << e.高;
    }
}

// Each colour byte is scaled by alpha/255: 10·128/255 ≈ 5.02 gives 5 and 200·128/255 ≈ 100.4 gives
// 100. Alpha 0 zeroes the colour, alpha 255 keeps it, and the alpha byte itself is unchanged.
TEST(界面图像, 预乘按透明度取整) {
    界面图像 图;
    图.宽 = 3;
    图.高 = 1;
    图.像素 = {10, 20, 200, 128, 7, 8, 9, 0, 255, 254, 253, 255};
    const std::vector<uint8_t> 预 = 预乘像素(图);
    EXPECT_EQ(预, (std::vector<uint8_t>{5, 10, 100, 128, 0, 0, 0, 0, 255, 254, 253, 255}));
    EXPECT_EQ(图.像素[2], 200);  // the image itself stays straight
}

// Fields run 目x, 目y, 目宽, 目高, 源x, 源y, 源宽, 源高 against a 64 × 32 image. A source at (20, 5) with
// sizes 0 runs to 64 − 20 = 44 by 32 − 5 = 27, and one at (60, 30) sized 10 is cut to 4 by 2.
TEST(界面图像, 源矩形补全与夹取) {
    struct 例 { const char* 名; 图片绘制矩形 入; bool 画; 图片绘制矩形 出; };
    const 例 表[] = {
        {"whole image, sizes taken from it", {3, 4, 0, -1, 0, 0, 0, 0}, true, {3, 4, 64, 32, 0, 0, 64, 32}},
        {"destination width 0 is the image's, not the source's", {0, 0, 0, 10, 8, 0, 16, 8}, true,
         {0, 0, 64, 10, 8, 0, 16, 8}},
        {"source width 0 runs to the right edge", {0, 0, 10, 10, 20, 5, 0, 0}, true, {0, 0, 10, 10, 20, 5, 44, 27}},
        {"source x -10, width 0: from 0 across the whole width", {0, 0, 10, 10, -10, 0, 0, 0}, true,
         {0, 0, 10, 10, 0, 0, 64, 32}},
        {"source reaching past the edge is cut", {0, 0, 10, 10, 60, 30, 10, 10}, true, {0, 0, 10, 10, 60, 30, 4, 2}},
        {"source x beyond the width draws nothing", {0, 0, 10, 10, 70, 0, 0, 0}, false, {}},
        {"source x at the width draws nothing", {0, 0, 10, 10, 64, 0, 5, 5}, false, {}},
        {"negative source height from y 40 draws nothing", {0, 0, 10, 10, 0, 40, 5, -2}, false, {}},
    };
    for (const 例& e : 表) {
        图片绘制矩形 矩 = e.入;
        ASSERT_EQ(补全图片矩形(64, 32, 矩), e.画) << e.名;
        if (!e.画) continue;
        const double 得[8] = {矩.目x, 矩.目y, 矩.目宽, 矩.目高, 矩.源x, 矩.源y, 矩.源宽, 矩.源高};
        const double 期[8] = {e.出.目x, e.出.目y, e.出.目宽, e.出.目高, e.出.源x, e.出.源y, e.出.源宽, e.出.源高};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(得[i], 期[i]) << e.名 << " field " << i;
    }
    // An image of width 0 is refused even for a default rectangle.
    图片绘制矩形 矩;
    EXPECT_FALSE(补全图片矩形(0, 32, 矩));
}

// Conversion truncates toward zero, NaN gives 0, and values past the int32 range, infinities
// included, saturate; 2147483647.5 stays at INT32_MAX instead of overflowing.
TEST(界面图像, 脚本整数截断饱和且NaN为零) {
    const double 无穷 = std::numeric_limits<double>::infinity();
    struct 例 { double 入; int32_t 出; };
    const 例 表[] = {
        {10.9, 10}, {-0.5, 0}, {-10.9, -10}, {20.2, 20}, {5.9, 5}, {std::nan(""), 0},
        {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {无穷, INT32_MAX}, {-无穷, INT32_MIN}, {2147483647.5, INT32_MAX},
    };
    for (const 例& e : 表) EXPECT_EQ(脚本整数(e.入), e.出) << e.入;
}

namespace {
// The image root is global, so it is saved here and restored in TearDown. 角色.png only has to
// exist, which is why three arbitrary bytes do.
struct 图片路径夹具 : 临时目录夹具 {
    宽字符串 旧根;
    void SetUp() override {
        临时目录夹具::SetUp();
        旧根 = 图片资源根目录();
        ASSERT_TRUE(平台_创建目录(在("game")));
        写(在("game") + 平台_路径分隔符() + "角色.png", {1, 2, 3});
    }
    void TearDown() override {
        图片资源根目录() = 旧根;
        临时目录夹具::TearDown();
    }
};
}  // namespace

// The root is everything before the last '/' or '\\', so mixed separators work. A bare name, or a
// name right after a leading separator, leaves the root empty.
TEST_F(图片路径夹具, 根目录取自第一个参数) {
    struct 例 { const char* 参数; const char* 根; };
    const 例 表[] = {
        {"game/主.zq", "game"}, {"a\\b\\主.zq", "a\\b"}, {"a/b\\主.zq", "a/b"}, {"主.zq", ""}, {"/主.zq", ""},
    };
    for (const 例& e : 表) {
        图片资源根目录().clear();
        设置图片资源根目录自参数(e.参数);
        EXPECT_EQ(宽字符串转utf8(图片资源根目录()), e.根) << e.参数;
    }
}

TEST_F(图片路径夹具, 裸名在根目录中找到) {
    const std::string 游戏 = 在("game");
    图片资源根目录() = utf8转宽字符串(游戏);
    // Found only under the root: root + "/" + name.
    EXPECT_EQ(解析图片路径("角色.png"), 游戏 + "/角色.png");
    // An existing path, a missing one and paths rooted at a separator stay as given.
    EXPECT_EQ(解析图片路径(在("game")), 在("game"));
    EXPECT_EQ(解析图片路径("没有.png"), "没有.png");
    EXPECT_EQ(解析图片路径("/角色.png"), "/角色.png");
    EXPECT_EQ(解析图片路径("\\角色.png"), "\\角色.png");
    // Without a root nothing is joined.
    图片资源根目录().clear();
    EXPECT_EQ(解析图片路径("角色.png"), "角色.png");
}

#ifndef _WIN32
// Without Windows, loading yields nullptr and counts no decode. Drawing and clipping are accepted
// but leave no clip depth and no GDI bitmap.
TEST(界面图像, 原生无解码无绘制) {
    渲染管理器 m;
    ASSERT_TRUE(m.绑定尺寸(40, 30));
    EXPECT_EQ(m.加载界面图像("任何.png"), nullptr);
    EXPECT_EQ(m.加载界面图像(""), nullptr);
    EXPECT_EQ(m.图像解码次数(), 0);
    auto 图 = std::make_shared<界面图像>();
    图->宽 = 2;
    图->高 = 2;
    图->像素.assign(16, 0);
    m.画图片(图, 0, 0, 0, 0, 0, 0, 0, 0);
    m.设置裁剪(0, 0, 10, 10);
    m.清除裁剪();
    EXPECT_EQ(m.获取裁剪深度(), 0);
    EXPECT_EQ(m.GDI图像位图数(), 0u);
}
#endif
