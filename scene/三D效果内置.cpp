// Builtins of the camera, the main and extra lights, material presets, textures and the render
// manager's screen effects.
#include "render/渲染管理器.h"
#include "scene/三D内置.h"
#include "scene/三D引擎类.h"

namespace {

// Gives the scene named by argument 0 when at least 需要 arguments exist; the empty check keeps a[0]
// from being read when 需要 is 0.
三D场景* 取场景(值列表& a, size_t 需要) {
    if (a.size() < 需要 || a.empty()) return nullptr;
    return 三D引擎().找场景(参数整数(a, 0));
}

// The i-th argument's number, or the default when it is absent.
double 可选(const 值列表& a, size_t i, double 缺省) { return i < a.size() ? a[i].取数字() : 缺省; }
uint32_t 可选颜色(const 值列表& a, size_t i, uint32_t 缺省) { return i < a.size() ? 参数颜色(a, i) : 缺省; }
int 可选整数(const 值列表& a, size_t i, int 缺省) { return i < a.size() ? 参数整数(a, i) : 缺省; }
// Reads argument 0 unchecked, so each caller tests a.empty() first; any non-zero number turns the
// effect on.
bool 开关(const 值列表& a) { return a[0].取数字() != 0; }

// The object's whole material is replaced by what the preset builds from the colour in argument 2,
// not merged with its earlier settings.
值 换预设(值列表& a, 材质 (*预设)(uint32_t)) {
    if (a.size() < 3) return 值::从布尔(false);
    三D物体V3* 物 = 三D引擎().找物体(参数整数(a, 0), 参数整数(a, 1));
    if (!物) return 值::从布尔(false);
    物->材质 = 预设(参数颜色(a, 2));
    return 值::从布尔(true);
}

}  // namespace

值 内置_设置3D相机(解释器&, 值列表& a) {
    三D场景* s = 取场景(a, 4);
    if (!s) return 值::从布尔(false);
    s->相机位置 = {参数数(a, 1), 参数数(a, 2), 参数数(a, 3)};
    return 值::从布尔(true);
}

值 内置_设置3D相机朝向(解释器&, 值列表& a) {
    三D场景* s = 取场景(a, 3);
    if (!s) return 值::从布尔(false);
    double p = 参数数(a, 2);
    s->相机偏航 = 参数数(a, 1);
    // Pitch is held to [−85, 85] degrees, e.g. 100 → 85 and −90 → −85; yaw is stored as given.
    s->相机俯仰 = p > 85 ? 85 : (p < -85 ? -85 : p);
    return 值::从布尔(true);
}

值 内置_设置3D光源(解释器&, 值列表& a) {
    三D场景* s = 取场景(a, 5);
    if (!s) return 值::从布尔(false);
    s->光照方向 = {参数数(a, 1), 参数数(a, 2), 参数数(a, 3)};
    s->光照强度 = 参数数(a, 4);
    return 值::从布尔(true);
}

值 内置_设置3D点光(解释器&, 值列表& a) {
    if (a.size() < 6) return 值::从布尔(false);
    const int32_t 槽 = 参数整数(a, 0);
    // Only slots 0–3 of the four-entry pool exist; any other slot number is refused with false.
    if (槽 < 0 || 槽 > 3) return 值::从布尔(false);
    光源数据& 光 = 脚本光源池()[槽];
    光.位置[0] = 参数数(a, 1);
    光.位置[1] = 参数数(a, 2);
    光.位置[2] = 参数数(a, 3);
    光.类型 = 1;
    光.颜色 = 参数颜色(a, 4);
    光.强度 = 参数数(a, 5);
    // A strength at or below 0.001 still stores the light but disables it; the attenuation falls
    // back to 0.0018 when argument 6 is absent.
    光.启用 = 光.强度 > 0.001;
    光.衰减系数 = 可选(a, 6, 0.0018);
    return 值::从布尔(true);
}

值 内置_设置3D补光(解释器&, 值列表& a) {
    // Each factor changes only when its own argument is given, so trailing ones may be left out;
    // with no arguments nothing changes and true is still returned.
    if (a.size() > 0) 夜景补光系数() = 参数数(a, 0);
    if (a.size() > 1) 夜景聚光系数() = 参数数(a, 1);
    if (a.size() > 2) 夜景反射系数 = 参数数(a, 2);
    return 值::从布尔(true);
}

