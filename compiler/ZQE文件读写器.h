// Reader and writer of ZQE bytecode files (the VM program uses the digest check and the reader).
#pragma once
#include <string>
#include <vector>

class ZQE文件读写器 {
public:
    // Header and trailing digest; false with 最后错误 set.
    bool 校验哈希(const std::string& utf8路径);
    // Both sections of a valid file; false with 最后错误 set.
    bool 读取文件(const std::string& utf8路径, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段);

    std::string 最后错误;  // why the last operation failed; UTF-8
};
