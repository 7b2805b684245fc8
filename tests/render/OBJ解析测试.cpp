/*
 * Exercises the OBJ text parser 解析OBJ网格 on small inline texts: which face and vertex lines it
 * accepts, the cap on polygon corners, turning a whole mesh that faces inward, and smoothing
 * groups. Each emitted triangle owns three fresh vertices, so triangle t uses vertices 3t to 3t+2
 * and the first three vertices are the first triangle. The cube helpers build one text from eight
 * shared corners plus per-face choices, and the facing count checks normals against the cube's
 * centre.
 */
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <string>
#include "render/Mesh网格系统.h"

namespace {
// The positions of the emitted triangles, three per triangle, as (x, y, z) triples.
std::vector<std::array<double, 3>> 位置(const 网格数据& 网) {
    std::vector<std::array<double, 3>> r;
    for (const auto& v : 网.顶点) r.push_back({v.x, v.y, v.z});
    return r;
}

// A unit cube with shared corners 1..8 and its six faces counter-clockwise seen from outside.
const char* 立方体顶点 =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n";
// Each inward face lists the same corners as its outward face in reverse order, e.g. 1 4 3 2
// against 1 2 3 4.
const char* 外向面[6] = {"f 1 4 3 2\n", "f 5 6 7 8\n", "f 1 2 6 5\n", "f 4 8 7 3\n", "f 1 5 8 4\n", "f 2 3 7 6\n"};
const char* 内向面[6] = {"f 1 2 3 4\n", "f 5 8 7 6\n", "f 1 5 6 2\n", "f 4 3 7 8\n", "f 1 4 8 5\n", "f 2 6 7 3\n"};

// The preamble goes after the corners and before all six faces, so a smoothing line there governs
// every face.
std::string 立方体(const char* 前言, bool 第几面内向(int)) {
    std::string s = 立方体顶点;
    s += 前言;
    for (int i = 0; i < 6; ++i) s += 第几面内向(i) ? 内向面[i] : 外向面[i];
    return s;
}

// Every emitted normal points away from the cube's centre (0.5, 0.5, 0.5).
int 朝外的顶点数(const 网格数据& 网) {
    int n = 0;
    for (const auto& v : 网.顶点)
        if ((v.x - 0.5) * v.nx + (v.y - 0.5) * v.ny + (v.z - 0.5) * v.nz > 0) ++n;
    return n;
}
}  // namespace