值 内置_设置金属材质(解释器&, 值列表& a) { return 换预设(a, 创建金属电极材质); }
值 内置_设置水体材质(解释器&, 值列表& a) { return 换预设(a, 创建水体半透明材质); }
值 内置_设置塑料材质(解释器&, 值列表& a) { return 换预设(a, 创建塑料器材材质); }
值 内置_设置气泡材质(解释器&, 值列表& a) { return 换预设(a, 创建气泡粒子材质); }

值 内置_加载贴图(解释器&, 值列表& a) {
    if (a.empty()) return 值::从数字(0);
    const std::string 路径 = 参数文本UTF8(a, 0);
    // The manager's 0 means the load failed; a message is printed and that 0 is returned to the
    // script.
    const int n = 渲染管理器::获取实例().加载贴图文件(路径);
    if (n == 0) 三D输出行("[加载贴图] 加载失败: " + 路径);
    return 值::从数字(n);
}

值 内置_设置SSR(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    // Missing trailing arguments take the defaults written here; e.g. a single 1 enables SSR with
    // 0.8, 1200 and 48.
    渲染管理器::获取实例().设置SSR(开关(a), 可选(a, 1, 0.8), 可选(a, 2, 1200), 可选整数(a, 3, 48));
    return 值::从布尔(true);
}

值 内置_设置泛光(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置泛光(开关(a), 可选(a, 1, 0.85), 可选(a, 2, 0.6));
    return 值::从布尔(true);
}

值 内置_设置湿路反射(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置湿路反射(开关(a), 可选(a, 1, 0.62), 可选(a, 2, 0.5), 可选(a, 3, 0.982));
    return 值::从布尔(true);
}

值 内置_设置深度雾效(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置雾效(开关(a), 可选颜色(a, 1, 0xC8C8C8), 可选(a, 2, 0), 可选(a, 3, 0.0015));
    return 值::从布尔(true);
}

值 内置_设置轮廓发光(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置轮廓发光(开关(a), 可选颜色(a, 1, 0xFFB400), 可选(a, 2, 0.8), 可选(a, 3, 2),
                                        可选(a, 4, 0.1));
    return 值::从布尔(true);
}

值 内置_设置环境光遮蔽(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置SSAO(开关(a), 可选整数(a, 1, 16), 可选(a, 2, 50), 可选(a, 3, 0.7), 可选(a, 4, 0.02));
    return 值::从布尔(true);
}

值 内置_设置体积光束(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置体积光束(开关(a), 可选颜色(a, 1, 0xC8F0FF), 可选(a, 2, 0.6), 可选(a, 3, 0.05),
                                        可选整数(a, 4, 32), 可选(a, 5, 0.95));
    return 值::从布尔(true);
}

值 内置_设置3D天空(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    // The last five arguments are percentages divided by 100, e.g. the default 70 passes 0.7.
    渲染管理器::获取实例().设置程序化天空(开关(a), 可选颜色(a, 1, 0x1A0806), 可选颜色(a, 2, 0x485C96),
                                          可选(a, 3, 70) / 100, 可选(a, 4, 40) / 100, 可选(a, 5, 42) / 100,
                                          可选(a, 6, 55) / 100, 可选(a, 7, 5.5) / 100);
    return 值::从布尔(true);
}

值 内置_设置阴影贴图(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置阴影贴图(开关(a), 可选整数(a, 1, 1024));
    return 值::从布尔(true);
}

值 内置_设置霓虹反射(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置霓虹反射(参数数(a, 0));
    return 值::从布尔(true);
}

值 内置_启用环境光照(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    渲染管理器::获取实例().设置环境光照强度(参数数(a, 0));
    return 值::从布尔(true);
}

值 内置_设置渲染质量(解释器&, 值列表& a) {
    if (a.empty()) return 值::从布尔(false);
    // 0 passes 0, 3 or above passes 3, and every other value under 2, negatives and NaN included,
    // passes 2; e.g. 1.5 → 2.
    const double q = 参数数(a, 0);
    // 2 ≤ q < 3 passes 4, a coarser raster than level 1: kept as scripts know it.
    渲染管理器::获取实例().设置渲染质量(q == 0 ? 0 : q >= 3 ? 3 : q >= 2 ? 4 : 2);
    return 值::从布尔(true);
}

值 内置_开启GPU加速(解释器&, 值列表& a) {
    // With no argument acceleration is switched on; otherwise any non-zero number enables it.
    渲染管理器::获取实例().设置GPU加速(a.empty() ? true : 参数数(a, 0) != 0);
    return 值::从布尔(true);
}

值 内置_获取渲染帧率(解释器&, 值列表&) { return 值::从数字(渲染管理器::获取实例().获取渲染帧率()); }
