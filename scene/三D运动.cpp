/*
 * Keeps per-scene motion state in two process-wide maps keyed by scene number, and advances it
 * with three step functions, while the builtins at the end fill that state. Tweens live in the
 * scene's own 缓动列表: each step writes the eased position or rotation and the world matrix, counts a
 * frame and drops finished tasks. The physics step integrates enabled bodies under gravity against
 * a floor at y = 0 and walls at ±5000, then resolves every pair. The bone step composes bone
 * matrices parent-first and places each bound object through its bone.
 */
#include "core/线程对象.h"
#include "scene/三D运动.h"
#include <algorithm>
#include <cmath>
#include "scene/三D内置.h"

namespace {

// Built on first call; only 清除全部运动状态 empties the whole map.
std::map<int32_t, 场景物理态>& 物理表() {
    static std::map<int32_t, 场景物理态> 表;
    return 表;
}
std::map<int32_t, 场景骨骼态>& 骨骼表() {
    static std::map<int32_t, 场景骨骼态> 表;
    return 表;
}

// Fixed tick of 1/60 s, so speeds and gravity are in units per second.
constexpr double 步长 = 1.0 / 60.0;
constexpr double 度 = 3.14159265358979 / 180;

// An absent argument gives 0 (linear), and so does a number outside 0..5; five names map to curves
// 1..5, and any other text or type gives 0.
int32_t 缓动种类参数(const 值列表& a, size_t i) {
    if (i >= a.size()) return 0;
    const 值& v = a[i];
    if (v.类型 == 值类型枚举::数字) {
        const int32_t k = 参数整数(a, i);
        return k >= 0 && k <= 5 ? k : 0;
    }
    if (v.类型 == 值类型枚举::文本) {
        const std::u32string& t = v.取文本();
        if (t == U"二次入") return 1;
        if (t == U"二次出") return 2;
        if (t == U"正弦") return 3;
        if (t == U"阻尼") return 4;
        if (t == U"弹性") return 5;
    }
    return 0;
}

// Needs scene, object, three target components and a frame count; an optional seventh argument
// picks the curve. The start is the current position or rotation, captured now. A count of zero or
// less becomes 1, so the next step applies t = 1.
值 建缓动(值列表& a, bool 是姿态) {
    if (a.size() < 6) return 值::从布尔(false);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    const int32_t 号 = 参数整数(a, 1);
    三D物体V3* 物 = s ? s->找物体(号) : nullptr;
    if (!物) return 值::从布尔(false);
    缓动任务 任;
    任.物体编号 = 号;
    任.是姿态 = 是姿态;
    const 三D向量& 起 = 是姿态 ? 物->旋转 : 物->位置;
    任.起点[0] = 起.x;
    任.起点[1] = 起.y;
    任.起点[2] = 起.z;
    for (int i = 0; i < 3; ++i) 任.终点[i] = 参数数(a, 2 + i);
    const int32_t 帧 = 参数整数(a, 5);
    任.总帧数 = 帧 <= 0 ? 1 : 帧;
    任.缓动种类 = 缓动种类参数(a, 6);
    // A new tween replaces an earlier one of the same kind on the same object, but a position
    // tween and a pose tween of one object run side by side.
    std::erase_if(s->缓动列表, [&](const 缓动任务& t) { return t.物体编号 == 号 && t.是姿态 == 是姿态; });
    s->缓动列表.push_back(任);
    return 值::从布尔(true);
}

// A body's support half-height: the radius of a sphere, half the height of a box.
double 半高(const 刚体& b, const 三D物体V3& 物) { return b.非球体 ? 物.尺寸.y / 2 : 物.尺寸.x; }

struct 活体 {
    三D物体V3* 物;
    刚体* 体;
};

void 碰撞(活体& I, 活体& J) {
    三D物体V3& oi = *I.物;
    三D物体V3& oj = *J.物;
    double n[3] = {0, 0, 0}, 深 = 0;
    const bool 球i = I.体->非球体 == 0, 球j = J.体->非球体 == 0;
    if (球i && 球j) {
        double d[3] = {oj.位置.x - oi.位置.x, oj.位置.y - oi.位置.y, oj.位置.z - oi.位置.z};
        double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double r = oi.尺寸.x + oj.尺寸.x;
        if (!(L > 1e-9 && r > L)) return;
        for (int k = 0; k < 3; ++k) n[k] = d[k] / L;
        深 = r - L;
    } else if (!球i && !球j) {
        double ci[3] = {oi.位置.x, oi.位置.y, oi.位置.z}, cj[3] = {oj.位置.x, oj.位置.y, oj.位置.z};
        double hi[3] = {oi.尺寸.x / 2, oi.尺寸.y / 2, oi.尺寸.z / 2}, hj[3] = {oj.尺寸.x / 2, oj.尺寸.y / 2, oj.尺寸.z / 2};
        double o[3];
        for (int k = 0; k < 3; ++k) {
            // Boxes are axis-aligned, with 尺寸 as full extents: centres 0 and 8 with half-widths 5
            // overlap by 5 - 3 = 2.
            o[k] = std::min(ci[k] + hi[k], cj[k] + hj[k]) - std::max(ci[k] - hi[k], cj[k] - hj[k]);
            if (!(o[k] > 0)) return;
        }
        // The least-overlap axis separates the pair, and ties prefer y, then x.
        int 轴 = (o[1] <= o[0] && o[1] <= o[2]) ? 1 : (o[0] <= o[2] ? 0 : 2);
        n[轴] = cj[轴] >= ci[轴] ? 1 : -1;
        深 = o[轴];
    } else {
        const 三D物体V3& 球 = 球i ? oi : oj;
        const 三D物体V3& 盒 = 球i ? oj : oi;
        double c[3] = {球.位置.x, 球.位置.y, 球.位置.z};
        double b[3] = {盒.位置.x, 盒.位置.y, 盒.位置.z}, h[3] = {盒.尺寸.x / 2, 盒.尺寸.y / 2, 盒.尺寸.z / 2};
        double d[3];
        for (int k = 0; k < 3; ++k) d[k] = c[k] - std::clamp(c[k], b[k] - h[k], b[k] + h[k]);
        double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double r = 球.尺寸.x;
        if (!(r > L)) return;
        深 = r - L;
        double m[3] = {0, 1, 0};
        // A centre inside the box has no direction, so +y is used with the full radius as depth.
        if (L > 1e-9)
            for (int k = 0; k < 3; ++k) m[k] = d[k] / L;
        const double 向 = 球i ? -1 : 1;
        for (int k = 0; k < 3; ++k) n[k] = m[k] * 向;
    }
    const double wi = 1 / I.体->质量, wj = 1 / J.体->质量, W = wi + wj;
    double* pi[3] = {&oi.位置.x, &oi.位置.y, &oi.位置.z};
    double* pj[3] = {&oj.位置.x, &oj.位置.y, &oj.位置.z};
    for (int k = 0; k < 3; ++k) {
        *pi[k] -= n[k] * 深 * wi / W;
        *pj[k] += n[k] * 深 * wj / W;
    }
    double* vi[3] = {&I.体->速度.x, &I.体->速度.y, &I.体->速度.z};
    double* vj[3] = {&J.体->速度.x, &J.体->速度.y, &J.体->速度.z};
    double vn = 0;
    for (int k = 0; k < 3; ++k) vn += n[k] * (*vj[k] - *vi[k]);
    // Only a closing pair gets an impulse. With vn = -10, elasticities 0.5 and 0.8 and masses 1, 冲
    // = 1.5·10/2 = 7.5, and the pair then separates at 5.
    if (vn < 0) {
        const double 冲 = -(1 + std::min(I.体->弹性, J.体->弹性)) * vn / W;
        for (int k = 0; k < 3; ++k) {
            *vi[k] -= n[k] * 冲 * wi;
            *vj[k] += n[k] * 冲 * wj;
        }
    }
}

}  // namespace

