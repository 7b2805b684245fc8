#include <cmath>
#include "scene/三D运动.h"
#include "场景测试辅助.h"

namespace {
void 步(int n, int 场景 = 1) {
    for (int i = 0; i < n; ++i) 场景物理步进(场景);
}
}  // namespace

TEST_F(场景测试, 落下的球弹跳后静止在半径高处) {
    调(内置_创建3D场景, {});
    调(内置_添加球体, {1, 0, 100, 0, 10, 0});
    EXPECT_TRUE(调(内置_启用物理, {1, 1, 1}).取布尔());
    double 最高反弹 = 0;
    bool 着地过 = false;
    for (int i = 0; i < 600; ++i) {
        步(1);
        if (物(1, 1).位置.y == 10) 着地过 = true;
        if (着地过) 最高反弹 = std::max(最高反弹, 物(1, 1).位置.y);
    }
    EXPECT_GT(最高反弹, 20);  // it bounced
    EXPECT_EQ(物(1, 1).位置.y, 10);
    EXPECT_EQ(取物理态(1).刚体表[1].速度.y, 0);
}

TEST_F(场景测试, 地面摩擦滚动与边界) {
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 5, 0, 10, 10, 10, 0});
    调(内置_添加球体, {1, 100, 5, 0, 5, 0});
    调(内置_启用物理, {1, 1, 1, 0.6, 1});
    调(内置_启用物理, {1, 2, 1, 0.6, 0.5, 1});
    调(内置_设置物体速度, {1, 1, 600, 0, 0});
    调(内置_设置物体速度, {1, 2, 600, 0, 0});
    步(1);
    const 刚体& 盒 = 取物理态(1).刚体表[1];
    const 刚体& 球 = 取物理态(1).刚体表[2];
    EXPECT_DOUBLE_EQ(盒.速度.x, 600 * (1 - 8.0 / 60));
    const double k = 1 - 8 * 0.5 / 60;
    EXPECT_DOUBLE_EQ(球.速度.x, 600 * k);
    EXPECT_EQ(球.转轴.z, -600 * k);
    EXPECT_DOUBLE_EQ(球.角速度, 600 * k / 5);
    EXPECT_EQ(盒.角速度, 0);
    EXPECT_NE(物(1, 2).世界矩阵.m[0][1], 0);  // the sphere turned about z
    EXPECT_EQ(物(1, 1).世界矩阵.m[0][1], 0);

    // Slow horizontal motion on the ground stops dead.
    调(内置_设置物体速度, {1, 1, 1.1, 0, 0.5});
    步(1);
    EXPECT_EQ(盒.速度.x, 0);
    EXPECT_EQ(盒.速度.z, 0);

    // Past the x bound: put back, velocity reversed and scaled by the restitution.
    调(内置_启用物理, {1, 1, 1, 0.5, 0});
    调(内置_移动3D物体, {1, 1, 4999, 5, 0});
    调(内置_设置物体速度, {1, 1, 600, 0, 0});
    步(1);
    EXPECT_EQ(物(1, 1).位置.x, 5000);
    EXPECT_EQ(取物理态(1).刚体表[1].速度.x, -300);
    EXPECT_EQ(物(1, 1).世界矩阵.m[0][3], 5009);  // bounds show from the next tick
    EXPECT_TRUE(调(内置_施加冲量, {1, 1, 0, 0, 50}).取布尔());
    EXPECT_EQ(取物理态(1).刚体表[1].速度.z, 50);
    EXPECT_FALSE(调(内置_施加冲量, {1, 9, 0, 0, 50}).取布尔());
}

