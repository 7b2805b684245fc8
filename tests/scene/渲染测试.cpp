#include <cmath>
#include "scene/三D运动.h"
#include "场景测试辅助.h"

namespace {
// Front faces of a box seen straight on from the default camera: the two triangles of the face
// towards the camera (the top and sides are edge-on or facing away).
int 立方体(double x, double y, double z, double 边, uint32_t 色 = 0xFF) {
    return static_cast<int>(调(内置_添加立方体, {1, x, y, z, 边, 边, 边, static_cast<double>(色)}).取数字());
}
}  // namespace

TEST_F(场景测试, 默认相机下立方体只画正面) {
    调(内置_创建3D场景, {});
    立方体(0, 0, 0, 100);
    调(内置_设置3D光源, {1, 0, 1, 0, 1});  // light going up: no ground shadows
    EXPECT_TRUE(调(内置_渲染3D场景, {1}).取布尔());
    EXPECT_EQ(出.开始数, 1);
    EXPECT_EQ(出.结束数, 1);
    ASSERT_EQ(出.三角.size(), 2u);
    EXPECT_TRUE(出.阴影.empty());
    for (const auto& t : 出.三角) {
        EXPECT_EQ(t.透明, 1.0);
        for (const 光栅顶点& v : t.v) {
            EXPECT_EQ(v.世界Z, -50);
            EXPECT_EQ(v.视深, 450);
            EXPECT_NEAR(std::fabs(v.屏幕X - 400), 800 * 50 / 450.0, 1e-9);
            EXPECT_NEAR(v.法线Z, -1, 1e-12);
        }
    }
}

TEST_F(场景测试, 近平面裁剪) {
    调(内置_创建3D场景, {});
    调(内置_设置3D光源, {1, 0, 1, 0, 1});
    // A floor reaching under and behind the camera: its top face crosses the near plane.
    调(内置_添加立方体, {1, 0, -100, 0, 2000, 10, 2000, 0xFF});
    调(内置_渲染3D场景, {1});
    ASSERT_FALSE(出.三角.empty());
    int 深度一 = 0;
    for (const auto& t : 出.三角)
        for (const 光栅顶点& v : t.v) {
            EXPECT_GE(v.视深, 1.0);
            if (v.视深 == 1.0) {
                ++深度一;
                EXPECT_EQ(v.世界Y, -95);
                EXPECT_DOUBLE_EQ(v.世界Z, -499);  // interpolated onto the plane
                EXPECT_DOUBLE_EQ(v.屏幕Y, 300 + 95 * 800.0);
            }
        }
    EXPECT_GT(深度一, 0);
    // Split into pieces: more triangles than the face's two.
    EXPECT_GT(出.三角.size(), 2u);

    // Wholly behind the camera: nothing.
    出.三角.clear();
    调(内置_设置3D相机, {1, 0, 0, 5000});
    调(内置_渲染3D场景, {1});
    EXPECT_TRUE(出.三角.empty());
}

TEST_F(场景测试, 俯仰限制与粒子板) {
    调(内置_创建3D场景, {});
    场().相机俯仰 = 85;
    调(内置_渲染3D场景, {1});
    EXPECT_EQ(出.俯仰, 1.4835);
    场().相机俯仰 = 0;
    调(内置_设置3D光源, {1, 0, 1, 0, 1});
    调(内置_添加3D粒子板, {1, 0, 0, -495, 10, 10, 0xFF, 0.5});   // 5 units in front: not drawn
    调(内置_添加3D粒子板, {1, 0, 0, 0, 0.5, 0.5, 0xFF, 0.5});    // under a pixel: not drawn
    调(内置_添加3D粒子板, {1, 0, 0, 300, 80, 40, 0xFF, 0.5});    // drawn, two triangles
    出.三角.clear();
    调(内置_渲染3D场景, {1});
    ASSERT_EQ(出.三角.size(), 2u);
    for (const auto& t : 出.三角) {
        EXPECT_EQ(t.透明, 0.5);
        for (const 光栅顶点& v : t.v) {
            EXPECT_EQ(v.视深, 800);
            EXPECT_EQ(v.法线Z, -1);
            EXPECT_EQ(std::fabs(v.屏幕X - 400), 80 * 0.5 * 800 / 800.0);
        }
    }
}

TEST_F(场景测试, 地面阴影与透明两遍) {
    调(内置_创建3D场景, {});
    立方体(0, 100, 0, 50);
    调(内置_渲染3D场景, {1});
    const size_t 默认阴影 = 出.阴影.size();
    EXPECT_GT(默认阴影, 0u);
    // A vertex whose shadow ray is longer than 5000 units drops that triangle's shadow.
    出.阴影.clear();
    调(内置_设置3D光源, {1, 1, -0.001, 0, 1});
    调(内置_渲染3D场景, {1});
    EXPECT_TRUE(出.阴影.empty());

    // 0.99 counts as opaque and is drawn at 1.0; 0.98 goes to the second pass with its own value.
    调(内置_设置3D光源, {1, 0, 1, 0, 1});
    立方体(-200, 0, 0, 50);
    立方体(200, 0, 0, 50);
    调(内置_设置3D物体材质, {1, 2, 0xFF, 0.5, 32, 0.99});
    调(内置_设置3D物体材质, {1, 3, 0xFF, 0.5, 32, 0.98});
    出.三角.clear();
    调(内置_渲染3D场景, {1});
    ASSERT_FALSE(出.三角.empty());
    bool 见透明 = false;
    for (const auto& t : 出.三角) {
        if (t.透明 < 1) 见透明 = true;
        else EXPECT_FALSE(见透明) << "an opaque triangle after a translucent one";
        EXPECT_TRUE(t.透明 == 1.0 || t.透明 == 0.98);
    }
    EXPECT_TRUE(见透明);
}