场景物理态& 取物理态(int32_t 场景) { return 物理表()[场景]; }
场景骨骼态& 取骨骼态(int32_t 场景) { return 骨骼表()[场景]; }

void 清除全部运动状态() {
    物理表().clear();
    骨骼表().clear();
}

// Curve 0 is linear, and 1 and 2 square in and out (t = 0.5 gives 0.25 and 0.75). Curve 3 is a
// half cosine, 4 oscillates inside an exp(-6t) envelope, and 5 overshoots, with its ends pinned to
// 0 and 1.
double 缓动值(int32_t 种类, double t) {
    constexpr double 派 = 3.14159265;
    switch (种类) {
        case 1: return t * t;
        case 2: return 1 - (1 - t) * (1 - t);
        case 3: return 0.5 - 0.5 * std::cos(t * 派);
        case 4: return 1 - std::exp(-6 * t) * std::cos(12 * t);
        case 5:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.0, -10 * t) * std::sin((t - 0.075) * 2 * 派 / 0.3) + 1;
        default: return t;
    }
}

// Every position tween is applied before any pose tween, so a pose matrix uses this step's
// position. A position tween leaves a pure translation as the world matrix.
void 场景缓动步进(三D场景& s) {
    for (int 组 = 0; 组 < 2; ++组)
        for (const 缓动任务& 任 : s.缓动列表) {
            if (任.是姿态 != (组 == 1)) continue;
            三D物体V3* 物 = s.找物体(任.物体编号);
            if (!物) continue;
            double t = 1;
            // The last frame lands on t = 1: with 3 frames, frames 0, 1 and 2 give t = 0, 0.5 and
            // 1.
            if (任.总帧数 >= 2) t = std::clamp(static_cast<double>(任.当前帧) / (任.总帧数 - 1), 0.0, 1.0);
            const double e = 缓动值(任.缓动种类, t);
            三D向量 v{任.起点[0] + (任.终点[0] - 任.起点[0]) * e, 任.起点[1] + (任.终点[1] - 任.起点[1]) * e,
                      任.起点[2] + (任.终点[2] - 任.起点[2]) * e};
            if (任.是姿态) {
                物->旋转 = v;
                物->世界矩阵 = 姿态矩阵(物->位置, 物->旋转);
            } else {
                物->位置 = v;
                物->世界矩阵 = 矩阵平移(v.x, v.y, v.z);
            }
        }
    // Every task counts a frame, even one whose object is gone, so a 3-frame task is removed after
    // its third step.
    for (缓动任务& 任 : s.缓动列表) ++任.当前帧;
    std::erase_if(s.缓动列表, [](const 缓动任务& t) { return t.当前帧 >= t.总帧数; });
}

