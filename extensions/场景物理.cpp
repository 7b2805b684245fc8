/*
 * Advances a scene in three passes: objects with physics on integrate their acceleration, plus
 * scene gravity when they take gravity, into velocity and then position; every joint then pulls
 * its pendulum back to the joint length; last, each enabled object's transform is rebuilt. Overlap
 * queries compare axis-aligned boxes made from per-kind half extents. Camera placement sets the
 * position and angles once and does not follow afterwards. 步进全部场景物理 takes the 3D lock itself
 * before stepping each scene.
 */
#include "extensions/场景物理.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include "extensions/三维实体.h"

namespace {

double 长度(const 三D向量& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Moves the pendulum back onto the sphere around the anchor and drops the part of its velocity
// that points away from the anchor; a pendulum sitting on the anchor has no direction to keep.
void 施加铰链(const 三D物体V3& 锚, 三D物体V3& 摆, double 目标长度) {
    const 三D向量 d{摆.位置.x - 锚.位置.x, 摆.位置.y - 锚.位置.y, 摆.位置.z - 锚.位置.z};
    const double L = 长度(d);
    // The 1e-9 threshold also keeps the division by L below away from a zero length.
    if (L < 1e-9) return;
    // k rescales the offset to the target length: a pendulum 4 away with length 2 gets k 0.5 and
    // lands halfway back toward the anchor.
    const double k = 目标长度 / L;
    摆.位置 = {锚.位置.x + d.x * k, 锚.位置.y + d.y * k, 锚.位置.z + d.z * k};
    const 三D向量 n{d.x / L, d.y / L, d.z / L};
    const double r = 摆.速度.x * n.x + 摆.速度.y * n.y + 摆.速度.z * n.z;
    // Only a velocity component pointing away from the anchor (r > 0) is removed; motion toward
    // the anchor or sideways is kept.
    if (r > 0) 摆.速度 = {摆.速度.x - r * n.x, 摆.速度.y - r * n.y, 摆.速度.z - r * n.z};
}

}  // namespace

void 步进场景物理(三D场景& s, double dt) {
    if (!(dt > 0)) return;
    for (auto& [号, 物] : s.物体表) {
        if (!物.物理启用) continue;
        三D向量 a = 物.加速度;
        if (物.受重力) a = {a.x + s.重力.x, a.y + s.重力.y, a.z + s.重力.z};
        // Velocity is updated before position, so the new velocity already moves the object this
        // step: from rest with a = -10 and dt 0.1, speed becomes -1 and position moves -0.1.
        物.速度 = {物.速度.x + a.x * dt, 物.速度.y + a.y * dt, 物.速度.z + a.z * dt};
        物.位置 = {物.位置.x + 物.速度.x * dt, 物.位置.y + 物.速度.y * dt, 物.位置.z + 物.速度.z * dt};
    }
    // Joints run after every object has moved, so each correction sees this step's positions; a
    // joint whose anchor or pendulum is gone is skipped.
    for (const auto& [号, 关节] : s.关节表) {
        const 三D物体V3* 锚 = s.找物体(关节.锚物体);
        三D物体V3* 摆 = s.找物体(关节.摆物体);
        if (锚 && 摆) 施加铰链(*锚, *摆, 关节.长度);
    }
    // Transforms come last so they include the joint corrections.
    for (auto& [号, 物] : s.物体表)
        if (物.物理启用) 实体重建变换(物);
}

void 步进全部场景物理(double 秒) {
    if (!(秒 > 0)) return;
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    for (auto& [号, 场景] : 三D引擎().场景表) 步进场景物理(场景, 秒);
}

三D向量 物体半尺寸(const 三D物体V3& 物) {
    const 三D向量& 尺 = 物.尺寸;
    switch (物.种类) {
        case 种类_球体:
        case 种类_粒子:
            // For spheres and particles the width is used as the half extent itself, unlike the
            // default case where each size is halved.
            return {尺.x, 尺.x, 尺.x};
        case 种类_圆柱体:
            return {尺.x, 尺.y / 2, 尺.x};
        default:
            return {尺.x / 2, 尺.y / 2, 尺.z / 2};
    }
}

bool 物体重叠(const 三D物体V3& 甲, const 三D物体V3& 乙) {
    const 三D向量 半甲 = 物体半尺寸(甲), 半乙 = 物体半尺寸(乙);
    // Any single axis with a gap means no overlap: unit boxes at x 0 and x 1 give 1 <= 0.5 + 0.5
    // and still overlap.
    return std::fabs(甲.位置.x - 乙.位置.x) <= 半甲.x + 半乙.x &&
           std::fabs(甲.位置.y - 乙.位置.y) <= 半甲.y + 半乙.y &&
           std::fabs(甲.位置.z - 乙.位置.z) <= 半甲.z + 半乙.z;
}

std::vector<int32_t> 重叠物体列表(const 三D场景& s, const 三D物体V3& 物) {
    std::vector<int32_t> 结果;
    for (const auto& [号, 其他] : s.物体表)  // the table is ordered by number
        if (号 != 物.编号 && 物体重叠(物, 其他)) 结果.push_back(号);
    return 结果;
}

int32_t 加入铰链(三D场景& s, const 三D物体V3& 锚, const 三D物体V3& 摆, double 长度值) {
    // The negated test also sends NaN to the current-distance fallback.
    if (!(长度值 > 0)) {
        长度值 = 长度({摆.位置.x - 锚.位置.x, 摆.位置.y - 锚.位置.y, 摆.位置.z - 锚.位置.z});
    }
    // Post-increment: the joint takes the counter's current value and the counter moves on.
    const int32_t n = s.下一个关节编号++;
    s.关节表[n] = 三D铰链关节{n, 锚.编号, 摆.编号, 长度值};
    return n;
}

void 镜头对准(三D场景& s, const 三D向量& o, const 三D向量& 偏移) {
    constexpr double 弧度转度 = 57.29577951308238;
    s.相机位置 = {o.x + 偏移.x, o.y + 偏移.y, o.z + 偏移.z};
    const double ex = o.x - s.相机位置.x, ey = o.y - s.相机位置.y, ez = o.z - s.相机位置.z;
    // Yaw is atan2(x, z) of the camera-to-object direction: a target along +z gives 0 degrees,
    // along +x gives 90.
    s.相机偏航 = std::atan2(ex, ez) * 弧度转度;
    s.相机俯仰 = std::clamp(std::atan2(ey, std::sqrt(ex * ex + ez * ez)) * 弧度转度, -85.0, 85.0);
}
