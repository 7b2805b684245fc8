// Pattern and text from one input (first byte: pattern length). Compiling and matching must end
// in a result or 正则错误, never in a crash, a hang or an out-of-range offset.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>
// The fuzz programs link only the core libraries; the engine has no other dependency.
#include "library/正则引擎.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    if (长度 == 0) return 0;
    const size_t 模式长 = std::min<size_t>(数据[0], 长度 - 1);
    std::string_view 模式(reinterpret_cast<const char*>(数据 + 1), 模式长);
    std::string_view 文本(reinterpret_cast<const char*>(数据 + 1 + 模式长), 长度 - 1 - 模式长);
    try {
        正则匹配器 器(模式, 200'000, 100'000);
        std::vector<int64_t> 组位;
        for (size_t 起 = 0; 起 <= 文本.size(); ++起) {
            if (!器.查找(文本, 起, 组位)) break;
            if (组位.size() != 2 * (static_cast<size_t>(器.组数()) + 1)) __builtin_trap();
            for (size_t g = 0; g < 组位.size(); g += 2) {
                if (组位[g] < 0 && 组位[g + 1] < 0) continue;
                if (组位[g] < 0 || 组位[g + 1] < 组位[g] || 组位[g + 1] > static_cast<int64_t>(文本.size())) __builtin_trap();
            }
            if (组位[0] < static_cast<int64_t>(起)) __builtin_trap();
            起 = static_cast<size_t>(组位[0]);
            if (器.非空匹配于(文本, 起, 组位) && (组位[0] != static_cast<int64_t>(起) || 组位[1] <= 组位[0]))
                __builtin_trap();
        }
    } catch (const 正则错误&) {
    }
    return 0;
}
