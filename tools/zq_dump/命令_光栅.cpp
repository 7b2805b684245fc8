// zq_dump raster: renders a small scene described in JSON with the software rasteriser and prints
// the raster size, the frame counters, the effect settings, probed pixels and printed lines;
// optionally writes the last frame as a BMP file.
#include <cstdio>
#include <string>
#include "core/数值转换.h"
#include "core/轻量JSON解析器.h"
#include "render/渲染管理器.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

constexpr const char* 光栅用法 = "raster SCENE.json [OUT.bmp] [--log FILE]";

// Scene readers throw this; 命令光栅 catches it, prints its text to stderr and exits 1 without
// printing JSON.
struct 场景错误 { std::string 信息; };

// A null (missing) field takes the default, a bool reads as 1 or 0, and any other non-number
// throws. For example, "quality": true gives 1.
double 数(const JSON值& v, double 缺省) {
    if (v.类型 == JSON类型枚举::空值) return 缺省;
    if (v.类型 == JSON类型枚举::布尔) return v.布尔值 ? 1 : 0;
    if (v.类型 != JSON类型枚举::数字) throw 场景错误{"expected a number"};
    return v.数字值;
}

// Argument i of a settings call as a number (bools count as 0 or 1).
double 参(const JSON值& 调用, size_t i) {
    // Index 0 of a call is its name, so arguments start at 1. A missing argument throws, while an
    // explicit null reads as 0.
    if (i >= 调用.数组.size()) throw 场景错误{"too few arguments in a settings call"};
    return 数(调用.数组[i], 0);
}
bool 真(const JSON值& 调用, size_t i) { return 参(调用, i) != 0; }
uint32_t 色(const JSON值& 调用, size_t i) { return 饱和取整<uint32_t>(参(调用, i)); }
int 整(const JSON值& 调用, size_t i) { return 饱和i32(参(调用, i)); }

// Sends one [NAME, args...] entry of "settings" to the 渲染管理器 setter with that name. The argument
// positions must follow that setter's parameter order, and bool or colour slots are read through 真
// and 色.
void 执行设置(渲染管理器& m, const JSON值& 调用) {
    if (调用.类型 != JSON类型枚举::数组 || 调用.数组.empty() || 调用.数组[0].类型 != JSON类型枚举::字符串)
        throw 场景错误{"a settings call is [NAME, args...]"};
    const std::string& 名 = 调用.数组[0].字符串值;
    if (名 == "设置程序化天空") m.设置程序化天空(真(调用, 1), 色(调用, 2), 色(调用, 3), 参(调用, 4), 参(调用, 5), 参(调用, 6), 参(调用, 7), 参(调用, 8));
    else if (名 == "设置雾效") m.设置雾效(真(调用, 1), 色(调用, 2), 参(调用, 3), 参(调用, 4));
    else if (名 == "设置泛光") m.设置泛光(真(调用, 1), 参(调用, 2), 参(调用, 3));
    else if (名 == "设置湿路反射") m.设置湿路反射(真(调用, 1), 参(调用, 2), 参(调用, 3), 参(调用, 4));
    else if (名 == "设置SSR") m.设置SSR(真(调用, 1), 参(调用, 2), 参(调用, 3), 整(调用, 4));
    else if (名 == "设置霓虹反射") m.设置霓虹反射(参(调用, 1));
    else if (名 == "设置SSAO") m.设置SSAO(真(调用, 1), 整(调用, 2), 参(调用, 3), 参(调用, 4), 参(调用, 5));
    else if (名 == "设置轮廓发光") m.设置轮廓发光(真(调用, 1), 色(调用, 2), 参(调用, 3), 参(调用, 4), 参(调用, 5));
    else if (名 == "设置体积光束") m.设置体积光束(真(调用, 1), 色(调用, 2), 参(调用, 3), 参(调用, 4), 整(调用, 5), 参(调用, 6));
    else if (名 == "设置阴影贴图") m.设置阴影贴图(真(调用, 1), 整(调用, 2));
    else if (名 == "设置相机旋转") m.设置相机旋转(参(调用, 1), 参(调用, 2));
    else if (名 == "设置环境光照强度") m.设置环境光照强度(参(调用, 1));
    else if (名 == "设置GPU加速") m.设置GPU加速(真(调用, 1));
    else if (名 == "设置辅助光源") {
        // Each element after the name is one light read by 读光源. The first bad light throws with
        // 读光源's message, and the list is passed in one call only after every light has been read.
        std::vector<光源数据> 列表;
        for (size_t i = 1; i < 调用.数组.size(); ++i) {
            光源数据 光;
            std::string 错误;
            if (!读光源(调用.数组[i], 光, 错误)) throw 场景错误{错误};
            列表.push_back(光);
        }
        m.设置辅助光源(列表);
    } else if (名 == "加载贴图文件") {
        if (调用.数组.size() < 2 || 调用.数组[1].类型 != JSON类型枚举::字符串) throw 场景错误{"加载贴图文件 takes a path"};
        m.加载贴图文件(调用.数组[1].字符串值);
    } else {
        throw 场景错误{"unknown settings call " + 名};
    }
}

