// Reader of the resource block appended to a packed program: the VM executable unchanged, then the
// block (magic, entry count, entries), then the block's offset (u64) and the magic again at the very
// end of the file. Every length in the block is tested against the file size before anything is
// read or allocated, so a damaged or hostile trailer gives fewer entries, never a crash.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "core/资源段格式.h"

// A packed program's sources: the program (the first source entry, what every reader runs) and
// every source entry by name (the program's own and its modules'; of two entries with one name the
// first).
struct 嵌入源码集 {
    std::string 主源码;
    std::map<std::string, std::string> 条目;
};

struct 读取资源项 {
    std::string 名称;             // UTF-8
    std::vector<uint8_t> 数据;    // plain data (unscrambled or deciphered)
    uint32_t 类型 = 0;            // 1 source text, 2 VM image
};

class 资源读取器 {
public:
    // The 16 bytes that open the block and end the file, and the version-1 scramble constant:
    // one definition shared with every writer.
    static constexpr const uint8_t (&魔数前缀)[16] = 资源段魔数;
    static constexpr size_t 尾部长度 = 资源段尾部长度;
    static constexpr uint8_t 扰码常量 = 资源段扰码常量;
    // Default key of version-2 blocks. It is no secret (it ships in every executable, so version 2
    // guards against damage, not against reading): the environment variable ZQ_资源密钥, when it
    // holds exactly 16 bytes, replaces it.
    static constexpr const char* 默认资源密钥 = "ZQResourceKey-V2";

    static std::string 资源密钥();
    static std::string 获取自身路径();
    static bool 是ZQ打包EXE(const std::string& 路径);
    static std::vector<读取资源项> 从EXE读取(const std::string& 路径);
    // The same walk over the bytes of a file already read.
    static std::vector<读取资源项> 从字节读取(const std::vector<uint8_t>& 文件);
    static std::vector<读取资源项> 从字节读取(const std::vector<uint8_t>& 文件, const std::string& 密钥);
    static std::vector<uint8_t> 解密数据(const std::vector<uint8_t>& 数据, uint8_t 密钥字节);
    static std::string 获取嵌入源码(const std::string& 路径);
    static 嵌入源码集 获取嵌入源码集(const std::string& 路径);
};

// The whole file; empty when it cannot be read.
std::vector<uint8_t> 读取文件全部(const std::string& 路径);

// The length of the file without one well-formed trusted-timestamp record appended after the
// block's trailer (the record must open with the timestamp magic and hold its seven integers and
// four length-prefixed texts exactly); the whole length when there is none.
uint64_t 去除时间戳后长度(const std::vector<uint8_t>& 文件);

// 0 when the file (less a trailing timestamp record) does not end with the magic, else the block
// version (1 or 2). Both versions carry the same magic, so the version is told from the layout: a
// block is version 2 only when the version-2 walk (32 digest bytes after each entry's data) ends
// exactly at the trailer and the version-1 walk does not. What the packers write is version 1, and a damaged block is read as
// version 1 too.
int 检查魔数版本(const std::vector<uint8_t>& 文件);
