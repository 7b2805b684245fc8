/*
 * Turns a scene into the text of a data file that assigns one JavaScript object to
 * window.__ZQ_SCENE; the builtin writes that file beside the player page and the deployment note.
 * 构建场景数据 gathers the visible mesh triangles in world space with shared materials, and centres an
 * orbit and a shadow frame on the box of compact triangles. It can rasterise a depth map from the
 * light, then writes every section in a fixed order. Numbers go through 追加定点数, so the text does
 * not depend on the locale.
 */
#include "scene/网页导出.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include "core/平台.h"
#include "core/文本转换.h"
#include "render/渲染管理器.h"
#include "scene/三D内置.h"

// to_chars in fixed format ignores the locale: 3.14159 with 2 decimals gives 3.14. The 400-byte
// buffer holds the 309 integer digits of the largest finite double plus the few decimals used
// here. On any error a lone 0 is written.
void 追加定点数(std::string& 出, double v, int 位) {
    if (!std::isfinite(v)) v = 0;
    char 缓[400];
    auto r = std::to_chars(缓, 缓 + sizeof 缓, v, std::chars_format::fixed, 位);
    if (r.ec != std::errc()) {
        出 += '0';
        return;
    }
    出.append(缓, r.ptr);
}

namespace {

void 追加整数(std::string& 出, int64_t v) {
    char 缓[32];
    auto r = std::to_chars(缓, 缓 + sizeof 缓, v);
    出.append(缓, r.ptr);
}

// Numbers joined by commas, each with its decimals.
void 追加数组(std::string& 出, std::initializer_list<double> 数, int 位) {
    bool 首 = true;
    for (double v : 数) {
        if (!首) 出 += ',';
        首 = false;
        追加定点数(出, v, 位);
    }
}

// p holds the three corners as x, y, z in turn, and n holds their normals the same way; 材质 indexes
// the materials table.
struct 导出三角形 {
    double p[9];
    double n[9];
    int32_t 材质;
};

// The key is the color followed by eight properties at fixed decimals; materials that are equal at
// those decimals share one key and so one table entry.
std::string 材质键(const 材质& m) {
    std::string k;
    追加整数(k, m.颜色);
    for (auto [v, 位] : {std::pair{m.高光强度, 3}, {m.光泽度, 2}, {m.透明度, 3}, {m.环境光反射, 3}, {m.漫反射系数, 3},
                          {m.自发光, 3}, {m.金属度, 3}, {m.粗糙度, 3}}) {
        k += ',';
        追加定点数(k, v, 位);
    }
    return k;
}

// Byte i of a color, counted from the low end: 0x123456 gives 86 for i 0 and 18 for i 2.
double 通道(uint32_t 色, int i) { return static_cast<double>((色 >> (8 * i)) & 0xFF); }

}  // namespace

