/*
 * Exercises the 3D builtins directly: how they number scenes and objects, which argument counts
 * they reject, and how each setter writes the object, material, camera, light slots and
 * render-manager fields. Builtins are called through the helper header's 调 and 调列 on a freshly
 * reset engine, so ids start at 1 in every test. Model loading runs in a temporary folder fixture
 * that writes small OBJ files and checks the printed failure messages.
 */
#include <cmath>
#include "core/文本转换.h"
#include "render/渲染管理器.h"
#include "场景测试辅助.h"
#include "support/临时目录夹具.h"

TEST_F(场景测试, 视距与编号) {
    // No argument, 50 and exactly 100 all fall back to 800, while 100.5 is kept. The fallback
    // therefore includes 100 itself.
    struct { std::vector<double> 参数; double 视距; } 表[] = {{{}, 800}, {{50}, 800}, {{100}, 800}, {{100.5}, 100.5}};
    // Ids follow creation order, starting at 1 because SetUp reset the engine.
    int 期望号 = 1;
    for (const auto& c : 表) {
        值列表 a;
        for (double v : c.参数) a.push_back(值::从数字(v));
        EXPECT_EQ(调列(内置_创建3D场景, a).取数字(), 期望号);
        EXPECT_EQ(场(期望号).视距, c.视距);
        ++期望号;
    }
    // A text as the view distance counts as 0.
    EXPECT_EQ(场(调列(内置_创建3D场景, {值(U"900")}).取数字()).视距, 800);
}

TEST_F(场景测试, 添加物体的编号从不复用) {
    调(内置_创建3D场景, {});
    EXPECT_EQ(调(内置_添加立方体, {9, 0, 0, 0, 1, 1, 1, 255}).取数字(), 0);  // no scene 9
    EXPECT_EQ(调(内置_添加立方体, {1, 0, 0, 0, 1, 1, 1}).取数字(), 0);        // too few
    EXPECT_EQ(调(内置_添加立方体, {1, 0, 0, 0, 10, 20, 30, 255}).取数字(), 1);
    EXPECT_EQ(调(内置_添加球体, {1, 5, 6, 7, 3, 0xFF00}).取数字(), 2);
    EXPECT_TRUE(调(内置_删除3D物体, {1, 2}).取布尔());
    // Deleting an id that is already gone still returns true while its scene exists; only a
    // missing scene (line below) gives false.
    EXPECT_TRUE(调(内置_删除3D物体, {1, 2}).取布尔());  // missing object of an existing scene
    EXPECT_FALSE(调(内置_删除3D物体, {2, 1}).取布尔());
    // The next id is 3 even though 2 was freed, so ids are never reused.
    EXPECT_EQ(调(内置_添加圆柱体, {1, 0, 0, 0, 4, 8, 1}).取数字(), 3);
    EXPECT_EQ(调(内置_添加3D粒子板, {1, 0, 0, 0, 4, 8, 1}).取数字(), 0);  // seven arguments
    EXPECT_EQ(调(内置_添加3D粒子板, {1, 0, 0, 0, 4, 8, 1, 0.5}).取数字(), 4);

    const 三D物体V3& 盒 = 物(1, 1);
    EXPECT_EQ(盒.种类, 种类_立方体);
    EXPECT_EQ(盒.尺寸.y, 20);
    EXPECT_EQ(盒.材质.颜色, 255u);
    EXPECT_EQ(盒.光圈颜色, 0x32C8FFu);
    const 三D物体V3& 柱 = 物(1, 3);
    EXPECT_EQ(柱.尺寸.x, 4);
    EXPECT_EQ(柱.尺寸.y, 8);
    // The cylinder's first size value fills both x and z.
    EXPECT_EQ(柱.尺寸.z, 4);
    const 三D物体V3& 板 = 物(1, 4);
    EXPECT_FALSE(板.网格);
    EXPECT_EQ(板.材质.透明度, 0.5);
    EXPECT_EQ(板.材质.自发光, 1.0);
    EXPECT_EQ(板.材质.漫反射系数, 0);
    // Colours: the low 32 bits of the truncated number.
    EXPECT_EQ(调(内置_添加粒子, {1, 0, 0, 0, 1, 4294967296.0 + 7.9}).取数字(), 5);
    EXPECT_EQ(物(1, 5).颜色, 7u);
    // A particle is built on a sphere mesh with the same triangle count as 生成球体网格(1, 6, 4).
    EXPECT_EQ(物(1, 5).网格->三角形.size(), 生成球体网格(1, 6, 4).三角形.size());
}

