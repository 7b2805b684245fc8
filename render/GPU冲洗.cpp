// The GPU flush of the pending triangles: vertices, scene block and extra lights built from the
// render manager's frame, the post-pass and depth read-back decisions, the once-only messages, the
// timing line and the failure count that switches the path off.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "core/平台.h"
#include "core/数值转换.h"
#include "core/数字格式.h"
#include "render/GPU冲洗.h"
#include "render/渲染管理器.h"

// The platform's device: the Direct3D renderer on Windows, none natively.
GPU冲洗设备* 平台GPU设备();

namespace {
// When set, this device is used in place of the platform's; passing nullptr to 设置GPU设备替身 goes back
// to the platform device.
GPU冲洗设备* 设备替身 = nullptr;
// Raised by each failed flush and set back to 0 by a successful one or by 重置GPU冲洗状态.
int32_t 连败次数 = 0;
// Each flag lets its message reach the log once, until 重置GPU冲洗状态 clears the flags.
bool 已报就绪败 = false, 已报背景败 = false, 已报贴图败 = false, 已报环境败 = false, 已报错 = false;
// Sums over the current run of 60 frames; they are emptied each time the average line is written.
double 累上传毫秒 = 0.0, 累绘制毫秒 = 0.0;
int32_t GPU计时帧 = 0;
// The frame's vertex lists, kept between frames so that steady scenes do not allocate.
std::vector<GPU顶点> 不透明表, 半透明表, 接触阴影表;

void 写GPU日志(const std::string& 行) {
    // With no log path set, nothing is written.
    if (!诊断日志路径.empty()) 平台_追加写入(诊断日志路径, 行 + "\n");  // a log that cannot be opened is skipped
}

void 报一次(bool& 已报, const std::string& 行) {
    if (已报) return;
    已报 = true;
    写GPU日志(行);
}

std::string 宽高文本(int32_t w, int32_t h) {
    std::string s;
    追加整数(s, w);
    s += "x";
    追加整数(s, h);
    return s;
}

// A texture the CPU bands would sample: at least 2 × 2 with all its texels.
bool 贴图可用(const 纹理图像& t) {
    // The size check also rejects textures whose pixel count does not match 宽 × 高.
    return t.宽 >= 2 && t.高 >= 2 && t.像素.size() == static_cast<size_t>(t.宽) * static_cast<size_t>(t.高);
}

// The zero-based layer of a 1-based table index, or 缺省 when it names no usable texture.
float 层号(const std::vector<纹理图像>& 表, int32_t 索引, float 缺省) {
    // Index 1 gives layer 0. An index of 0, one past the table, or one that names an unusable
    // texture gives 缺省; callers pass -3 for the colour texture and -1 for the normal map.
    if (索引 < 1 || static_cast<size_t>(索引) > 表.size() || !贴图可用(表[索引 - 1])) return 缺省;
    return static_cast<float>(索引 - 1);
}

void 置四(float (&行)[4], double x, double y, double z, double w) {
    行[0] = static_cast<float>(x);
    行[1] = static_cast<float>(y);
    行[2] = static_cast<float>(z);
    行[3] = static_cast<float>(w);
}

// One bilinear channel sample with the CPU's texel rule (edges held, the last pair at 宽 − 2).
uint32_t 双线性(const uint32_t* p, int32_t w, int32_t h, double fu, double fv) {
    // Texel centres sit at half-integers. With w = 4 and fu = 0.5, tx = 1.5, so texels 1 and 2 are
    // mixed half and half. A NaN or negative position is held at 0.
    double tx = w * fu - 0.5, ty = h * fv - 0.5;
    if (!(tx >= 0)) tx = 0;
    if (!(ty >= 0)) ty = 0;
    // Capping i at w − 2 keeps i + 1 inside the row, which needs a texture at least 2 wide. With w
    // = 4 and fu = 1, tx = 3.5 gives i = 2 and wx = 1, so only texel 3 is used and the edge is
    // held.
    const int32_t i = std::min(static_cast<int32_t>(tx), w - 2), j = std::min(static_cast<int32_t>(ty), h - 2);
    const double wx = std::min(1.0, tx - i), wy = std::min(1.0, ty - j);
    const uint32_t a = p[static_cast<size_t>(j) * w + i], c = p[static_cast<size_t>(j) * w + i + 1];
    const uint32_t d = p[static_cast<size_t>(j + 1) * w + i], e = p[static_cast<size_t>(j + 1) * w + i + 1];
    uint32_t 出 = 0;
    // Each of the four 8-bit channels is blended on its own, rounded half up and held to 0–255.
    for (int 移 = 0; 移 < 32; 移 += 8) {
        const double A = (a >> 移) & 0xFF, C = (c >> 移) & 0xFF, D = (d >> 移) & 0xFF, E = (e >> 移) & 0xFF;
        const double 上 = A + (C - A) * wx, 下 = D + (E - D) * wx;
        出 |= 饱和取整<uint32_t>(std::floor(上 + (下 - 上) * wy + 0.5), 0, 255) << 移;
    }
    return 出;
}
}  // namespace

