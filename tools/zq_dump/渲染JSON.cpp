/*
 * Reads materials and lights from JSON objects field by field into records that already hold
 * values, so a null field leaves the record's value as it was, and writes a material back out as a
 * JSON object. The two member-pointer tables drive both directions, so every field listed there is
 * read and written under the same name. Integer and colour fields are read as doubles and then
 * saturated into their own types.
 */
#include "tools/zq_dump/渲染JSON.h"
#include <cstdio>
#include <cstdlib>
#include "core/数值转换.h"
#include "core/轻量JSON生成器.h"

namespace {
// Pairs a JSON field name with a double member of 材质, so one loop can read or write every listed
// field.
struct 数字字段 { const char* 名; double 材质::*成员; };
constexpr 数字字段 材质数字[] = {
    {"高光强度", &材质::高光强度}, {"光泽度", &材质::光泽度}, {"透明度", &材质::透明度},
    {"环境光反射", &材质::环境光反射}, {"漫反射系数", &材质::漫反射系数}, {"自发光", &材质::自发光},
    {"金属度", &材质::金属度}, {"粗糙度", &材质::粗糙度}, {"平铺U", &材质::平铺U}, {"平铺V", &材质::平铺V},
    {"五行强度", &材质::五行强度}, {"五行参数", &材质::五行参数},
};
// The int32_t members; on reading they pass through a double and are saturated to the 32-bit
// range.
struct 整数字段 { const char* 名; int32_t 材质::*成员; };
constexpr 整数字段 材质整数[] = {
    {"贴图索引", &材质::贴图索引}, {"法线贴图索引", &材质::法线贴图索引}, {"五行属性", &材质::五行属性},
};

// A field of null type leaves 出 untouched and succeeds; any kind other than a number sets the
// message and fails.
bool 取数(const JSON值& 源, const char* 名, double& 出, std::string& 错误) {
    const JSON值& v = 源.查字段(名);
    if (v.类型 == JSON类型枚举::空值) return true;
    if (v.类型 != JSON类型枚举::数字) { 错误 = std::string("field ") + 名 + " must be a number"; return false; }
    出 = v.数字值;
    return true;
}
}  // namespace

// Needs exactly three numeric elements; on a bad third element the first two are already written
// into 出.
bool 读三维(const JSON值& 源, double 出[3]) {
    if (源.类型 != JSON类型枚举::数组 || 源.数组.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (源.数组[i].类型 != JSON类型枚举::数字) return false;
        出[i] = 源.数组[i].数字值;
    }
    return true;
}

bool 读材质(const JSON值& 源, 材质& 料, std::string& 错误) {
    if (源.类型 == JSON类型枚举::空值) return true;
    if (源.类型 != JSON类型枚举::对象) { 错误 = "a material must be an object"; return false; }
    // The double starts from the current colour, so a null field stores the same colour back
    // unchanged.
    double 颜色 = 料.颜色;
    if (!取数(源, "颜色", 颜色, 错误)) return false;
    料.颜色 = 饱和取整<uint32_t>(颜色);
    for (const auto& f : 材质数字)
        if (!取数(源, f.名, 料.*f.成员, 错误)) return false;
    for (const auto& f : 材质整数) {
        double v = 料.*f.成员;
        if (!取数(源, f.名, v, 错误)) return false;
        料.*f.成员 = 饱和i32(v);
    }
    return true;
}

bool 读光源(const JSON值& 源, 光源数据& 光, std::string& 错误) {
    if (源.类型 == JSON类型枚举::空值) return true;
    if (源.类型 != JSON类型枚举::对象) { 错误 = "a light must be an object"; return false; }
    struct 向量字段 { const char* 名; double* 出; };
    // The three vectors are checked before any scalar is read, so a bad vector stops the read
    // before any scalar is set.
    for (const 向量字段& f : {向量字段{"方向", 光.方向}, 向量字段{"位置", 光.位置}, 向量字段{"聚光方向", 光.聚光方向}}) {
        const JSON值& v = 源.查字段(f.名);
        if (v.类型 != JSON类型枚举::空值 && !读三维(v, f.出)) {
            错误 = std::string("field ") + f.名 + " must be three numbers";
            return false;
        }
    }
    // These three are stored only after every read has succeeded, while 强度 and the cone fields are
    // written as each one is read.
    double 颜色 = 光.颜色, 启用 = 光.启用, 类型 = 光.类型;
    if (!取数(源, "颜色", 颜色, 错误) || !取数(源, "强度", 光.强度, 错误) || !取数(源, "类型", 类型, 错误) || !取数(源, "衰减系数", 光.衰减系数, 错误) ||
        !取数(源, "内锥角余弦", 光.内锥角余弦, 错误) || !取数(源, "外锥角余弦", 光.外锥角余弦, 错误))
        return false;
    // 启用 takes a boolean or a number; any nonzero number enables the light, e.g. 0.5 gives true.
    const JSON值& 开关 = 源.查字段("启用");
    if (开关.类型 == JSON类型枚举::布尔) 启用 = 开关.布尔值;
    else if (!取数(源, "启用", 启用, 错误)) return false;
    光.颜色 = 饱和取整<uint32_t>(颜色);
    光.启用 = 启用 != 0;
    光.类型 = 饱和i32(类型);
    return true;
}

JSON值 材质转JSON(const 材质& 料) {
    JSON值 r = JSON值::创建对象();
    r.设字段("颜色", JSON值::创建整数(料.颜色));
    for (const auto& f : 材质数字) r.设字段(f.名, JSON值::创建数字(料.*f.成员));
    for (const auto& f : 材质整数) r.设字段(f.名, JSON值::创建整数(料.*f.成员));
    return r;
}

void 打印JSON(const JSON值& 值) {
    const std::string 文本 = 轻量JSON生成器::生成(值);
    std::fwrite(文本.data(), 1, 文本.size(), stdout);
    std::fputc('\n', stdout);
}

int 转储_用法错误(const char* 用法) {
    std::fprintf(stderr, "usage: zq_dump %s\n", 用法);
    return 2;
}

// The whole text must be a number: "12" passes, but "12x" or "" fail, and 值 is written either way.
bool 转储_读数(const std::string& 文本, double& 值) {
    char* 尾 = nullptr;
    值 = std::strtod(文本.c_str(), &尾);
    return !文本.empty() && *尾 == 0;
}
