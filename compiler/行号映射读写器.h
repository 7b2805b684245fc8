// The line-number map (.zqmap): which source line each instruction came from, and the source file.
//
//   0   "ZQMP", u16 major version 1, u16 minor 0, u32 header size 32, u32 line count N,
//   16  u32 path size P (the path's bytes + 1), 12 reserved zero bytes,
//   32  N signed 32-bit lines, then P bytes: the UTF-8 source path and one zero byte.
//
// All integers little-endian; bytes after the path are ignored. The reader checks the magic and the
// major version only, and checks N and P against the file's size before it sizes anything.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class 行号映射读写器 {
public:
    static constexpr uint32_t 头部长度 = 32;

    行号映射读写器();
    ~行号映射读写器();

    // Writes the map beside the path and renames it into place once complete; on failure an old
    // file there is left as it was.
    bool 写入文件(const std::string& 映射路径, const std::vector<int32_t>& 行号列表, const std::string& 源文件路径);
    // Fills the list and the path; false with 最后错误 set (the caller then discards both).
    bool 读取文件(const std::string& 映射路径, std::vector<int32_t>& 行号列表, std::string& 源文件路径);
    // The same on the bytes of a file already in memory.
    bool 读取字节(const std::vector<uint8_t>& 文件, std::vector<int32_t>& 行号列表, std::string& 源文件路径);

    std::string 最后错误;         // empty after a success
    uint8_t 文件头[头部长度] = {};  // of the last file read
};
