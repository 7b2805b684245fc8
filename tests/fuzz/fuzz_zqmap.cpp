// The line-number map reader on hostile files: counts that ask for more than the file holds must
// fail cleanly, and what reads must never hold more than the file.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "compiler/行号映射读写器.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::vector<uint8_t> 文件(数据, 数据 + 长度);
    行号映射读写器 读写器;
    std::vector<int32_t> 行号;
    std::string 路径;
    if (读写器.读取字节(文件, 行号, 路径)) {
        if (32 + 行号.size() * 4 + 路径.size() > 文件.size()) __builtin_trap();
    } else if (!行号.empty() || !路径.empty() || 读写器.最后错误.empty()) {
        __builtin_trap();
    }
    return 0;
}
