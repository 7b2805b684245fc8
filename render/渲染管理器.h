// The process-wide render manager: the software 3D rasteriser with its raster buffers, pending
// triangles, row bands on a thread pool, per-pixel lighting, shadow map and screen-space effects.
//
// The VM program draws on the calling thread and never starts the render thread, so stopping it
// does nothing. Binding to a window and composing the raster into it belong to the window back
// end; here the manager is bound to a bare size (off-screen, no device context), which is also
// what tests use.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "render/材质系统.h"

// One raster vertex: window position, view depth w (positive in front of the camera), world
// position and world normal (not necessarily unit length).
struct 光栅顶点 {
    double 屏幕X = 0, 屏幕Y = 0, 视深 = 1.0;
    double 世界X = 0, 世界Y = 0, 世界Z = 0;
    double 法线X = 0, 法线Y = 1, 法线Z = 0;
};

// The pending triangle's field is named after its type; the alias keeps the type nameable inside.
using 材质记录 = 材质;

struct 挂起三角形 {
    int32_t 类别 = 0;  // 0 lit triangle, 1 contact shadow
    光栅顶点 顶点[3];
    材质记录 材质;
    double 阴影横坐标[3] = {0, 0, 0};
    double 阴影纵坐标[3] = {0, 0, 0};
    double 透明度 = 1.0;  // below 0.99 blended without depth; a contact shadow's darkening amount
};

using 渲染模式 = int32_t;
using 渲染质量 = int32_t;

// The frame's diagnostic counters (process-wide, reset by every 开始场景光栅).
struct 光栅诊断计数器 {
    int32_t 三角形 = 0, 写入像素 = 0, 面积剔除 = 0, 包围盒剔除 = 0, 半空间通过 = 0, 倒深通过 = 0;
};
extern 光栅诊断计数器 光栅诊断;
// Path of the raster diagnostics log (光栅诊断.log); the VM entry sets it, empty writes nothing.
extern std::string 诊断日志路径;

class 渲染管理器 {
public:
    static 渲染管理器& 获取实例();
    渲染管理器();
    ~渲染管理器();
    渲染管理器(const 渲染管理器&) = delete;
    渲染管理器& operator=(const 渲染管理器&) = delete;

    // Natively there is no window back end: binding to a window fails.
    bool 初始化(void* 窗口句柄);
    // Binds to a bare client size in mode 0 without a device context (off-screen); true when bound.
    bool 绑定尺寸(int32_t 宽, int32_t 高);
    void 释放();
    void 停止渲染线程() {}
    渲染模式 获取渲染模式() const { return 模式; }
    渲染质量 获取渲染质量() const { return 质量; }
    void 设置渲染质量(渲染质量 q) { 质量 = q; }
    bool 是否已初始化() const { return 已初始化; }
    // The number of band workers: 1..64 overrides the machine's count (clamped to 2..8); 0 restores it.
    void 设置工作线程数(int n);
    int 工作线程数() const;
    // Where printed lines go ("[SSR诊断]", "[加载贴图]"); by default standard output, in order with
    // the script's own output.
    void 设置输出(std::function<void(const std::string&)> 输出);

