// Natively there is no GDI+, Direct2D or device context: no image decodes and nothing is drawn or
// clipped; only path resolution works, against the file system.
#include <sys/stat.h>
#include "render/渲染管理器.h"

bool 图片路径存在(const std::string& utf8路径) {
    struct stat 信息 {};
    return !utf8路径.empty() && ::stat(utf8路径.c_str(), &信息) == 0;
}

bool 确保GDI加加启动() { return false; }
图像引用 解码界面图像文件(const std::string&) { return {}; }
void 渲染管理器::D2D画图片(const 图像引用&, double, double, double, double, double, double, double, double) {}
void 渲染管理器::GDI画图片(const 图像引用&, double, double, double, double, double, double, double, double) {}
void 渲染管理器::释放D2D图像位图() {}
void 渲染管理器::释放GDI图像位图() {}
void 渲染管理器::D2D设置裁剪(double, double, double, double) {}
void 渲染管理器::D2D清除裁剪() {}
void 渲染管理器::GDI设置裁剪(double, double, double, double) {}
void 渲染管理器::GDI清除裁剪() {}