void 场景物理步进(int32_t 场景号) {
    三D场景* s = 三D引擎().找场景(场景号);
    if (!s) return;
    场景物理态& 态 = 取物理态(场景号);
    if (态.刚体表.empty()) return;
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::vector<活体> 活体表;
    };
    auto& 活体表 = 本线程对象<暂存类>().活体表;
    活体表.clear();
    for (auto& [号, 体] : 态.刚体表) {
        if (!体.启用) continue;
        if (三D物体V3* 物 = s->找物体(号)) 活体表.push_back({物, &体});
    }
    const 三D向量 g = 态.重力;
    for (活体& 活 : 活体表) {
        三D物体V3& 物 = *活.物;
        刚体& b = *活.体;
        三D向量& p = 物.位置;
        三D向量& v = b.速度;
        const double h = 半高(b, 物);
        // Velocity takes gravity before position moves: with default gravity a body at rest gains
        // 30 downward and drops 0.5 in its first tick.
        v.x += g.x * 步长;
        v.y += g.y * 步长;
        v.z += g.z * 步长;
        p.x += v.x * 步长;
        p.y += v.y * 步长;
        p.z += v.z * 步长;
        bool 着地 = false;
        // The body is lifted so its lowest point rests on the floor. A rebound slower than 40
        // becomes zero, so bouncing ends instead of hopping forever.
        if (p.y - h < 0) {
            着地 = true;
            p.y = h;
            if (v.y < 0) {
                v.y = -v.y * b.弹性;
                if (v.y < 40) v.y = 0;
            }
            // With 摩擦 0.5 the per-tick factor is 1 - 4/60 ≈ 0.933; the max keeps it from going
            // negative.
            const double k = std::max(0.0, 1 - 8 * b.摩擦 * 步长);
            v.x *= k;
            v.z *= k;
            // A rolling sphere spins without slipping: the axis is horizontal and perpendicular to
            // the velocity, and the angular speed is speed over radius (60 on radius 20 gives 3).
            if (!b.非球体 && b.滚动) {
                const double 速 = std::sqrt(v.x * v.x + v.z * v.z);
                if (速 > 1 && h > 1e-6) {
                    b.转轴 = {v.z, 0, -v.x};
                    b.角速度 = 速 / h;
                } else {
                    b.角速度 *= k;
                }
            }
        }
        if (b.非球体) {
            物.世界矩阵 = 矩阵平移(p.x, p.y, p.z);
        } else {
            // Turns the stored orientation by 角速度·步长 about the unit axis; left-multiplying applies
            // the turn in world axes, and the spin continues in the air.
            const double 轴长 = std::sqrt(b.转轴.x * b.转轴.x + b.转轴.y * b.转轴.y + b.转轴.z * b.转轴.z);
            if (std::fabs(b.角速度) > 1e-6 && 轴长 >= 1e-9) {
                const double a = b.角速度 * 步长;
                const double ux = b.转轴.x / 轴长, uy = b.转轴.y / 轴长, uz = b.转轴.z / 轴长;
                const double c = std::cos(a), sn = std::sin(a), t = 1 - c;
                变换矩阵 R = 矩阵单位();
                R.m[0][0] = t * ux * ux + c;
                R.m[0][1] = t * ux * uy - sn * uz;
                R.m[0][2] = t * ux * uz + sn * uy;
                R.m[1][0] = t * ux * uy + sn * uz;
                R.m[1][1] = t * uy * uy + c;
                R.m[1][2] = t * uy * uz - sn * ux;
                R.m[2][0] = t * ux * uz - sn * uy;
                R.m[2][1] = t * uy * uz + sn * ux;
                R.m[2][2] = t * uz * uz + c;
                b.旋转矩阵 = 矩阵相乘(R, b.旋转矩阵);
            }
            物.世界矩阵 = 矩阵相乘(矩阵平移(p.x, p.y, p.z), b.旋转矩阵);
        }
        if (着地 && std::fabs(v.x) < 1 && std::fabs(v.z) < 1) {
            v.x = 0;
            v.z = 0;
            b.角速度 = 0;
        }
        // Bounds show from the next tick: the matrix above is already built.
        auto 夹墙 = [&](double& q, double& u) {
            if (q > 5000) {
                q = 5000;
                u = -std::fabs(u) * b.弹性;
            } else if (q < -5000) {
                q = -5000;
                u = std::fabs(u) * b.弹性;
            }
        };
        // Walls clamp x and z and send the velocity back inward, scaled by elasticity; the ceiling
        // only zeroes vertical speed.
        夹墙(p.x, v.x);
        夹墙(p.z, v.z);
        if (p.y > 5000) {
            p.y = 5000;
            v.y = 0;
        }
    }
    // Pairs run once each in object-number order, after all bodies moved; collision pushes reach
    // the world matrix on the next tick.
    for (size_t i = 0; i < 活体表.size(); ++i)
        for (size_t j = i + 1; j < 活体表.size(); ++j) 碰撞(活体表[i], 活体表[j]);
}

