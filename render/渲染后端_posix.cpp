// Natively there is no window system: binding to a window fails, there is no Direct2D target and
// no GDI bitmap, the primitives draw nothing and the raster lives on the heap.
#include <new>
#include "render/渲染管理器.h"

// Nothing can be bound to a window: this returns the current state, which is true once 绑定尺寸 or
// 初始化离屏 has set 已初始化.
bool 渲染管理器::初始化(void*) { return 已初始化; }
bool 渲染管理器::初始化GDI(void*) { return false; }
bool 渲染管理器::初始化D2D(void*) { return false; }
bool 渲染管理器::检测D2D支持() { return false; }
bool 渲染管理器::确保D2D就绪() { return false; }
// Only the clip count is reset, so a later frame starts with no clips counted.
void 渲染管理器::释放D2D() { 裁剪深度 = 0; }
void 渲染管理器::释放GDI() {
    // The handles are cleared, not freed; with 离屏 the context came from the caller of 初始化离屏.
    内存DC = 内存位图 = 旧位图 = nullptr;
    离屏 = false;
}
void 渲染管理器::设置渲染质量(渲染质量 q) { 质量 = q; }
// A frame begins whenever the manager is initialised; there is no target to open.
bool 渲染管理器::开始渲染() { return 已初始化; }
void 渲染管理器::结束渲染() {}

bool 渲染管理器::分配光栅像素(int32_t w, int32_t h) {
    // The size is computed in size_t so the product cannot overflow int32_t: 1920 by 1080 gives
    // 2,073,600 zeroed pixels. A std::bad_alloc from assign reaches 确保光栅缓冲, which catches it and
    // releases the raster.
    像素存储.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    光栅像素 = 像素存储.data();
    return true;
}
// Swapping with an empty vector gives back the capacity, which clear() would keep; 释放光栅 nulls 光栅像素
// afterwards.
void 渲染管理器::释放光栅像素() { std::vector<uint32_t>().swap(像素存储); }
void 渲染管理器::合成光栅帧() {}
void 渲染管理器::合成光栅帧到渲染目标() {}
void 渲染管理器::渲染线程上屏(帧包&) {}
bool 渲染管理器::保存窗口合成画面(const std::string&) { return false; }
bool 渲染管理器::保存窗口画面(void*, const std::string&) { return false; }

void 渲染管理器::D2D清屏(uint32_t) {}
void 渲染管理器::D2D画矩形(double, double, double, double, uint32_t, float) {}
void 渲染管理器::D2D画填充矩形(double, double, double, double, uint32_t) {}
void 渲染管理器::D2D画圆(double, double, double, uint32_t, float) {}
void 渲染管理器::D2D画椭圆(double, double, double, double, uint32_t, float) {}
void 渲染管理器::D2D画填充椭圆(double, double, double, double, uint32_t) {}
void 渲染管理器::D2D画线(double, double, double, double, uint32_t, float) {}
void 渲染管理器::D2D画文本(double, double, const std::string&, uint32_t, int32_t) {}
void 渲染管理器::D2D画渐变矩形(double, double, double, double, const 渐变描述&) {}
void 渲染管理器::D2D画透明矩形(double, double, double, double, uint32_t, float) {}
void 渲染管理器::D2D画填充三角形(const double[3], const double[3], uint32_t) {}
void 渲染管理器::D2D画半透明三角形(const double[3], const double[3], uint32_t, float) {}
void 渲染管理器::D2D画渐变三角形(const double[3], const double[3], const uint32_t[3]) {}
void 渲染管理器::GDI清屏(uint32_t) {}
void 渲染管理器::GDI画矩形(double, double, double, double, uint32_t, float) {}
void 渲染管理器::GDI画填充矩形(double, double, double, double, uint32_t) {}
void 渲染管理器::GDI画椭圆(double, double, double, double, uint32_t, float) {}
void 渲染管理器::GDI画填充椭圆(double, double, double, double, uint32_t) {}
void 渲染管理器::GDI画线(double, double, double, double, uint32_t, float) {}
void 渲染管理器::GDI画文本(double, double, const std::string&, uint32_t, int32_t) {}
void 渲染管理器::GDI画填充三角形(const double[3], const double[3], uint32_t) {}
void 渲染管理器::GDI画半透明三角形(const double[3], const double[3], uint32_t, float) {}
void 渲染管理器::GDI画渐变三角形(const double[3], const double[3], const uint32_t[3]) {}
// -1 stands for no Direct2D target, as in the Windows build when 渲染目标 is null.
int 渲染管理器::目标抗锯齿模式() const { return -1; }