TEST_F(场景测试, 移动丢掉旋转而姿态保留它) {
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 2, 2, 2, 0});
    // Yaw 90 puts sin 90 = 1 into m[0][2].
    EXPECT_TRUE(调(内置_设置3D物体姿态, {1, 1, 0, 90, 0}).取布尔());
    EXPECT_NEAR(物(1, 1).世界矩阵.m[0][2], 1, 1e-12);
    // Moving rebuilds the world matrix from the position alone: m[0][2] returns to 0 and m[0][3]
    // takes x = 5, while 旋转.y still reads 90.
    EXPECT_TRUE(调(内置_移动3D物体, {1, 1, 5, 6, 7}).取布尔());
    EXPECT_EQ(物(1, 1).旋转.y, 90);
    EXPECT_EQ(物(1, 1).世界矩阵.m[0][2], 0);
    EXPECT_EQ(物(1, 1).世界矩阵.m[0][3], 5);
    EXPECT_FALSE(调(内置_移动3D物体, {1, 2, 5, 6, 7}).取布尔());
    // Four numbers after the scene (object plus only two coordinates) are too few.
    EXPECT_FALSE(调(内置_移动3D物体, {1, 1, 5, 6}).取布尔());
}

TEST_F(场景测试, 外观设置) {
    调(内置_创建3D场景, {});
    调(内置_添加立方体, {1, 0, 0, 0, 2, 2, 2, 0x123456});
    // Only the given material fields change; the object's own colour stays.
    EXPECT_TRUE(调(内置_设置3D物体材质, {1, 1}).取布尔());
    // The optional fields follow in order: colour, specular strength, gloss, opacity.
    EXPECT_TRUE(调(内置_设置3D物体材质, {1, 1, 0xFF, 0.9, 64, 0.5}).取布尔());
    材质& m = 物(1, 1).材质;
    EXPECT_EQ(m.颜色, 0xFFu);
    EXPECT_EQ(m.高光强度, 0.9);
    EXPECT_EQ(m.光泽度, 64);
    EXPECT_EQ(m.透明度, 0.5);
    EXPECT_EQ(m.粗糙度, 创建默认材质(0).粗糙度);
    EXPECT_EQ(物(1, 1).颜色, 0x123456u);
    // Unlike the material setter, this writes both the material colour and the object's colour.
    EXPECT_TRUE(调(内置_设置3D物体颜色, {1, 1, 0xABCDEF}).取布尔());
    EXPECT_EQ(m.颜色, 0xABCDEFu);
    EXPECT_EQ(物(1, 1).颜色, 0xABCDEFu);

    // A single tiling value sets both U and V; a second value (below) sets V separately.
    EXPECT_TRUE(调(内置_设置3D物体贴图平铺, {1, 1, 3}).取布尔());
    EXPECT_EQ(m.平铺U, 3);
    EXPECT_EQ(m.平铺V, 3);
    调(内置_设置3D物体贴图平铺, {1, 1, 2, 5});
    EXPECT_EQ(m.平铺V, 5);
    调(内置_设置3D物体贴图, {1, 1, 2});
    调(内置_设置3D物体法线贴图, {1, 1, 3});
    EXPECT_EQ(m.贴图索引, 2);
    EXPECT_EQ(m.法线贴图索引, 3);
    // A preset replaces the whole material: the texture goes; the object's colour stays.
    EXPECT_TRUE(调(内置_设置金属材质, {1, 1, 0x00FF00}).取布尔());
    EXPECT_EQ(m.贴图索引, 0);
    EXPECT_EQ(m.金属度, 创建金属电极材质(0x00FF00).金属度);
    EXPECT_EQ(物(1, 1).颜色, 0xABCDEFu);
    // Object 7 does not exist.
    EXPECT_FALSE(调(内置_设置水体材质, {1, 7, 0}).取布尔());

    EXPECT_TRUE(调(内置_设置3D物体脉冲光圈, {1, 1, 1, 0xFF, 2, 0.5, 1.5}).取布尔());
    // Turning the halo off with only 0 keeps the colour, frequency, strength and scale set above.
    EXPECT_TRUE(调(内置_设置3D物体脉冲光圈, {1, 1, 0}).取布尔());
    const 三D物体V3& o = 物(1, 1);
    EXPECT_FALSE(o.光圈开启);
    EXPECT_EQ(o.光圈颜色, 0xFFu);
    EXPECT_EQ(o.光圈频率, 2);
    EXPECT_EQ(o.光圈强度, 0.5);
    EXPECT_EQ(o.光圈放大, 1.5);
}

// Each model test starts from a reset engine with scene 1 created in a temporary folder.
class 模型测试 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        三D引擎().重置();
        调(内置_创建3D场景, {});
    }
    // Adds a model at the origin with colour 255 and the given scale.
    值 加(const std::string& 路径, double 比例) {
        return 调列(内置_添加模型, {值::从数字(1), 值(utf8转utf32(路径)), 值::从数字(0), 值::从数字(0),
                                    值::从数字(0), 值::从数字(比例), 值::从数字(255)});
    }
};

