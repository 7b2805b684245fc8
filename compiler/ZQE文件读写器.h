// Reader and writer of ZQE files, the compiled form of one program:
//
//   0   "ZQEV", u16 version 2, u16 reserved 0, u32 header size 64,
//   12  u32 instruction size, u32 metadata size, u32 instruction offset 64, u32 metadata offset,
//   28  u32 CRC-32 of bytes 0..27, 32 reserved zero bytes,
//   64  the instruction section, then the metadata section (an ASTQ tree),
//   then the 32-byte SM3 digest of everything before it (at 64 + both sizes, whatever the offsets say).
//
// All integers little-endian. The full read and the digest check load the whole file; the two
// partial reads touch only the header and the wanted section and never look at the digest. No
// reader checks the version, the header size or the reserved fields. Every failure sets 最后错误
// and returns false; nothing is thrown for a bad file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ZQE文件头 {
    uint32_t 魔数 = 0;
    uint16_t 版本 = 0;
    uint16_t 保留字段 = 0;
    uint32_t 头部大小 = 0;
    uint32_t 指令段大小 = 0;
    uint32_t 元数据段大小 = 0;
    uint32_t 指令段偏移 = 0;
    uint32_t 元数据段偏移 = 0;
    uint32_t 头部CRC32 = 0;
    uint8_t 保留区[32] = {};
};

class ZQE文件读写器 {
public:
    static constexpr uint32_t 头部长度 = 64;
    static constexpr uint32_t 摘要长度 = 32;
    static constexpr uint32_t 魔数值 = 0x5645515A;  // "ZQEV" read as a little-endian u32
    static constexpr uint16_t 当前版本 = 2;

    // The standard CRC-32 (reflected 0xEDB88320, initial value and final XOR 0xFFFFFFFF).
    static uint32_t 计算CRC32(const uint8_t* 数据, uint64_t 长度);
    static uint32_t 计算CRC32向量(const std::vector<uint8_t>& 数据);

    // Bytes 0..27 of the header, its CRC at 28 and 32 zero bytes, whatever 保留区 holds.
    std::vector<uint8_t> 序列化文件头(const ZQE文件头& 头);
    // All 64 bytes field by field (stored CRC and reserved area included); checks nothing else.
    bool 反序列化文件头(const std::vector<uint8_t>& 字节, ZQE文件头& 头);

    // Writes the file beside the path and renames it into place only once every byte is written,
    // so on failure an old file at the path is left as it was.
    bool 写入文件(const std::string& utf8路径, const std::vector<uint8_t>& 指令段, const std::vector<uint8_t>& 元数据段);
    // Header, CRC and digest.
    bool 校验哈希(const std::string& utf8路径);
    // Every check, then both sections.
    bool 读取文件(const std::string& utf8路径, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段);
    // Header, CRC and the one section; the digest is not looked at.
    bool 剥离元数据段(const std::string& utf8路径, std::vector<uint8_t>& 元数据段);
    bool 剥离指令段(const std::string& utf8路径, std::vector<uint8_t>& 指令段);

    // The same checks on the bytes of a file already in memory (tools and tests). The messages
    // are those of 读取文件, without the file-opening one.
    bool 校验并拆分(const std::vector<uint8_t>& 文件, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段);

    std::string 最后错误;  // why the last operation failed; UTF-8, kept after a success

private:
    bool 检查全文件(const std::vector<uint8_t>& 文件, std::vector<uint8_t>* 指令段, std::vector<uint8_t>* 元数据段);
    bool 剥离段(const std::string& utf8路径, bool 要元数据段, std::vector<uint8_t>& 出);
};
