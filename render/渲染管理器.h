// The process-wide render manager: a GDI memory-bitmap or Direct2D back end with 2D primitives,
// the software 3D rasteriser with its raster buffers, pending triangles, row bands on a thread
// pool, per-pixel lighting, shadow map and screen-space effects, and an optional render thread
// that draws recorded frames.
//
// Window handles, device contexts and bitmaps are kept as untyped pointers so that nothing but the
// Windows back end sees windows.h; natively there is no window back end and a manager is bound to
// a bare size (off-screen, no device context), which is also what the portable tests use.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "render/材质系统.h"
#include "render/界面图像.h"
#include "render/渲染同步.h"

struct ID2D1Factory;
struct ID2D1HwndRenderTarget;
struct ID2D1Bitmap;
struct IDWriteFactory;
struct IDWriteTextFormat;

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

// A linear gradient in target coordinates and its two stop colours (0x00BBGGRR).
struct 渐变描述 {
    double 起点X = 0, 起点Y = 0, 终点X = 0, 终点Y = 0;
    uint32_t 颜色0 = 0, 颜色1 = 0;
};

// Kinds of recorded 2D commands; the numbers are fixed (they are what the render thread replays).
enum 界面命令类别 : int32_t {
    命令_清屏 = 0, 命令_矩形 = 1, 命令_填充矩形 = 2, 命令_圆 = 3, 命令_填充圆 = 4, 命令_椭圆 = 5, 命令_填充椭圆 = 6,
    命令_线 = 7, 命令_文本 = 8, 命令_图片 = 9, 命令_设置裁剪 = 10, 命令_清除裁剪 = 11, 命令_渐变矩形 = 12,
    命令_透明矩形 = 13, 命令_填充三角形 = 14, 命令_半透明三角形 = 15, 命令_渐变三角形 = 16,
};

// One recorded 2D command: the doubles, colours and float per kind as the primitive took them; an
// image command holds its image (destination x, y, w, h, then source x, y, w, h in 数).
struct 界面命令 {
    int32_t 类别 = 0;
    double 数[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    uint32_t 颜色1 = 0, 颜色2 = 0, 颜色3 = 0;
    float 线宽或透明度 = 1.0f;
    int32_t 字号 = 0;
    std::string 文本;
    图像引用 图像;
};

// The frame's scene parameters: main light direction and strength, camera position, projection
// distance, camera yaw and pitch.
using 场景参数组 = std::array<double, 10>;
inline constexpr 场景参数组 默认场景参数 = {0.5, -0.7, -0.5, 1.2, 0, 0, -500, 800, 0, 0};

// One frame handed from the drawing thread to the render thread.
struct 帧包 {
    enum : int32_t { 空闲 = 0, 就绪 = 1, 占用 = 2 };
    std::vector<挂起三角形> 三角形;
    std::vector<界面命令> 命令;
    场景参数组 场景参数 = 默认场景参数;
    std::atomic<int32_t> 状态{空闲};
};

// The effect settings that reach the render thread through a pending copy. The manager's live
// settings are this struct (its base); the pending copy is a second one.
struct 效果设置 {
    std::vector<光源数据> 辅助光源;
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
    bool SSAO启用 = true;  // the only effect on by default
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
    bool GPU加速开关 = false;
};

// The frame's diagnostic counters (process-wide, reset by every 开始场景光栅).
struct 光栅诊断计数器 {
    int32_t 三角形 = 0, 写入像素 = 0, 面积剔除 = 0, 包围盒剔除 = 0, 半空间通过 = 0, 倒深通过 = 0;
};
extern 光栅诊断计数器 光栅诊断;
// Path of the raster diagnostics log (光栅诊断.log); the VM entry sets it, empty writes nothing.
extern std::string 诊断日志路径;

class 渲染管理器 : public 效果设置 {
public:
    static 渲染管理器& 获取实例();
    渲染管理器();
    ~渲染管理器();
    渲染管理器(const 渲染管理器&) = delete;
    渲染管理器& operator=(const 渲染管理器&) = delete;