TEST_F(模型测试, 打开失败与无面与比例) {
    // Standard output is captured to check both failure messages.
    testing::internal::CaptureStdout();
    EXPECT_EQ(加(在("无.obj"), 1).取数字(), 0);
    const std::string 无面 = 在("无面.obj");
    // A file with only a vertex line and no face yields no triangles, so the result is 0.
    写(无面, {'v', ' ', '1', ' ', '2', ' ', '3', '\n'});
    EXPECT_EQ(加(无面, 1).取数字(), 0);
    const std::string 输出 = testing::internal::GetCapturedStdout();
    EXPECT_EQ(输出, "[添加模型] 打开失败: " + 在("无.obj") + "\n[添加模型] 解析失败(无三角形): " + 无面 + "\n");

    const std::string 三角 = 在("三角.obj");
    const std::string 文 = "v 1 2 3\nv 4 5 6\nv 7 8 10\nf 1 2 3\n";
    写(三角, std::vector<uint8_t>(文.begin(), 文.end()));
    EXPECT_EQ(加(三角, 1).取数字(), 1);
    // Scale 2 doubles the vertex positions and sets 尺寸.x to 2, but leaves the normals unchanged.
    EXPECT_EQ(加(三角, 2).取数字(), 2);
    const auto& 一 = 三D引擎().找物体(1, 1)->网格->顶点;
    const auto& 二 = 三D引擎().找物体(1, 2)->网格->顶点;
    ASSERT_EQ(一.size(), 二.size());
    for (size_t i = 0; i < 一.size(); ++i) {
        EXPECT_EQ(二[i].x, 一[i].x * 2);
        EXPECT_EQ(二[i].z, 一[i].z * 2);
        EXPECT_EQ(二[i].nx, 一[i].nx);
    }
    EXPECT_EQ(三D引擎().找物体(1, 2)->尺寸.x, 2);
    EXPECT_EQ(三D引擎().找物体(1, 2)->种类, 种类_模型);
}

TEST_F(场景测试, 相机光源与灯槽) {
    调(内置_创建3D场景, {});
    // Pitch 120 is held at 85 and -90 at -85; yaw 400 is stored unwrapped.
    EXPECT_TRUE(调(内置_设置3D相机朝向, {1, 30, 120}).取布尔());
    EXPECT_EQ(场().相机偏航, 30);
    EXPECT_EQ(场().相机俯仰, 85);
    调(内置_设置3D相机朝向, {1, 400, -90});
    EXPECT_EQ(场().相机偏航, 400);
    EXPECT_EQ(场().相机俯仰, -85);
    EXPECT_FALSE(调(内置_设置3D相机, {2, 0, 0, 0}).取布尔());
    EXPECT_TRUE(调(内置_设置3D相机, {1, 1, 2, 3}).取布尔());
    EXPECT_EQ(场().相机位置.z, 3);
    EXPECT_TRUE(调(内置_设置3D光源, {1, 0, 2, 0, 0.7}).取布尔());
    EXPECT_EQ(场().光照方向.y, 2);  // stored as given
    EXPECT_EQ(场().光照强度, 0.7);

    EXPECT_FALSE(调(内置_设置3D点光, {4, 0, 0, 0, 0xFFFFFF, 1}).取布尔());
    // Only slots 0 to 3 are accepted.
    EXPECT_FALSE(调(内置_设置3D点光, {-1, 0, 0, 0, 0xFFFFFF, 1}).取布尔());
    // Strength 0 leaves the slot disabled. With no seventh value, attenuation becomes 0.0018; a
    // seventh value (0.01 below) replaces it.
    EXPECT_TRUE(调(内置_设置3D点光, {0, 0, 100, 0, 0xFFFFFF, 0}).取布尔());
    const 光源数据& 槽 = 脚本光源池()[0];
    EXPECT_EQ(槽.类型, 1);
    EXPECT_FALSE(槽.启用);
    EXPECT_EQ(槽.位置[1], 100);
    EXPECT_EQ(槽.衰减系数, 0.0018);
    EXPECT_EQ(槽.方向[0], 0.5);  // untouched fields keep their values
    调(内置_设置3D点光, {3, 1, 2, 3, 0xFF, 2, 0.01});
    EXPECT_TRUE(脚本光源池()[3].启用);
    EXPECT_EQ(脚本光源池()[3].衰减系数, 0.01);

    EXPECT_TRUE(调(内置_设置3D补光, {}).取布尔());
    EXPECT_EQ(夜景补光系数(), 1);
    // Arguments set, in order, the fill factor, the spot factor and 夜景反射系数.
    调(内置_设置3D补光, {0, 0.5, 0.25});
    EXPECT_EQ(夜景补光系数(), 0);
    EXPECT_EQ(夜景聚光系数(), 0.5);
    EXPECT_EQ(夜景反射系数, 0.25);
}