// Bones run in creation order, and a parent must exist when its child is made, so each parent's
// world matrix is computed first. World = parent world × local (offset and angles).
void 场景骨骼步进(int32_t 场景号) {
    三D场景* s = 三D引擎().找场景(场景号);
    if (!s) return;
    场景骨骼态& 态 = 取骨骼态(场景号);
    if (态.骨骼表.empty()) return;
    // Kept per thread between calls (see 本线程对象 for why not thread_local).
    struct 暂存类 {
        std::map<int32_t, 变换矩阵> 世界表;
    };
    auto& 世界表 = 本线程对象<暂存类>().世界表;
    世界表.clear();
    for (int32_t 号 : 态.骨骼顺序) {
        auto it = 态.骨骼表.find(号);
        if (it == 态.骨骼表.end()) continue;
        const 骨骼节点& 骨 = it->second;
        变换矩阵 B = 姿态矩阵({骨.偏移[0], 骨.偏移[1], 骨.偏移[2]}, {骨.角度[0], 骨.角度[1], 骨.角度[2]});
        auto 父 = 骨.父骨骼 != 0 ? 世界表.find(骨.父骨骼) : 世界表.end();
        世界表[号] = 父 != 世界表.end() ? 矩阵相乘(父->second, B) : B;
    }
    // The bound object's position is its offset carried through the bone's matrix, and its world
    // matrix also turns with the bone; its own rotation is not used.
    for (const 骨骼绑定& 绑 : 态.绑定表) {
        auto w = 世界表.find(绑.骨骼编号);
        三D物体V3* 物 = s->找物体(绑.物体编号);
        if (w == 世界表.end() || !物) continue;
        矩阵变换点(w->second, 绑.偏移[0], 绑.偏移[1], 绑.偏移[2], 物->位置.x, 物->位置.y, 物->位置.z);
        物->世界矩阵 = 矩阵相乘(w->second, 矩阵平移(绑.偏移[0], 绑.偏移[1], 绑.偏移[2]));
    }
}

