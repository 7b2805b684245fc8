// Builtins that make, place, colour and remove scene objects.
#include <cstdio>
#include "core/平台.h"
#include "core/扩展钩子.h"
#include "scene/三D内置.h"
#include "scene/三D引擎类.h"

// Flushes after each line so every message is visible at once.
void 三D输出行(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

// The number of the new object, or what the alternate build makes of it (an entity value).
值 新物体结果(int32_t 场景, int32_t 物体) {
    return 扩展钩子.新物体结果 ? 扩展钩子.新物体结果(场景, 物体) : 值::从数字(物体);
}

三D物体V3 新物体(int32_t 种类, double x, double y, double z, 三D向量 尺寸, uint32_t 颜色, 网格数据 网格) {
    三D物体V3 物;
    物.种类 = 种类;
    物.位置 = {x, y, z};
    物.尺寸 = 尺寸;
    物.颜色 = 颜色;
    // The mesh moves into shared storage; the world matrix starts as a pure translation and the
    // material as the default one with the object's colour.
    物.网格 = std::make_shared<网格数据>(std::move(网格));
    物.世界矩阵 = 矩阵平移(x, y, z);
    物.材质 = 创建默认材质(0xC8C8C8);
    物.材质.颜色 = 颜色;
    return 物;
}

// Shared steps of the shaped adds: too few arguments or no scene give 0 and use no number.
template <class 造>
值 加形体(值列表& a, size_t 需要, 造 造物) {
    // 造物 is called only here, after both checks, so its argument reads never meet too short a
    // list.
    if (a.size() < 需要) return 值::从数字(0);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    if (!s) return 值::从数字(0);
    return 新物体结果(s->编号, 三D引擎().加入物体(*s, 造物()));
}

}  // namespace

值 内置_创建3D场景(解释器&, 值列表& a) {
    return 值::从数字(三D引擎().创建场景(a.empty() ? 800 : a[0].取数字()));
}

值 内置_添加立方体(解释器&, 值列表& a) {
    return 加形体(a, 8, [&] {
        double w = 参数数(a, 4), h = 参数数(a, 5), d = 参数数(a, 6);
        return 新物体(种类_立方体, 参数数(a, 1), 参数数(a, 2), 参数数(a, 3), {w, h, d}, 参数颜色(a, 7),
                      生成立方体网格(w, h, d));
    });
}

值 内置_添加倒角立方体(解释器&, 值列表& a) {
    return 加形体(a, 9, [&] {
        double w = 参数数(a, 4), h = 参数数(a, 5), d = 参数数(a, 6);
        return 新物体(种类_立方体, 参数数(a, 1), 参数数(a, 2), 参数数(a, 3), {w, h, d}, 参数颜色(a, 8),
                      生成倒角立方体网格(w, h, d, 参数数(a, 7)));
    });
}

值 内置_添加球体(解释器&, 值列表& a) {
    return 加形体(a, 6, [&] {
        // The radius fills all three size axes; spheres get a 32 × 24 mesh while 粒子 below gets a
        // coarse 6 × 4 one.
        double r = 参数数(a, 4);
        return 新物体(种类_球体, 参数数(a, 1), 参数数(a, 2), 参数数(a, 3), {r, r, r}, 参数颜色(a, 5),
                      生成球体网格(r, 32, 24));
    });
}

值 内置_添加粒子(解释器&, 值列表& a) {
    return 加形体(a, 6, [&] {
        double r = 参数数(a, 4);
        return 新物体(种类_粒子, 参数数(a, 1), 参数数(a, 2), 参数数(a, 3), {r, r, r}, 参数颜色(a, 5),
                      生成球体网格(r, 6, 4));
    });
}

值 内置_添加圆柱体(解释器&, 值列表& a) {
    return 加形体(a, 7, [&] {
        double r = 参数数(a, 4), h = 参数数(a, 5);
        return 新物体(种类_圆柱体, 参数数(a, 1), 参数数(a, 2), 参数数(a, 3), {r, h, r}, 参数颜色(a, 6),
                      生成圆柱体网格(r, h, 16));
    });
}

值 内置_添加模型(解释器&, 值列表& a) {
    if (a.size() < 7) return 值::从数字(0);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    if (!s) return 值::从数字(0);
    const std::string 路径 = 参数文本UTF8(a, 1);
    std::string 内容;
    // An unreadable file or an OBJ with no triangles prints a message and returns 0 without adding
    // an object.
    if (!平台_读取文件(路径, 内容)) {
        三D输出行("[添加模型] 打开失败: " + 路径);
        return 值::从数字(0);
    }
    网格数据 网格 = 解析OBJ网格(内容);
    if (网格.三角形.empty()) {
        三D输出行("[添加模型] 解析失败(无三角形): " + 路径);
        return 值::从数字(0);
    }
    // Argument 5 scales the vertices in place before the object is made and is also stored as the
    // size on each axis; exactly 1 skips the loop. E.g. k = 2 moves a vertex at (1, 0, 3) to (2,
    // 0, 6).
    const double k = 参数数(a, 5);
    if (k != 1)
        for (网格顶点& v : 网格.顶点) {
            v.x *= k;
            v.y *= k;
            v.z *= k;
        }
    return 新物体结果(s->编号, 三D引擎().加入物体(
        *s, 新物体(种类_模型, 参数数(a, 2), 参数数(a, 3), 参数数(a, 4), {k, k, k}, 参数颜色(a, 6), std::move(网格))));
}

