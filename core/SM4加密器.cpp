/*
 * Implements this system's 128-bit block cipher and the layers around it. 轮密钥扩展 derives the 32
 * round keys from 密钥_ anew on every 加密 or 解密 call. 分组运算 runs 32 rounds with the keys in forward or
 * reversed order. 加密 and 解密 add PKCS#7 padding and optional CBC chaining from 初始向量_. The string
 * forms wrap the byte forms in Base64, and the file forms transform a whole file at once. Until
 * 设置密钥 succeeds, every transform returns empty.
 */
#include "core/SM4加密器.h"
#include <cstring>
#include "core/平台.h"

const uint8_t SM4加密器::S盒[256] = {
    0xd6, 0x90, 0xe9, 0xfe, 0xcc, 0xe1, 0x3d, 0xb7, 0x16, 0xb6, 0x14, 0xc2, 0x28, 0xfb, 0x2c, 0x05,
    0x2b, 0x67, 0x9a, 0x76, 0x2a, 0xbe, 0x04, 0xc3, 0xaa, 0x44, 0x13, 0x26, 0x49, 0x86, 0x06, 0x99,
    0x9c, 0x42, 0x50, 0xf4, 0x91, 0xef, 0x98, 0x7a, 0x33, 0x54, 0x0b, 0x43, 0xed, 0xcf, 0xac, 0x62,
    0xe4, 0xb3, 0x1c, 0xa9, 0xc9, 0x08, 0xe8, 0x95, 0x80, 0xdf, 0x94, 0xfa, 0x75, 0x8f, 0x3f, 0xa6,
    0x47, 0x07, 0xa7, 0xfc, 0xf3, 0x73, 0x17, 0xba, 0x83, 0x59, 0x3c, 0x19, 0xe6, 0x85, 0x4f, 0xa8,
    0x68, 0x6b, 0x81, 0xb2, 0x71, 0x64, 0xda, 0x8b, 0xf8, 0xeb, 0x0f, 0x4b, 0x70, 0x56, 0x9d, 0x35,
    0x1e, 0x24, 0x0e, 0x5e, 0x63, 0x58, 0xd1, 0xa2, 0x25, 0x22, 0x7c, 0x3b, 0x01, 0x21, 0x78, 0x87,
    0xd4, 0x00, 0x46, 0x57, 0x9f, 0xd3, 0x27, 0x52, 0x4c, 0x36, 0x02, 0xe7, 0xa0, 0xc4, 0xc8, 0x9e,
    0xea, 0xbf, 0x8a, 0xd2, 0x40, 0xc7, 0x38, 0xb5, 0xa3, 0xf7, 0xf2, 0xce, 0xf9, 0x61, 0x15, 0xa1,
    0xe0, 0xae, 0x5d, 0xa4, 0x9b, 0x34, 0x1a, 0x55, 0xad, 0x93, 0x32, 0x30, 0xf5, 0x8c, 0xb1, 0xe3,
    0x1d, 0xf6, 0xe2, 0x2e, 0x82, 0x66, 0xca, 0x60, 0xc0, 0x29, 0x23, 0xab, 0x0d, 0x53, 0x4e, 0x6f,
    0xd5, 0xdb, 0x37, 0x45, 0xde, 0xfd, 0x8e, 0x2f, 0x03, 0xff, 0x6a, 0x72, 0x6d, 0x6c, 0x5b, 0x51,
    0x8d, 0x1b, 0xaf, 0x92, 0xbb, 0xdd, 0xbc, 0x7f, 0x11, 0xd9, 0x5c, 0x41, 0x1f, 0x10, 0x5a, 0xd8,
    0x0a, 0xc1, 0x31, 0x88, 0xa5, 0xcd, 0x7b, 0xbd, 0x2d, 0x74, 0xd0, 0x12, 0xb8, 0xe5, 0xb4, 0xb0,
    0x89, 0x69, 0x97, 0x4a, 0x0c, 0x96, 0x77, 0x7e, 0x65, 0xb9, 0xf1, 0x09, 0xc5, 0x6e, 0xc6, 0x84,
    0x18, 0xf0, 0x7d, 0xec, 0x3a, 0xdc, 0x4d, 0x20, 0x79, 0xee, 0x5f, 0x3e, 0xd7, 0xcb, 0x39, 0x48,
};

const uint32_t SM4加密器::系统参数FK[4] = {0xA3B1BAC6, 0x56AA3350, 0x677D9197, 0xB27022DC};

