// The 3D scene engine: the process-wide table of scenes with their numbered objects, camera and
// main light, the script light pool and the night factors, and the one lock of the 3D family.
// Builtins of the family (objects, looks, motion, drawing, export) work on these records.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include "core/值类型.h"
#include "render/Mesh网格系统.h"
#include "render/材质系统.h"

struct 三D向量 {
    double x = 0, y = 0, z = 0;
};

// One running tween of a scene (see 三D运动.h).
struct 缓动任务 {
    int32_t 物体编号 = 0;
    bool 是姿态 = false;
    double 起点[3] = {0, 0, 0};
    double 终点[3] = {0, 0, 0};
    int32_t 总帧数 = 1;
    int32_t 当前帧 = 0;
    int32_t 缓动种类 = 0;
};

enum 三D物体种类 : int32_t { 种类_立方体 = 0, 种类_球体 = 1, 种类_圆柱体 = 2, 种类_粒子 = 3, 种类_模型 = 5, 种类_粒子板 = 6 };

// The object's field is named after its type; the alias keeps the type nameable inside.
using 物体材质 = 材质;

struct 三D物体V3 {
    int32_t 编号 = 0;
    int32_t 种类 = 0;
    三D向量 位置;
    三D向量 尺寸;
    uint32_t 颜色 = 0;
    三D向量 旋转;
    double 透明度 = 1.0;
    bool 可见 = true;
    std::shared_ptr<网格数据> 网格;
    变换矩阵 世界矩阵 = 矩阵单位();
    物体材质 材质 = 创建默认材质(0xC8C8C8);
    bool 光圈开启 = false;
    uint32_t 光圈颜色 = 0x32C8FF;
    double 光圈频率 = 1.0;
    double 光圈强度 = 0.8;
    double 光圈放大 = 1.2;
    // The explicit physics model (步进物理, 睡眠 of the alternate build); separate from the
    // fixed-step rigid bodies of 启用物理. Mass in kilograms.
    三D向量 速度;
    三D向量 加速度;
    double 质量 = 1.0;
    bool 物理启用 = false;
    bool 受重力 = false;
};

// A hinge: keeps the pendulum object at 长度 from the anchor object (numbers within the scene).
struct 三D铰链关节 {
    int32_t 编号 = 0;
    int32_t 锚物体 = 0;
    int32_t 摆物体 = 0;
    double 长度 = 0;
};

// Objects are kept ordered by number: depth-sort ties, collision order and the exported triangle
// order then come out the same on every run and on both builds.
struct 三D场景 {
    int32_t 编号 = 0;
    std::map<int32_t, 三D物体V3> 物体表;
    三D向量 相机位置{0, 0, -500};
    double 相机偏航 = 0;
    double 相机俯仰 = 0;
    三D向量 光照方向{0.5, -0.7, -0.5};
    double 光照强度 = 1.2;
    double 视距 = 800;
    int32_t 下一个物体编号 = 1;
    std::vector<缓动任务> 缓动列表;
    // The explicit physics model's gravity and joints; joint numbers are never reused.
    三D向量 重力{0, -9.8, 0};
    std::map<int32_t, 三D铰链关节> 关节表;
    int32_t 下一个关节编号 = 1;

    三D物体V3* 找物体(int32_t n) {
        auto it = 物体表.find(n);
        return it == 物体表.end() ? nullptr : &it->second;
    }
};

class 三D引擎类 {
public:
    std::map<int32_t, 三D场景> 场景表;
    int32_t 下一个场景编号 = 1;

    三D场景* 找场景(int32_t n) {
        auto it = 场景表.find(n);
        return it == 场景表.end() ? nullptr : &it->second;
    }
    三D物体V3* 找物体(int32_t 场景, int32_t 物体) {
        三D场景* s = 找场景(场景);
        return s ? s->找物体(物体) : nullptr;
    }
    // The one way scenes are made: the next number, an empty scene with the default camera, light,
    // gravity and numbering; a view distance of 100 or less (or NaN) becomes 800.
    int32_t 创建场景(double 视距);
    // Stores a new object under the scene's next number and returns that number.
    int32_t 加入物体(三D场景& s, 三D物体V3 物);
    // Forgets every scene and the numbering, with the motion tables and the light pool; for tests.
    void 重置();
};

三D引擎类& 三D引擎();

// Held by every builtin of the family for its whole run (a whole tick and draw included), so yin
// tasks calling 3D builtins never meet the logic thread's drawing half-way.
std::recursive_mutex& 三D互斥();

// The four script light slots, process-wide.
std::vector<光源数据>& 脚本光源池();
// Night lighting factors, all 1 until a script changes them (the reflection factor is the
// rasteriser's 夜景反射系数).
double& 夜景补光系数();
double& 夜景聚光系数();

// Argument reading shared by the family: numbers without type checks, integers truncated and held
// to 32 bits, colours as the low 32 bits of the truncated 64-bit number.
inline double 参数数(const 值列表& a, size_t i) { return a[i].取数字(); }
int32_t 参数整数(const 值列表& a, size_t i);
uint32_t 参数颜色(const 值列表& a, size_t i);
// The text of a text argument, as UTF-8; empty for any other kind.
std::string 参数文本UTF8(const 值列表& a, size_t i);

// Translation × rotation X × rotation Y × rotation Z, angles in degrees.
变换矩阵 姿态矩阵(const 三D向量& 位置, const 三D向量& 旋转度);
