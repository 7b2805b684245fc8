// The system's 256-bit digest. It follows the SM3 hash (padding, initial value, message
// expansion, Boolean functions, permutations, round constants, chaining) except for two points of
// the compression function: the round constant enters without being rotated by the round number,
// and W and W' trade places between TT1 and TT2. Every digest stored in the system's files is of
// this kind, so it must not be "corrected" to the standard form.
// Stateless: every operation works on its arguments alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SM3哈希器 {
public:
    static constexpr uint32_t 初始向量[8] = {0x7380166F, 0x4914B2B9, 0x172442D7, 0xDA8A0600,
                                            0xA96F30BC, 0x163138AA, 0xE38DEE4D, 0xB0FB0E4E};
    static constexpr char 十六进制字符[] = "0123456789abcdef";

    // 64 lowercase hexadecimal characters.
    static std::string 计算哈希(const std::vector<uint8_t>& 消息);
    static std::string 计算哈希(const std::string& 消息);
    // The 32 digest bytes.
    static std::vector<uint8_t> 获取原始哈希(const std::vector<uint8_t>& 消息);
    // Digest of the whole file named by a UTF-8 path; empty text when it cannot be read.
    static std::string 计算文件哈希(const std::string& utf8路径);
    // HMAC over this digest (64-byte blocks): a longer key is hashed first, and the inner digest
    // enters the outer hash as its raw bytes. Hexadecimal result.
    static std::string 计算HMAC(const std::string& 密钥, const std::string& 消息);

    // Building blocks.
    static uint32_t 循环左移(uint32_t 字, int n) noexcept;
    static uint32_t 获取常量T(int 轮) noexcept;
    static uint32_t 布尔函数FF(int 轮, uint32_t x, uint32_t y, uint32_t z) noexcept;
    static uint32_t 布尔函数GG(int 轮, uint32_t x, uint32_t y, uint32_t z) noexcept;
    static uint32_t 置换函数P0(uint32_t x) noexcept;
    static uint32_t 置换函数P1(uint32_t x) noexcept;
    static void 消息扩展(const uint8_t 块[64], uint32_t W[68], uint32_t W撇[64]) noexcept;
    static void 压缩函数(uint32_t 状态[8], const uint8_t 块[64]) noexcept;
    static std::vector<uint8_t> 填充消息(const std::vector<uint8_t>& 消息);
    static std::string 转十六进制(const uint8_t 摘要[32]);

    // The digest of 长度 bytes at 数据 into 摘要; the message is not copied (only its padded tail).
    static void 摘要(const uint8_t* 数据, size_t 长度, uint8_t 摘要[32]) noexcept;
};