TEST_F(场景测试, 碰撞) {
    调(内置_创建3D场景, {});
    // Two boxes overlapping by 2 on y and by 5 on x and z, in the air without gravity.
    调(内置_添加立方体, {1, 0, 100, 0, 10, 10, 10, 0});
    调(内置_添加立方体, {1, 5, 108, 5, 10, 10, 10, 0});
    调(内置_启用物理, {1, 1, 1});
    调(内置_启用物理, {1, 2, 1});
    调(内置_设置重力, {1, 0, 0, 0});
    步(1);
    EXPECT_EQ(物(1, 1).位置.y, 99);
    EXPECT_EQ(物(1, 2).位置.y, 109);
    EXPECT_EQ(物(1, 1).位置.x, 0);
    // Equal overlaps on all three axes: y.
    调(内置_移动3D物体, {1, 1, 0, 100, 0});
    调(内置_移动3D物体, {1, 2, 8, 108, 8});
    步(1);
    EXPECT_EQ(物(1, 1).位置.y, 99);
    EXPECT_EQ(物(1, 1).位置.x, 0);

    // A sphere falling onto a box bounces up; a heavy box barely moves.
    调(内置_停用物理, {1, 2});
    调(内置_添加球体, {1, 0, 114, 0, 10, 0});
    调(内置_启用物理, {1, 1, 1000});
    调(内置_启用物理, {1, 3, 1, 0.5});
    调(内置_移动3D物体, {1, 1, 0, 100, 0});
    调(内置_设置物体速度, {1, 3, 0, -300, 0});
    步(1);
    EXPECT_GT(取物理态(1).刚体表[3].速度.y, 0);
    EXPECT_GT(物(1, 3).位置.y, 114 - 5);  // pushed up out of the box
    EXPECT_LT(取物理态(1).刚体表[1].速度.y, 0);
}

TEST_F(场景测试, 缓动) {
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 1, 1, 1, 0});
    调(内置_添加立方体, {1, 0, 0, 0, 1, 1, 1, 0});
    EXPECT_FALSE(调(内置_缓动3D物体, {1, 9, 1, 1, 1, 5}).取布尔());
    EXPECT_TRUE(调(内置_缓动3D物体, {1, 1, 30, 0, 0, 4}).取布尔());
    EXPECT_TRUE(调(内置_缓动3D姿态, {1, 1, 0, 90, 0, 2}).取布尔());
    EXPECT_TRUE(调(内置_缓动3D物体, {1, 1, 40, 0, 0, 0}).取布尔());  // replaces the first; 0 frames is 1
    ASSERT_EQ(场().缓动列表.size(), 2u);
    场景缓动步进(场());
    // Position first, then the pose on top: translated and rotated.
    EXPECT_EQ(物(1, 1).位置.x, 40);
    EXPECT_EQ(物(1, 1).旋转.y, 0);
    EXPECT_EQ(场().缓动列表.size(), 1u);
    场景缓动步进(场());
    EXPECT_EQ(物(1, 1).旋转.y, 90);
    EXPECT_EQ(物(1, 1).世界矩阵.m[0][3], 40);
    EXPECT_NEAR(物(1, 1).世界矩阵.m[0][2], 1, 1e-12);
    EXPECT_TRUE(场().缓动列表.empty());

    // n frames: the first tick at the start value, the last at the end, by the named curve.
    值列表 a = 参({1, 2, 0, 100, 0, 3});
    a.push_back(值(U"二次入"));
    EXPECT_TRUE(调列(内置_缓动3D物体, a).取布尔());
    double 见[3];
    for (double& y : 见) {
        场景缓动步进(场());
        y = 物(1, 2).位置.y;
    }
    EXPECT_EQ(见[0], 0);
    EXPECT_EQ(见[1], 25);
    EXPECT_EQ(见[2], 100);
    // A deleted object's tween is skipped and still runs out.
    调(内置_缓动3D物体, {1, 2, 0, 0, 0, 3});
    调(内置_删除3D物体, {1, 2});
    for (int i = 0; i < 3; ++i) 场景缓动步进(场());
    EXPECT_TRUE(场().缓动列表.empty());
}

