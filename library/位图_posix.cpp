// The bitmap loader without a system loader: the portable reader over the file's bytes. The depth
// reported is that of the display-compatible bitmap the system loader gives on usual displays.
#include "core/平台.h"
#include "library/位图.h"

bool 加载位图像素(const std::string& utf8路径, int32_t& 宽, int32_t& 高, int32_t& 位深度, 位图像素行& 行) {
    宽 = 高 = 位深度 = 0;
    行.clear();
    std::string 内容;
    if (!平台_读取文件(utf8路径, 内容)) return false;
    if (!解码BMP(内容, 宽, 高, 行)) return false;
    位深度 = 32;
    return true;
}
