// zq_dump subcommands for materials and lighting: colour packing, the tone curve, the material
// presets and the two lighting models.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/轻量JSON解析器.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

// A colour in decimal or 0x hexadecimal, 0..0xFFFFFFFF.
bool 读颜色(const std::string& s, uint32_t& 值) {
    // Base 0 lets strtoull take decimal, 0x hexadecimal and leading-0 octal, and 尾 marks where
    // parsing stopped. So "0xFF" gives 255, while "12ab" fails on the leftover text.
    char* 尾 = nullptr;
    const unsigned long long n = std::strtoull(s.c_str(), &尾, 0);
    // An empty string parses as 0 with nothing left over, and strtoull turns "-1" into a huge
    // unsigned value, so both are refused here. Anything above 32 bits is out of range.
    if (s.empty() || s[0] == '-' || *尾 || n > 0xFFFFFFFFull) return false;
    值 = static_cast<uint32_t>(n);
    return true;
}

constexpr const char* 颜色用法 = "colour combine R G B|mix A B T|split C";
int 命令颜色(const std::vector<std::string>& 参数) {
    JSON值 r = JSON值::创建对象();
    double x[3];
    uint32_t a, b;
    // Each form needs its exact argument count, and every argument must parse. For example,
    // "combine 1 2" has only three entries and falls through to the usage error.
    if (参数.size() == 4 && 参数[0] == "combine" && 转储_读数(参数[1], x[0]) && 转储_读数(参数[2], x[1]) && 转储_读数(参数[3], x[2])) {
        r.设字段("colour", JSON值::创建整数(组合颜色分量(x[0], x[1], x[2])));
    } else if (参数.size() == 4 && 参数[0] == "mix" && 读颜色(参数[1], a) && 读颜色(参数[2], b) && 转储_读数(参数[3], x[0])) {
        r.设字段("colour", JSON值::创建整数(混合颜色(a, b, x[0])));
    } else if (参数.size() == 2 && 参数[0] == "split" && 读颜色(参数[1], a)) {
        // The three components are written into x and then printed as separate numbers, while
        // combine and mix print one integer.
        提取颜色分量(a, x[0], x[1], x[2]);
        r.设字段("r", JSON值::创建数字(x[0]));
        r.设字段("g", JSON值::创建数字(x[1]));
        r.设字段("b", JSON值::创建数字(x[2]));
    } else {
        return 转储_用法错误(颜色用法);
    }
    打印JSON(r);
    return 0;
}

constexpr const char* ACES用法 = "aces X";
int 命令ACES(const std::vector<std::string>& 参数) {
    double x;
    if (参数.size() != 1 || !转储_读数(参数[0], x)) return 转储_用法错误(ACES用法);
    JSON值 r = JSON值::创建对象();
    r.设字段("aces", JSON值::创建数字(ACES色调映射(x)));
    打印JSON(r);
    return 0;
}

// Each row below sets exactly one of the two constructors. The non-null one decides whether a
// third argument S is expected.
struct 预设项 { const char* 名; 材质 (*一参)(uint32_t); 材质 (*二参)(uint32_t, double); };
constexpr 预设项 预设表[] = {
    {"创建默认材质", 创建默认材质, nullptr},
    {"创建金属电极材质", 创建金属电极材质, nullptr},
    {"创建水体半透明材质", 创建水体半透明材质, nullptr},
    {"创建塑料器材材质", 创建塑料器材材质, nullptr},
    {"创建气泡粒子材质", 创建气泡粒子材质, nullptr},
    {"创建金五行材质", nullptr, 创建金五行材质},
    {"创建木五行材质", nullptr, 创建木五行材质},
    {"创建水五行材质", nullptr, 创建水五行材质},
    {"创建火五行材质", nullptr, 创建火五行材质},
    {"创建土五行材质", nullptr, 创建土五行材质},
};

