// Any bytes as a scene file: the reader never fails, numbers the objects from 1 without gaps, links
// only objects it read, and what it writes back reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "extensions/场景文件.h"

namespace {

int32_t 读(const std::string& 文本) {
    std::istringstream 入(文本);
    return 从文本加载场景(三D引擎(), 入);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    三D引擎().重置();
    const int32_t n = 读(std::string(reinterpret_cast<const char*>(数据), 长度));
    if (n == 0) {
        if (!三D引擎().场景表.empty()) __builtin_trap();
        return 0;
    }
    const 三D场景& s = *三D引擎().找场景(n);
    int32_t 期望 = 1;
    for (const auto& [号, 物] : s.物体表)
        if (号 != 期望++ || 物.编号 != 号) __builtin_trap();
    for (const auto& [号, 关节] : s.关节表)
        if (!s.物体表.count(关节.锚物体) || !s.物体表.count(关节.摆物体) || 关节.编号 != 号) __builtin_trap();
    const std::string 一 = 场景写成文本(s);
    const std::string 二 = 场景写成文本(*三D引擎().找场景(读(一)));
    if (一 != 二) __builtin_trap();
    return 0;
}
