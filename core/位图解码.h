// The portable BMP reader: the bytes of a BMP file to rows of 32-bit pixels. It reads outside
// input, so every length in the headers is checked against the file before it sizes anything.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Rows of 32-bit pixels, the top row first; each pixel is blue, green, red, reserved.
using 位图像素行 = std::vector<std::vector<uint8_t>>;

// The largest image accepted: its rows with their bookkeeping must fit in 128 MiB. A header asking
// for more is refused before anything is allocated.
inline constexpr bool 位图尺寸可接受(int64_t 宽, int64_t 高) {
    return 宽 > 0 && 高 > 0 && 宽 <= (int64_t{1} << 25) && (宽 * 4 + 64) * 高 <= (int64_t{1} << 27);
}

// 1, 4, 8, 16, 24 and 32 bits per pixel; run-length 4 and 8 bit; bottom-up and top-down, to
// top-down 32-bit rows.
bool 解码BMP(std::string_view 文件, int32_t& 宽, int32_t& 高, 位图像素行& 行);
