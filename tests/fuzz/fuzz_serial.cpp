// Any bytes as a serialized "@ZQ1" value: the reader ends in a value or a failure, never in a
// crash, a hang or a deep recursion; and what it reads is written back as one item that reads
// back whole. (The bytes themselves need not repeat: texts pass the lenient UTF-8 decoding.)
#include <cstddef>
#include <cstdint>
#include <string>
// The fuzz programs link only the core libraries; the store needs the atomic write beside it.
#include "library/写入锁.cpp"
#include "library/数据存储.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 输入(reinterpret_cast<const char*>(数据), 长度);
    序列化游标 游标(输入);
    值 v = 反序列化值递归(游标);
    if (游标.读取位置 > 输入.size()) __builtin_trap();
    if (!游标.解析有效) return 0;
    std::string 一次;
    if (!序列化值递归(v, 一次)) __builtin_trap();  // what was read nests within the limit
    序列化游标 再读(一次);
    值 w = 反序列化值递归(再读);
    if (!再读.解析有效 || 再读.读取位置 != 一次.size()) __builtin_trap();
    return 0;
}
