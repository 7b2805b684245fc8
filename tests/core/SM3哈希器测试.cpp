/*
 * Tests the SM3 hasher: known digests through the string, byte and raw entry points, padding,
 * rotation, the round constant and boolean functions, file hashing and HMAC. The padding test
 * rebuilds the digest of abc by hand from the initial vector and one compression, so the parts are
 * checked against the whole.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/SM3哈希器.h"
#include "core/平台.h"

namespace {
std::vector<uint8_t> 消息字节(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string SM3临时路径(const std::string& 名) {
    return std::string(::testing::TempDir()) + "zq_core_sm3_" + 名;
}
}  // namespace

// Digests of this hasher (not of standard SM3, whose value for abc starts 66c7f0f4).
TEST(SM3哈希器, 已知摘要) {
    struct 例 { std::string 消息, 摘要; };
    std::string 千字节;
    // The 1000 bytes plus the 0x80 byte and the 8 length bytes make 1009, so the padded message
    // fills 16 blocks.
    for (int i = 0; i < 1000; ++i) 千字节.push_back(static_cast<char>(i % 251));
    std::string 零到63;
    for (int i = 0; i < 64; ++i) 零到63.push_back(static_cast<char>(i));
    const 例 表[] = {
        {"abc", "f0e07afc40c719f2c7a2c0606f51bbd23aec284f53d59b508da26fe8985ffec7"},
        {"", "c0c9bcf243ba5ba0fb0775c2d706c8c3e197530f537ace236ec3f52a621355da"},
        // 55 bytes pad to one block, 56 to two, 64 to two.
        {std::string(55, 'a'), "09a5d73588099ebb9cf767be7cda003d9a300b818907a85f14b1f44478dac6ac"},
        {std::string(56, 'a'), "1117095c73d61ec5e2a9853e75714f7fcafe39d1fba85bc12082ef62a893743c"},
        {零到63, "c55c45b6772079d927011f076747a0db3a91f0d9f1873acf5e1e996f76656585"},
        {千字节, "1ae69049cb785604196ca40f429cf85852a04a12d544ecd893adda3df015eec4"},
    };
    for (const auto& e : 表) {
        // The string and byte overloads must agree, and the raw 32 bytes must print as the same
        // hex.
        EXPECT_EQ(SM3哈希器::计算哈希(e.消息), e.摘要) << e.消息.size();
        EXPECT_EQ(SM3哈希器::计算哈希(消息字节(e.消息)), e.摘要);
        std::vector<uint8_t> 原始 = SM3哈希器::获取原始哈希(消息字节(e.消息));
        ASSERT_EQ(原始.size(), 32u);
        EXPECT_EQ(SM3哈希器::转十六进制(原始.data()), e.摘要);
    }
}

TEST(SM3哈希器, 填充) {
    // 55 bytes plus 0x80 and the 8 length bytes is exactly 64. With 56 bytes the total would be
    // 65, so a second block is added.
    EXPECT_EQ(SM3哈希器::填充消息(消息字节(std::string(55, 'a'))).size(), 64u);
    EXPECT_EQ(SM3哈希器::填充消息(消息字节(std::string(56, 'a'))).size(), 128u);
    std::vector<uint8_t> 填 = SM3哈希器::填充消息(消息字节("abc"));
    ASSERT_EQ(填.size(), 64u);
    EXPECT_EQ(填[3], 0x80);
    EXPECT_EQ(填[62], 0x00);
    EXPECT_EQ(填[63], 24);  // length in bits, big-endian
    // Hashing the padded blocks by hand gives the digest.
    uint32_t 状态[8];
    // 压缩函数 updates the state in place, so it works on a copy of the initial vector. Each word is
    // then written big-endian, with byte k taking bits 24 - 8k.
    std::copy(std::begin(SM3哈希器::初始向量), std::end(SM3哈希器::初始向量), 状态);
    SM3哈希器::压缩函数(状态, 填.data());
    uint8_t 摘要[32];
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k) 摘要[4 * i + k] = static_cast<uint8_t>(状态[i] >> (24 - 8 * k));
    EXPECT_EQ(SM3哈希器::转十六进制(摘要), SM3哈希器::计算哈希(std::string("abc")));
}

TEST(SM3哈希器, 构件) {
    // Rotating by 1 carries the top bit round to bit 0, so 0x80000001 becomes 3. Counts of 32 and
    // 36 behave like 0 and 4.
    EXPECT_EQ(SM3哈希器::循环左移(0x80000001u, 1), 0x00000003u);
    EXPECT_EQ(SM3哈希器::循环左移(0x12345678u, 32), 0x12345678u);
    EXPECT_EQ(SM3哈希器::循环左移(0x12345678u, 36), SM3哈希器::循环左移(0x12345678u, 4));
    EXPECT_EQ(SM3哈希器::获取常量T(15), 0x79CC4519u);
    EXPECT_EQ(SM3哈希器::获取常量T(16), 0x7A879D8Au);
    // Below round 16, FF is the XOR of its inputs (1100^1010^0110 = 0000). From round 16 on, FF is
    // the majority (1110), and GG takes Y where X is set and Z elsewhere (1010).
    EXPECT_EQ(SM3哈希器::布尔函数FF(0, 0b1100, 0b1010, 0b0110), 0b0000u);
    EXPECT_EQ(SM3哈希器::布尔函数FF(16, 0b1100, 0b1010, 0b0110), 0b1110u);
    EXPECT_EQ(SM3哈希器::布尔函数GG(16, 0b1100, 0b1010, 0b0110), 0b1010u);
}

TEST(SM3哈希器, 文件摘要) {
    // A missing file and an empty path both give an empty string, while an empty file gives the
    // non-empty digest of no bytes.
    EXPECT_EQ(SM3哈希器::计算文件哈希(SM3临时路径("不存在的文件")), "");
    EXPECT_EQ(SM3哈希器::计算文件哈希(""), "");
    const std::string 空文件 = SM3临时路径("空");
    ASSERT_TRUE(平台_替换文件(空文件, ""));
    EXPECT_EQ(SM3哈希器::计算文件哈希(空文件), SM3哈希器::计算哈希(std::string()));
    const std::string 文件 = SM3临时路径("abc_文件");
    ASSERT_TRUE(平台_替换文件(文件, "abc"));
    EXPECT_EQ(SM3哈希器::计算文件哈希(文件), "f0e07afc40c719f2c7a2c0606f51bbd23aec284f53d59b508da26fe8985ffec7");
    平台_删除文件(空文件);
    平台_删除文件(文件);
}

TEST(SM3哈希器, HMAC) {
    const std::string h = SM3哈希器::计算HMAC("key", "message");
    EXPECT_EQ(h.size(), 64u);
    EXPECT_NE(h, SM3哈希器::计算HMAC("key", "messagf"));
    EXPECT_NE(h, SM3哈希器::计算HMAC("kez", "message"));
    // A key longer than a block is hashed, not cut off: keys that share their first 64 bytes
    // must not give the same code.
    const std::string 长 = std::string(64, 'k');
    EXPECT_NE(SM3哈希器::计算HMAC(长 + "A", "m"), SM3哈希器::计算HMAC(长 + "B", "m"));
    // H((K ^ opad) || H((K ^ ipad) || m)) with the raw inner digest.
    std::string 内(64, '\0'), 外(64, '\0');
    for (int i = 0; i < 64; ++i) {
        // The key is zero-padded to the 64-byte block before the 0x36 and 0x5C masks are applied.
        unsigned char k = i < 3 ? static_cast<unsigned char>("key"[i]) : 0;
        内[i] = static_cast<char>(k ^ 0x36);
        外[i] = static_cast<char>(k ^ 0x5C);
    }
    std::vector<uint8_t> 内摘要 = SM3哈希器::获取原始哈希(消息字节(内 + "message"));
    EXPECT_EQ(h, SM3哈希器::计算哈希(外 + std::string(内摘要.begin(), 内摘要.end())));
}
