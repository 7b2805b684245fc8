// The render manager: binding, the raster buffers, the frame, the flush and the pass pipeline,
// the band dispatch, statistics, textures, environment and the frame file.
#include "render/渲染管理器.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>
#include "core/平台.h"
#include "core/数字格式.h"
#include "render/GPU冲洗.h"
#include "render/光栅内部.h"
#include "render/行带线程池.h"

光栅诊断计数器 光栅诊断;
std::string 诊断日志路径;

namespace {
double 毫秒自(std::chrono::steady_clock::time_point 起) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - 起).count();
}

void 标准输出行(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int32_t 饱和加(int32_t a, int64_t b) { return 饱和取整<int32_t>(static_cast<double>(int64_t{a} + b)); }

// A batch of bands run by as many runners as there are workers: each runner takes the next band
// not yet taken, so bands of uneven cost spread evenly, and no more than the workers run at once.
struct 行带批 {
    渲染管理器* 管理器;
    int 类别;
    std::vector<int32_t> 边界;  // band i covers [边界[i], 边界[i + 1])
    const uint32_t* 序 = nullptr;  // the order bands are taken in (null: 0, 1, 2, …)
    std::atomic<size_t> 下一个{0};
};

void 执行跑者(void* 上下文, size_t) {
    auto* 批 = static_cast<行带批*>(上下文);
    const size_t 带数 = 批->边界.size() - 1;
    for (size_t i; (i = 批->下一个.fetch_add(1, std::memory_order_relaxed)) < 带数;) {
        const size_t b = 批->序 ? 批->序[i] : i;
        光栅内部::执行行带(*批->管理器, 批->类别, 批->边界[b], 批->边界[b + 1], static_cast<int32_t>(b));
    }
}
}  // namespace

// The instance lives on the heap: one whose render thread outlived its stop is left alive at exit
// rather than freed under that thread.
渲染管理器& 渲染管理器::获取实例() {
    struct 持有者 {
        渲染管理器* 实例 = new 渲染管理器;
        ~持有者() {
            if (!实例->线程滞留 || !实例->渲染线程 || 实例->渲染线程->等待结束(0)) delete 实例;
        }
    };
    static 持有者 持有;
    return *持有.实例;
}

渲染管理器::渲染管理器() : 输出行(标准输出行) {
    同步就绪 = 帧锁.有效() && 参数锁.有效() && 截图锁.有效() && 帧事件.有效() && 截图事件.有效();
}

渲染管理器::~渲染管理器() {
    停止渲染线程();
    // A thread that outlived its stop still uses the members: they go only once it has ended.
    if (线程滞留 && 渲染线程) 渲染线程->等待结束(0xFFFFFFFFu);
    线程滞留 = false;
    渲染线程.reset();
    if (已初始化) 释放资源();
}

bool 渲染管理器::绑定尺寸(int32_t 宽, int32_t 高) {
    if (已初始化 || 宽 <= 0 || 高 <= 0) return 已初始化;
    模式 = 0;
    已初始化 = true;
    离屏 = true;
    窗口句柄 = nullptr;
    客户区宽 = 宽;
    客户区高 = 高;
    return true;
}

bool 渲染管理器::初始化离屏(int32_t 宽, int32_t 高, void* 设备上下文) {
    if (已初始化 || 宽 <= 0 || 高 <= 0 || !设备上下文) return 已初始化;
    模式 = 0;
    已初始化 = true;
    离屏 = true;
    窗口句柄 = nullptr;
    客户区宽 = 宽;
    客户区高 = 高;
    内存DC = 设备上下文;
    内存位图 = 旧位图 = nullptr;
    return true;
}

void 渲染管理器::释放() {
    if (!已初始化) return;
    停止渲染线程();
    // A render thread that did not end in time still draws with the raster and the target.
    if (!回收滞留线程()) return;
    释放资源();
}

