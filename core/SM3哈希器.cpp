/*
 * Computes this system's 256-bit digest one 64-byte block at a time. 摘要 compresses the whole
 * blocks directly from the caller's buffer, then pads the tail into a local buffer and compresses
 * one or two more blocks, starting from 初始向量. Each compression expands its block into 68 W words
 * and 64 W' words and runs 64 rounds. The hex, raw, file and HMAC entry points all go through 摘要,
 * and no state survives between calls.
 */
#include "core/SM3哈希器.h"
#include <cstring>
#include "core/平台.h"

uint32_t SM3哈希器::循环左移(uint32_t 字, int n) noexcept {
    // Masking keeps the count in 0..31, and zero is returned directly because shifting a 32-bit
    // value by 32 is undefined in C++.
    n &= 31;
    return n == 0 ? 字 : (字 << n) | (字 >> (32 - n));
}

// Rounds 0..15 use the first constant and plain XOR in FF and GG; rounds 16..63 switch to the
// majority and choice functions.
uint32_t SM3哈希器::获取常量T(int 轮) noexcept { return 轮 < 16 ? 0x79CC4519u : 0x7A879D8Au; }

uint32_t SM3哈希器::布尔函数FF(int 轮, uint32_t x, uint32_t y, uint32_t z) noexcept {
    return 轮 < 16 ? x ^ y ^ z : (x & y) | (x & z) | (y & z);
}

uint32_t SM3哈希器::布尔函数GG(int 轮, uint32_t x, uint32_t y, uint32_t z) noexcept {
    return 轮 < 16 ? x ^ y ^ z : (x & y) | (~x & z);
}

uint32_t SM3哈希器::置换函数P0(uint32_t x) noexcept { return x ^ 循环左移(x, 9) ^ 循环左移(x, 17); }
uint32_t SM3哈希器::置换函数P1(uint32_t x) noexcept { return x ^ 循环左移(x, 15) ^ 循环左移(x, 23); }

void SM3哈希器::消息扩展(const uint8_t 块[64], uint32_t W[68], uint32_t W撇[64]) noexcept {
    for (int j = 0; j < 16; ++j)
        W[j] = (uint32_t(块[4 * j]) << 24) | (uint32_t(块[4 * j + 1]) << 16) |
               (uint32_t(块[4 * j + 2]) << 8) | uint32_t(块[4 * j + 3]);
    for (int j = 16; j < 68; ++j)
        W[j] = 置换函数P1(W[j - 16] ^ W[j - 9] ^ 循环左移(W[j - 3], 15)) ^ 循环左移(W[j - 13], 7) ^ W[j - 6];
    // W' pairs each word with the one four places later, which is why W holds 68 words for 64
    // rounds.
    for (int j = 0; j < 64; ++j) W撇[j] = W[j] ^ W[j + 4];
}

void SM3哈希器::压缩函数(uint32_t 状态[8], const uint8_t 块[64]) noexcept {
    uint32_t W[68], W撇[64];
    消息扩展(块, W, W撇);
    uint32_t A = 状态[0], B = 状态[1], C = 状态[2], D = 状态[3];
    uint32_t E = 状态[4], F = 状态[5], G = 状态[6], H = 状态[7];
    for (int j = 0; j < 64; ++j) {
        // Both deliberate departures from the standard are on these lines (see the header).
        uint32_t SS1 = 循环左移(循环左移(A, 12) + E + 获取常量T(j), 7);
        uint32_t SS2 = SS1 ^ 循环左移(A, 12);
        uint32_t TT1 = 布尔函数FF(j, A, B, C) + D + SS2 + W[j];
        uint32_t TT2 = 布尔函数GG(j, E, F, G) + H + SS1 + W撇[j];
        D = C; C = 循环左移(B, 9); B = A; A = TT1;
        H = G; G = 循环左移(F, 19); F = E; E = 置换函数P0(TT2);
    }
    // The new state is the round registers XORed with the state before the block, so each block
    // chains on all the earlier ones.
    状态[0] ^= A; 状态[1] ^= B; 状态[2] ^= C; 状态[3] ^= D;
    状态[4] ^= E; 状态[5] ^= F; 状态[6] ^= G; 状态[7] ^= H;
}