    // ---- back ends (Windows; natively binding to a window or a device context fails) ----
    bool 初始化(void* 窗口句柄);
    bool 初始化离屏(int32_t 宽, int32_t 高, void* 设备上下文);
    // Binds to a bare client size in mode 0 without a device context (off-screen); true when bound.
    bool 绑定尺寸(int32_t 宽, int32_t 高);
    void 释放();
    渲染模式 获取渲染模式() const { return 模式; }
    bool 设置渲染模式(渲染模式 m);
    渲染质量 获取渲染质量() const { return 质量; }
    void 设置渲染质量(渲染质量 q);
    bool 开始渲染();
    void 结束渲染();
    double 获取渲染帧率() const { return 渲染帧率; }
    double 记帧统计();
    static bool 检测D2D支持();
    bool 确保D2D就绪();
    bool 初始化GDI(void* 窗口句柄);
    bool 初始化D2D(void* 窗口句柄);
    void 释放D2D();
    void 释放GDI();
    bool 是否已初始化() const { return 已初始化; }
    void* 获取内存DC() const { return 内存DC; }
    bool 有渲染目标() const { return 渲染目标 != nullptr; }
    // The Direct2D target's anti-aliasing mode (0 per-primitive, 1 aliased); -1 without a target.
    int 目标抗锯齿模式() const;
    // The number of band workers: 1..64 overrides the machine's count (clamped to 2..8); 0 restores it.
    void 设置工作线程数(int n);
    int 工作线程数() const;
    // Where printed lines go ("[SSR诊断]", "[加载贴图]"); by default standard output, in order with
    // the script's own output.
    void 设置输出(std::function<void(const std::string&)> 输出);

    // ---- 2D primitives (colours 0x00BBGGRR) ----
    void 清屏(uint32_t 颜色);
    void 画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void 画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色);
    void 画圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽);
    void 画抗锯齿圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽) { 画圆(cx, cy, 半径, 颜色, 线宽); }
    void 画填充圆(double cx, double cy, double 半径, uint32_t 颜色) {
        画填充椭圆(cx - 半径, cy - 半径, 2 * 半径, 2 * 半径, 颜色);
    }
    void 画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void 画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色);
    void 画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽);
    void 画平滑线条(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽) {
        画线(x1, y1, x2, y2, 颜色, 线宽);
    }
    void 画文本(double x, double y, const std::string& utf8文本, uint32_t 颜色, int32_t 字号);
    void 画渐变矩形(double x, double y, double 宽, double 高, const 渐变描述& 渐变);
    void 画透明矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 透明度);
    void 画填充三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色);
    void 画半透明三角形(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t 颜色, float 透明度);
    void 画渐变三角形(double x1, double y1, uint32_t c1, double x2, double y2, uint32_t c2, double x3, double y3,
                      uint32_t c3);

    // ---- images and the clip (Windows; natively nothing loads and nothing is drawn) ----
    // The image at an already resolved path: the cached one while something still holds it, else
    // decoded anew; empty on any failure.
    图像引用 加载界面图像(const std::string& utf8路径);
    // Draws the source rectangle of the image into the destination one (sides of 0 or less and a
    // source reaching outside are completed and clamped first).
    void 画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                double sh);
    void D2D画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                   double sh);
    void GDI画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                   double sh);
    // Clips nest by intersection; a Direct2D clip with a side of 0 or less clears instead.
    void 设置裁剪(double x, double y, double 宽, double 高);
    void 清除裁剪();
    void D2D设置裁剪(double x, double y, double 宽, double 高);
    void D2D清除裁剪();
    void GDI设置裁剪(double x, double y, double 宽, double 高);
    void GDI清除裁剪();
    int32_t 获取裁剪深度() const { return 裁剪深度; }
    // Counters read by tests: files decoded, Direct2D and GDI+ bitmaps made for images.
    int64_t 图像解码次数() const { return 解码计数; }
    size_t D2D图像位图数() const { return D2D位图表.size(); }
    size_t GDI图像位图数() const { return GDI加位图表.size(); }

    // ---- the render thread and recording ----
    bool 启动渲染线程();
    void 停止渲染线程();
    // Back to drawing on the calling thread: the render thread stopped, recording off and the
    // frame work still pending for it dropped. Nothing happens when recording is off.
    void 改为单线程渲染();
    bool 渲染线程运行中() const { return 渲染线程 != nullptr; }
    bool 是否录制模式() const { return 录制模式; }
    void 记录界面命令(const 界面命令& 命令);
    void 发布帧();
    void 帧首同步渲染参数();
    void 回放界面命令(const std::vector<界面命令>& 命令);
    const std::vector<界面命令>& 已录制命令() const { return 录制命令; }
    const std::vector<挂起三角形>& 已录制三角形() const { return 录制三角形; }
    const 场景参数组& 已录制场景参数() const { return 录制场景参数; }
    const 帧包& 查看帧包(int i) const { return 帧包组[i]; }
    // A copy of the pending settings, taken under their lock.
    效果设置 读取待同步设置();
    // Test seams, unreachable from scripts: a present step standing in for the Direct2D target (the
    // render thread then starts without one and calls it instead of presenting), and the stop wait.
    void 设置上屏替身(std::function<void(const 帧包&)> 替身);
    void 设置停止等待毫秒(uint32_t 毫秒) { 停止等待毫秒 = 毫秒; }
    // Where vm_ui_diag.txt is written (the raster log's folder by default); empty writes nothing.
    std::string UI诊断路径() const;

    // ---- the raster frame ----
    bool 开始场景光栅();
    void 确保光栅缓冲();
    void 释放光栅();
    void 提交阴影三角形(const double xs[3], const double ys[3], double 量);
    void 提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double lx, double ly, double lz, double cx, double cy,
                        double cz, double 透明, double 主光强, double 投影距离);
    void 设置相机旋转(double 偏航, double 俯仰);
    void 结束场景光栅();
    void 设置GPU加速(bool 开);
    bool 保存帧缓冲到位图文件(const std::string& utf8路径);
    bool 保存窗口合成画面(const std::string& utf8路径);
    // The client area of a window as the screen shows it, as a 24-bit BMP file (false without a
    // window, with an empty client area, or when reading or writing fails).
    static bool 保存窗口画面(void* 窗口, const std::string& utf8路径);
    bool 请求异步截图(const std::string& utf8路径);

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
    std::vector<纹理图像> 贴图表;
    std::vector<纹理图像> 环境贴图层;
    double 环境光照强度 = 0.0;
    bool 环境贴图就绪 = false;
    int32_t 环境贴图代数 = 0;
    int32_t 阴影分辨率 = 1024;

