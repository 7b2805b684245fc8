// Drawing a 3D scene: collection, culling and near-plane clipping of the objects' triangles, the
// sort, and their submission to the render manager's rasteriser (or the 2D fallback when the
// rasteriser cannot start). The render manager is reached through an outlet that tests replace
// to record what is submitted; the script's canvas size comes from a query the window installs.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "render/渲染管理器.h"
#include "scene/三D引擎类.h"

class 三D渲染出口 {
public:
    virtual ~三D渲染出口() = default;
    virtual bool 已初始化() = 0;
    virtual void 设置相机旋转(double 偏航, double 俯仰) = 0;
    virtual bool 开始场景光栅() = 0;
    virtual void 设置辅助光源(const std::vector<光源数据>& 列表) = 0;
    virtual void 提交阴影三角形(const double xs[3], const double ys[3], double 量) = 0;
    virtual void 提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double lx, double ly, double lz, double cx,
                                double cy, double cz, double 透明, double 主光强, double 投影距离) = 0;
    virtual void 结束场景光栅() = 0;
    virtual void 画渐变三角形(double x1, double y1, uint32_t c1, double x2, double y2, uint32_t c2, double x3,
                              double y3, uint32_t c3) = 0;
    virtual void 画半透明三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色,
                                float 透明度) = 0;
    virtual void 画抗锯齿圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽) = 0;
    virtual void 画平滑线条(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) = 0;
};

// The outlet in use: the render manager unless a test installed another (null restores it).
三D渲染出口& 当前三D渲染出口();
void 设置三D渲染出口(三D渲染出口* 出口);

// The script canvas's size; false when the script has no canvas. The window subsystem installs
// the query; without one there is no canvas.
using 三D画布查询 = std::function<bool(int32_t& 宽, int32_t& 高)>;
void 设置三D画布查询(三D画布查询 查询);
bool 取三D画布尺寸(int32_t& 宽, int32_t& 高);

// The current frame's camera angles in radians, kept after the frame for the projection below.
double& 渲染帧偏航弧度();
double& 渲染帧俯仰弧度();
void 三D投影到屏幕浮点(const 三D向量& 点, const 三D向量& 相机, double 焦距, int32_t cx, int32_t cy, double& sx,
                      double& sy);

// Draws one scene; nothing when the scene or the canvas does not exist.
void 渲染三D场景V3(int32_t 场景);

// The five segment figures (collection, sort, light set-up and shadows, Phong submission, flush),
// in milliseconds, of the last raster frame; for the benchmark.
struct 三D分段耗时 {
    double 收集 = 0, 排序 = 0, 阴影 = 0, 提交 = 0, 合成 = 0;
};
const 三D分段耗时& 上帧分段耗时();
