// The syntax-tree reader on hostile streams: every input either fails with one of the reader's
// messages or gives a tree that writes back and reads again to the same bytes. No input may crash
// it, overflow the stack or allocate by a count it has not checked against the bytes left.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>
#include "compiler/AST序列化器.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    std::vector<uint8_t> 流 = {'A', 'S', 'T', 'Q'};
    流.insert(流.end(), 数据, 数据 + 长度);
    节点 树;
    try {
        树 = AST序列化器().反序列化(流);
    } catch (const std::runtime_error& e) {
        if (std::strncmp(e.what(), "反序列化", std::strlen("反序列化")) != 0) __builtin_trap();
        return 0;
    }
    if (!树) return 0;
    // A tree that was read can be written; what is written reads back to the same bytes.
    const std::vector<uint8_t> 一次 = AST序列化器().序列化(树);
    if (AST序列化器().序列化(AST序列化器().反序列化(一次)) != 一次) __builtin_trap();
    return 0;
}
