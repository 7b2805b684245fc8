// ASTQ: the binary form of a whole syntax tree, stored as the metadata section of a ZQE file.
//
// The stream is the four bytes "ASTQ" and the root's node record; nothing follows it. A node record
// is a tag byte (0 for an empty slot, and then nothing else), the base fields (seven i32: line, ID,
// parent ID, depth, three reserved; then the layer and block texts) and the class's own fields in a
// fixed order. Texts are a u32 count and that many 4-byte UTF-32 code units; lists a u32 count and
// that many records; all integers little-endian. Records carry no length, so a stream is read
// front to back and an unknown tag ends the read. Shared nodes are written in full at each place
// they occur and read back as separate equal nodes; the interpreter's caches are not stored.
//
// A struct's methods are written as a list of function-definition records built from its method
// names, parameters and bodies (with the struct's line and layer texts); its field default values
// are not part of the format, so a read struct holds a null literal for each field.
//
// The try, throw, await and asynchronous-call statements have no tag: a tree holding one cannot be
// written. Both directions nest at most 最大嵌套深度 records deep, so a crafted stream cannot
// exhaust the native stack; the parser's own nesting limit keeps real programs well below it.
// Failures are std::runtime_error with a message that begins "序列化失败:", "反序列化失败:" or
// "反序列化越界:"; no partial result is returned.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "frontend/节点基类.h"

class AST序列化器 {
public:
    static constexpr int 最大嵌套深度 = 2000;

    // ---- writing ----
    std::vector<uint8_t> 序列化(const 节点& 根);
    void 序列化节点(std::vector<uint8_t>& 出, const 节点& 节);
    void 写入子节点列表(std::vector<uint8_t>& 出, const 节点列表& 表);
    void 写入节点基类元数据(std::vector<uint8_t>& 出, const 节点基类& 节);
    static void 写入字节(std::vector<uint8_t>& 出, uint8_t v);
    static void 写入双字节(std::vector<uint8_t>& 出, uint16_t v);
    static void 写入四字节(std::vector<uint8_t>& 出, uint32_t v);
    static void 写入八字节(std::vector<uint8_t>& 出, uint64_t v);
    static void 写入整数(std::vector<uint8_t>& 出, int32_t v);
    static void 写入浮点(std::vector<uint8_t>& 出, double v);
    static void 写入布尔(std::vector<uint8_t>& 出, bool v);
    static void 写入UTF32文本(std::vector<uint8_t>& 出, const std::u32string& 文本);

    // ---- reading ----
    // The root; empty when the root record is the single byte 0.
    节点 反序列化(const std::vector<uint8_t>& 缓冲);
    节点 反序列化节点(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    节点列表 读取子节点列表(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    void 读取节点基类元数据(const std::vector<uint8_t>& 缓冲, uint64_t& 游标, 节点基类& 节);
    static std::u32string 读取UTF32文本(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static uint8_t 读取字节(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static uint16_t 读取双字节(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static uint32_t 读取四字节(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static uint64_t 读取八字节(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static int32_t 读取整数(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static double 读取浮点(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);
    static bool 读取布尔(const std::vector<uint8_t>& 缓冲, uint64_t& 游标);

private:
    int 深度_ = 0;  // records open on the way down, for the nesting limit

    void 写入节点字段(std::vector<uint8_t>& 出, const 节点基类& 节, uint8_t 标记);
    节点 读取节点字段(const std::vector<uint8_t>& 缓冲, uint64_t& 游标, uint8_t 标记);
};
