// Bitmap reading: the size of a BMP image and the grey values of its pixels.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "core/值类型.h"

class 解释器;

// Rows of 32-bit pixels, the top row first; each pixel is blue, green, red, reserved.
using 位图像素行 = std::vector<std::vector<uint8_t>>;

// The largest image accepted: its rows with their bookkeeping must fit in 128 MiB. A header asking
// for more is refused before anything is allocated.
inline constexpr bool 位图尺寸可接受(int64_t 宽, int64_t 高) {
    return 宽 > 0 && 高 > 0 && 宽 <= (int64_t{1} << 25) && (宽 * 4 + 64) * 高 <= (int64_t{1} << 27);
}

// Loads a BMP file through the system's loader (a reader of the same files elsewhere) and reads
// its pixels back as 32-bit rows. 位深度 is the depth of the loaded, display-compatible bitmap.
bool 加载位图像素(const std::string& utf8路径, int32_t& 宽, int32_t& 高, int32_t& 位深度,
                  位图像素行& 行);

// The portable reader behind the POSIX loader: the bytes of a BMP file (1, 4, 8, 16, 24 and 32 bits
// per pixel; run-length 4 and 8 bit; bottom-up and top-down) to top-down 32-bit rows. Every length
// in the headers is checked against the file before it is used.
bool 解码BMP(std::string_view 文件, int32_t& 宽, int32_t& 高, 位图像素行& 行);

值 内置_读取位图信息(解释器& 解, 值列表& 参数);
值 内置_读取像素灰度(解释器& 解, 值列表& 参数);
值 内置_读取位图灰度(解释器& 解, 值列表& 参数);