namespace {
// Byte j (from the most significant) of CK(i) is (4i + j) * 7 mod 256.
struct CK表 {
    uint32_t 字[32];
    // Runs at compile time; CK(0) gets bytes 0, 7, 14 and 21, giving 0x00070E15, and CK(1) starts
    // at byte 28.
    constexpr CK表() : 字{} {
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 4; ++j) 字[i] = (字[i] << 8) | (((4 * i + j) * 7) & 0xFF);
    }
};
constexpr CK表 生成的CK;

uint32_t 读字(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
void 写字(uint8_t* p, uint32_t 字) {
    p[0] = uint8_t(字 >> 24); p[1] = uint8_t(字 >> 16); p[2] = uint8_t(字 >> 8); p[3] = uint8_t(字);
}
}  // namespace

const uint32_t SM4加密器::固定参数CK[32] = {
    生成的CK.字[0], 生成的CK.字[1], 生成的CK.字[2], 生成的CK.字[3], 生成的CK.字[4], 生成的CK.字[5],
    生成的CK.字[6], 生成的CK.字[7], 生成的CK.字[8], 生成的CK.字[9], 生成的CK.字[10], 生成的CK.字[11],
    生成的CK.字[12], 生成的CK.字[13], 生成的CK.字[14], 生成的CK.字[15], 生成的CK.字[16], 生成的CK.字[17],
    生成的CK.字[18], 生成的CK.字[19], 生成的CK.字[20], 生成的CK.字[21], 生成的CK.字[22], 生成的CK.字[23],
    生成的CK.字[24], 生成的CK.字[25], 生成的CK.字[26], 生成的CK.字[27], 生成的CK.字[28], 生成的CK.字[29],
    生成的CK.字[30], 生成的CK.字[31],
};

