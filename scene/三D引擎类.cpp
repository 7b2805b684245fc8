/*
 * Keeps the 3D family's process-wide state in function-local statics made on first call: the
 * engine, its recursive lock, the four-slot light pool and the two night factors. Scene and object
 * numbers come from counters that only 重置 rewinds. The argument readers turn script values into
 * truncated integers, colours and UTF-8 text.
 */
#include "scene/三D引擎类.h"
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "scene/三D运动.h"

三D引擎类& 三D引擎() {
    static 三D引擎类 引擎;
    return 引擎;
}

std::recursive_mutex& 三D互斥() {
    static std::recursive_mutex 锁;
    return 锁;
}

std::vector<光源数据>& 脚本光源池() {
    static std::vector<光源数据> 池(4);
    return 池;
}

double& 夜景补光系数() {
    static double 系数 = 1.0;
    return 系数;
}

double& 夜景聚光系数() {
    static double 系数 = 1.0;
    return 系数;
}

int32_t 三D引擎类::创建场景(double 视距) {
    const int32_t n = 下一个场景编号++;
    三D场景& s = 场景表[n];
    s = 三D场景{};
    s.编号 = n;
    // A NaN fails the test like any value up to 100, so both give 800; e.g. 50 → 800, 150 → 150.
    s.视距 = 视距 > 100 ? 视距 : 800;
    return n;
}

int32_t 三D引擎类::加入物体(三D场景& s, 三D物体V3 物) {
    const int32_t n = s.下一个物体编号++;
    物.编号 = n;
    s.物体表[n] = std::move(物);
    return n;
}

void 三D引擎类::重置() {
    场景表.clear();
    下一个场景编号 = 1;
    清除全部运动状态();
    脚本光源池().assign(4, 光源数据{});
    夜景补光系数() = 1.0;
    夜景聚光系数() = 1.0;
    夜景反射系数 = 1.0;
}

int32_t 参数整数(const 值列表& a, size_t i) { return 饱和i32(a[i].取数字()); }

uint32_t 参数颜色(const 值列表& a, size_t i) { return static_cast<uint32_t>(饱和i64(a[i].取数字())); }

std::string 参数文本UTF8(const 值列表& a, size_t i) {
    if (i >= a.size() || a[i].类型 != 值类型枚举::文本) return {};
    return utf32转utf8(a[i].取文本());
}

变换矩阵 姿态矩阵(const 三D向量& p, const 三D向量& r) {
    constexpr double 度 = 3.14159265358979 / 180;
    return 矩阵相乘(矩阵平移(p.x, p.y, p.z),
                    矩阵相乘(矩阵旋转X(r.x * 度), 矩阵相乘(矩阵旋转Y(r.y * 度), 矩阵旋转Z(r.z * 度))));
}
