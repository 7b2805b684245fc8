// The ZQE container and instruction-section readers on hostile input: the bytes are checked as a
// whole file and read as an instruction section. Nothing may crash or allocate past the input's
// size, and a section that reads must write back and read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "compiler/ZQE文件读写器.h"
#include "compiler/指令段.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::vector<uint8_t> 文件(数据, 数据 + 长度);
    ZQE文件读写器 读写器;
    std::vector<uint8_t> 指令段, 元数据段;
    if (读写器.校验并拆分(文件, 指令段, 元数据段) && 指令段.size() + 元数据段.size() > 文件.size()) __builtin_trap();

    std::vector<运行指令> 指令列表;
    std::string 错误;
    std::vector<uint8_t> 种类;
    if (反序列化指令段(文件, 指令列表, 错误, &种类)) {
        if (指令列表.size() > 文件.size() / 2) __builtin_trap();
        // Kinds the writer would pick again give the same bytes back.
        const std::vector<uint8_t> 再 = 序列化指令段(指令列表);
        std::vector<运行指令> 回;
        if (!反序列化指令段(再, 回, 错误) || 序列化指令段(回) != 再) __builtin_trap();
    }
    return 0;
}