// ---- builtins ----

值 内置_缓动3D物体(解释器&, 值列表& a) { return 建缓动(a, false); }
值 内置_缓动3D姿态(解释器&, 值列表& a) { return 建缓动(a, true); }

值 内置_启用物理(解释器&, 值列表& a) {
    if (a.size() < 3) return 值::从布尔(false);
    const int32_t 场景 = 参数整数(a, 0), 号 = 参数整数(a, 1);
    三D物体V3* 物 = 三D引擎().找物体(场景, 号);
    if (!物) return 值::从布尔(false);
    刚体 b;
    // Mass is floored at 0.001 because collision and impulse divide by it. Elasticity and friction
    // are clamped to 0..1 (defaults 0.6 and 0.5).
    b.质量 = std::max(参数数(a, 2), 0.001);
    b.弹性 = a.size() > 3 ? std::clamp(参数数(a, 3), 0.0, 1.0) : 0.6;
    b.摩擦 = a.size() > 4 ? std::clamp(参数数(a, 4), 0.0, 1.0) : 0.5;
    b.滚动 = a.size() > 5 && 参数数(a, 5) != 0;
    // Only a 种类_球体 object becomes a sphere of radius 尺寸.x; every other kind is a box. Re-enabling
    // resets velocity, spin and orientation.
    b.非球体 = 物->种类 == 种类_球体 ? 0 : 1;
    取物理态(场景).刚体表[号] = b;
    return 值::从布尔(true);
}

值 内置_停用物理(解释器&, 值列表& a) {
    if (a.size() < 2) return 值::从布尔(false);
    取物理态(参数整数(a, 0)).刚体表.erase(参数整数(a, 1));
    return 值::从布尔(true);
}

值 内置_设置重力(解释器&, 值列表& a) {
    if (a.size() < 4) return 值::从布尔(false);
    取物理态(参数整数(a, 0)).重力 = {参数数(a, 1), 参数数(a, 2), 参数数(a, 3)};
    return 值::从布尔(true);
}