值 内置_添加3D粒子板(解释器&, 值列表& a) {
    if (a.size() < 8) return 值::从数字(0);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    if (!s) return 值::从数字(0);
    三D物体V3 物;
    物.种类 = 种类_粒子板;
    物.位置 = {参数数(a, 1), 参数数(a, 2), 参数数(a, 3)};
    // Arguments 4 and 5 become size x and y, with z left 0.
    物.尺寸 = {参数数(a, 4), 参数数(a, 5), 0};
    物.颜色 = 参数颜色(a, 6);
    物.材质 = 创建默认材质(0xC8C8C8);
    物.材质.颜色 = 物.颜色;
    // The board is lit by emission alone: specular, ambient and diffuse are zeroed and emission
    // set to 1, with argument 7 as its transparency.
    物.材质.高光强度 = 0;
    物.材质.透明度 = 参数数(a, 7);
    物.材质.环境光反射 = 0;
    物.材质.漫反射系数 = 0;
    物.材质.自发光 = 1.0;
    return 新物体结果(s->编号, 三D引擎().加入物体(*s, std::move(物)));
}

值 内置_删除3D物体(解释器&, 值列表& a) {
    if (a.size() < 2) return 值::从布尔(false);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    if (!s) return 值::从布尔(false);
    // Erasing an absent number changes nothing and still returns true; the scene's counter is not
    // rewound, so the number is not handed out again.
    s->物体表.erase(参数整数(a, 1));
    return 值::从布尔(true);
}

namespace {
// The object named by the first two arguments when at least 需要 arguments are given.
三D物体V3* 取物体(值列表& a, size_t 需要) {
    if (a.size() < 需要 || a.size() < 2) return nullptr;
    return 三D引擎().找物体(参数整数(a, 0), 参数整数(a, 1));
}
}  // namespace

值 内置_移动3D物体(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 5);
    if (!物) return 值::从布尔(false);
    物->位置 = {参数数(a, 2), 参数数(a, 3), 参数数(a, 4)};
    // The stored rotation is kept but not applied until the pose is set again.
    物->世界矩阵 = 矩阵平移(物->位置.x, 物->位置.y, 物->位置.z);
    return 值::从布尔(true);
}

值 内置_设置3D物体姿态(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 5);
    if (!物) return 值::从布尔(false);
    物->旋转 = {参数数(a, 2), 参数数(a, 3), 参数数(a, 4)};
    // The matrix is rebuilt from the stored position and these angles, read in degrees by 姿态矩阵.
    物->世界矩阵 = 姿态矩阵(物->位置, 物->旋转);
    return 值::从布尔(true);
}

值 内置_设置3D物体颜色(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 3);
    if (!物) return 值::从布尔(false);
    物->颜色 = 参数颜色(a, 2);
    // The object colour and the material colour both change, keeping the two in step.
    物->材质.颜色 = 物->颜色;
    return 值::从布尔(true);
}

值 内置_设置3D物体材质(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 2);
    if (!物) return 值::从布尔(false);
    材质& m = 物->材质;
    if (a.size() > 2) m.颜色 = 参数颜色(a, 2);
    // Arguments 3 to 10 fill these eight fields in order, stopping at the last one given; e.g.
    // five arguments set the colour, 高光强度 and 光泽度 only.
    double* 字段[] = {&m.高光强度, &m.光泽度, &m.透明度, &m.环境光反射, &m.漫反射系数, &m.自发光, &m.金属度, &m.粗糙度};
    for (size_t i = 0; i < 8 && 3 + i < a.size(); ++i) *字段[i] = 参数数(a, 3 + i);
    return 值::从布尔(true);
}

值 内置_设置3D物体贴图(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 3);
    if (!物) return 值::从布尔(false);
    物->材质.贴图索引 = 参数整数(a, 2);
    return 值::从布尔(true);
}

值 内置_设置3D物体法线贴图(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 3);
    if (!物) return 值::从布尔(false);
    物->材质.法线贴图索引 = 参数整数(a, 2);
    return 值::从布尔(true);
}

值 内置_设置3D物体贴图平铺(解释器&, 值列表& a) {
    // Three arguments are enough: the second factor is optional.
    三D物体V3* 物 = 取物体(a, 3);
    if (!物) return 值::从布尔(false);
    物->材质.平铺U = 参数数(a, 2);
    // With only three arguments V takes the same factor as U, e.g. 4 tiles 4 × 4.
    物->材质.平铺V = a.size() > 3 ? 参数数(a, 3) : 参数数(a, 2);
    return 值::从布尔(true);
}

值 内置_设置3D物体脉冲光圈(解释器&, 值列表& a) {
    三D物体V3* 物 = 取物体(a, 3);
    if (!物) return 值::从布尔(false);
    // Only argument 2 is required; each later setting changes only when its argument is present,
    // otherwise the earlier value stays.
    物->光圈开启 = 参数数(a, 2) != 0;
    if (a.size() > 3) 物->光圈颜色 = 参数颜色(a, 3);
    if (a.size() > 4) 物->光圈频率 = 参数数(a, 4);
    if (a.size() > 5) 物->光圈强度 = 参数数(a, 5);
    if (a.size() > 6) 物->光圈放大 = 参数数(a, 6);
    return 值::从布尔(true);
}