    // ---- the raster frame ----
    bool 开始场景光栅();
    void 确保光栅缓冲();
    void 释放光栅();
    void 提交阴影三角形(const double xs[3], const double ys[3], double 量);
    void 提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double lx, double ly, double lz, double cx, double cy,
                        double cz, double 透明, double 主光强, double 投影距离);
    void 设置相机旋转(double 偏航, double 俯仰);
    void 结束场景光栅();
    void 设置GPU加速(bool 开) { GPU加速开关 = 开; }
    bool 保存帧缓冲到位图文件(const std::string& utf8路径);

    // ---- materials, textures, environment and lights ----
    int 加载贴图文件(const std::string& utf8路径);
    void 设置环境光照强度(double x);
    void 生成环境贴图();
    void 设置辅助光源(const std::vector<光源数据>& 列表);

    // ---- effect settings ----
    void 设置程序化天空(bool 开, uint32_t 天顶, uint32_t 地平, double 辉光, double 星空, double 方位, double 高度, double 大小);
    void 设置雾效(bool 开, uint32_t 颜色, double 起始, double 密度);
    void 设置泛光(bool 开, double 阈值, double 强度);
    void 设置湿路反射(bool 开, double 阈值, double 强度, double 衰减);
    void 设置SSR(bool 开, double 强度, double 最大距离, int 步数);
    void 设置霓虹反射(double 强度);
    void 设置SSAO(bool 开, int 采样数, double 半径, double 强度, double 偏差);
    void 设置轮廓发光(bool 开, uint32_t 颜色, double 强度, double 半径, double 阈值);
    void 设置体积光束(bool 开, uint32_t 颜色, double 强度, double 密度, int 步数, double 衰减);
    void 设置阴影贴图(bool 开, int 尺寸);

    // ---- state read by callers and tests ----
    int32_t 光栅宽 = 0, 光栅高 = 0;
    double 光栅缩放 = 1.0;
    uint32_t* 光栅像素 = nullptr;
    std::vector<float> 深度缓冲;
    double 视距 = 800;
    bool GPU加速开关 = false;
    std::vector<纹理图像> 贴图表;
    std::vector<纹理图像> 环境贴图层;
    double 环境光照强度 = 0.0;
    bool 环境贴图就绪 = false;
    int32_t 环境贴图代数 = 0;
    std::vector<光源数据> 辅助光源;

    // Effect settings with their defaults (SSAO is the only one on).
    bool 天空启用 = false;
    天空参数 天空;
    double 星空密度 = 0.4;
    bool 雾启用 = false;
    uint32_t 雾颜色 = 0x372D28;
    double 雾起始 = 600, 雾密度 = 0.0015;
    bool 泛光启用 = false;
    double 泛光阈值 = 0.85, 泛光强度 = 0.6;
    bool 湿路启用 = false;
    double 湿路阈值 = 0.62, 湿路强度 = 0.5, 湿路衰减 = 0.982;
    bool SSR启用 = false;
    double SSR强度 = 0.8, SSR最大距离 = 1200;
    int32_t SSR步数 = 48;
    double 霓虹反射强度 = 0;
    bool SSAO启用 = true;
    int32_t SSAO采样数 = 16;
    double SSAO半径 = 50, SSAO强度 = 0.7, SSAO偏差 = 0.02;
    bool 轮廓启用 = false;
    uint32_t 轮廓颜色 = 0xFFB400;
    double 轮廓强度 = 0.8, 轮廓半径 = 2.0, 轮廓阈值 = 0.1;
    bool 光束启用 = false;
    uint32_t 光束颜色 = 0xC8F0FF;
    double 光束强度 = 0.6, 光束密度 = 0.05;
    int32_t 光束步数 = 32;
    double 光束衰减 = 0.95;
    bool 阴影贴图启用 = false;
    int32_t 阴影分辨率 = 1024;

private:
    friend struct 光栅内部;
    bool 已初始化 = false;
    渲染模式 模式 = 0;
    渲染质量 质量 = 2;
    int32_t 客户区宽 = 0, 客户区高 = 0;
    bool 离屏 = false;
    int 指定工作线程数 = 0;
    std::function<void(const std::string&)> 输出行;

    std::vector<uint32_t> 像素存储;
    std::array<uint8_t, 1024> 色调表{};
    bool 色调表就绪 = false;
    bool 场景光栅进行中 = false;
    std::vector<挂起三角形> 挂起列表;
    std::vector<uint8_t> 剔除标记;  // per pending triangle: culled for the whole frame
    double 主光方向[3] = {0.5, -0.7, -0.5};
    double 主光强度 = 1.2;
    double 相机位置[3] = {0, 0, -500};
    double 相机偏航 = 0, 相机俯仰 = 0;

    // The last sky-filled frame and the settings it was made with.
    std::vector<uint32_t> 天空缓存;
    bool 天空缓存有效 = false;
    std::array<double, 12> 天空缓存键{};

    // Shadow map.
    std::vector<float> 阴影深度;
    double 前向量[3] = {0, -1, 0}, 右向量[3] = {1, 0, 0}, 上向量[3] = {0, 0, 1}, 包围盒中心[3] = {0, 0, 0};
    double 正交半宽 = 900, 正交深度范围 = 5000;

    // Work buffers of the passes.
    std::vector<uint32_t> 抗锯齿源, SSR源;
    int32_t 泛光半宽 = 0, 泛光半高 = 0;
    std::vector<float> 泛光面[6];
    int32_t SSAO半宽 = 0, SSAO半高 = 0;
    std::vector<float> SSAO遮蔽;
    std::vector<double> SSAO核[4];
    std::vector<uint8_t> 轮廓掩码;

    // Frame timing accumulators (milliseconds) and the frame counter of the statistics.
    double 累冲洗毫秒 = 0, 累泛光毫秒 = 0, 累抗锯齿毫秒 = 0, 累合成毫秒 = 0;
    int32_t 光栅诊断计数 = 0;

    void 输出(const std::string& 行);
    void 提交均匀行带(int 类别, int32_t 范围);
    void 并行冲洗挂起列表();
    void 写统计();
    // Passes.
    void 渲染阴影贴图();
    void 应用SSAO();
    void 应用轮廓发光();
    void 应用体积光束();
    void 应用湿路反射();
    void 应用SSR();
    void 应用泛光();
    void 应用抗锯齿();
};