TEST(OBJ解析, 面的读取规则) {
    const std::string 三点 = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    struct 例 { const char* 名; std::string 文本; size_t 三角形; std::vector<std::array<double, 3>> 首三角; };
    // With three vertices, "f -1 -2 -3" resolves to vertices 3, 2, 1, so the first corner is (0,
    // 1, 0); -4 reaches past vertex 1 and drops the face.
    const 例 表[] = {
        {"quad fans from the first corner", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"face before any vertex", "f 1 2 3\n" + 三点, 0, {}},
        {"negative indexes count back", 三点 + "f -1 -2 -3\n", 1, {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
        {"index 0 drops the face", 三点 + "f 1 2 0\n", 0, {}},
        {"index beyond the vertices", 三点 + "f 1 2 9\n", 0, {}},
        {"reference to a later vertex", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", 0, {}},
        {"too far back", 三点 + "f -1 -2 -4\n", 0, {}},
        {"non-number ends the face", 三点 + "v 1 1 0\nf 1 2 3 x 4\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"texture and normal references", 三点 + "f 1/7/2 2//5 3/4\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"two indexes", 三点 + "f 1 2\n", 0, {}},
        {"index beyond 64 bits", 三点 + "f 1 2 3 99999999999999999999 1\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"CRLF lines", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"no final line feed", 三点 + "f 1 2 3", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"tab is no separator", "v\t0 0 0\n" + 三点 + "f 1 2 3\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"collinear triangle", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", 0, {}},
        {"comments only", "# v 1 2 3\n# f 1 2 3\n", 0, {}},
        {"vn vt and indented lines ignored", 三点 + "vn 0 0 1\nvt 1 1\n f 1 2 3\nf 1 2 3\n", 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const auto& e : 表) {
        const 网格数据 网 = 解析OBJ网格(e.文本);
        EXPECT_EQ(网.三角形.size(), e.三角形) << e.名;
        EXPECT_EQ(网.顶点.size(), 3 * e.三角形) << e.名;
        // Rows with no expected first triangle skip the position check.
        if (!e.首三角.empty() && 网.顶点.size() >= 3) {
            auto p = 位置(网);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], e.首三角[i]) << e.名 << " corner " << i;
        }
        for (size_t t = 0; t < 网.三角形.size(); ++t) {
            EXPECT_EQ(网.三角形[t].i0, static_cast<int32_t>(3 * t));
            EXPECT_EQ(网.三角形[t].i2, static_cast<int32_t>(3 * t + 2));
        }
    }
}

TEST(OBJ解析, 顶点行的读取规则) {
    // 'v 1 2' and 'v 1 two 3' are dropped, so the face numbers shift; the w of 'v 1 2 3 1' is ignored.
    const 网格数据 网 = 解析OBJ网格("v 1 2\nv 1 two 3\nv 1 2 3 1\nv +4 -5e0 .5\nv 7 8 9x\nf 1 2 3\n");
    ASSERT_EQ(网.顶点.size(), 3u);
    auto p = 位置(网);
    EXPECT_EQ(p[0], (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(p[1], (std::array<double, 3>{4, -5, 0.5}));
    EXPECT_EQ(p[2], (std::array<double, 3>{7, 8, 9}));
    // Non-finite and overflowing numbers are no numbers.
    EXPECT_TRUE(解析OBJ网格("v nan 0 0\nv inf 1 0\nv 1e999 0 1\nv 0 0 0\nf 1 2 3\n").三角形.empty());
}

TEST(OBJ解析, 多边形最多十六个角) {
    std::string s;
    for (int i = 0; i < 20; ++i)
        s += "v " + std::to_string(std::cos(i * 0.3)) + " " + std::to_string(std::sin(i * 0.3)) + " 0\n";
    s += "f";
    for (int i = 1; i <= 20; ++i) s += " " + std::to_string(i);
    s += "\n";
    // Only the first 16 of the 20 corners are fanned: 16 − 2 = 14 triangles.
    EXPECT_EQ(解析OBJ网格(s).三角形.size(), 14u);
}

TEST(OBJ解析, 整体朝向修复) {
    auto 全外 = [](int) { return false; };
    auto 全内 = [](int) { return true; };
    auto 半内 = [](int i) { return i < 3; };
    const 网格数据 外 = 解析OBJ网格(立方体("", 全外));
    ASSERT_EQ(外.三角形.size(), 12u);
    EXPECT_EQ(朝外的顶点数(外), 36);
    const 网格数据 内 = 解析OBJ网格(立方体("", 全内));
    EXPECT_EQ(朝外的顶点数(内), 36);  // every face reversed
    // With half the faces inside out the facing sum is near zero: nothing is turned.
    EXPECT_EQ(朝外的顶点数(解析OBJ网格(立方体("", 半内))), 18);
}

TEST(OBJ解析, 平滑组) {
    auto 全外 = [](int) { return false; };
    const 网格数据 平滑 = 解析OBJ网格(立方体("s 1\n", 全外));
    // Each cube corner touches three faces, so the smoothed normal there is their sum over √3,
    // e.g. (1, 1, 1)/√3 at corner (1, 1, 1).
    const double k = 1 / std::sqrt(3.0);
    for (const auto& v : 平滑.顶点) {
        EXPECT_NEAR(v.nx, v.x > 0.5 ? k : -k, 1e-12);
        EXPECT_NEAR(v.ny, v.y > 0.5 ? k : -k, 1e-12);
        EXPECT_NEAR(v.nz, v.z > 0.5 ? k : -k, 1e-12);
    }
    // Flat normals are axis-aligned, so their absolute components sum to 1; a later "s off"
    // overrides "s 1".
    for (const char* 关 : {"s 0\n", "s off\n", "s\n", "s 2\n", "s 1\ns off\n"}) {
        const 网格数据 网 = 解析OBJ网格(立方体(关, 全外));
        for (const auto& v : 网.顶点)
            EXPECT_NEAR(std::abs(v.nx) + std::abs(v.ny) + std::abs(v.nz), 1, 1e-12) << 关;
    }
    for (const char* 开 : {"s on\n", "s 10\n", "s 21\n", "s ON\n"}) {
        const 网格数据 网 = 解析OBJ网格(立方体(开, 全外));
        // Vertex 0 is corner (0, 0, 0) of the first face, whose smoothed x component is −k.
        EXPECT_NEAR(网.顶点[0].nx, -k, 1e-12) << 开;
    }
}