const char SM4加密器::编码表[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {
struct 解码表生成 {
    uint8_t 值[128];
    // Every byte outside the Base64 alphabet maps to 0xFF, which Base64解码 skips; the table covers
    // only 7-bit codes.
    constexpr 解码表生成() : 值{} {
        const char 字母[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (auto& v : 值) v = 0xFF;
        for (int i = 0; i < 64; ++i) 值[static_cast<unsigned char>(字母[i])] = static_cast<uint8_t>(i);
    }
};
constexpr 解码表生成 生成的解码表;
}  // namespace

const uint8_t SM4加密器::解码表[128] = {
#define 行(i) 生成的解码表.值[i], 生成的解码表.值[i + 1], 生成的解码表.值[i + 2], 生成的解码表.值[i + 3], \
              生成的解码表.值[i + 4], 生成的解码表.值[i + 5], 生成的解码表.值[i + 6], 生成的解码表.值[i + 7]
    行(0), 行(8), 行(16), 行(24), 行(32), 行(40), 行(48), 行(56),
    行(64), 行(72), 行(80), 行(88), 行(96), 行(104), 行(112), 行(120),
#undef 行
};

uint32_t SM4加密器::循环左移(uint32_t 字, int n) noexcept {
    n &= 31;
    return n == 0 ? 字 : (字 << n) | (字 >> (32 - n));
}

// τ passes each of the four bytes through S盒 independently; T follows it with L for the rounds,
// and T' with L' for the key schedule.
uint32_t SM4加密器::tau变换(uint32_t 字) noexcept {
    return (uint32_t(S盒[字 >> 24]) << 24) | (uint32_t(S盒[(字 >> 16) & 0xFF]) << 16) |
           (uint32_t(S盒[(字 >> 8) & 0xFF]) << 8) | uint32_t(S盒[字 & 0xFF]);
}

uint32_t SM4加密器::线性变换L(uint32_t B) noexcept {
    return B ^ 循环左移(B, 2) ^ 循环左移(B, 10) ^ 循环左移(B, 18) ^ 循环左移(B, 24);
}

uint32_t SM4加密器::线性变换LPrime(uint32_t B) noexcept { return B ^ 循环左移(B, 13) ^ 循环左移(B, 23); }
uint32_t SM4加密器::T变换(uint32_t 字) noexcept { return 线性变换L(tau变换(字)); }
uint32_t SM4加密器::TPrime变换(uint32_t 字) noexcept { return 线性变换LPrime(tau变换(字)); }

void SM4加密器::字节异或(uint8_t* 目标, const uint8_t* a, const uint8_t* b, size_t 长度) noexcept {
    for (size_t i = 0; i < 长度; ++i) 目标[i] = a[i] ^ b[i];
}

bool SM4加密器::设置密钥(const 字节列表& 密钥) {
    if (密钥.size() != 16) return false;
    // Only an exactly 16-byte key is accepted; any other size leaves the previous key and flag as
    // they were.
    std::memcpy(密钥_.data(), 密钥.data(), 16);
    已设置密钥_ = true;
    return true;
}

bool SM4加密器::设置初始向量(const 字节列表& 向量) {
    // No flag is kept for the vector, so CBC starts from sixteen zero bytes until a vector is set.
    if (向量.size() != 16) return false;
    std::memcpy(初始向量_.data(), 向量.data(), 16);
    return true;
}

void SM4加密器::轮密钥扩展(uint32_t 轮密钥[32]) const noexcept {
    uint32_t K[36];
    // K(0..3) are the big-endian key words XORed with FK. Each later word depends on the four
    // before it, so the round keys must be derived in order.
    for (int i = 0; i < 4; ++i) K[i] = 读字(密钥_.data() + 4 * i) ^ 系统参数FK[i];
    for (int i = 0; i < 32; ++i) {
        // K(i) inside the argument of T' is this cipher's departure from the standard.
        K[i + 4] = K[i] ^ TPrime变换(K[i] ^ K[i + 1] ^ K[i + 2] ^ K[i + 3] ^ 固定参数CK[i]);
        轮密钥[i] = K[i + 4];
    }
}

namespace {
void 分组运算(const uint8_t 输入[16], uint8_t 输出[16], const uint32_t 轮密钥[32], bool 逆序) {
    uint32_t X[36];
    for (int i = 0; i < 4; ++i) X[i] = 读字(输入 + 4 * i);
    for (int i = 0; i < 32; ++i) {
        // Decryption is the same network with the round keys taken from 31 down to 0.
        uint32_t rk = 轮密钥[逆序 ? 31 - i : i];
        X[i + 4] = X[i] ^ SM4加密器::T变换(X[i + 1] ^ X[i + 2] ^ X[i + 3] ^ rk);
    }
    // The output is the last four words in reverse order, X35 first, which is what lets the
    // reversed-key pass undo the forward one.
    for (int i = 0; i < 4; ++i) 写字(输出 + 4 * i, X[35 - i]);
}
}  // namespace

void SM4加密器::单分组加密(const uint8_t 输入[16], uint8_t 输出[16], const uint32_t 轮密钥[32]) noexcept {
    分组运算(输入, 输出, 轮密钥, false);
}

void SM4加密器::单分组解密(const uint8_t 输入[16], uint8_t 输出[16], const uint32_t 轮密钥[32]) noexcept {
    分组运算(输入, 输出, 轮密钥, true);
}

SM4加密器::字节列表 SM4加密器::PKCS7填充(const 字节列表& 数据) {
    // p is always 1..16: a 20-byte input gets 12 bytes of value 12, and a 32-byte input gets a
    // whole extra block of value 16.
    const size_t p = 16 - 数据.size() % 16;
    字节列表 结果;
    结果.reserve(数据.size() + p);
    结果.assign(数据.begin(), 数据.end());
    结果.insert(结果.end(), p, static_cast<uint8_t>(p));
    return 结果;
}

SM4加密器::字节列表 SM4加密器::PKCS7去填充(const 字节列表& 数据) {
    if (数据.empty()) return {};
    // Malformed padding (unaligned length, a last byte of 0 or over 16, or a byte that does not
    // match) returns the data unchanged instead of failing, so 解密 then yields the raw decrypted
    // blocks.
    if (数据.size() % 16 != 0) return 数据;
    const uint8_t p = 数据.back();
    if (p == 0 || p > 16) return 数据;
    for (size_t i = 数据.size() - p; i < 数据.size(); ++i)
        if (数据[i] != p) return 数据;
    return 字节列表(数据.begin(), 数据.end() - p);
}

SM4加密器::字节列表 SM4加密器::加密(const 字节列表& 明文, SM4模式 模式) const {
    // An empty plaintext gives an empty result, the same answer as a missing key.
    if (!已设置密钥_ || 明文.empty()) return {};
    uint32_t 轮密钥[32];
    轮密钥扩展(轮密钥);
    字节列表 结果 = PKCS7填充(明文);
    const bool 链接 = 模式 == SM4模式::CBC;
    uint8_t 前块[16];
    std::memcpy(前块, 初始向量_.data(), 16);
    uint8_t 块[16];
    for (size_t i = 0; i < 结果.size(); i += 16) {
        uint8_t* 位置 = 结果.data() + i;
        // In CBC each block is XORed with the previous ciphertext block, starting from the vector;
        // the ciphertext overwrites the padded copy in place.
        if (链接) 字节异或(块, 位置, 前块, 16);
        else std::memcpy(块, 位置, 16);
        单分组加密(块, 位置, 轮密钥);
        if (链接) std::memcpy(前块, 位置, 16);
    }
    return 结果;
}

SM4加密器::字节列表 SM4加密器::解密(const 字节列表& 密文, SM4模式 模式) const {
    if (!已设置密钥_ || 密文.empty() || 密文.size() % 16 != 0) return {};
    uint32_t 轮密钥[32];
    轮密钥扩展(轮密钥);
    字节列表 结果(密文.size());
    const bool 链接 = 模式 == SM4模式::CBC;
    for (size_t i = 0; i < 密文.size(); i += 16) {
        uint8_t* 位置 = 结果.data() + i;
        单分组解密(密文.data() + i, 位置, 轮密钥);
        // The chaining block is read from the input 密文, because 结果 at that position already holds
        // decrypted data.
        if (链接) 字节异或(位置, 位置, i == 0 ? 初始向量_.data() : 密文.data() + i - 16, 16);
    }
    return PKCS7去填充(结果);
}

std::string SM4加密器::加密字符串(const std::string& 明文, SM4模式 模式) const {
    字节列表 结果 = 加密(字节列表(明文.begin(), 明文.end()), 模式);
    if (结果.empty()) return {};
    return Base64编码(结果);
}

std::string SM4加密器::解密字符串(const std::string& 密文Base64, SM4模式 模式) const {
    字节列表 密文 = Base64解码(密文Base64);
    if (密文.empty()) return {};
    字节列表 结果 = 解密(密文, 模式);
    // Base64 text with no decodable characters and a failed decryption both end as an empty
    // string.
    return std::string(结果.begin(), 结果.end());
}

bool SM4加密器::处理文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式, bool 加密方向) const {
    if (输入路径.empty() || 输出路径.empty()) return false;
    std::string 内容;
    if (!平台_读取文件(输入路径, 内容)) return false;
    字节列表 输入(内容.begin(), 内容.end());
    // Swapping with an empty string releases the file text, so only the byte copy stays in memory
    // during the transform.
    std::string().swap(内容);
    字节列表 结果 = 加密方向 ? 加密(输入, 模式) : 解密(输入, 模式);
    // An empty result (no key, empty input, or a misaligned ciphertext) returns before the output
    // path is touched.
    if (结果.empty()) return false;
    return 平台_替换文件(输出路径, std::string(结果.begin(), 结果.end()));
}

bool SM4加密器::加密文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式) const {
    return 处理文件(输入路径, 输出路径, 模式, true);
}