namespace {
刚体* 取刚体(值列表& a) {
    if (a.size() < 5) return nullptr;
    auto& 表 = 取物理态(参数整数(a, 0)).刚体表;
    auto it = 表.find(参数整数(a, 1));
    return it == 表.end() ? nullptr : &it->second;
}
}  // namespace

值 内置_设置物体速度(解释器&, 值列表& a) {
    刚体* b = 取刚体(a);
    if (!b) return 值::从布尔(false);
    b->速度 = {参数数(a, 2), 参数数(a, 3), 参数数(a, 4)};
    return 值::从布尔(true);
}

值 内置_施加冲量(解释器&, 值列表& a) {
    刚体* b = 取刚体(a);
    if (!b) return 值::从布尔(false);
    // Velocity changes by impulse over mass: (0, 100, 0) on mass 2 adds 50 to y.
    b->速度.x += 参数数(a, 2) / b->质量;
    b->速度.y += 参数数(a, 3) / b->质量;
    b->速度.z += 参数数(a, 4) / b->质量;
    return 值::从布尔(true);
}

值 内置_创建骨骼(解释器&, 值列表& a) {
    // Returns the new bone number, or 0 on failure, since numbering starts at 1; parent 0 makes a
    // root.
    if (a.size() < 5) return 值::从数字(0);
    const int32_t 场景 = 参数整数(a, 0), 父 = 参数整数(a, 1);
    if (!三D引擎().找场景(场景)) return 值::从数字(0);
    场景骨骼态& 态 = 取骨骼态(场景);
    if (父 != 0 && !态.骨骼表.count(父)) return 值::从数字(0);
    const int32_t n = 态.下一个骨骼编号++;
    骨骼节点 骨;
    骨.编号 = n;
    骨.父骨骼 = 父;
    for (int i = 0; i < 3; ++i) 骨.偏移[i] = 参数数(a, 2 + i);
    态.骨骼表[n] = 骨;
    态.骨骼顺序.push_back(n);
    return 值::从数字(n);
}

值 内置_设置骨骼角度(解释器&, 值列表& a) {
    if (a.size() < 5) return 值::从布尔(false);
    auto& 表 = 取骨骼态(参数整数(a, 0)).骨骼表;
    auto it = 表.find(参数整数(a, 1));
    if (it == 表.end()) return 值::从布尔(false);
    for (int i = 0; i < 3; ++i) it->second.角度[i] = 参数数(a, 2 + i);
    return 值::从布尔(true);
}

值 内置_绑定物体到骨骼(解释器&, 值列表& a) {
    if (a.size() < 6) return 值::从布尔(false);
    const int32_t 场景 = 参数整数(a, 0), 号 = 参数整数(a, 1), 骨号 = 参数整数(a, 2);
    if (!三D引擎().找物体(场景, 号)) return 值::从布尔(false);
    场景骨骼态& 态 = 取骨骼态(场景);
    if (!态.骨骼表.count(骨号)) return 值::从布尔(false);
    骨骼绑定 绑;
    绑.物体编号 = 号;
    绑.骨骼编号 = 骨号;
    for (int i = 0; i < 3; ++i) 绑.偏移[i] = 参数数(a, 3 + i);
    // One binding per object: binding again replaces the bone and offset.
    auto it = std::find_if(态.绑定表.begin(), 态.绑定表.end(), [&](const 骨骼绑定& b) { return b.物体编号 == 号; });
    if (it != 态.绑定表.end()) *it = 绑;
    else 态.绑定表.push_back(绑);
    return 值::从布尔(true);
}

值 内置_清除骨骼(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    场景骨骼态& 态 = 取骨骼态(参数整数(a, 0));
    // Drops every bone and binding and restarts numbering at 1, so new bones reuse old numbers.
    态 = 场景骨骼态{};
    return 值::从布尔(true);
}