// Standard Base64 with = padding: each three bytes become four characters, and a tail of one or
// two bytes becomes four characters ending in two or one =.
std::string Base64编码文本(const std::vector<uint8_t>& 字节) {
    static const char 表[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string 出;
    出.reserve((字节.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= 字节.size(); i += 3) {
        uint32_t v = (字节[i] << 16) | (字节[i + 1] << 8) | 字节[i + 2];
        出 += 表[v >> 18];
        出 += 表[(v >> 12) & 63];
        出 += 表[(v >> 6) & 63];
        出 += 表[v & 63];
    }
    if (i < 字节.size()) {
        uint32_t v = 字节[i] << 16;
        if (i + 1 < 字节.size()) v |= 字节[i + 1] << 8;
        出 += 表[v >> 18];
        出 += 表[(v >> 12) & 63];
        出 += i + 1 < 字节.size() ? 表[(v >> 6) & 63] : '=';
        出 += '=';
    }
    return 出;
}

std::string 标题字面量(const std::string& utf8标题, size_t 最多字节) {
    const std::u32string 字 = utf8转utf32(utf8标题);
    std::string 内;
    for (char32_t c : 字) {
        std::string 段;
        if (c == U'"') 段 = "\\\"";
        else if (c == U'\\') 段 = "\\\\";
        else if (c == U'\n') 段 = "\\n";
        else if (c == U'\r') 段 = "\\r";
        else if (c == U'\t') 段 = "\\t";
        else if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029 || c == U'<') {
            static const char 十六[] = "0123456789abcdef";
            段 = "\\u";
            for (int s = 12; s >= 0; s -= 4) 段 += 十六[(c >> s) & 15];
        } else {
            段 = utf32转utf8(std::u32string(1, c));
        }
        // A segment goes in whole or not at all, and the first one that does not fit ends the
        // text: with 3 bytes, ab" gives ab, because the 2-byte escape would make 4.
        if (内.size() + 段.size() > 最多字节) break;
        内 += 段;
    }
    return "\"" + 内 + "\"";
}

导出设置 读取导出设置() {
    渲染管理器& 管 = 渲染管理器::获取实例();
    导出设置 设;
    设.天空启用 = 管.天空启用;
    设.天顶色 = 管.天空.天顶色;
    设.地平色 = 管.天空.地平色;
    设.雾启用 = 管.雾启用;
    设.雾颜色 = 管.雾颜色;
    设.雾起始 = 管.雾起始;
    设.雾密度 = 管.雾密度;
    设.阴影启用 = 管.阴影贴图启用;
    设.阴影分辨率 = 管.阴影分辨率;
    return 设;
}

bool 构建场景数据(const 三D场景& s, const std::vector<光源数据>& 光源池, const 导出设置& 设, const std::string& utf8标题,
                  导出结果& 结果) {
    // Triangles and materials.
    std::vector<导出三角形> 三角;
    std::vector<材质> 材质表;
    std::unordered_map<std::string, int32_t> 材质索引;
    std::vector<double> 世界;
    for (const auto& [号, 物] : s.物体表) {
        // Invisible objects, objects without a mesh and particle boards are left out.
        if (!物.可见 || !物.网格 || 物.种类 == 种类_粒子板) continue;
        const 网格数据& 网 = *物.网格;
        const std::string 键 = 材质键(物.材质);
        // A new key takes the next table index; a repeated key reuses the index of its first
        // material.
        auto [it, 新] = 材质索引.try_emplace(键, static_cast<int32_t>(材质表.size()));
        if (新) 材质表.push_back(物.材质);
        const int32_t 索引 = it->second;
        // Reused for every object: six doubles per vertex, the world position followed by the
        // world normal.
        世界.resize(网.顶点.size() * 6);
        for (size_t i = 0; i < 网.顶点.size(); ++i) {
            const 网格顶点& v = 网.顶点[i];
            double* w = &世界[i * 6];
            矩阵变换点(物.世界矩阵, v.x, v.y, v.z, w[0], w[1], w[2]);
            矩阵变换法线(物.世界矩阵, v.nx, v.ny, v.nz, w[3], w[4], w[5]);
        }
        const size_t 顶点数 = 网.顶点.size();
        for (const 三角面片& f : 网.三角形) {
            const int32_t 角[3] = {f.i0, f.i1, f.i2};
            bool 坏 = false;
            for (int32_t k : 角)
                if (k < 0 || static_cast<size_t>(k) >= 顶点数) 坏 = true;
            if (坏) continue;  // an index outside the vertex list is never read
            导出三角形 t;
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) {
                    t.p[c * 3 + k] = 世界[角[c] * 6 + k];
                    t.n[c * 3 + k] = 世界[角[c] * 6 + 3 + k];
                }
            bool 有限 = true;
            for (double v : t.p) 有限 = 有限 && std::isfinite(v);
            if (!有限) continue;  // a non-finite corner would poison the bounds and the file
            t.材质 = 索引;
            三角.push_back(t);
        }
    }
    // With no triangle, nothing is written to 结果.
    if (三角.empty()) return false;

    // A resolution of 4096 is held to 2048, and one of 100 to 256.
    const int32_t R = std::clamp(设.阴影分辨率, 256, 2048);
    double L[3] = {s.光照方向.x, s.光照方向.y, s.光照方向.z};
    {
        const double 长 = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
        // A near-zero light direction becomes (0, 0, 0) rather than being divided by its length.
        for (double& v : L) v = 长 < 1e-9 ? 0 : v / 长;
    }

    // The focus box of compact triangles (no edge over 2000 units).
    auto 紧凑 = [](const 导出三角形& t) {
        for (int c = 0; c < 3; ++c) {
            const double* a = &t.p[c * 3];
            const double* b = &t.p[((c + 1) % 3) * 3];
            const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
            if (std::sqrt(dx * dx + dy * dy + dz * dz) > 2000) return false;
        }
        return true;
    };
    // Only compact triangles grow the box; when there are none, the box stays unset and its centre
    // is the origin.
    double 小[3] = {0, 0, 0}, 大[3] = {0, 0, 0};
    bool 有盒 = false;
    for (const 导出三角形& t : 三角) {
        if (!紧凑(t)) continue;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) {
                const double v = t.p[c * 3 + k];
                if (!有盒) 小[k] = 大[k] = v;
                小[k] = std::min(小[k], v);
                大[k] = std::max(大[k], v);
            }
        有盒 = true;
    }
    double 盒心[3] = {0, 0, 0};
    if (有盒)
        for (int k = 0; k < 3; ++k) 盒心[k] = (小[k] + 大[k]) / 2;

    // Shadow frame and bake.
    bool 烘焙 = false;
    double 中心[3] = {0, 0, 0}, 半径 = 1, 距离 = 1;
    double f[3] = {0, -1, 0}, r[3] = {1, 0, 0}, u[3] = {0, 0, 1};
    std::vector<uint8_t> 深度字节;
    if (设.阴影启用) {
        bool 可烘 = 有盒;
        const double 光长 = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
        if (光长 < 1e-9) {
            可烘 = false;
            r[0] = -1;
        } else {
            for (int k = 0; k < 3; ++k) f[k] = L[k];
            // r must be perpendicular to f. (-f.z, 0, f.x) shrinks to nothing when f is near
            // vertical, as f = (0, 1, 0) gives (0, 0, 0), so in that case (f.y, -f.x, 0) is used,
            // which gives (1, 0, 0).
            if (std::fabs(f[1]) > 0.95) {
                r[0] = f[1];
                r[1] = -f[0];
                r[2] = 0;
            } else {
                r[0] = -f[2];
                r[1] = 0;
                r[2] = f[0];
            }
            const double rl = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            if (rl < 1e-9) 可烘 = false;
            else
                for (double& v : r) v /= rl;
            u[0] = r[1] * f[2] - r[2] * f[1];
            u[1] = r[2] * f[0] - r[0] * f[2];
            u[2] = r[0] * f[1] - r[1] * f[0];
        }
        if (可烘) {
            for (int k = 0; k < 3; ++k) 中心[k] = 盒心[k];
            const double dx = 大[0] - 小[0], dy = 大[1] - 小[1], dz = 大[2] - 小[2];
            // A box of 6 by 8 by 0 has a diagonal of 10, so the radius is 6 and the distance 24.
            // Depth along f is shifted by half the distance, so the box centre sits at depth 12.
            半径 = std::sqrt(dx * dx + dy * dy + dz * dz) / 2 + 1;
            距离 = 4 * 半径;
            std::vector<float> 深(static_cast<size_t>(R) * R, 0.0f);
            auto 点积 = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
            for (const 导出三角形& t : 三角) {
                if (!紧凑(t)) continue;
                double d[3], px[3], py[3];
                bool 留 = true;
                for (int c = 0; c < 3 && 留; ++c) {
                    const double rel[3] = {t.p[c * 3] - 中心[0], t.p[c * 3 + 1] - 中心[1], t.p[c * 3 + 2] - 中心[2]};
                    d[c] = 点积(f, rel) + 距离 / 2;
                    const double lx = 点积(r, rel) / 半径, ly = 点积(u, rel) / 半径;
                    // A triangle with any corner outside the depth range (0, distance), or outside
                    // the square (-1, 1) in r and u, is dropped whole.
                    if (d[c] <= 0 || d[c] >= 距离 || !(lx > -1 && lx < 1) || !(ly > -1 && ly < 1)) 留 = false;
                    px[c] = (lx / 2 + 0.5) * R;
                    py[c] = (ly / 2 + 0.5) * R;
                }
                if (!留) continue;
                // Twice the signed area in texels; a triangle whose area is near zero is skipped
                // instead of being divided by.
                const double 面 = (py[2] - py[0]) * (px[1] - px[0]) - (px[2] - px[0]) * (py[1] - py[0]);
                if (std::fabs(面) < 1e-6) continue;
                const int 行起 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
                const int 行止 = std::min(R - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
                const int 列起 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
                const int 列止 = std::min(R - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
                for (int y = 行起; y <= 行止; ++y)
                    for (int x = 列起; x <= 列止; ++x) {
                        const double cx = x + 0.5, cy = y + 0.5;
                        // Edge functions over the signed area: either winding fills.
                        const double w0 = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / 面;
                        const double w1 = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / 面;
                        const double w2 = 1 - w0 - w1;
                        // A texel centre counts only when all three weights are non-negative; its
                        // depth is the weighted blend of the corner depths.
                        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                        const float z = static_cast<float>(w0 * d[0] + w1 * d[1] + w2 * d[2]);
                        float& 格 = 深[static_cast<size_t>(y) * R + x];
                        // Every kept depth is above 0, so 0 marks an empty texel; otherwise the
                        // nearest depth wins.
                        if (格 == 0 || z < 格) 格 = z;
                    }
            }
            深度字节.assign(深.size() * 2, 0);
            for (size_t i = 0; i < 深.size(); ++i) {
                if (!(深[i] > 0)) continue;
                // Depth over distance is stored in sixteen bits, high byte first: depth 12 of
                // distance 24 gives 32768. A filled texel never writes 0, so 0 still means empty.
                int64_t v = static_cast<int64_t>(深[i] / 距离 * 65535 + 0.5);
                if (v == 0) v = 1;
                if (v > 65535) v = 65535;
                深度字节[i * 2] = static_cast<uint8_t>(v >> 8);
                深度字节[i * 2 + 1] = static_cast<uint8_t>(v & 255);
            }
            烘焙 = true;
        }
    }

    // Orbit.
    const double ox = s.相机位置.x - 盒心[0], oy = s.相机位置.y - 盒心[1], oz = s.相机位置.z - 盒心[2];
    double 轨道半径 = std::sqrt(ox * ox + oy * oy + oz * oz);
    // A camera under 1 unit from the box centre, or a NaN distance, gets an orbit radius of 500.
    if (!(轨道半径 >= 1)) 轨道半径 = 500;

    std::string& 出 = 结果.数据;
    出.clear();
    出.reserve(65536 + 180 * 三角.size() + 深度字节.size() * 4 / 3);
    出 += "window.__ZQ_SCENE = {\n";
    出 += "version:\"ZQ-WebExport-1.0\",\n";
    // The title line keeps to 511 bytes: `title:`, the literal, `,` and the line end.
    出 += "title:" + 标题字面量(utf8标题, 511 - 10) + ",\n";
    出 += "camera:{pos:[";
    追加数组(出, {s.相机位置.x, s.相机位置.y, s.相机位置.z}, 2);
    出 += "],yaw:";
    追加定点数(出, s.相机偏航, 2);
    出 += ",pitch:";
    追加定点数(出, s.相机俯仰, 2);
    出 += ",focal:";
    追加定点数(出, s.视距, 1);
    出 += "},\norbit:{target:[";
    追加数组(出, {盒心[0], 盒心[1], 盒心[2]}, 2);
    出 += "],radius:";
    追加定点数(出, 轨道半径, 2);
    出 += "},\nmainLight:{dir:[";
    追加数组(出, {L[0], L[1], L[2]}, 4);
    出 += "],intensity:";
    追加定点数(出, s.光照强度, 3);
    出 += "},\nfillLight:{dir:[";
    // The fill light reverses the main light's x and z and sets y to -0.35.
    追加定点数(出, -L[0], 4);
    出 += ",-0.35,";
    追加定点数(出, -L[2], 4);
    出 += "],color:[";
    追加数组(出, {170 / 255.0, 190 / 255.0, 230 / 255.0}, 3);
    出 += "],strength:0.55},\n";
    出 += "spotLight:{pos:[0,300,0],dir:[0,-1,0],color:[1,0.941,0.863],strength:0.7,atten:0.0005,innerCos:0.92,"
          "outerCos:0.85},\n";
    出 += "pointLights:[";
    bool 首 = true;
    for (const 光源数据& 光 : 光源池) {
        // Disabled lights, and lights of strength 0.001 or less or NaN, are left out.
        if (!光.启用 || !(光.强度 > 0.001)) continue;
        if (!首) 出 += ',';
        首 = false;
        出 += "{pos:[";
        追加数组(出, {光.位置[0], 光.位置[1], 光.位置[2]}, 2);
        出 += "],color:[";
        追加数组(出, {通道(光.颜色, 0) / 255, 通道(光.颜色, 1) / 255, 通道(光.颜色, 2) / 255}, 3);
        出 += "],strength:";
        追加定点数(出, 光.强度, 3);
        出 += ",atten:";
        追加定点数(出, 光.衰减系数, 6);
        出 += '}';
    }
    出 += "],\nsky:{enabled:";
    出 += 设.天空启用 ? "true" : "false";
    出 += ",top:[";
    // Sky colors are written as integers from 0 to 255, low byte first; fog and material colors
    // are written as fractions of 255.
    for (int i = 0; i < 3; ++i) {
        if (i) 出 += ',';
        追加整数(出, (设.天顶色 >> (8 * i)) & 0xFF);
    }
    出 += "],horizon:[";
    for (int i = 0; i < 3; ++i) {
        if (i) 出 += ',';
        追加整数(出, (设.地平色 >> (8 * i)) & 0xFF);
    }
    出 += "]},\nfog:{enabled:";
    出 += 设.雾启用 ? "true" : "false";
    出 += ",color:[";
    追加数组(出, {通道(设.雾颜色, 0) / 255, 通道(设.雾颜色, 1) / 255, 通道(设.雾颜色, 2) / 255}, 3);
    出 += "],start:";
    追加定点数(出, 设.雾起始, 1);
    出 += ",density:";
    追加定点数(出, 设.雾密度, 6);
    出 += "},\nshadow:{enabled:";
    // This reports whether a bake happened, not the setting; the frame values below are written
    // either way.
    出 += 烘焙 ? "true" : "false";
    出 += ",resolution:";
    追加整数(出, R);
    出 += ",softness:0.500,center:[";
    追加数组(出, {中心[0], 中心[1], 中心[2]}, 2);
    出 += "],radius:";
    追加定点数(出, 半径, 2);
    出 += ",distance:";
    追加定点数(出, 距离, 2);
    出 += ",f:[";
    追加数组(出, {f[0], f[1], f[2]}, 5);
    出 += "],r:[";
    追加数组(出, {r[0], r[1], r[2]}, 5);
    出 += "],u:[";
    追加数组(出, {u[0], u[1], u[2]}, 5);
    出 += "]},\nmaterials:[";
    for (size_t i = 0; i < 材质表.size(); ++i) {
        const 材质& m = 材质表[i];
        if (i) 出 += ',';
        出 += "{color:[";
        追加数组(出, {通道(m.颜色, 0) / 255, 通道(m.颜色, 1) / 255, 通道(m.颜色, 2) / 255}, 4);
        const std::pair<const char*, double> 项[] = {{"],spec:", m.高光强度},      {",opacity:", m.透明度},
                                                     {",ambient:", m.环境光反射},   {",diffuse:", m.漫反射系数},
                                                     {",emissive:", m.自发光},      {",metallic:", m.金属度},
                                                     {",roughness:", m.粗糙度}};
        for (const auto& [名, v] : 项) {
            出 += 名;
            追加定点数(出, v, 3);
        }
        出 += '}';
    }
    出 += "],\nstats:{triangleCount:";
    追加整数(出, static_cast<int64_t>(三角.size()));
    出 += ",materialCount:";
    追加整数(出, static_cast<int64_t>(材质表.size()));
    出 += "},\ntriangles:{pos:[";
    for (size_t i = 0; i < 三角.size(); ++i)
        for (int k = 0; k < 9; ++k) {
            if (i || k) 出 += ',';
            追加定点数(出, 三角[i].p[k], 2);
        }
    出 += "],nrm:[";
    for (size_t i = 0; i < 三角.size(); ++i)
        for (int k = 0; k < 9; ++k) {
            if (i || k) 出 += ',';
            追加定点数(出, 三角[i].n[k], 4);
        }
    出 += "],mat:[";
    for (size_t i = 0; i < 三角.size(); ++i) {
        if (i) 出 += ',';
        追加整数(出, 三角[i].材质);
    }
    出 += "]}";
    // Present only after a bake: R × R texels of two bytes each.
    if (烘焙) {
        出 += ",\nshadowData:\"";
        出 += Base64编码文本(深度字节);
        出 += '"';
    }
    出 += "};\n";
    结果.三角形数 = 三角.size();
    结果.材质数 = 材质表.size();
    结果.已烘焙 = 烘焙;
    return true;
}

namespace {

// Creates every prefix that ends in a separator and is more than two characters long, then the
// folder itself: out/web/x tries out/, out/web/ and out/web/x. The return values are not read.
void 建目录链(const std::string& 目录) {
    const std::u32string 字 = utf8转utf32(目录);
    for (size_t i = 0; i < 字.size(); ++i)
        if ((字[i] == U'\\' || 字[i] == U'/') && i + 1 > 2) 平台_创建目录(utf32转utf8(字.substr(0, i + 1)));
    平台_创建目录(目录);
}

std::string 拼路径(const std::string& 目录, const char* 名) {
    if (!目录.empty() && 目录.back() != '/' && 目录.back() != '\\') return 目录 + 平台_路径分隔符() + 名;
    return 目录 + 名;
}

}  // namespace

// The arguments are a scene number, a folder and an optional title whose trailing line ends and
// spaces are trimmed. With fewer than two arguments or an unknown scene it returns false before
// any folder is made.
值 内置_导出网页包(解释器&, 值列表& a) {
    if (a.size() < 2) return 值::从布尔(false);
    三D场景* s = 三D引擎().找场景(参数整数(a, 0));
    if (!s) return 值::从布尔(false);
    const std::string 目录 = 参数文本UTF8(a, 1);
    std::string 标题 = a.size() > 2 ? 参数文本UTF8(a, 2) : std::string("ZQ 3D仿真网页演示");
    while (!标题.empty() && (标题.back() == '\n' || 标题.back() == '\r' || 标题.back() == ' ')) 标题.pop_back();
    建目录链(目录);
    导出结果 结果;
    if (!构建场景数据(*s, 脚本光源池(), 读取导出设置(), 标题, 结果)) return 值::从布尔(false);
    // A page or data file that cannot be written whole is a failed export.
    if (!平台_替换文件(拼路径(目录, "网页播放器.html"), 网页播放器页面())) return 值::从布尔(false);
    if (!平台_替换文件(拼路径(目录, "场景数据.js"), 结果.数据)) return 值::从布尔(false);
    // The note is written last, and its result does not change the outcome.
    平台_替换文件(拼路径(目录, "部署说明.txt"), 网页部署说明());
    三D输出行("[网页导出] 完成: 三角形" + std::to_string(结果.三角形数) + " 材质" + std::to_string(结果.材质数) +
              " 阴影" + (结果.已烘焙 ? "已烘焙" : "未启用") + " -> " + 目录);
    return 值::从布尔(true);
}