private:
    friend struct 光栅内部;
    friend struct 渲染后端;
    bool 已初始化 = false;
    渲染模式 模式 = 0;
    渲染质量 质量 = 2;
    void* 窗口句柄 = nullptr;
    int32_t 客户区宽 = 0, 客户区高 = 0;
    void* 内存DC = nullptr;
    void* 内存位图 = nullptr;
    void* 旧位图 = nullptr;
    bool 离屏 = false;
    ID2D1Factory* D2D工厂 = nullptr;
    ID2D1HwndRenderTarget* 渲染目标 = nullptr;
    IDWriteFactory* DWrite工厂 = nullptr;
    IDWriteTextFormat* 文本格式 = nullptr;
    int 指定工作线程数 = 0;
    std::function<void(const std::string&)> 输出行;

    // Images: the cache by resolved path (it keeps nothing alive by itself), the device bitmaps made
    // for them per back end and the references that keep those images' addresses valid.
    std::map<std::string, std::weak_ptr<const 界面图像>> 图像缓存;
    std::map<const 界面图像*, ID2D1Bitmap*> D2D位图表;
    std::vector<图像引用> D2D图像持有;
    std::map<const 界面图像*, void*> GDI加位图表;  // GDI+ bitmaps over the images' own pixels
    std::vector<图像引用> GDI加图像持有;
    int64_t 解码计数 = 0;
    int32_t 裁剪深度 = 0;  // axis-aligned clips pushed on the Direct2D target and not yet popped
    void 释放D2D图像位图();
    void 释放GDI图像位图();

    // Raster pixels: a DIB section selected into its own device context on Windows, the heap natively.
    void* 光栅DC = nullptr;
    void* 光栅DIB = nullptr;
    void* 光栅旧位图 = nullptr;
    std::vector<uint32_t> 像素存储;
    ID2D1Bitmap* 合成位图 = nullptr;
    int32_t 合成位图宽 = 0, 合成位图高 = 0;
    std::array<uint8_t, 1024> 色调表{};
    bool 色调表就绪 = false;
    bool 场景光栅进行中 = false;
    std::vector<挂起三角形> 挂起列表;
    // The lit-triangle bands of the frame: their rows, the pending triangles whose box meets each
    // band (in submission order; those culled for the whole frame in none), the order the bands are
    // taken in (the costliest first) and three counters per band.
    std::vector<int32_t> 光栅带边界;
    std::vector<uint32_t> 带三角形起, 带三角形;
    std::vector<uint32_t> 光栅带序;
    std::vector<int64_t> 光栅带计数;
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
    // Volumetric beams: the picture before the pass and which of its pixels are bright, the pixels
    // the pass made bright (two generations), the source pixel, and the first row of the bands whose
    // bright pixels changed (this and the previous round).
    std::vector<uint32_t> 光束源;
    std::vector<uint8_t> 光束源亮, 光束变亮[2];
    int32_t 光束源X = 0, 光束源Y = 0, 光束代 = 0, 光束上轮变化起 = -1;
    std::atomic<int32_t> 光束变化起{0};

    // Frame timing accumulators (milliseconds) and the frame counter of the statistics.
    double 累冲洗毫秒 = 0, 累泛光毫秒 = 0, 累抗锯齿毫秒 = 0, 累合成毫秒 = 0;
    int32_t 光栅诊断计数 = 0;

    // Frame statistics.
    int32_t 窗口帧数 = 0;
    double 渲染帧率 = 0.0;
    int64_t 帧率起点 = 0;

    // The render thread, its locks and events, the double buffer and the recording lists.
    std::unique_ptr<渲染线程句柄> 渲染线程;
    std::atomic<bool> 停止渲染{false};
    渲染事件 帧事件{false};
    渲染事件 截图事件{true};
    渲染锁 帧锁, 参数锁;
    bool 同步就绪 = false;
    bool 线程滞留 = false;  // a render thread outlived its stop: what it uses is never released
    uint32_t 停止等待毫秒 = 5000;
    帧包 帧包组[2];
    std::vector<挂起三角形> 录制三角形;
    std::vector<界面命令> 录制命令;
    场景参数组 录制场景参数 = 默认场景参数;
    bool 录制模式 = false;
    效果设置 待同步设置;
    std::function<void(const 帧包&)> 上屏替身;

    // The screenshot request served by the render thread; the path is handed over under its lock.
    std::atomic<bool> 截图请求{false};
    渲染锁 截图锁;
    std::string 截图路径;
    std::atomic<bool> 截图结果{false};

    void 输出(const std::string& 行);
    bool 录制中() const { return 录制模式 && 同步就绪; }
    // Runs f on the settings a setter changes: the pending copy under its lock while recording.
    template <class F>
    void 改设置(F f) {
        if (录制中()) {
            渲染锁守卫 守(参数锁);
            f(待同步设置);
        } else {
            f(static_cast<效果设置&>(*this));
        }
    }
    // Splits [0, 范围) into 每工作份数 bands per worker and runs them on the workers.
    void 提交均匀行带(int 类别, int32_t 范围, int 每工作份数 = 1);
    void 并行冲洗挂起列表();
    // The Direct3D alternative to the CPU bands; true when the card drew the frame.
    bool GPU冲洗挂起列表();
    int32_t 已传贴图层数 = -1;  // texture-table entries last handed to the card, -1 none
    void 写统计();
    void 确保色调表();
    void 追加光栅计数(std::string& 行) const;
    size_t 光栅像素数() const { return static_cast<size_t>(光栅宽) * static_cast<size_t>(光栅高); }
    // Platform parts of the raster: allocate w × h pixels (DIB section or heap), free them, compose.
    bool 分配光栅像素(int32_t w, int32_t h);
    void 释放光栅像素();
    void 合成光栅帧();
    void 合成光栅帧到渲染目标();
    // The render thread.
    static void 渲染线程入口(void* 实例);
    void 渲染线程主循环();
    void 渲染线程执行帧(帧包& 包);
    void 渲染线程上屏(帧包& 包);
    void 记录回放诊断(size_t 命令数);
    void 记录结束失败(uint32_t 结果);
    void 释放资源();
    // Forgets a render thread that outlived its stop once it has ended; false while it still runs.
    bool 回收滞留线程();
    // Direct2D and GDI routines behind the primitives (Windows; nothing natively).
    void D2D清屏(uint32_t 颜色);
    void D2D画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void D2D画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色);
    void D2D画圆(double cx, double cy, double 半径, uint32_t 颜色, float 线宽);
    void D2D画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void D2D画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色);
    void D2D画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽);
    void D2D画文本(double x, double y, const std::string& 文本, uint32_t 颜色, int32_t 字号);
    void D2D画渐变矩形(double x, double y, double 宽, double 高, const 渐变描述& 渐变);
    void D2D画透明矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 透明度);
    void D2D画填充三角形(const double xs[3], const double ys[3], uint32_t 颜色);
    void D2D画半透明三角形(const double xs[3], const double ys[3], uint32_t 颜色, float 透明度);
    void D2D画渐变三角形(const double xs[3], const double ys[3], const uint32_t 颜色[3]);
    void GDI清屏(uint32_t 颜色);
    void GDI画矩形(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void GDI画填充矩形(double x, double y, double 宽, double 高, uint32_t 颜色);
    void GDI画椭圆(double x, double y, double 宽, double 高, uint32_t 颜色, float 线宽);
    void GDI画填充椭圆(double x, double y, double 宽, double 高, uint32_t 颜色);
    void GDI画线(double x1, double y1, double x2, double y2, uint32_t 颜色, float 线宽);
    void GDI画文本(double x, double y, const std::string& 文本, uint32_t 颜色, int32_t 字号);
    void GDI画填充三角形(const double xs[3], const double ys[3], uint32_t 颜色);
    void GDI画半透明三角形(const double xs[3], const double ys[3], uint32_t 颜色, float 透明度);
    void GDI画渐变三角形(const double xs[3], const double ys[3], const uint32_t 颜色[3]);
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

// Writes a 24-bit bottom-up BMP of w × h pixels atomically; 填行(row, out) fills the blue, green,
// red bytes of picture row `row` (top row 0) into a zeroed row. False when it cannot be written.
bool 写24位位图(const std::string& utf8路径, uint32_t w, uint32_t h,
                const std::function<void(uint32_t 行, char* 目)>& 填行);

// Pure helpers of the primitives and the render thread, shared by both platforms and tested natively.
namespace 图元计算 {
// The gradient triangle's two-stop choice: the darkest vertex (lowest-numbered among equals) starts,
// the brightest ends; three equally bright vertices run from vertex 0 to vertex 1. Indexes 0..2.
struct 渐变端点 { int 起, 止; };
渐变端点 选择渐变端点(uint32_t c1, uint32_t c2, uint32_t c3);
// GDI's translucent rectangle: each channel times the opacity, truncated, low eight bits.
uint32_t 透明矩形颜色(uint32_t 颜色, double 透明度);
// The integer box of the translucent triangle (truncated corners, inclusive), clipped to a canvas of
// 宽 × 高; false when nothing of it is on the canvas.
struct 整数框 { int32_t x = 0, y = 0, 宽 = 0, 高 = 0; };
bool 半透明三角形框(const double xs[3], const double ys[3], int32_t 宽, int32_t 高, 整数框& 框);
// A coordinate for GDI: truncated toward zero, held to ±(2^20 − 1), NaN at the lower bound.
int32_t GDI坐标(double v);
// The mean colour of the GDI gradient triangle: each channel the truncated mean of the three.
uint32_t 三色均值(uint32_t c1, uint32_t c2, uint32_t c3);
// The render thread's order: opaque lit triangles first, nearest (smallest view depth) first; all
// others after them in submission order.
void 排序挂起列表(std::vector<挂起三角形>& 列表);
}  // namespace 图元计算
