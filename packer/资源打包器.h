// Writer of packed programs: a VM executable with a version-1 resource block appended (magic,
// u32 entry count, entries of u32 type, u32 name length, name, u32 data length and the data XORed
// with the scramble constant), then the block's offset as a u64 and the magic again. The VM
// program, started without arguments, finds the block from those last 24 bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 资源项 {
    std::string 名称;            // UTF-8
    std::vector<uint8_t> 数据;
    int32_t 类型 = 1;            // 1 source text, 2 VM image
};

class 资源打包器 {
public:
    // Appends {名称, a copy of the bytes, type 1}; the bytes are kept exactly (a byte-order mark stays).
    void 添加源码(const std::string& 源码, const std::string& 名称);
    // Appends {"ZQ虚拟机.exe", the file's bytes, type 2} when the file holds at least one byte;
    // a missing, unreadable or empty file adds nothing.
    void 添加虚拟机(const std::string& utf8路径);
    // The block for the current entries.
    std::vector<uint8_t> 序列化资源段() const;
    // Writes the first VM image followed by the block of the other entries and the trailer; the
    // entries of type 2 are dropped from the list. The file is written beside the path and renamed
    // into place once complete, so a failure leaves no half-written program and keeps an old file;
    // the file is then read back and must hold exactly what was written.
    // Prints the four result lines on success (to standard output, or appended to 结果行 when
    // given), the missing-VM error on standard error.
    bool 打包到EXE(const std::string& utf8输出路径, std::string* 结果行 = nullptr);

    const std::vector<资源项>& 条目() const { return 条目_; }

private:
    std::vector<资源项> 条目_;
};

// The whole file as bytes; empty when it cannot be opened or read.
std::vector<uint8_t> 读取二进制文件(const std::string& utf8路径);