GPU冲洗设备* 当前GPU设备() { return 设备替身 ? 设备替身 : 平台GPU设备(); }
void 设置GPU设备替身(GPU冲洗设备* 替身) { 设备替身 = 替身; }
int32_t GPU连败次数() { return 连败次数; }

void 重置GPU冲洗状态() {
    连败次数 = 0;
    已报就绪败 = 已报背景败 = 已报贴图败 = 已报环境败 = 已报错 = false;
    累上传毫秒 = 累绘制毫秒 = 0.0;
    GPU计时帧 = 0;
}

void 清除GPU帧标记() {
    if (GPU冲洗设备* G = 当前GPU设备()) G->清除帧标记();
}
bool GPU已做SSR() {
    GPU冲洗设备* G = 当前GPU设备();
    return G && G->SSR已执行();
}
bool GPU已做后处理() {
    GPU冲洗设备* G = 当前GPU设备();
    return G && G->后处理已执行();
}

// Each destination pixel samples the source at its own centre, (x + 0.5) / 宽 across and (y + 0.5)
// / 高 down, so any destination size maps onto the whole source.
void 重采样贴图层(const uint32_t* 源, int32_t 源宽, int32_t 源高, uint32_t* 层, int32_t 宽, int32_t 高) {
    for (int32_t y = 0; y < 高; ++y) {
        const double fv = (y + 0.5) / 高;
        uint32_t* 行 = 层 + static_cast<size_t>(y) * 宽;
        for (int32_t x = 0; x < 宽; ++x) 行[x] = 双线性(源, 源宽, 源高, (x + 0.5) / 宽, fv);
    }
}

