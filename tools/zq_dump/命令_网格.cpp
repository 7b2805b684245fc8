// zq_dump subcommands for the geometry library: the procedural meshes and the OBJ reader, printed
// as {"vertices":[[x,y,z,nx,ny,nz,u,v]…],"triangles":[[i0,i1,i2]…]}.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/轻量JSON.h"
#include "render/Mesh网格系统.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

// The whole argument must be a base-10 integer within ±1000000000, so "1.5" stops at '.' and is
// refused.
bool 读整(const std::string& s, int& 值) {
    char* 尾 = nullptr;
    const long n = std::strtol(s.c_str(), &尾, 10);
    if (s.empty() || *尾 || n < -1000000000L || n > 1000000000L) return false;
    值 = static_cast<int>(n);
    return true;
}

void 打印网格(const 网格数据& 网) {
    JSON值 顶点 = JSON值::创建数组(), 三角形 = JSON值::创建数组();
    for (const auto& v : 网.顶点) {
        JSON值 项 = JSON值::创建数组();
        // Each vertex prints as eight numbers in the fixed order position, normal, texture
        // coordinate.
        for (double x : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v}) 项.追加元素(JSON值::创建数字(x));
        顶点.追加元素(std::move(项));
    }
    for (const auto& t : 网.三角形) {
        JSON值 项 = JSON值::创建数组();
        for (int32_t i : {t.i0, t.i1, t.i2}) 项.追加元素(JSON值::创建整数(i));
        三角形.追加元素(std::move(项));
    }
    JSON值 结果 = JSON值::创建对象();
    结果.设字段("vertices", std::move(顶点));
    结果.设字段("triangles", std::move(三角形));
    打印JSON(结果);
}

constexpr const char* 网格用法 =
    "mesh sphere R SEG RINGS|plane W D|box W H D|beaker W H D|bevelbox W H D BEVEL|cylinder R H SEG|tube R H SEG";
int 命令网格(const std::vector<std::string>& 参数) {
    if (参数.empty()) return 转储_用法错误(网格用法);
    const std::string& 种 = 参数[0];
    // Room for at most four real arguments (bevelbox) and two integers (sphere).
    double a[4] = {};
    int n[2] = {};
    // Requires exactly 个 arguments after the kind, all read as reals.
    auto 数 = [&](size_t 个) {
        if (参数.size() != 个 + 1) return false;
        for (size_t i = 0; i < 个; ++i)
            if (!转储_读数(参数[i + 1], a[i])) return false;
        return true;
    };
    // Reals come first, then integers: "sphere 1.5 16 8" gives a[0] 1.5 and n {16, 8}.
    auto 带整 = [&](size_t 实数个, size_t 整数个) {
        if (参数.size() != 实数个 + 整数个 + 1) return false;
        for (size_t i = 0; i < 实数个; ++i)
            if (!转储_读数(参数[i + 1], a[i])) return false;
        for (size_t i = 0; i < 整数个; ++i)
            if (!读整(参数[实数个 + i + 1], n[i])) return false;
        return true;
    };
    // A known kind with the wrong count or an unparsable argument falls through to the usage
    // error, the same as an unknown kind; "sphere 1 16" is refused.
    if (种 == "sphere" && 带整(1, 2)) 打印网格(生成球体网格(a[0], n[0], n[1]));
    else if (种 == "plane" && 数(2)) 打印网格(生成平面网格(a[0], a[1]));
    else if (种 == "box" && 数(3)) 打印网格(生成立方体网格(a[0], a[1], a[2]));
    else if (种 == "beaker" && 数(3)) 打印网格(生成烧杯网格(a[0], a[1], a[2]));
    else if (种 == "bevelbox" && 数(4)) 打印网格(生成倒角立方体网格(a[0], a[1], a[2], a[3]));
    else if (种 == "cylinder" && 带整(2, 1)) 打印网格(生成圆柱体网格(a[0], a[1], n[0]));
    else if (种 == "tube" && 带整(2, 1)) 打印网格(生成试管网格(a[0], a[1], n[0]));
    else return 转储_用法错误(网格用法);
    return 0;
}

constexpr const char* OBJ用法 = "obj FILE";
int 命令OBJ(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误(OBJ用法);
    打印网格(解析OBJ网格(转储_读取输入(参数[0])));
    return 0;
}

const 转储命令登记 登记网格("mesh", 命令网格, 网格用法);
const 转储命令登记 登记OBJ("obj", 命令OBJ, OBJ用法);

}  // namespace