void 渲染管理器::释放资源() {
    录制模式 = false;
    释放光栅();
    释放D2D();
    释放GDI();
    已初始化 = false;
    离屏 = false;
    窗口句柄 = nullptr;
    客户区宽 = 客户区高 = 0;
}

bool 渲染管理器::设置渲染模式(渲染模式 m) {
    if (m == 模式) return true;
    if (!已初始化) return false;
    if (m == 1) {
        释放GDI();
        if (初始化D2D(窗口句柄)) {
            模式 = 1;
            return true;
        }
        初始化GDI(窗口句柄);
        模式 = 0;
        return false;
    }
    if (m == 0) {
        释放D2D();
        const bool 成 = 初始化GDI(窗口句柄);
        if (成) 模式 = 0;
        return 成;
    }
    return false;
}

double 渲染管理器::记帧统计() {
    const int64_t 频率 = 平台_性能计数器频率(), 现在 = 平台_性能计数器();
    if (帧率起点 == 0) 帧率起点 = 现在;
    ++窗口帧数;
    const double 秒 = 频率 > 0 ? double(现在 - 帧率起点) / double(频率) : 0.0;
    if (秒 >= 1.0) {
        渲染帧率 = 窗口帧数 / 秒;
        帧率起点 = 现在;
        窗口帧数 = 0;
    }
    return 秒;
}

void 渲染管理器::设置工作线程数(int n) { 指定工作线程数 = (n >= 1 && n <= 64) ? n : 0; }

int 渲染管理器::工作线程数() const {
    if (指定工作线程数 > 0) return 指定工作线程数;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
}

void 渲染管理器::设置输出(std::function<void(const std::string&)> 新输出) {
    输出行 = 新输出 ? std::move(新输出) : std::function<void(const std::string&)>(标准输出行);
}

void 渲染管理器::输出(const std::string& 行) { 输出行(行); }

void 渲染管理器::确保光栅缓冲() {
    const int64_t 面积 = int64_t{客户区宽} * 客户区高;
    double s = 0.75;
    if (质量 == 3) s = 面积 <= 1200000 ? 3 : 2;
    else if (质量 == 2) s = 面积 <= 1200000 ? 2 : 1;
    const int32_t w = 饱和i32(客户区宽 * s), h = 饱和i32(客户区高 * s);
    if (w <= 0 || h <= 0) return;
    if (光栅像素 && w == 光栅宽 && h == 光栅高) return;
    释放光栅();
    光栅缩放 = s;
    光栅宽 = w;
    光栅高 = h;
    try {
        if (分配光栅像素(w, h)) {
            深度缓冲.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
            return;
        }
    } catch (const std::exception&) {  // too large for memory: no raster this frame
    }
    释放光栅();
}

void 渲染管理器::释放光栅() {
    释放光栅像素();
    std::vector<float>().swap(深度缓冲);
    光栅宽 = 光栅高 = 0;
    光栅像素 = nullptr;
}

bool 渲染管理器::开始场景光栅() {
    if (!已初始化) return false;
    if (录制模式) {
        // The render thread owns the raster: this frame's triangles go to the recording list.
        录制三角形.clear();
        场景光栅进行中 = true;
        return true;
    }
    确保光栅缓冲();
    if (!光栅像素 || 深度缓冲.empty()) return false;
    光栅诊断 = {};
    挂起列表.clear();
    try {
        挂起列表.reserve(16384);
    } catch (const std::bad_alloc&) {
        return false;
    }
    提交均匀行带(行带_清空, 光栅高);
    确保色调表();
    场景光栅进行中 = true;
    return true;
}

void 渲染管理器::提交阴影三角形(const double xs[3], const double ys[3], double 量) {
    if (!场景光栅进行中 || (!录制模式 && !光栅像素)) return;
    挂起三角形 t;
    t.类别 = 1;
    for (int i = 0; i < 3; ++i) {
        t.阴影横坐标[i] = xs[i];
        t.阴影纵坐标[i] = ys[i];
    }
    t.透明度 = 量;
    try {
        (录制模式 ? 录制三角形 : 挂起列表).push_back(t);
    } catch (const std::bad_alloc&) {
    }
}