void 读向量(const JSON值& v, double 出[3]) {
    // A null (absent) vector leaves the caller's default in 出 unchanged; anything else must be
    // three numbers.
    if (v.类型 != JSON类型枚举::空值 && !读三维(v, 出)) throw 场景错误{"a vector must be three numbers"};
}

// A triangle with a "shadow" key is submitted only as a shadow triangle and returns early, so its
// other keys are ignored. Any other triangle must carry "phong".
void 提交(渲染管理器& m, const JSON值& t) {
    if (t.类型 != JSON类型枚举::对象) throw 场景错误{"a triangle must be an object"};
    const JSON值& 影 = t.查字段("shadow");
    if (影.类型 != JSON类型枚举::空值) {
        double xs[3], ys[3];
        if (影.类型 != JSON类型枚举::数组 || 影.数组.size() != 3) throw 场景错误{"shadow takes three [x, y] corners"};
        for (int i = 0; i < 3; ++i) {
            const JSON值& c = 影.数组[i];
            if (c.类型 != JSON类型枚举::数组 || c.数组.size() != 2) throw 场景错误{"shadow takes three [x, y] corners"};
            xs[i] = 数(c.数组[0], 0);
            ys[i] = 数(c.数组[1], 0);
        }
        // "amount" defaults to 0.42 when absent.
        m.提交阴影三角形(xs, ys, 数(t.查字段("amount"), 0.42));
        return;
    }
    const JSON值& 顶 = t.查字段("phong");
    if (顶.类型 != JSON类型枚举::数组 || 顶.数组.size() != 3) throw 场景错误{"phong takes three vertices"};
    光栅顶点 v[3];
    for (int i = 0; i < 3; ++i) {
        const JSON值& a = 顶.数组[i];
        if (a.类型 != JSON类型枚举::数组 || a.数组.size() != 9) throw 场景错误{"a raster vertex is nine numbers"};
        // The nine numbers of a vertex fill 屏幕X, 屏幕Y, 视深, 世界X, 世界Y, 世界Z, 法线X, 法线Y and 法线Z, in that
        // order.
        double* 字段[9] = {&v[i].屏幕X, &v[i].屏幕Y, &v[i].视深, &v[i].世界X, &v[i].世界Y, &v[i].世界Z,
                           &v[i].法线X, &v[i].法线Y, &v[i].法线Z};
        for (int k = 0; k < 9; ++k) *字段[k] = 数(a.数组[k], 0);
    }
    材质 料;
    std::string 错误;
    if (!读材质(t.查字段("material"), 料, 错误)) throw 场景错误{错误};
    // These are the defaults for "light" and "camera"; 读向量 overwrites them only when the key is
    // present.
    double l[3] = {0.5, -0.7, -0.5}, c[3] = {0, 0, -500};
    读向量(t.查字段("light"), l);
    读向量(t.查字段("camera"), c);
    // "opacity", "intensity" and "distance" default to 1.0, 1.2 and 800.
    m.提交Phong三角形(v, 料, l[0], l[1], l[2], c[0], c[1], c[2], 数(t.查字段("opacity"), 1.0),
                      数(t.查字段("intensity"), 1.2), 数(t.查字段("distance"), 800));
}

