// Any bytes as an OBJ text: the reader never reads past the input, and every triangle it emits
// names three fresh vertices of the mesh it returns.
#include <cstddef>
#include <cstdint>
#include <string_view>
// The fuzz programs link only the core libraries; the reader has no other dependency.
#include "render/OBJ网格解析.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const 网格数据 网 = 解析OBJ网格(std::string_view(reinterpret_cast<const char*>(数据), 长度));
    if (网.顶点.size() != 网.三角形.size() * 3) __builtin_trap();
    for (size_t t = 0; t < 网.三角形.size(); ++t) {
        const auto& f = 网.三角形[t];
        if (f.i0 != static_cast<int32_t>(3 * t) || f.i1 != f.i0 + 1 || f.i2 != f.i0 + 2) __builtin_trap();
    }
    return 0;
}