TEST_F(场景测试, 缓动曲线) {
    struct { int k; double t, e; } 表[] = {
        {0, 0.3, 0.3}, {1, 0.5, 0.25}, {2, 0.5, 0.75}, {3, 0.5, 0.5 - 0.5 * std::cos(0.5 * 3.14159265)},
        {4, 0.5, 1 - std::exp(-3.0) * std::cos(6.0)}, {5, 1, 1}, {5, 0, 0}, {9, 0.4, 0.4}};
    for (const auto& c : 表) EXPECT_DOUBLE_EQ(缓动值(c.k, c.t), c.e) << c.k;
    // Kind by number: out of range is linear.
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 1, 1, 1, 0});
    调(内置_缓动3D物体, {1, 1, 1, 1, 1, 5, 7});
    EXPECT_EQ(场().缓动列表[0].缓动种类, 0);
    调(内置_缓动3D物体, {1, 1, 1, 1, 1, 5, 5.9});
    EXPECT_EQ(场().缓动列表[0].缓动种类, 5);
}

TEST_F(场景测试, 骨骼) {
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 1, 1, 1, 0});
    EXPECT_EQ(调(内置_创建骨骼, {1, 5, 0, 0, 0}).取数字(), 0);  // no such parent
    EXPECT_EQ(调(内置_创建骨骼, {2, 0, 0, 0, 0}).取数字(), 0);  // no such scene
    EXPECT_EQ(调(内置_创建骨骼, {1, 0, 100, 0, 0}).取数字(), 1);
    EXPECT_EQ(调(内置_创建骨骼, {1, 1, 0, 50, 0}).取数字(), 2);
    EXPECT_TRUE(调(内置_绑定物体到骨骼, {1, 1, 2, 0, 50, 0}).取布尔());
    EXPECT_FALSE(调(内置_绑定物体到骨骼, {1, 1, 7, 0, 50, 0}).取布尔());
    // Physics moves the object first; the bone wins.
    调(内置_启用物理, {1, 1, 1});
    EXPECT_TRUE(调(内置_设置骨骼角度, {1, 1, 0, 0, 90}).取布尔());
    场景物理步进(1);
    场景骨骼步进(1);
    // Root at (100, 0, 0) turned 90° about z; the child sits at (0, 50, 0) in the root's space and
    // the binding at (0, 50, 0) in the child's: (0, 100, 0) turned lands at (−100, 0, 0) + (100, 0, 0).
    EXPECT_NEAR(物(1, 1).位置.x, 0, 1e-9);
    EXPECT_NEAR(物(1, 1).位置.y, 0, 1e-9);
    EXPECT_NEAR(物(1, 1).世界矩阵.m[0][3], 0, 1e-9);
    EXPECT_NEAR(物(1, 1).世界矩阵.m[1][0], 1, 1e-12);  // the object turned with the bone
    // Rebinding replaces; clearing restarts the numbers and leaves the object in place.
    EXPECT_TRUE(调(内置_绑定物体到骨骼, {1, 1, 1, 0, 0, 0}).取布尔());
    EXPECT_EQ(取骨骼态(1).绑定表.size(), 1u);
    EXPECT_TRUE(调(内置_清除骨骼, {1}).取布尔());
    EXPECT_EQ(调(内置_创建骨骼, {1, 0, 0, 0, 0}).取数字(), 1);
}

TEST_F(场景测试, 没有画布时渲染仍推进场景) {
    设置三D画布查询(nullptr);
    调(内置_创建3D场景, {});
    调(内置_添加球体, {1, 0, 100, 0, 10, 0});
    调(内置_启用物理, {1, 1, 1});
    调(内置_缓动3D姿态, {1, 1, 0, 45, 0, 1});
    EXPECT_FALSE(调(内置_渲染3D场景, {}).取布尔());
    EXPECT_FALSE(调(内置_渲染3D场景, {1}).取布尔());
    EXPECT_EQ(物(1, 1).旋转.y, 45);
    EXPECT_LT(物(1, 1).位置.y, 100);
    EXPECT_EQ(出.开始数, 0);
    EXPECT_FALSE(调(内置_渲染3D场景, {7}).取布尔());  // no such scene: nothing happens
}
