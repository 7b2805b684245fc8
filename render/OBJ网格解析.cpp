// The OBJ reader: positions, faces and smoothing switches of a Wavefront OBJ text. Every line is
// read in place; lines and faces it cannot use are dropped, never reported.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include "render/Mesh网格系统.h"

namespace {

constexpr int 面最多角数 = 16;

struct 多边形 {
    int32_t 角[面最多角数];
    int32_t 角数;
    bool 平滑;
};

struct 三维 { double x, y, z; };
三维 减(三维 a, 三维 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
三维 叉(三维 a, 三维 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double 长度(三维 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// A cursor over one line; tokens are separated by blanks (spaces) only.
struct 行游标 {
    const char* p;
    const char* 尾;
    void 跳空白() { while (p < 尾 && *p == ' ') ++p; }
    void 跳到空白() { while (p < 尾 && *p != ' ') ++p; }
    bool 完() const { return p >= 尾; }
};

// The leading decimal number of the token at the cursor (sign and exponent accepted; no "inf",
// "nan" or hexadecimal form). False when the token does not start with one or it overflows.
bool 读小数(行游标& 游, double& 值) {
    const char* s = 游.p;
    if (s < 游.尾 && *s == '+') ++s;  // from_chars takes '-' only
    const char* 首 = s;
    if (首 < 游.尾 && *首 == '-') ++首;
    const bool 有数字 = 首 < 游.尾 && ((*首 >= '0' && *首 <= '9') ||
                                       (*首 == '.' && 首 + 1 < 游.尾 && 首[1] >= '0' && 首[1] <= '9'));
    if (!有数字) return false;
    auto [尾, 错] = std::from_chars(s, 游.尾, 值, std::chars_format::general);
    if (错 != std::errc() || !std::isfinite(值)) return false;
    (void)尾;
    return true;
}

// The leading base-10 integer of the token ('7/2/5' gives 7); false when there is none or it
// does not fit in 64 bits.
bool 读整数(行游标& 游, int64_t& 值) {
    const char* s = 游.p;
    if (s < 游.尾 && *s == '+') ++s;
    auto [尾, 错] = std::from_chars(s, 游.尾, 值, 10);
    (void)尾;
    return 错 == std::errc();
}

bool 含有(std::string_view 行, const char* 词) {
    const size_t n = std::strlen(词);
    for (size_t i = 0; i + n <= 行.size(); ++i) {
        size_t j = 0;
        while (j < n && static_cast<char>(std::tolower(static_cast<unsigned char>(行[i + j]))) == 词[j]) ++j;
        if (j == n) return true;
    }
    return false;
}

}  // namespace

网格数据 解析OBJ网格(std::string_view 文本) {
    std::vector<三维> 点;
    std::vector<多边形> 面;
    bool 平滑 = false;

    size_t 起 = 0;
    while (起 < 文本.size()) {
        size_t 止 = 文本.find('\n', 起);
        if (止 == std::string_view::npos) 止 = 文本.size();
        std::string_view 行 = 文本.substr(起, 止 - 起);
        起 = 止 + 1;
        if (!行.empty() && 行.back() == '\r') 行.remove_suffix(1);
        if (行.empty() || 行[0] == '#') continue;
        if (行.size() > 1 && 行[1] != ' ') continue;
        行游标 游{行.data() + 1, 行.data() + 行.size()};
        switch (行[0]) {
        case 'v': {
            double 值[3];
            int 个 = 0;
            for (; 个 < 3; ++个) {
                游.跳空白();
                if (游.完() || !读小数(游, 值[个])) break;
                游.跳到空白();
            }
            if (个 == 3) 点.push_back({值[0], 值[1], 值[2]});
            break;
        }
        case 'f': {
            多边形 形{{}, 0, 平滑};
            const int64_t N = static_cast<int64_t>(点.size());
            bool 弃 = false;
            while (形.角数 < 面最多角数) {
                游.跳空白();
                int64_t f;
                if (游.完() || !读整数(游, f)) break;
                游.跳到空白();
                if (f >= 1 && f <= N) 形.角[形.角数++] = static_cast<int32_t>(f - 1);
                else if (f < 0 && f + N >= 0) 形.角[形.角数++] = static_cast<int32_t>(f + N);
                else { 弃 = true; break; }
            }
            if (!弃 && 形.角数 >= 3) 面.push_back(形);
            break;
        }
        case 's':
            平滑 = 含有(行, "on") || 行.find('1') != std::string_view::npos;
            break;
        default:
            break;
        }
    }

    网格数据 网;
    if (面.empty() || 点.empty()) return 网;

    // One global orientation test: when the faces mostly point at the centroid, the model is
    // inside out and every face is reversed.
    三维 重心{0, 0, 0};
    for (const auto& p : 点) { 重心.x += p.x; 重心.y += p.y; 重心.z += p.z; }
    const double 个数 = static_cast<double>(点.size());
    重心 = {重心.x / 个数, 重心.y / 个数, 重心.z / 个数};
    double 面积和 = 0, 朝向和 = 0;
    for (const auto& 形 : 面) {
        const 三维 A = 点[形.角[0]], B = 点[形.角[1]], C = 点[形.角[2]];
        const 三维 n = 叉(减(B, A), 减(C, A));
        const double 模 = 长度(n);
        if (模 < 1e-12) continue;
        const 三维 d{(A.x + B.x + C.x) / 3 - 重心.x, (A.y + B.y + C.y) / 3 - 重心.y, (A.z + B.z + C.z) / 3 - 重心.z};
        const double 距 = 长度(d);
        if (距 < 1e-12) continue;
        面积和 += 模;
        朝向和 += (n.x * d.x + n.y * d.y + n.z * d.z) / 距;
    }
    if (面积和 > 1e-9 && 朝向和 < -0.5 * 面积和)
        for (auto& 形 : 面)
            for (int32_t i = 0, j = 形.角数 - 1; i < j; ++i, --j) std::swap(形.角[i], 形.角[j]);

    // Smoothed normals: the unnormalised face normals summed at every vertex a smooth face lists.
    std::vector<三维> 累计;
    bool 有平滑 = false;
    for (const auto& 形 : 面) 有平滑 = 有平滑 || 形.平滑;
    if (有平滑) {
        累计.assign(点.size(), 三维{0, 0, 0});
        for (const auto& 形 : 面) {
            if (!形.平滑) continue;
            const 三维 A = 点[形.角[0]], B = 点[形.角[1]], C = 点[形.角[2]];
            const 三维 n = 叉(减(B, A), 减(C, A));
            for (int32_t i = 0; i < 形.角数; ++i) {
                三维& a = 累计[形.角[i]];
                a.x += n.x; a.y += n.y; a.z += n.z;
            }
        }
    }

    size_t 三角数 = 0;
    for (const auto& 形 : 面) 三角数 += static_cast<size_t>(形.角数 - 2);
    网.顶点.reserve(三角数 * 3);
    网.三角形.reserve(三角数);
    for (const auto& 形 : 面) {
        for (int32_t k = 1; k + 1 < 形.角数; ++k) {
            const int32_t 号[3] = {形.角[0], 形.角[k], 形.角[k + 1]};
            const 三维 A = 点[号[0]], B = 点[号[1]], C = 点[号[2]];
            const 三维 n = 叉(减(B, A), 减(C, A));
            const double 模 = 长度(n);
            if (模 < 1e-12) continue;
            // Triangle indexes are 32-bit: a text that would need more stops here.
            if (网.顶点.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - 3)) return 网;
            const 三维 平{n.x / 模, n.y / 模, n.z / 模};
            const int32_t 首 = static_cast<int32_t>(网.顶点.size());
            for (int i = 0; i < 3; ++i) {
                三维 法 = 平;
                if (形.平滑) {
                    const 三维 a = 累计[号[i]];
                    const double l = 长度(a);
                    if (l > 1e-12) 法 = {a.x / l, a.y / l, a.z / l};
                }
                const 三维 p = 点[号[i]];
                网.顶点.push_back({p.x, p.y, p.z, 法.x, 法.y, 法.z, 0, 0});
            }
            网.三角形.push_back({首, 首 + 1, 首 + 2});
        }
    }
    return 网;
}
