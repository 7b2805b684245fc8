// Frames of the software rasteriser at 800 × 600, quality 2: a box, a classroom (ground, box, ten
// spheres, four extra lights), 200 spheres of 32 × 24 and an OBJ model, each with the effects at
// their defaults, all off and all on, on 1, 2 and all workers. Median milliseconds per frame.
// Build with the linux preset; never a test.
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <thread>
#include "render/Mesh网格系统.h"
#include "render/渲染管理器.h"

namespace {
constexpr int 窗宽 = 800, 窗高 = 600;
constexpr double 视距值 = 800;
const double 相机[3] = {0, 150, -500};

struct 物体 { 网格数据 网; 变换矩阵 M; 材质 料; };

// Projects and submits a mesh: camera looking along +z from 相机, window centre at the axis.
void 提交网格(渲染管理器& m, const 物体& o) {
    std::vector<光栅顶点> 顶(o.网.顶点.size());
    for (size_t i = 0; i < 顶.size(); ++i) {
        const auto& v = o.网.顶点[i];
        光栅顶点& r = 顶[i];
        矩阵变换点(o.M, v.x, v.y, v.z, r.世界X, r.世界Y, r.世界Z);
        矩阵变换法线(o.M, v.nx, v.ny, v.nz, r.法线X, r.法线Y, r.法线Z);
        r.视深 = r.世界Z - 相机[2];
        r.屏幕X = 窗宽 / 2.0 + (r.世界X - 相机[0]) * 视距值 / r.视深;
        r.屏幕Y = 窗高 / 2.0 - (r.世界Y - 相机[1]) * 视距值 / r.视深;
    }
    for (const auto& t : o.网.三角形) {
        const 光栅顶点 v[3] = {顶[t.i0], 顶[t.i1], 顶[t.i2]};
        if (v[0].视深 <= 1 || v[1].视深 <= 1 || v[2].视深 <= 1) continue;
        m.提交Phong三角形(v, o.料, 0.5, -0.7, -0.5, 相机[0], 相机[1], 相机[2], 1.0, 1.2, 视距值);
    }
}

std::vector<物体> 场景(int 种) {
    std::vector<物体> s;
    材质 料;
    switch (种) {
    case 0:
        s.push_back({生成立方体网格(200, 200, 200), 矩阵平移(0, 100, 300), 料});
        break;
    case 1:
        s.push_back({生成平面网格(2000, 2000), 矩阵平移(0, 0, 600), 料});
        s.push_back({生成立方体网格(150, 150, 150), 矩阵平移(-250, 75, 500), 料});
        for (int i = 0; i < 10; ++i)
            s.push_back({生成球体网格(40, 32, 24), 矩阵平移(-300 + 70.0 * i, 40 + 10.0 * (i % 3), 300 + 30.0 * (i % 4)), 料});
        break;
    case 2:
        for (int i = 0; i < 200; ++i)
            s.push_back({生成球体网格(15, 32, 24), 矩阵平移(-400 + 40.0 * (i % 20), 20 + 30.0 * (i / 20), 400), 料});
        break;
    default: {
        // An OBJ text of a smooth sphere, read by the OBJ reader.
        const 网格数据 球 = 生成球体网格(150, 64, 48);
        std::string 文本 = "s 1\n";
        for (const auto& v : 球.顶点) 文本 += "v " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + "\n";
        for (const auto& t : 球.三角形)
            文本 += "f " + std::to_string(t.i0 + 1) + " " + std::to_string(t.i2 + 1) + " " + std::to_string(t.i1 + 1) + "\n";
        s.push_back({解析OBJ网格(文本), 矩阵平移(0, 150, 300), 料});
        break;
    }
    }
    return s;
}

void 帧(benchmark::State& 状态) {
    const int 种 = static_cast<int>(状态.range(0)), 预设 = static_cast<int>(状态.range(1)), 工作 = static_cast<int>(状态.range(2));
    渲染管理器 m;
    m.设置输出([](const std::string&) {});
    m.设置渲染质量(2);
    m.绑定尺寸(窗宽, 窗高);
    m.设置工作线程数(工作 > 0 ? 工作 : static_cast<int>(std::thread::hardware_concurrency()));
    if (种 == 1) {
        std::vector<光源数据> 灯(4);
        for (int i = 0; i < 4; ++i) {
            灯[i].类型 = 1;
            灯[i].位置[0] = -300 + 200.0 * i;
            灯[i].位置[1] = 300;
            灯[i].位置[2] = 400;
        }
        m.设置辅助光源(灯);
    }
    if (预设 == 1) m.设置SSAO(false, 16, 50, 0.7, 0.02);
    if (预设 == 2) {
        m.设置程序化天空(true, 0x1A0806, 0x485C96, 0.7, 0.4, 0.42, 0.55, 0.055);
        m.设置雾效(true, 0x372D28, 600, 0.0015);
        m.设置泛光(true, 0.85, 0.6);
        m.设置湿路反射(true, 0.62, 0.5, 0.982);
        m.设置SSR(true, 0.8, 1200, 48);
        m.设置轮廓发光(true, 0xFFB400, 0.8, 2, 0.1);
        m.设置体积光束(true, 0xC8F0FF, 0.6, 0.05, 32, 0.95);
        m.设置阴影贴图(true, 1024);
        m.设置环境光照强度(0.5);
    }
    const auto 物体们 = 场景(种);
    auto 一帧 = [&] {
        m.开始场景光栅();
        for (const auto& o : 物体们) 提交网格(m, o);
        m.结束场景光栅();
    };
    for (int i = 0; i < 5; ++i) 一帧();
    for (auto _ : 状态) 一帧();
}
}  // namespace

// scene (0 box, 1 classroom, 2 spheres, 3 OBJ) × presets (0 default, 1 all off, 2 all on) × workers (0 = all).
BENCHMARK(帧)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

BENCHMARK_MAIN();