// Returns a fully padded copy whose size is a multiple of 64; a 3-byte message becomes 64 bytes,
// with 0x80 at offset 3 and the bit length in the last eight bytes.
std::vector<uint8_t> SM3哈希器::填充消息(const std::vector<uint8_t>& 消息) {
    std::vector<uint8_t> 结果(消息);
    const uint64_t 位数 = static_cast<uint64_t>(消息.size()) * 8;
    结果.push_back(0x80);
    while (结果.size() % 64 != 56) 结果.push_back(0);
    for (int i = 7; i >= 0; --i) 结果.push_back(static_cast<uint8_t>(位数 >> (8 * i)));
    return 结果;
}

void SM3哈希器::摘要(const uint8_t* 数据, size_t 长度, uint8_t 摘要[32]) noexcept {
    uint32_t 状态[8];
    std::memcpy(状态, 初始向量, sizeof 状态);
    size_t 整块 = 长度 / 64 * 64;
    for (size_t i = 0; i < 整块; i += 64) 压缩函数(状态, 数据 + i);
    // The padded tail (one or two blocks) is the only part built in memory.
    uint8_t 尾[128] = {};
    size_t 余 = 长度 - 整块;
    if (余) std::memcpy(尾, 数据 + 整块, 余);
    尾[余] = 0x80;
    // With 余 below 56, the 0x80 byte and the 8-byte length fit in one block (余 = 55 puts the
    // length at 56..63); from 56 on they need a second block. An empty message still compresses
    // one padded block.
    size_t 尾长 = 余 < 56 ? 64 : 128;
    const uint64_t 位数 = static_cast<uint64_t>(长度) * 8;
    for (int i = 0; i < 8; ++i) 尾[尾长 - 1 - i] = static_cast<uint8_t>(位数 >> (8 * i));
    for (size_t i = 0; i < 尾长; i += 64) 压缩函数(状态, 尾 + i);
    for (int i = 0; i < 8; ++i) {
        摘要[4 * i] = static_cast<uint8_t>(状态[i] >> 24);
        摘要[4 * i + 1] = static_cast<uint8_t>(状态[i] >> 16);
        摘要[4 * i + 2] = static_cast<uint8_t>(状态[i] >> 8);
        摘要[4 * i + 3] = static_cast<uint8_t>(状态[i]);
    }
}

std::string SM3哈希器::转十六进制(const uint8_t 摘要[32]) {
    std::string 结果(64, '0');
    for (int i = 0; i < 32; ++i) {
        结果[2 * i] = 十六进制字符[摘要[i] >> 4];
        结果[2 * i + 1] = 十六进制字符[摘要[i] & 15];
    }
    return 结果;
}

std::string SM3哈希器::计算哈希(const std::vector<uint8_t>& 消息) {
    uint8_t d[32];
    摘要(消息.data(), 消息.size(), d);
    return 转十六进制(d);
}

std::string SM3哈希器::计算哈希(const std::string& 消息) {
    uint8_t d[32];
    摘要(reinterpret_cast<const uint8_t*>(消息.data()), 消息.size(), d);
    return 转十六进制(d);
}

std::vector<uint8_t> SM3哈希器::获取原始哈希(const std::vector<uint8_t>& 消息) {
    std::vector<uint8_t> 结果(32);
    摘要(消息.data(), 消息.size(), 结果.data());
    return 结果;
}

std::string SM3哈希器::计算文件哈希(const std::string& utf8路径) {
    if (utf8路径.empty()) return {};
    std::string 内容;
    if (!平台_读取文件(utf8路径, 内容)) return {};
    return 计算哈希(内容);
}

std::string SM3哈希器::计算HMAC(const std::string& 密钥, const std::string& 消息) {
    uint8_t 块[64] = {};
    // A key over 64 bytes is replaced by its 32-byte digest, and any shorter key is zero-filled to
    // the block by the initializer.
    if (密钥.size() > 64) 摘要(reinterpret_cast<const uint8_t*>(密钥.data()), 密钥.size(), 块);
    else std::memcpy(块, 密钥.data(), 密钥.size());
    std::string 内层(64 + 消息.size(), '\0');
    for (int i = 0; i < 64; ++i) 内层[i] = static_cast<char>(块[i] ^ 0x36);
    std::memcpy(内层.data() + 64, 消息.data(), 消息.size());
    uint8_t 内摘要[32];
    摘要(reinterpret_cast<const uint8_t*>(内层.data()), 内层.size(), 内摘要);
    uint8_t 外层[96];
    for (int i = 0; i < 64; ++i) 外层[i] = static_cast<uint8_t>(块[i] ^ 0x5C);
    std::memcpy(外层 + 64, 内摘要, 32);
    uint8_t d[32];
    摘要(外层, sizeof 外层, d);
    return 转十六进制(d);
}