void 渲染管理器::提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double lx, double ly, double lz, double cx,
                                 double cy, double cz, double 透明, double 主光强, double 投影距离) {
    if (录制模式) {
        if (投影距离 > 100) 录制场景参数[7] = 投影距离;
        if (!场景光栅进行中) return;
    } else {
        if (投影距离 > 100) 视距 = 投影距离;
        if (!场景光栅进行中 || !光栅像素) return;
        ++光栅诊断.三角形;
    }
    挂起三角形 t;
    t.类别 = 0;
    for (int i = 0; i < 3; ++i) t.顶点[i] = v[i];
    t.材质 = 料;
    t.透明度 = 透明;
    try {
        (录制模式 ? 录制三角形 : 挂起列表).push_back(t);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (录制模式) {
        录制场景参数[0] = lx; 录制场景参数[1] = ly; 录制场景参数[2] = lz;
        录制场景参数[3] = 主光强;
        录制场景参数[4] = cx; 录制场景参数[5] = cy; 录制场景参数[6] = cz;
        return;
    }
    主光方向[0] = lx; 主光方向[1] = ly; 主光方向[2] = lz;
    主光强度 = 主光强;
    相机位置[0] = cx; 相机位置[1] = cy; 相机位置[2] = cz;
}

void 渲染管理器::设置相机旋转(double 偏航, double 俯仰) {
    if (录制模式) {
        录制场景参数[8] = 偏航;
        录制场景参数[9] = 俯仰;
        return;
    }
    相机偏航 = 偏航;
    相机俯仰 = 俯仰;
}

void 渲染管理器::设置GPU加速(bool 开) {
    改设置([&](效果设置& 设) { 设.GPU加速开关 = 开; });
}

void 渲染管理器::提交均匀行带(int 类别, int32_t 范围, int 每工作份数) {
    if (范围 <= 0) return;
    const int n = 工作线程数();
    const int32_t 份 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{n} * std::max(1, 每工作份数), 1, 范围));
    const int32_t 块 = (范围 + 份 - 1) / 份;
    行带批 批{this, 类别, {}};
    批.边界.reserve(份 + 1);
    for (int32_t i = 0; i <= 份; ++i) 批.边界.push_back(static_cast<int32_t>(std::min<int64_t>(范围, int64_t{i} * 块)));
    行带池_运行(static_cast<size_t>(std::min(n, 份)), 执行跑者, &批);
}

void 渲染管理器::并行冲洗挂起列表() {
    清除GPU帧标记();
    if (挂起列表.empty() && !天空启用) return;
    if (天空启用 && 光栅像素) {
        const std::array<double, 12> 键 = {double(光栅宽), double(光栅高), double(天空.天顶色), double(天空.地平色),
                                          天空.辉光量, 星空密度, 天空.月亮方位, 天空.月亮高度, 天空.月亮大小,
                                          相机偏航, 相机俯仰, 0};
        const size_t n = 光栅像素数();
        if (天空缓存有效 && 天空缓存键 == 键 && 天空缓存.size() == n) {
            std::memcpy(光栅像素, 天空缓存.data(), n * sizeof(uint32_t));
        } else {
            提交均匀行带(行带_天空填充, 光栅高);
            try {
                天空缓存.assign(光栅像素, 光栅像素 + n);
                天空缓存键 = 键;
                天空缓存有效 = true;
            } catch (const std::bad_alloc&) {
                天空缓存有效 = false;
            }
        }
    }
    if (阴影贴图启用) 渲染阴影贴图();
    if (GPU加速开关 && GPU连败次数() < GPU连败上限 && !挂起列表.empty() && GPU冲洗挂起列表()) return;
    // Thin bands: the triangles crowd into a few rows of the picture (the upper half is often
    // empty), so bands as tall as a worker's share would leave most workers idle.
    const int n = 工作线程数();
    const int32_t 带数 = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(3 * n, 光栅高 / 12), 1, 光栅高));
    if (!光栅内部::预剔除并分带(*this, 带数)) return;
    行带批 批{this, 行带_光栅化, 光栅带边界, 光栅带序.data()};
    行带池_运行(static_cast<size_t>(std::min(n, 带数)), 执行跑者, &批);
    int64_t 覆盖 = 0, 过深 = 0, 写入 = 0;
    for (int32_t i = 0; i < 带数; ++i) {
        覆盖 += 光栅带计数[3 * i];
        过深 += 光栅带计数[3 * i + 1];
        写入 += 光栅带计数[3 * i + 2];
    }
    光栅诊断.半空间通过 = 饱和加(光栅诊断.半空间通过, 覆盖);
    光栅诊断.倒深通过 = 饱和加(光栅诊断.倒深通过, 过深);
    光栅诊断.写入像素 = 饱和加(光栅诊断.写入像素, 写入);
}