TEST_F(场景测试, 效果值到达渲染管理器) {
    渲染管理器& 管 = 渲染管理器::获取实例();
    EXPECT_FALSE(调(内置_设置SSR, {}).取布尔());
    EXPECT_TRUE(调(内置_设置SSR, {1}).取布尔());
    EXPECT_TRUE(管.SSR启用);
    EXPECT_EQ(管.SSR强度, 0.8);
    EXPECT_EQ(管.SSR最大距离, 1200);
    EXPECT_EQ(管.SSR步数, 48);
    // Out-of-range values are held to bounds: strength 2 becomes 1, distance 10 becomes 20, and
    // steps 500 become 128.
    调(内置_设置SSR, {1, 2, 10, 500});
    EXPECT_EQ(管.SSR强度, 1);
    EXPECT_EQ(管.SSR最大距离, 20);
    EXPECT_EQ(管.SSR步数, 128);
    调(内置_设置SSR, {0});
    EXPECT_FALSE(管.SSR启用);

    EXPECT_TRUE(调(内置_设置3D天空, {1}).取布尔());
    EXPECT_TRUE(管.天空启用);
    EXPECT_EQ(管.天空.天顶色, 0x1A0806u);
    EXPECT_EQ(管.天空.地平色, 0x485C96u);
    EXPECT_DOUBLE_EQ(管.天空.辉光量, 0.7);
    EXPECT_DOUBLE_EQ(管.星空密度, 0.4);
    EXPECT_DOUBLE_EQ(管.天空.月亮方位, 0.42);
    EXPECT_DOUBLE_EQ(管.天空.月亮高度, 0.55);
    EXPECT_DOUBLE_EQ(管.天空.月亮大小, 0.055);
    调(内置_设置3D天空, {0});

    调(内置_设置深度雾效, {1});
    EXPECT_EQ(管.雾颜色, 0xC8C8C8u);
    EXPECT_EQ(管.雾起始, 0);
    EXPECT_EQ(管.雾密度, 0.0015);
    // A negative density is stored as 0.
    调(内置_设置深度雾效, {0, 0x10, 5, -1});
    EXPECT_EQ(管.雾密度, 0);
    调(内置_设置环境光遮蔽, {1, 100});
    EXPECT_EQ(管.SSAO采样数, 64);
    EXPECT_EQ(管.SSAO半径, 50);
    调(内置_设置体积光束, {1});
    EXPECT_EQ(管.光束步数, 32);
    EXPECT_EQ(管.光束颜色, 0xC8F0FFu);
    调(内置_设置体积光束, {0});
    // A radius of 20 is held at 10.
    调(内置_设置轮廓发光, {1, 0xFF, 5, 20});
    EXPECT_EQ(管.轮廓强度, 1);
    EXPECT_EQ(管.轮廓半径, 10);
    调(内置_设置轮廓发光, {0});
    调(内置_设置泛光, {1});
    EXPECT_EQ(管.泛光阈值, 0.85);
    调(内置_设置泛光, {0});
    调(内置_设置湿路反射, {1, 0.5, 0.5, 2});
    EXPECT_EQ(管.湿路衰减, 0.995);
    调(内置_设置湿路反射, {0});
    调(内置_设置霓虹反射, {5});
    EXPECT_EQ(管.霓虹反射强度, 2);
    调(内置_设置霓虹反射, {0});
    // A resolution of 100 is raised to 256.
    调(内置_设置阴影贴图, {1, 100});
    EXPECT_TRUE(管.阴影贴图启用);
    EXPECT_EQ(管.阴影分辨率, 256);
    调(内置_设置阴影贴图, {0, 1024});
    调(内置_启用环境光照, {-3});
    EXPECT_EQ(管.环境光照强度, 0);

    // Worked mapping: 0 passes 0; 1, -1 and 1.9 pass 2; 2 and 2.5 pass 4; 3 and 7 pass 3.
    struct { double q; int 传; } 质[] = {{0, 0}, {1, 2}, {-1, 2}, {1.9, 2}, {2, 4}, {2.5, 4}, {3, 3}, {7, 3}};
    for (const auto& c : 质) {
        EXPECT_TRUE(调(内置_设置渲染质量, {c.q}).取布尔());
        EXPECT_EQ(管.获取渲染质量(), c.传) << c.q;
    }
    调(内置_设置渲染质量, {1});
    EXPECT_TRUE(调(内置_开启GPU加速, {}).取布尔());
    EXPECT_TRUE(管.GPU加速开关);
    // Passing 0 turns acceleration off but still returns true.
    EXPECT_TRUE(调(内置_开启GPU加速, {0}).取布尔());
    EXPECT_FALSE(管.GPU加速开关);
    EXPECT_EQ(调(内置_获取渲染帧率, {}).类型, 值类型枚举::数字);
}