constexpr const char* 材质用法 = "material [PRESET COLOUR [S]]";
int 命令材质(const std::vector<std::string>& 参数) {
    材质 料;
    // With no arguments, the default-constructed 材质 is printed and no preset is called.
    if (!参数.empty()) {
        const 预设项* 项 = nullptr;
        // The scan runs to the end, so if a name appeared twice, the last row would win.
        for (const auto& p : 预设表)
            if (参数[0] == p.名) 项 = &p;
        uint32_t 颜色;
        if (!项 || 参数.size() < 2 || !读颜色(参数[1], 颜色)) return 转储_用法错误(材质用法);
        // One-argument presets take only PRESET COLOUR, so "创建默认材质 0xFF 1" is refused. The
        // two-argument presets require S as well.
        if (项->一参) {
            if (参数.size() != 2) return 转储_用法错误(材质用法);
            料 = 项->一参(颜色);
        } else {
            double s;
            if (参数.size() != 3 || !转储_读数(参数[2], s)) return 转储_用法错误(材质用法);
            料 = 项->二参(颜色, s);
        }
    }
    打印JSON(材质转JSON(料));
    return 0;
}

constexpr const char* 光照用法 = "light FILE";
int 命令光照(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误(光照用法);
    轻量JSON解析器 解析器;
    JSON值 源;
    if (!解析器.解析(转储_读取输入(参数[0]), 源) || 源.类型 != JSON类型枚举::对象) {
        std::fprintf(stderr, "the light file must be a JSON object\n");
        return 1;
    }
    材质 料;
    光源数据 光;
    std::string 错误;
    // A field that comes back as JSON null keeps these values: n=(0,1,0), l=(0,-1,0), v=(0,0,1)
    // and p at the origin.
    double n[3] = {0, 1, 0}, l[3] = {0, -1, 0}, v[3] = {0, 0, 1}, p[3] = {0, 0, 0};
    struct 向量项 { const char* 名; double* 出; };
    for (const 向量项& f : {向量项{"n", n}, 向量项{"l", l}, 向量项{"v", v}, 向量项{"p", p}}) {
        const JSON值& x = 源.查字段(f.名);
        // A present field that 读三维 rejects stops the command with exit code 1 before any lighting
        // is computed.
        if (x.类型 != JSON类型枚举::空值 && !读三维(x, f.出)) {
            std::fprintf(stderr, "field %s must be three numbers\n", f.名);
            return 1;
        }
    }
    // Because of the ||, the light is not read once the material fails. The text left in 错误 is
    // printed as it stands.
    if (!读材质(源.查字段("material"), 料, 错误) || !读光源(源.查字段("light"), 光, 错误)) {
        std::fprintf(stderr, "%s\n", 错误.c_str());
        return 1;
    }
    double r, g, b;
    // The advanced model uses the point p and the light record, while Phong below uses the
    // direction l instead. Both use the same material, normal and view vector.
    计算高级光照(料, n[0], n[1], n[2], 光, p[0], p[1], p[2], v[0], v[1], v[2], r, g, b);
    JSON值 结果 = JSON值::创建对象();
    // Phong's result is stored as one integer, while the advanced result goes out as an array of
    // three numbers in r, g, b order.
    结果.设字段("phong", JSON值::创建整数(计算Phong光照(料, n[0], n[1], n[2], l[0], l[1], l[2], v[0], v[1], v[2])));
    JSON值 高级 = JSON值::创建数组();
    for (double c : {r, g, b}) 高级.追加元素(JSON值::创建数字(c));
    结果.设字段("advanced", std::move(高级));
    打印JSON(结果);
    return 0;
}

// These are namespace-scope objects, so they are built during static initialisation before main
// runs. Each one pairs a subcommand name with its handler and usage string.
const 转储命令登记 登记颜色("colour", 命令颜色, 颜色用法);
const 转储命令登记 登记ACES("aces", 命令ACES, ACES用法);
const 转储命令登记 登记材质("material", 命令材质, 材质用法);
const 转储命令登记 登记光照("light", 命令光照, 光照用法);

}  // namespace
