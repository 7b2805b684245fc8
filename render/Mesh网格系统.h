// The geometry library of the 3D scene engine: 4x4 transform matrices, the mesh value type, the
// procedural mesh generators and the OBJ reader. Everything here is pure: numbers in, values out,
// no state, nothing printed. Angles are radians; world y is up.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Row-major m[row][column]; points are column vectors multiplied on the right (p' = M·p), so the
// translation lives in column 3. The constructors set the bottom row to (0, 0, 0, 1); the
// transforms never read it.
struct 变换矩阵 {
    double m[4][4] = {};
};

struct 网格顶点 {
    double x = 0, y = 0, z = 0;
    double nx = 0, ny = 0, nz = 0;
    double u = 0, v = 0;
};

struct 三角面片 {
    int32_t i0 = 0, i1 = 0, i2 = 0;
};

// Generated meshes wind every face clockwise seen from outside ((B − A) × (C − A) points into the
// solid); the OBJ reader keeps the file's counter-clockwise faces. An empty mesh answers sizes
// that make no solid.
struct 网格数据 {
    std::vector<网格顶点> 顶点;
    std::vector<三角面片> 三角形;
};

// The most vertices a generator makes: more than this (a script asking for a sphere of a million
// rings) gives the empty mesh instead of gigabytes of vertices.
inline constexpr int64_t 网格顶点上限 = int64_t{1} << 22;

变换矩阵 矩阵单位();
变换矩阵 矩阵平移(double tx, double ty, double tz);
变换矩阵 矩阵旋转X(double 角);
变换矩阵 矩阵旋转Y(double 角);
变换矩阵 矩阵旋转Z(double 角);
变换矩阵 矩阵缩放(double sx, double sy, double sz);
// A·B: applied to a point, B acts first.
变换矩阵 矩阵相乘(const 变换矩阵& A, const 变换矩阵& B);
void 矩阵变换点(const 变换矩阵& M, double x, double y, double z, double& ox, double& oy, double& oz);
// The upper-left 3x3 block times the direction, made unit length when longer than 1e-9.
void 矩阵变换法线(const 变换矩阵& M, double x, double y, double z, double& ox, double& oy, double& oz);

网格数据 生成球体网格(double 半径, int 分段, int 环数);
网格数据 生成平面网格(double 宽, double 深);
网格数据 生成倒角立方体网格(double 宽, double 高, double 深, double 倒角);
网格数据 生成圆柱体网格(double 半径, double 高, int 分段);
网格数据 生成试管网格(double 半径, double 高, int 分段);
网格数据 生成烧杯网格(double 宽, double 高, double 深);
网格数据 生成立方体网格(double 宽, double 高, double 深);

// The text of an OBJ file to an unindexed triangle list (three vertices per triangle): vertex
// positions, faces of 3..16 corners and smoothing switches are read, everything else is skipped;
// inside-out models are turned by one global test and normals are computed here. Never fails
// except when memory runs out.
网格数据 解析OBJ网格(std::string_view 文本);
