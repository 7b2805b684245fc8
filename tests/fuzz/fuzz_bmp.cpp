// Any bytes as a BMP file: the reader refuses or decodes, never reads past the input, and never
// allocates more than the pixel limit allows; what it decodes has the shape it reports.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "core/位图解码.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    int32_t 宽 = 0, 高 = 0;
    位图像素行 行;
    if (解码BMP(std::string_view(reinterpret_cast<const char*>(数据), 长度), 宽, 高, 行)) {
        if (宽 <= 0 || 高 <= 0 || 行.size() != static_cast<size_t>(高)) __builtin_trap();
        for (const auto& r : 行)
            if (r.size() != static_cast<size_t>(宽) * 4) __builtin_trap();
    }
    return 0;
}