bool SM4加密器::解密文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式) const {
    return 处理文件(输入路径, 输出路径, 模式, false);
}

std::string SM4加密器::Base64编码(const 字节列表& 数据) {
    std::string 结果;
    结果.reserve((数据.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= 数据.size(); i += 3) {
        // Three bytes form 24 bits, which are split into four 6-bit indices from the top.
        uint32_t v = (uint32_t(数据[i]) << 16) | (uint32_t(数据[i + 1]) << 8) | 数据[i + 2];
        结果.push_back(编码表[v >> 18]);
        结果.push_back(编码表[(v >> 12) & 63]);
        结果.push_back(编码表[(v >> 6) & 63]);
        结果.push_back(编码表[v & 63]);
    }
    const size_t 余 = 数据.size() - i;
    // One leftover byte gives two characters and "=="; for byte 0x41, v = 0x410000 and the text is
    // QQ==. Two leftover bytes give three characters and one "=".
    if (余 == 1) {
        uint32_t v = uint32_t(数据[i]) << 16;
        结果.push_back(编码表[v >> 18]);
        结果.push_back(编码表[(v >> 12) & 63]);
        结果 += "==";
    } else if (余 == 2) {
        uint32_t v = (uint32_t(数据[i]) << 16) | (uint32_t(数据[i + 1]) << 8);
        结果.push_back(编码表[v >> 18]);
        结果.push_back(编码表[(v >> 12) & 63]);
        结果.push_back(编码表[(v >> 6) & 63]);
        结果.push_back('=');
    }
    return 结果;
}

SM4加密器::字节列表 SM4加密器::Base64解码(const std::string& 文本) {
    字节列表 结果;
    结果.reserve(文本.size() / 4 * 3 + 3);
    uint32_t 累积 = 0;
    int 位数 = 0;
    for (char 字符 : 文本) {
        unsigned char c = static_cast<unsigned char>(字符);
        if (c >= 128 || 解码表[c] == 0xFF) continue;
        // Each character adds six bits. Once eight or more are pending, the top eight leave as a
        // byte, and the mask keeps the accumulator within 24 bits. Decoding QQ== pushes 65 after
        // the second Q; the remaining four bits and the "=" signs yield nothing.
        累积 = ((累积 << 6) | 解码表[c]) & 0xFFFFFF;
        位数 += 6;
        if (位数 >= 8) {
            位数 -= 8;
            结果.push_back(static_cast<uint8_t>(累积 >> 位数));
        }
    }
    return 结果;
}
