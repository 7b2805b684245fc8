#include <cstddef>
#include <cstdint>
#include <string>
#include "core/文本转换.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    std::string 字节(reinterpret_cast<const char*>(数据), 长度);
    std::u32string 文本 = utf8转utf32(字节);
    // U+FEFF encodes as a byte-order mark, which decoding drops by design.
    std::erase(文本, U'\uFEFF');
    std::string 回写 = utf32转utf8(文本);
    // Decoding what was encoded is stable.
    if (utf8转utf32(回写) != 文本) __builtin_trap();
    // The UTF-16 side replaces what is malformed, so its result is well formed (no lone
    // surrogate) and survives a trip through UTF-8 unchanged.
    宽字符串 宽 = utf8转宽字符串(字节);
    for (size_t i = 0; i < 宽.size(); ++i) {
        uint32_t u = 宽[i];
        if (u >= 0xDC00 && u <= 0xDFFF) __builtin_trap();
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= 宽.size() || 宽[i + 1] < 0xDC00 || 宽[i + 1] > 0xDFFF) __builtin_trap();
            ++i;
        }
    }
    if (utf8转宽字符串(宽字符串转utf8(宽)) != 宽) __builtin_trap();
    return 0;
}
