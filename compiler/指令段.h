// The instruction section of a ZQE file: u32 instruction count, then per instruction its opcode
// byte, an operand-kind byte and the operands that kind carries:
//   4  number and text: f64, then u32 n and n UTF-32 code units (4 bytes each)
//   2  text only:       u32 n and n code units
//   1  number only:     f64
//   3  flag only:       the byte 1
//   0  nothing
// The kind is chosen in that order (4, 2, 1, 3) from which operands are non-empty: a number is
// present when it is not 0 (so NaN is, and -0.0 is not), a text when it is not empty, the flag
// only when neither is. All integers little-endian. Source lines are not part of the section.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "compiler/运行指令.h"

std::vector<uint8_t> 序列化指令段(const std::vector<运行指令>& 指令列表);

// Reads a section back. Every count is checked against the bytes that remain before anything is
// allocated; false with 错误 set for a truncated section, an unknown kind or a kind-3 byte that is
// not 1. Opcodes are taken as they are (the VM decides what it can execute). Bytes after the last
// instruction are ignored. 种类表, when given, receives each instruction's operand-kind byte.
bool 反序列化指令段(const std::vector<uint8_t>& 字节, std::vector<运行指令>& 指令列表, std::string& 错误,
                    std::vector<uint8_t>* 种类表 = nullptr);