// Reads the manager's effect fields back, so the output shows what the settings calls stored and
// not what the scene asked for.
JSON值 设置表(const 渲染管理器& m) {
    JSON值 r = JSON值::创建对象();
    auto 布 = [&](const char* 名, bool v) { r.设字段(名, JSON值::创建布尔(v)); };
    auto 数值 = [&](const char* 名, double v) { r.设字段(名, JSON值::创建数字(v)); };
    布("天空启用", m.天空启用);
    数值("天顶色", m.天空.天顶色); 数值("地平色", m.天空.地平色); 数值("辉光量", m.天空.辉光量);
    数值("星空密度", m.星空密度); 数值("月亮方位", m.天空.月亮方位); 数值("月亮高度", m.天空.月亮高度);
    数值("月亮大小", m.天空.月亮大小);
    布("雾启用", m.雾启用); 数值("雾颜色", m.雾颜色); 数值("雾起始", m.雾起始); 数值("雾密度", m.雾密度);
    布("泛光启用", m.泛光启用); 数值("泛光阈值", m.泛光阈值); 数值("泛光强度", m.泛光强度);
    布("湿路启用", m.湿路启用); 数值("湿路阈值", m.湿路阈值); 数值("湿路强度", m.湿路强度); 数值("湿路衰减", m.湿路衰减);
    布("SSR启用", m.SSR启用); 数值("SSR强度", m.SSR强度); 数值("SSR最大距离", m.SSR最大距离); 数值("SSR步数", m.SSR步数);
    数值("霓虹反射强度", m.霓虹反射强度);
    布("SSAO启用", m.SSAO启用); 数值("SSAO采样数", m.SSAO采样数); 数值("SSAO半径", m.SSAO半径);
    数值("SSAO强度", m.SSAO强度); 数值("SSAO偏差", m.SSAO偏差);
    布("轮廓启用", m.轮廓启用); 数值("轮廓颜色", m.轮廓颜色); 数值("轮廓强度", m.轮廓强度);
    数值("轮廓半径", m.轮廓半径); 数值("轮廓阈值", m.轮廓阈值);
    布("光束启用", m.光束启用); 数值("光束颜色", m.光束颜色); 数值("光束强度", m.光束强度);
    数值("光束密度", m.光束密度); 数值("光束步数", m.光束步数); 数值("光束衰减", m.光束衰减);
    布("阴影贴图启用", m.阴影贴图启用); 数值("阴影分辨率", m.阴影分辨率);
    数值("环境光照强度", m.环境光照强度);
    return r;
}

