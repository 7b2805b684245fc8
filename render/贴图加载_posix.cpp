// Texture files natively: BMP through the project's reader (there is no GDI+ here). The first
// call reports the decoder as started, as the Windows build reports GDI+.
#include "core/平台.h"
#include "core/位图解码.h"
#include "render/渲染管理器.h"

namespace {
bool 贴图解码已报告 = false;
}

int 渲染管理器::加载贴图文件(const std::string& utf8路径) {
    if (!贴图解码已报告) {
        输出("[加载贴图] GDI+启动状态=0");
        贴图解码已报告 = true;
    }
    if (utf8路径.empty()) return 0;
    std::string 内容;
    int32_t 宽 = 0, 高 = 0;
    位图像素行 行;
    if (!平台_读取文件(utf8路径, 内容) || !解码BMP(内容, 宽, 高, 行)) {
        输出("[加载贴图] 解码失败 状态=2 尺寸=0x0");
        return 0;
    }
    try {
        纹理图像 图;
        图.宽 = 宽;
        图.高 = 高;
        图.像素.resize(static_cast<size_t>(宽) * static_cast<size_t>(高));
        for (int32_t y = 0; y < 高; ++y)
            for (int32_t x = 0; x < 宽; ++x) {
                const uint8_t* p = &行[y][4 * static_cast<size_t>(x)];
                图.像素[static_cast<size_t>(y) * 宽 + x] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
            }
        贴图表.push_back(std::move(图));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<int>(贴图表.size());
}
