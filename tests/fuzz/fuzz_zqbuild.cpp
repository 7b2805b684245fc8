// The build cache reader on hostile files: it never reads past the bytes, and whatever it accepts
// encodes back to exactly the bytes it read (the 64-byte fields padded again as they were).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "compiler/增量构建器.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    增量构建器 构建器;
    编译缓存快照 快照;
    if (!构建器.反序列化缓存(快照, 数据, 长度)) return 0;
    if (快照.节点数 != 快照.节点列表.size()) __builtin_trap();
    std::vector<uint8_t> 字节;
    增量构建器::序列化缓存(快照, 字节);
    if (字节.size() > 长度 || !std::equal(字节.begin(), 字节.end(), 数据)) __builtin_trap();
    return 0;
}