int 命令光栅(const std::vector<std::string>& 参数) {
    std::string 场景路径, 输出路径;
    // --log FILE sets 诊断日志路径. The first other argument is the scene and the second is the BMP
    // path. A third one clears the scene path and ends the loop, so the usage message is printed.
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--log" && i + 1 < 参数.size()) 诊断日志路径 = 参数[++i];
        else if (场景路径.empty()) 场景路径 = 参数[i];
        else if (输出路径.empty()) 输出路径 = 参数[i];
        else 场景路径.clear(), i = 参数.size();
    }
    if (场景路径.empty()) {
        std::fprintf(stderr, "usage: zq_dump %s\n", 光栅用法);
        return 2;
    }
    轻量JSON解析器 解析器;
    JSON值 场景;
    // A parse failure and a top level that is not an object both exit 1.
    if (!解析器.解析(转储_读取输入(场景路径), 场景) || 场景.类型 != JSON类型枚举::对象) {
        std::fprintf(stderr, "the scene must be a JSON object\n");
        return 1;
    }
    渲染管理器 m;
    JSON值 输出行 = JSON值::创建数组();
    // Lines the manager prints through its output callback are collected here and end up in the
    // result's "stdout" array.
    m.设置输出([&](const std::string& 行) { 输出行.追加元素(JSON值::创建字符串(行)); });
    JSON值 结果 = JSON值::创建对象();
    try {
        const JSON值& 尺寸 = 场景.查字段("size");
        if (尺寸.类型 != JSON类型枚举::数组 || 尺寸.数组.size() != 2) throw 场景错误{"size is [W, H]"};
        // Quality and worker count are set before the size is bound; "quality" defaults to 2 and
        // "workers" to 0.
        m.设置渲染质量(饱和i32(数(场景.查字段("quality"), 2)));
        m.设置工作线程数(饱和i32(数(场景.查字段("workers"), 0)));
        if (!m.绑定尺寸(饱和i32(数(尺寸.数组[0], 0)), 饱和i32(数(尺寸.数组[1], 0)))) throw 场景错误{"the size must be positive"};
        for (const JSON值& 调用 : 场景.查字段("settings").数组) 执行设置(m, 调用);
        // The frame count is clamped to 0..1000, and with 0 no frame is rendered. Each frame
        // submits every triangle again between 开始场景光栅 and 结束场景光栅.
        const int 帧数 = std::clamp(饱和i32(数(场景.查字段("frames"), 1)), 0, 1000);
        for (int f = 0; f < 帧数; ++f) {
            if (!m.开始场景光栅()) throw 场景错误{"no raster buffer could be made"};
            for (const JSON值& t : 场景.查字段("triangles").数组) 提交(m, t);
            m.结束场景光栅();
        }
        JSON值 大小 = JSON值::创建数组();
        大小.追加元素(JSON值::创建整数(m.光栅宽));
        大小.追加元素(JSON值::创建整数(m.光栅高));
        结果.设字段("raster", std::move(大小));
        结果.设字段("scale", JSON值::创建数字(m.光栅缩放));
        JSON值 计数 = JSON值::创建对象();
        // The counters come from the shared 光栅诊断 and are printed under short labels.
        计数.设字段("三角形", JSON值::创建整数(光栅诊断.三角形));
        计数.设字段("写入像素", JSON值::创建整数(光栅诊断.写入像素));
        计数.设字段("面积剔", JSON值::创建整数(光栅诊断.面积剔除));
        计数.设字段("包围剔", JSON值::创建整数(光栅诊断.包围盒剔除));
        计数.设字段("半空过", JSON值::创建整数(光栅诊断.半空间通过));
        计数.设字段("倒深过", JSON值::创建整数(光栅诊断.倒深通过));
        结果.设字段("counters", std::move(计数));
        结果.设字段("settings", 设置表(m));
        JSON值 探针 = JSON值::创建数组();
        for (const JSON值& p : 场景.查字段("probes").数组) {
            if (p.类型 != JSON类型枚举::数组 || p.数组.size() != 2) throw 场景错误{"a probe is [x, y]"};
            const int32_t x = 饱和i32(数(p.数组[0], 0)), y = 饱和i32(数(p.数组[1], 0));
            // Probes must lie inside the raster. The pixel index is row-major y*width+x, so (3, 2)
            // on a width of 10 gives 23.
            if (x < 0 || y < 0 || x >= m.光栅宽 || y >= m.光栅高) throw 场景错误{"a probe lies outside the raster"};
            const size_t i = static_cast<size_t>(y) * m.光栅宽 + x;
            JSON值 项 = JSON值::创建对象();
            项.设字段("at", p);
            项.设字段("pixel", JSON值::创建整数(m.光栅像素[i]));
            项.设字段("depth", JSON值::创建数字(m.深度缓冲[i]));
            探针.追加元素(std::move(项));
        }
        结果.设字段("probes", std::move(探针));
    } catch (const 场景错误& e) {
        std::fprintf(stderr, "%s\n", e.信息.c_str());
        return 1;
    }
    // "stdout" is added after the try, so nothing reaches standard output on a scene error.
    结果.设字段("stdout", std::move(输出行));
    // The BMP is written after the result is built but before it is printed; if the write fails,
    // the command exits 1 and prints no JSON.
    if (!输出路径.empty() && !m.保存帧缓冲到位图文件(输出路径)) {
        std::fprintf(stderr, "cannot write %s\n", 输出路径.c_str());
        return 1;
    }
    打印JSON(结果);
    return 0;
}

const 转储命令登记 登记光栅("raster", 命令光栅, 光栅用法);

}  // namespace