void 渲染管理器::结束场景光栅() {
    if (!场景光栅进行中) return;
    场景光栅进行中 = false;
    if (录制模式 || !光栅像素) return;  // recording: the render thread finishes the frame
    auto 起 = std::chrono::steady_clock::now();
    并行冲洗挂起列表();
    累冲洗毫秒 += 毫秒自(起);
    if (SSAO启用 && !深度缓冲.empty() && 光栅宽 > 3 && 光栅高 > 3) 应用SSAO();
    if (轮廓启用) 应用轮廓发光();
    if (光束启用) 应用体积光束();
    if (湿路启用 && 光栅宽 > 3 && 光栅高 > 3) 应用湿路反射();
    if (SSR启用 && !GPU已做SSR()) 应用SSR();
    if (泛光启用 && !GPU已做后处理()) {
        起 = std::chrono::steady_clock::now();
        应用泛光();
        累泛光毫秒 += 毫秒自(起);
    }
    if (!GPU已做后处理()) {
        起 = std::chrono::steady_clock::now();
        应用抗锯齿();
        累抗锯齿毫秒 += 毫秒自(起);
    }
    写统计();
    合成光栅帧();
}

void 渲染管理器::确保色调表() {
    if (色调表就绪) return;
    for (int i = 0; i < 1024; ++i) 色调表[i] = static_cast<uint8_t>(std::floor(ACES色调映射(i / 255.0) * 255 + 0.5));
    色调表就绪 = true;
}

// " 光栅:WxH 三角形:… 非零像素样本:N": the raster size, the frame's counters and how many of every
// 97th raster pixel are not empty.
void 渲染管理器::追加光栅计数(std::string& 行) const {
    int64_t 非零 = 0;
    const size_t n = 光栅像素数();
    for (size_t i = 0; i < n; i += 97) 非零 += 光栅像素[i] != 0;
    auto 整 = [&](long long v) { 追加整数(行, v); };
    行 += " 光栅:"; 整(光栅宽); 行 += "x"; 整(光栅高);
    行 += " 三角形:"; 整(光栅诊断.三角形);
    行 += " 写入像素:"; 整(光栅诊断.写入像素);
    行 += " 面积剔:"; 整(光栅诊断.面积剔除);
    行 += " 包围剔:"; 整(光栅诊断.包围盒剔除);
    行 += " 半空过:"; 整(光栅诊断.半空间通过);
    行 += " 倒深过:"; 整(光栅诊断.倒深通过);
    行 += " 非零像素样本:"; 整(非零);
}

