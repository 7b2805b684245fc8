// Decoded images that scripts draw on the canvas, the folder bare image names are also looked up
// in, and the pure arithmetic of drawing one (the source rectangle, premultiplication, whole-number
// coordinates). The render manager decodes, caches and draws them (render/界面图像绘制*.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/文本转换.h"

// One decoded image, never changed after loading: rows top-down, stride 宽 × 4, each pixel blue,
// green, red, alpha with straight (not premultiplied) alpha.
struct 界面图像 {
    int32_t 宽 = 0, 高 = 0;
    std::string 路径;  // the resolved path it came from (UTF-8)
    std::vector<uint8_t> 像素;
};
using 图像引用 = std::shared_ptr<const 界面图像>;

// The largest pixel array an image may have. A larger file fails to load like an undecodable one:
// a 4-byte pixel count in 32 bits would wrap long before, and no canvas shows more than this.
inline constexpr uint64_t 界面图像字节上限 = uint64_t{256} << 20;

// The byte count of a 宽 × 高 image, computed without overflow; false when either side is below 1
// or the count passes the limit.
bool 界面图像字节数(int64_t 宽, int64_t 高, size_t& 字节);

// A copy of the pixels with premultiplied alpha (each colour byte × alpha / 255, integer division),
// as Direct2D bitmaps take them.
std::vector<uint8_t> 预乘像素(const 界面图像& 图);

// The folder bare image names are also tried in (UTF-16, no trailing separator); empty until the
// program entry sets it.
宽字符串& 图片资源根目录();
// Sets the root from the program's first argument: the part before its last "/" or "\", or
// nothing when it has neither.
void 设置图片资源根目录自参数(const std::string& utf8第一参数);
// The path as given when it exists (file or folder); else root + "/" + path when the root is set,
// the path is not rooted at "/" or "\" and that candidate exists; else the path as given.
std::string 解析图片路径(const std::string& utf8路径);
// True when the attributes of the path can be read (a file or a folder).
bool 图片路径存在(const std::string& utf8路径);
// Decodes an image file (Windows: GDI+, any format it reads, converted to 32-bit ARGB); empty when
// it cannot be read or decoded, has a side below 1 or passes the size limit. Natively always empty.
图像引用 解码界面图像文件(const std::string& utf8路径);
// Starts GDI+ once for the process (never stopped); false, for good, when that start failed.
bool 确保GDI加加启动();

// The destination and source rectangles of one image draw.
struct 图片绘制矩形 {
    double 目x = 0, 目y = 0, 目宽 = 0, 目高 = 0;
    double 源x = 0, 源y = 0, 源宽 = 0, 源高 = 0;
};
// Completes and clamps the rectangles for an image of 宽 × 高: a destination side of 0 or less is
// the image's; a source side of 0 or less runs to the image's edge; the source is held inside the
// image. False when nothing is left to draw.
bool 补全图片矩形(int32_t 宽, int32_t 高, 图片绘制矩形& 矩);

// A script number as a whole coordinate or size: truncated toward zero, held to the 32-bit range,
// NaN as 0.
int32_t 脚本整数(double 数) noexcept;