bool 渲染管理器::GPU冲洗挂起列表() {
    GPU冲洗设备* G = 当前GPU设备();
    // A missing raster or a zero size also returns false, but is not counted as a failure.
    if (!G) return false;  // no Direct3D on this platform: the CPU bands draw, nothing is counted
    const int32_t W = 光栅宽, H = 光栅高;
    if (!光栅像素 || W <= 0 || H <= 0) return false;
    const size_t 像素数 = 光栅像素数();
    // Each failure logs its message once, counts toward 连败次数 and returns false, so the caller can
    // fall back to the CPU bands.
    auto 失败 = [](bool& 已报, const std::string& 行) {
        报一次(已报, 行);
        ++连败次数;
        return false;
    };

    // A device made by this flush has no texture table yet.
    if (!G->就绪()) 已传贴图层数 = -1;
    if (!G->确保就绪(W, H)) return 失败(已报就绪败, "[GPU路] 确保就绪失败 宽高:" + 宽高文本(W, H));

    const int64_t t0 = 平台_性能计数器();
    if (!G->上传背景帧(光栅像素, W, H)) return 失败(已报背景败, "[GPU路] 上传背景帧失败 宽高:" + 宽高文本(W, H));
    const int64_t t1 = 平台_性能计数器();

    const bool 有阴影 = 阴影贴图启用 && !阴影深度.empty() && 阴影分辨率 > 0 &&
                        阴影深度.size() == static_cast<size_t>(阴影分辨率) * static_cast<size_t>(阴影分辨率);
    if (有阴影) G->上传阴影深度(阴影深度.data(), 阴影分辨率);  // a failure only loses the card-side shadows

    const int32_t 层数 = static_cast<int32_t>(std::min<size_t>(贴图表.size(), std::numeric_limits<int32_t>::max()));
    // The table is uploaded again only when the number of layers differs from the last count
    // uploaded.
    if (层数 != 已传贴图层数) {
        std::vector<描述贴图> 表(static_cast<size_t>(层数));
        for (int32_t i = 0; i < 层数; ++i) {
            const 纹理图像& t = 贴图表[i];
            // Unusable textures still take their slot, with no pixels, so layer numbers keep
            // matching table indices.
            if (贴图可用(t)) 表[i] = {t.宽, t.高, t.像素.data()};
            else 表[i] = {t.宽, t.高, nullptr};
        }
        if (!G->上传贴图表(表.data(), 层数)) {
            std::string 行 = "[GPU路] 上传贴图表失败 层数:";
            追加整数(行, 层数);
            return 失败(已报贴图败, 行);
        }
        已传贴图层数 = 层数;
    }

    const bool 有环境 = 环境光照强度 > 0.001 && 环境贴图就绪 && 环境贴图层.size() >= 5;
    // The environment layers are uploaded only when their generation differs from the mark held by
    // the device.
    if (有环境 && 环境贴图代数 != G->环境贴图标记()) {
        描述贴图 表[5];
        for (int i = 0; i < 5; ++i) {
            const 纹理图像& t = 环境贴图层[i];
            表[i] = {t.宽, t.高, 贴图可用(t) ? t.像素.data() : nullptr};
        }
        if (!G->上传环境贴图(表, 5, 环境贴图代数)) return 失败(已报环境败, "[GPU路] 上传环境贴图失败");
    }

    // The scene block.
    const int32_t 辅助数 = static_cast<int32_t>(std::min<size_t>(GPU辅助光源上限, 辅助光源.size()));
    // The post pass runs only when SSAO, outline, light beams and wet road are all off, and SSR is
    // either off or has its pipeline ready.
    const bool 可后处理 = G->后处理管线就绪() && !SSAO启用 && !轮廓启用 && !光束启用 && !湿路启用 &&
                          (!SSR启用 || G->SSR管线就绪());
    GPU场景参数 场{};
    double 雾色[3];
    提取颜色分量(雾颜色, 雾色[0], 雾色[1], 雾色[2]);
    置四(场.LightMainDirInt, 主光方向[0], 主光方向[1], 主光方向[2], 主光强度);
    置四(场.CameraAndReflDim, 相机位置[0], 相机位置[1], 相机位置[2], 夜景反射系数);
    置四(场.ScreenParams, W, H, 光栅缩放, 0);
    置四(场.FogSwR_G_B, 雾启用 ? 1 : 0, 雾色[0], 雾色[1], 雾色[2]);
    置四(场.FogStartDensity, 雾起始, 雾密度, 0, 0);
    置四(场.NeonAuxCountTxlayers, 霓虹反射强度, 辅助数, 层数, 有环境 ? 环境光照强度 : 0);
    置四(场.ShadowEnResRadDist, 有阴影 ? 1 : 0, 阴影分辨率, 正交半宽, 正交深度范围);
    置四(场.ShadowCenter, 包围盒中心[0], 包围盒中心[1], 包围盒中心[2], 0);
    置四(场.ShadowRightAx, 右向量[0], 右向量[1], 右向量[2], 0);
    置四(场.ShadowUpAx, 上向量[0], 上向量[1], 上向量[2], 0);
    置四(场.ShadowFrontAx, 前向量[0], 前向量[1], 前向量[2], 0);
    置四(场.SsrParamA, SSR启用 ? 1 : 0, SSR强度, SSR最大距离, SSR步数);
    置四(场.SsrParamB, 视距, 0.55, 相机偏航, 相机俯仰);
    置四(场.PostParamA, 可后处理 && 泛光启用 ? 1 : 0, 泛光阈值, 泛光强度, 可后处理 ? 1 : 0);

    GPU辅助光源 光表[GPU辅助光源上限] = {};
    for (int32_t i = 0; i < 辅助数; ++i) {
        const 光源数据& 光 = 辅助光源[i];
        double r, g, b;
        提取颜色分量(光.颜色, r, g, b);
        置四(光表[i].dirType, 光.方向[0], 光.方向[1], 光.方向[2], 光.类型);
        置四(光表[i].posColorR, 光.位置[0], 光.位置[1], 光.位置[2], r);
        置四(光表[i].colGBIAtt, g, b, 光.强度, 光.衰减系数);
        置四(光表[i].spotInnerC, 光.聚光方向[0], 光.聚光方向[1], 光.聚光方向[2], 光.内锥角余弦);
        置四(光表[i].outerOn, 光.外锥角余弦, 光.启用 ? 1 : 0, 0, 0);
    }

    // The vertex lists, in one pass in submission order.
    不透明表.clear();
    半透明表.clear();
    接触阴影表.clear();
    try {
        for (const 挂起三角形& t : 挂起列表) {
            // A category-1 triangle is a contact shadow: it takes only its screen corners and
            // transparency from the triangle, and every other attribute gets a fixed value.
            if (t.类别 == 1) {
                for (int k = 0; k < 3; ++k) {
                    GPU顶点 v{};
                    v.screenXY[0] = static_cast<float>(t.阴影横坐标[k]);
                    v.screenXY[1] = static_cast<float>(t.阴影纵坐标[k]);
                    v.rawNrm[1] = 1;
                    v.worldDep[3] = 1000;
                    v.matAlp[3] = static_cast<float>(t.透明度);
                    v.matMetTxU[2] = -1;
                    v.matTileV[1] = 0.001f;
                    v.worTD[3] = -1;
                    v.nrmTD[1] = 0.001f;
                    接触阴影表.push_back(v);
                }
                continue;
            }
            const 材质& m = t.材质;
            double 基[3];
            提取颜色分量(m.颜色, 基[0], 基[1], 基[2]);
            const float 贴图层 = 层号(贴图表, m.贴图索引, -3), 法线层 = 层号(贴图表, m.法线贴图索引, -1);
            // Transparency below 0.99 sends the triangle to the translucent list; 0.995 counts as
            // opaque.
            std::vector<GPU顶点>& 表 = t.透明度 < 0.99 ? 半透明表 : 不透明表;
            for (int k = 0; k < 3; ++k) {
                const 光栅顶点& p = t.顶点[k];
                const double d = p.视深;
                // 1/d is 0 for corners at or behind the eye, so the divided attributes stay finite.
                const double 倒 = d > 0.001 ? 1 / d : 0;
                GPU顶点 v;
                v.screenXY[0] = static_cast<float>(p.屏幕X);
                v.screenXY[1] = static_cast<float>(p.屏幕Y);
                v.rawNrm[0] = static_cast<float>(p.法线X);
                v.rawNrm[1] = static_cast<float>(p.法线Y);
                v.rawNrm[2] = static_cast<float>(p.法线Z);
                置四(v.worldDep, p.世界X, p.世界Y, p.世界Z, d);
                置四(v.matAlp, 基[0], 基[1], 基[2], t.透明度);
                置四(v.matEmisHi, m.自发光, m.高光强度, m.漫反射系数, m.环境光反射);
                置四(v.matMetTxU, m.金属度, m.粗糙度, 贴图层, m.平铺U);
                置四(v.matTileV, m.平铺V, 倒, m.五行属性, m.五行强度);
                // World position and normal are premultiplied by 倒, which is also stored in
                // matTileV[1].
                置四(v.worTD, p.世界X * 倒, p.世界Y * 倒, p.世界Z * 倒, 法线层);
                置四(v.nrmTD, p.法线X * 倒, p.法线Y * 倒, p.法线Z * 倒, 0);
                表.push_back(v);
            }
        }
    } catch (const std::bad_alloc&) {
        return 失败(已报错, "[GPU路] 绘制一帧失败,自动回退CPU行带冲洗(连续失败达8帧将停用)");
    }

    const int64_t t2 = 平台_性能计数器();
    // Depth is read back when SSAO, outline or beams are on, or when SSR does not run on the card.
    // It goes only into a depth buffer whose size matches the raster.
    const bool 要深度 = SSAO启用 || 轮廓启用 || 光束启用 || !SSR启用 || !G->SSR管线就绪();
    float* 深度输出 = 要深度 && 深度缓冲.size() == 像素数 ? 深度缓冲.data() : nullptr;
    constexpr size_t 顶点上限 = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    // The counts are passed as int32. A larger total skips drawing, and the frame counts as
    // failed.
    const bool 可画 = 不透明表.size() + 半透明表.size() + 接触阴影表.size() <= 顶点上限;
    const bool 成 = 可画 && G->绘制一帧(光栅像素, 不透明表.data(), static_cast<int32_t>(不透明表.size()), 半透明表.data(),
                                         static_cast<int32_t>(半透明表.size()), 接触阴影表.data(),
                                         static_cast<int32_t>(接触阴影表.size()), 场, 辅助数 > 0 ? 光表 : nullptr,
                                         深度输出);
    const int64_t t3 = 平台_性能计数器();
    // The frequency is held at 1 or more, so the conversion never divides by zero.
    const double f = static_cast<double>(std::max<int64_t>(1, 平台_性能计数器频率()));
    累上传毫秒 += static_cast<double>(t1 - t0) * 1000 / f;
    累绘制毫秒 += static_cast<double>(t3 - t2) * 1000 / f;
    // The averages are written on frame counts 59, 119 and so on, once every 60 frames. The upload
    // figure covers only the background upload.
    if (GPU计时帧 % 60 == 59) {
        std::string 行 = "[GPU路ms均值] 背景上传:";
        追加通用格式数字(行, 累上传毫秒 / 60);
        行 += " 绘制含回读:";
        追加通用格式数字(行, 累绘制毫秒 / 60);
        写GPU日志(行);
        累上传毫秒 = 累绘制毫秒 = 0;
    }
    // The counter stops at the int32 maximum instead of overflowing.
    if (GPU计时帧 < std::numeric_limits<int32_t>::max()) ++GPU计时帧;

    // A failed draw still adds its time to the averages, since they are summed before this check.
    if (!成) return 失败(已报错, "[GPU路] 绘制一帧失败,自动回退CPU行带冲洗(连续失败达8帧将停用)");
    连败次数 = 0;
    // The pixel count is added with saturation, so the diagnostic total stays within int32.
    光栅诊断.写入像素 = 饱和取整<int32_t>(static_cast<double>(光栅诊断.写入像素) + static_cast<double>(像素数));
    return true;
}