void 渲染管理器::写统计() {
    ++光栅诊断计数;
    if (光栅诊断计数 % 60 != 1) return;
    std::string 行;
    auto 数 = [&](double v) { 追加通用格式数字(行, v); };
    行 += "帧:";
    追加整数(行, 光栅诊断计数);
    行 += 模式 == 1 ? " 模式:D2D" : " 模式:GDI";
    追加光栅计数(行);
    行 += "\n[帧段ms均值] 冲洗:"; 数(累冲洗毫秒 / 60);
    行 += " 泛光:"; 数(累泛光毫秒 / 60);
    行 += " FXAA:"; 数(累抗锯齿毫秒 / 60);
    行 += " D2D合成:"; 数(累合成毫秒 / 60);
    行 += "\n";
    累冲洗毫秒 = 累泛光毫秒 = 累抗锯齿毫秒 = 累合成毫秒 = 0;
    if (!诊断日志路径.empty()) 平台_追加写入(诊断日志路径, 行);  // a log that cannot be written is skipped
}

bool 渲染管理器::保存帧缓冲到位图文件(const std::string& utf8路径) {
    if (!光栅像素 || 光栅宽 <= 0 || 光栅高 <= 0) return false;
    const uint32_t w = static_cast<uint32_t>(光栅宽);
    const uint32_t* 像素 = 光栅像素;
    return 写24位位图(utf8路径, w, static_cast<uint32_t>(光栅高), [&](uint32_t 行, char* 目) {
        const uint32_t* 源 = 像素 + static_cast<size_t>(行) * w;
        for (uint32_t x = 0; x < w; ++x) {
            目[3 * x] = static_cast<char>(源[x] & 0xFF);
            目[3 * x + 1] = static_cast<char>((源[x] >> 8) & 0xFF);
            目[3 * x + 2] = static_cast<char>((源[x] >> 16) & 0xFF);
        }
    });
}

bool 写24位位图(const std::string& utf8路径, uint32_t w, uint32_t h,
                const std::function<void(uint32_t 行, char* 目)>& 填行) {
    const uint64_t 行宽 = (3 * uint64_t{w} + 3) & ~uint64_t{3};
    const uint64_t 像素字节 = 行宽 * h;
    if (54 + 像素字节 > 0xFFFFFFFFull) return false;  // the header's sizes are 32-bit
    std::string 文件;
    try {
        文件.assign(54 + 像素字节, '\0');
    } catch (const std::exception&) {
        return false;
    }
    auto 写32 = [&](size_t 位, uint32_t v) {
        for (int i = 0; i < 4; ++i) 文件[位 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    文件[0] = 'B';
    文件[1] = 'M';
    写32(2, static_cast<uint32_t>(54 + 像素字节));
    写32(10, 54);
    写32(14, 40);
    写32(18, w);
    写32(22, h);
    文件[26] = 1;
    文件[28] = 24;
    写32(34, static_cast<uint32_t>(像素字节));
    // Bottom-up: the picture's last row is written first.
    for (uint32_t 行 = 0; 行 < h; ++行) 填行(h - 1 - 行, 文件.data() + 54 + 行 * 行宽);
    // Written beside the target and renamed over it: a failed write keeps the old file.
    return 平台_替换文件(utf8路径, 文件);
}

void 渲染管理器::设置环境光照强度(double x) {
    if (!(x >= 0)) {
        环境光照强度 = 0;
        return;
    }
    环境光照强度 = x;
    if (x > 0.001) 生成环境贴图();
}

void 渲染管理器::生成环境贴图() {
    天空参数 天 = 天空;
    if (录制中()) {
        渲染锁守卫 守(参数锁);
        天 = 待同步设置.天空;
    }
    try {
        环境贴图层 = 生成环境贴图层(天);
    } catch (const std::bad_alloc&) {
        return;
    }
    环境贴图就绪 = true;
    ++环境贴图代数;
}

void 渲染管理器::设置辅助光源(const std::vector<光源数据>& 列表) {
    改设置([&](效果设置& 设) {
        设.辅助光源.assign(列表.begin(), 列表.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(6, 列表.size())));
    });
}
