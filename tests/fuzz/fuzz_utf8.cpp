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
    utf8转宽字符串(字节);
    return 0;
}
