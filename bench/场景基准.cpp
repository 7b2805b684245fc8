// 3D scene drawing into an outlet that discards what it gets, so the figures are those of the
// scene side alone: collection (transform, cull, clip, project), sort, shadow and Phong submission.
// Scenes: one box; 200 spheres of 32 × 24 (307,200 triangles); one OBJ model (a generated
// 256 × 256 height field). Then the web export of the 200-sphere scene. Median milliseconds over
// the frames. Build with the linux preset; never a test.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "core/平台.h"
#include "scene/三D场景渲染.h"
#include "scene/三D引擎类.h"
#include "scene/网页导出.h"

namespace {

// Every shadow and Phong triangle handed over is counted in 数 and then dropped. 已初始化 and 开始场景光栅
// return true, so the scene code still runs its full path, while the drawing calls do nothing.
struct 空出口 final : 三D渲染出口 {
    size_t 数 = 0;
    bool 已初始化() override { return true; }
    void 设置相机旋转(double, double) override {}
    bool 开始场景光栅() override { return true; }
    void 设置辅助光源(const std::vector<光源数据>&) override {}
    void 提交阴影三角形(const double*, const double*, double) override { ++数; }
    void 提交Phong三角形(const 光栅顶点*, const 材质&, double, double, double, double, double, double, double, double,
                        double) override {
        ++数;
    }
    void 结束场景光栅() override {}
    void 画渐变三角形(double, double, uint32_t, double, double, uint32_t, double, double, uint32_t) override {}
    void 画半透明三角形(double, double, double, double, double, double, uint32_t, float) override {}
    void 画抗锯齿圆(double, double, double, uint32_t, float) override {}
    void 画平滑线条(double, double, double, double, uint32_t, float) override {}
};

// Sorts a copy of the values. For an even count it takes the upper of the two middle values: with
// 30 frames that is index 15.
double 中位(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Converts the difference between two performance-counter readings into milliseconds by dividing
// by the counter frequency.
double 毫秒(int64_t a, int64_t b) { return (b - a) * 1000.0 / 平台_性能计数器频率(); }

// Takes the engine's next scene number and advances it. Indexing 场景表 with that number creates the
// entry, and its camera is set back to z = -900.
int32_t 新场景() {
    三D引擎类& e = 三D引擎();
    const int32_t n = e.下一个场景编号++;
    三D场景& s = e.场景表[n];
    s.编号 = n;
    s.相机位置 = {0, 150, -900};
    return n;
}

// The mesh is moved into shared ownership. The object's world matrix is just a translation to p.
void 加(int32_t 场, int32_t 种类, 三D向量 p, 网格数据 网) {
    三D物体V3 o;
    o.种类 = 种类;
    o.位置 = p;
    o.网格 = std::make_shared<网格数据>(std::move(网));
    o.世界矩阵 = 矩阵平移(p.x, p.y, p.z);
    o.材质 = 创建默认材质(0x3080C0);
    三D引擎().加入物体(*三D引擎().找场景(场), std::move(o));
}

// Builds (n+1)² vertices, 2 units apart and centred on the origin, with height 20·sin·cos; each
// grid cell becomes one four-corner face. OBJ indices start at 1, so for n = 256 the first cell is
// a = 1 and its face is 1 258 259 2.
std::string 高度场OBJ(int n) {
    std::string t;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            t += "v " + std::to_string((x - n / 2) * 2.0) + " " + std::to_string(20 * std::sin(x * 0.1) * std::cos(z * 0.1)) +
                 " " + std::to_string((z - n / 2) * 2.0) + "\n";
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x + 1;
            t += "f " + std::to_string(a) + " " + std::to_string(a + n + 1) + " " + std::to_string(a + n + 2) + " " +
                 std::to_string(a + 1) + "\n";
        }
    return t;
}

// After every frame the per-stage times are read from 上帧分段耗时. The printed submission count is 数
// divided by the number of frames, and 数 is reset so the next scene starts from zero.
void 量(const char* 名, int32_t 场, 空出口& 出, int 帧) {
    std::vector<double> 总, 段[5];
    for (int i = 0; i < 帧; ++i) {
        const int64_t a = 平台_性能计数器();
        渲染三D场景V3(场);
        总.push_back(毫秒(a, 平台_性能计数器()));
        const 三D分段耗时& f = 上帧分段耗时();
        const double v[5] = {f.收集, f.排序, f.阴影, f.提交, f.合成};
        for (int k = 0; k < 5; ++k) 段[k].push_back(v[k]);
    }
    std::printf("%-10s frame %8.3f ms  collect %8.3f  sort %8.3f  shadows %8.3f  phong %8.3f  flush %6.3f  (%zu submitted)\n",
                名, 中位(总), 中位(段[0]), 中位(段[1]), 中位(段[2]), 中位(段[3]), 中位(段[4]), 出.数 / 帧);
    出.数 = 0;
}

}  // namespace

int main() {
    空出口 出;
    设置三D渲染出口(&出);
    设置三D画布查询([](int32_t& w, int32_t& h) {
        w = 800;
        h = 600;
        return true;
    });
    const int32_t 盒 = 新场景();
    加(盒, 种类_立方体, {0, 50, 0}, 生成立方体网格(100, 100, 100));
    const int32_t 球 = 新场景();
    // Twenty spheres per row along x; each later row is 10 higher and 60 further back. Sphere 45
    // sits at (-300, 50, 120).
    for (int i = 0; i < 200; ++i)
        加(球, 种类_球体, {(i % 20 - 10) * 60.0, 30.0 + (i / 20) * 10, (i / 20) * 60.0}, 生成球体网格(25, 32, 24));
    const int32_t 模 = 新场景();
    加(模, 种类_模型, {0, 0, 0}, 解析OBJ网格(高度场OBJ(256)));
    量("box", 盒, 出, 200);
    量("spheres", 球, 出, 30);
    量("obj", 模, 出, 30);

    std::vector<double> 导;
    size_t 字节 = 0;
    // The export runs five times and the median is printed; the byte count shown comes from the
    // last run.
    for (int i = 0; i < 5; ++i) {
        导出结果 r;
        const int64_t a = 平台_性能计数器();
        构建场景数据(*三D引擎().找场景(球), 脚本光源池(), 导出设置{}, "bench", r);
        导.push_back(毫秒(a, 平台_性能计数器()));
        字节 = r.数据.size();
    }
    std::printf("export of the 200-sphere scene: %.1f ms, %zu bytes\n", 中位(导), 字节);
    // Detaches the outlet before 出 goes out of scope.
    设置三D渲染出口(nullptr);
    return 0;
}
