// The bytecode generator's object: the instruction list it builds and, beside it, the source line
// of each instruction (same length; not stored in the ZQE file). The translation of a syntax tree
// into instructions appends through 发射指令 only, so the two lists never differ in length.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "compiler/运行指令.h"

class 字节码生成器V2 {
public:
    字节码生成器V2() = default;

    // Appends the current line to the line list, then the instruction to the instruction list.
    void 发射指令(运行指令 指令);
    // The instruction list as an instruction section; changes nothing.
    std::vector<uint8_t> 序列化指令段() const;

    std::vector<运行指令> 指令列表;
    std::string 最后错误;
    int32_t 当前行 = 0;
    std::vector<int32_t> 行号列表;
    int32_t AI指令计数 = 0;
};