TEST_F(场景测试, 不透明由近到远透明由远到近) {
    调(内置_创建3D场景, {});
    调(内置_设置3D光源, {1, 0, 1, 0, 1});
    立方体(0, 0, 400, 50);
    立方体(0, 0, 0, 50);
    立方体(0, 0, 200, 50, 0x00FF00);
    立方体(300, 0, 600, 50);
    立方体(300, 0, 100, 50);
    调(内置_设置3D物体材质, {1, 4, 0xFF, 0.5, 32, 0.5});
    调(内置_设置3D物体材质, {1, 5, 0xFF, 0.5, 32, 0.5});
    调(内置_渲染3D场景, {1});
    double 前深 = -1;
    bool 透明段 = false;
    for (const auto& t : 出.三角) {
        const double 深 = (t.v[0].视深 + t.v[1].视深 + t.v[2].视深) / 3;
        if (t.透明 < 1 && !透明段) {
            透明段 = true;
            前深 = 1e300;
        }
        if (!透明段) EXPECT_GE(深, 前深);
        else EXPECT_LE(深, 前深);
        前深 = 深;
    }
    EXPECT_TRUE(透明段);
}

TEST_F(场景测试, 辅助光源列表) {
    调(内置_创建3D场景, {});
    立方体(0, 0, 0, 10);
    调(内置_渲染3D场景, {1});
    ASSERT_EQ(出.光源.size(), 6u);  // fill, night spot, four white pool slots
    EXPECT_EQ(出.光源[0].颜色, 0xE6BEAAu);
    EXPECT_DOUBLE_EQ(出.光源[0].强度, 0.55);
    EXPECT_EQ(出.光源[0].方向[1], -0.35);
    EXPECT_EQ(出.光源[1].类型, 2);
    EXPECT_TRUE(出.光源[1].启用);
    EXPECT_EQ(出.光源[1].位置[1], 300);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(出.光源[i].颜色, 0xFFFFFFu);
    调(内置_设置3D补光, {0, 0.01});
    调(内置_设置3D点光, {0, 0, 0, 0, 0xFF, 0});
    调(内置_渲染3D场景, {1});
    ASSERT_EQ(出.光源.size(), 5u);
    EXPECT_EQ(出.光源[0].强度, 0);
    EXPECT_FALSE(出.光源[1].启用);
}

TEST_F(场景测试, 坏网格不被读取) {
    调(内置_创建3D场景, {});
    调(内置_设置3D光源, {1, 0, -1, 0, 1});
    立方体(0, 0, 0, 50);
    立方体(0, 0, 100, 50);
    // An index past the vertex list, and a vertex at NaN: those triangles are skipped.
    物(1, 1).网格 = std::make_shared<网格数据>(*物(1, 1).网格);
    物(1, 1).网格->三角形[0].i1 = 100000;
    物(1, 2).网格 = std::make_shared<网格数据>(*物(1, 2).网格);
    for (auto& v : 物(1, 2).网格->顶点) v.x = std::nan("");
    调(内置_移动3D物体, {1, 2, 1e300, 0, 0});
    调(内置_渲染3D场景, {1});
    for (const auto& t : 出.三角)
        for (const 光栅顶点& v : t.v) EXPECT_TRUE(std::isfinite(v.屏幕X) && std::isfinite(v.世界X));
    出.初始化 = false;  // the fallback with its integer points
    出.光栅可用 = false;
    调(内置_渲染3D场景, {1});
    EXPECT_GT(出.渐变数, 0);
}

TEST_F(场景测试, 光栅拒绝或内存不足时走降级路径) {
    调(内置_创建3D场景, {});
    立方体(0, 0, 0, 100);
    调(内置_添加球体, {1, 200, 0, 0, 30, 0xFF});
    调(内置_设置3D物体脉冲光圈, {1, 1, 1});
    调(内置_设置3D物体脉冲光圈, {1, 2, 1});
    调(内置_设置3D物体材质, {1, 2, 0xFF, 0.5, 32, 0.5});
    出.光栅抛出 = true;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(调(内置_渲染3D场景, {1}).取布尔());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(出.三角.empty());
    EXPECT_EQ(出.渐变数, 2);
    EXPECT_GT(出.半透明数, 2);  // drop shadows and the translucent sphere
    EXPECT_EQ(出.线数, 12);     // the box's aura
    EXPECT_EQ(出.圆数, 1);      // the sphere's
}
