/*
 * Tests the SM4 cipher. Its S-box, constants and block function are checked against the standard's
 * test vector; its own key expansion against known ciphertexts. Also covered are key and IV
 * setting, PKCS7 padding, ECB and CBC round trips, Base64 and file encryption. The key and IV are
 * state of the cipher object: 设置密钥 must succeed before 加密 or 解密 yield anything, and CBC runs from
 * the IV given to 设置初始向量.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/SM4加密器.h"
#include "core/平台.h"

namespace {
using 字节列表 = SM4加密器::字节列表;

字节列表 十六进制(const std::string& s) {
    字节列表 r;
    // Reads two hex digits at a time; a trailing odd digit is ignored.
    for (size_t i = 0; i + 1 < s.size(); i += 2) r.push_back(static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return r;
}
std::string 转十六进制(const 字节列表& b) {
    static const char* 数码 = "0123456789abcdef";
    std::string r;
    for (uint8_t c : b) { r.push_back(数码[c >> 4]); r.push_back(数码[c & 15]); }
    return r;
}
字节列表 字节(const std::string& s) { return 字节列表(s.begin(), s.end()); }

const 字节列表 标准密钥 = 十六进制("0123456789abcdeffedcba9876543210");

SM4加密器 带密钥() {
    SM4加密器 c;
    EXPECT_TRUE(c.设置密钥(标准密钥));
    return c;
}

std::string 临时路径(const std::string& 名) { return std::string(::testing::TempDir()) + "zq_core_sm4_" + 名; }
}  // namespace

// The round-key expansion of the standard, built from this class's own parts: with it the
// block function must give the standard's test vector, which checks the S-box, FK, CK, T and T'.
TEST(SM4加密器, 标准轮密钥下的分组函数符合标准向量) {
    EXPECT_EQ(SM4加密器::固定参数CK[0], 0x00070E15u);
    EXPECT_EQ(SM4加密器::固定参数CK[31], 0x646B7279u);
    // Sorted, the S-box must equal 0..255, which shows it is a permutation.
    字节列表 S(std::begin(SM4加密器::S盒), std::end(SM4加密器::S盒));
    std::sort(S.begin(), S.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(S[i], i);

    uint32_t K[36], rk[32];
    // Each key word is read big-endian and masked with FK, and each round key then comes from the
    // four words before it.
    for (int i = 0; i < 4; ++i)
        K[i] = ((uint32_t(标准密钥[4 * i]) << 24) | (uint32_t(标准密钥[4 * i + 1]) << 16) |
                (uint32_t(标准密钥[4 * i + 2]) << 8) | 标准密钥[4 * i + 3]) ^ SM4加密器::系统参数FK[i];
    for (int i = 0; i < 32; ++i)
        rk[i] = K[i + 4] = K[i] ^ SM4加密器::TPrime变换(K[i + 1] ^ K[i + 2] ^ K[i + 3] ^ SM4加密器::固定参数CK[i]);
    EXPECT_EQ(rk[0], 0xF12186F9u);
    uint8_t 出[16], 回[16];
    // The plaintext here is the key itself, which is the input of the standard vector.
    SM4加密器::单分组加密(标准密钥.data(), 出, rk);
    EXPECT_EQ(转十六进制(字节列表(出, 出 + 16)), "681edf34d206965e86b3e94f536e4246");
    SM4加密器::单分组解密(出, 回, rk);
    EXPECT_EQ(字节列表(回, 回 + 16), 标准密钥);

    // This cipher's own expansion differs from the first round key on.
    SM4加密器 c = 带密钥();
    uint32_t 本轮密钥[32];
    c.轮密钥扩展(本轮密钥);
    EXPECT_EQ(本轮密钥[0], 0x4F1936D8u);
    SM4加密器::单分组加密(标准密钥.data(), 出, 本轮密钥);
    EXPECT_EQ(转十六进制(字节列表(出, 出 + 16)), "7b2b4528639ed2ffa89edb37a5646ee6");
}

TEST(SM4加密器, 本密码的已知密文) {
    SM4加密器 c = 带密钥();
    EXPECT_EQ(转十六进制(c.加密(字节("hello, world"), SM4模式::ECB)), "9370cee38be662fc4c98cdef827efbc2");
    // A 16-byte input gains a whole padding block, and its first block matches the raw block
    // output above.
    EXPECT_EQ(转十六进制(c.加密(标准密钥, SM4模式::ECB)),
              "7b2b4528639ed2ffa89edb37a5646ee6ff44ec5e54799c3b758c4a8200fa3e66");
    字节列表 iv(16);
    for (int i = 0; i < 16; ++i) iv[i] = static_cast<uint8_t>(i);
    ASSERT_TRUE(c.设置初始向量(iv));
    EXPECT_EQ(转十六进制(c.加密(字节("hello, world"), SM4模式::CBC)), "ea5e659f4d92a0a8739256e2d1d7c4a6");
    EXPECT_EQ(c.解密(十六进制("ea5e659f4d92a0a8739256e2d1d7c4a6"), SM4模式::CBC), 字节("hello, world"));
}

TEST(SM4加密器, 密钥与向量的设置) {
    SM4加密器 c;
    EXPECT_FALSE(c.已设置密钥());
    // With no key set, encryption returns an empty result, and keys of 15 or 17 bytes are refused.
    EXPECT_TRUE(c.加密(字节("x"), SM4模式::ECB).empty());
    EXPECT_FALSE(c.设置密钥(字节列表(15)));
    EXPECT_FALSE(c.设置密钥(字节列表(17)));
    EXPECT_TRUE(c.加密(字节("x"), SM4模式::ECB).empty());
    EXPECT_TRUE(c.设置密钥(标准密钥));
    字节列表 密文 = c.加密(字节("x"), SM4模式::ECB);
    // A bad key later keeps the earlier one.
    EXPECT_FALSE(c.设置密钥(字节列表(3)));
    EXPECT_EQ(c.加密(字节("x"), SM4模式::ECB), 密文);
    EXPECT_FALSE(c.设置初始向量(字节列表(15)));
    // The refused IV leaves the default of sixteen zero bytes in place.
    EXPECT_EQ(c.初始向量(), (std::array<uint8_t, 16>{}));
}

TEST(SM4加密器, 长度与空输入) {
    SM4加密器 c = 带密钥();
    struct 例 { size_t 明文长, 密文长; };
    // PKCS7 always adds 1 to 16 bytes, so 16 becomes 32 and 100 becomes 112.
    for (auto [明, 密] : {例{1, 16}, 例{15, 16}, 例{16, 32}, 例{17, 32}, 例{100, 112}})
        EXPECT_EQ(c.加密(字节列表(明, 7), SM4模式::ECB).size(), 密) << 明;
    EXPECT_TRUE(c.加密({}, SM4模式::ECB).empty());
    EXPECT_TRUE(c.解密({}, SM4模式::ECB).empty());
    // 17 bytes is not a whole number of blocks, so decryption gives an empty result.
    EXPECT_TRUE(c.解密(字节列表(17), SM4模式::ECB).empty());
    EXPECT_TRUE(c.加密字符串("", SM4模式::ECB).empty());
    EXPECT_TRUE(c.解密字符串("", SM4模式::ECB).empty());
    // "@@@" holds no Base64 characters, so it decodes to nothing and decryption has no input.
    EXPECT_TRUE(c.解密字符串("@@@", SM4模式::ECB).empty());
}

TEST(SM4加密器, 往返与模式) {
    SM4加密器 c = 带密钥();
    字节列表 iv(16, 0x5A);
    c.设置初始向量(iv);
    字节列表 明文(48, 0x11);  // three equal blocks
    字节列表 ecb = c.加密(明文, SM4模式::ECB);
    字节列表 cbc = c.加密(明文, SM4模式::CBC);
    // ECB enciphers equal blocks alike, so its first two blocks match; CBC chaining makes them
    // differ.
    EXPECT_TRUE(std::equal(ecb.begin(), ecb.begin() + 16, ecb.begin() + 16));
    EXPECT_FALSE(std::equal(cbc.begin(), cbc.begin() + 16, cbc.begin() + 16));
    EXPECT_EQ(c.解密(ecb, SM4模式::ECB), 明文);
    EXPECT_EQ(c.解密(cbc, SM4模式::CBC), 明文);
    EXPECT_NE(c.解密(cbc, SM4模式::ECB), 明文);
    EXPECT_NE(c.解密(ecb, SM4模式::CBC), 明文);
    // Any mode other than CBC is ECB.
    EXPECT_EQ(c.加密(明文, static_cast<SM4模式>(7)), ecb);

    for (size_t n : {1u, 15u, 16u, 31u, 32u, 33u}) {
        字节列表 m(n);
        for (size_t i = 0; i < n; ++i) m[i] = static_cast<uint8_t>(i * 37);
        // Lengths on both sides of the block size are tried in both modes, and i * 37 keeps the
        // bytes unequal.
        for (SM4模式 模式 : {SM4模式::ECB, SM4模式::CBC}) EXPECT_EQ(c.解密(c.加密(m, 模式), 模式), m) << n;
    }
    std::string 文本 = "国密 SM4 文本";
    for (SM4模式 模式 : {SM4模式::ECB, SM4模式::CBC})
        EXPECT_EQ(c.解密字符串(c.加密字符串(文本, 模式), 模式), 文本);
}

TEST(SM4加密器, 错误密钥不报错) {
    SM4加密器 甲 = 带密钥();
    SM4加密器 乙;
    乙.设置密钥(字节列表(16, 1));
    字节列表 密文 = 甲.加密(字节("secret data here"), SM4模式::ECB);
    // The wrong key decrypts to non-empty bytes instead of an error, because unpadding passes
    // malformed padding through unchanged.
    字节列表 错 = 乙.解密(密文, SM4模式::ECB);
    EXPECT_FALSE(错.empty());
    EXPECT_NE(错, 字节("secret data here"));
}

TEST(SM4加密器, PKCS7去填充宽松) {
    auto 块 = [](std::initializer_list<std::pair<int, int>> 尾部) {
        字节列表 b(16, 0xAA);
        for (auto [位置, 值] : 尾部) b[位置] = static_cast<uint8_t>(值);
        return b;
    };
    // Each malformed tail is returned as it stands: a last byte of 0, a last byte above 16, and a
    // count of 3 whose run is broken by 0xAA and 2.
    const 字节列表 末零 = 块({{15, 0}}), 末17 = 块({{15, 17}}), 不齐 = 块({{13, 0xAA}, {14, 2}, {15, 3}});
    EXPECT_EQ(SM4加密器::PKCS7去填充(末零), 末零);
    EXPECT_EQ(SM4加密器::PKCS7去填充(末17), 末17);
    EXPECT_EQ(SM4加密器::PKCS7去填充(不齐), 不齐);
    // A whole block of 16s is all padding and leaves nothing, while three 3s strip three bytes.
    EXPECT_TRUE(SM4加密器::PKCS7去填充(字节列表(16, 16)).empty());
    EXPECT_EQ(SM4加密器::PKCS7去填充(块({{13, 3}, {14, 3}, {15, 3}})), 字节列表(13, 0xAA));
    EXPECT_EQ(SM4加密器::PKCS7去填充(字节列表(5, 1)), 字节列表(5, 1));  // not whole blocks
    EXPECT_TRUE(SM4加密器::PKCS7去填充({}).empty());
    EXPECT_EQ(SM4加密器::PKCS7填充(字节列表(16, 1)).size(), 32u);
    EXPECT_EQ(SM4加密器::PKCS7填充({}), 字节列表(16, 16));
}

TEST(SM4加密器, Base64) {
    struct 例 { std::string 字节, 文本; };
    const 例 表[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const auto& e : 表) {
        EXPECT_EQ(SM4加密器::Base64编码(字节(e.字节)), e.文本);
        EXPECT_EQ(SM4加密器::Base64解码(e.文本), 字节(e.字节));
    }
    // Everything outside the alphabet is skipped wherever it stands, "=" included.
    EXPECT_EQ(SM4加密器::Base64解码("Zm9v\r\nYm E="), 字节("fooba"));
    EXPECT_EQ(SM4加密器::Base64解码("Zg"), 字节("f"));
    EXPECT_EQ(SM4加密器::Base64解码("Zm*9v"), 字节("foo"));
    // With "=" skipped the input is ZgZm8, whose 30 bits give the bytes 0x66, 0x06 and 0x66; the
    // last 6 bits are dropped.
    EXPECT_EQ(SM4加密器::Base64解码("Zg==Zm8="), 字节("f\x06" "f"));  // not "ffo": the bits run on
    // The three bytes of a UTF-8 character lie outside the alphabet and are skipped.
    EXPECT_EQ(SM4加密器::Base64解码("Zm9\xE4\xB8\x80v"), 字节("foo"));
    EXPECT_TRUE(SM4加密器::Base64解码("=\n ").empty());
}

TEST(SM4加密器, 文件加解密) {
    SM4加密器 c = 带密钥();
    const std::string 明文件 = 临时路径("明文"), 密文件 = 临时路径("密文_文件"), 回文件 = 临时路径("回"),
                      缺失 = 临时路径("不存在"), 空文件 = 临时路径("空");
    // 17 bytes holding CR, LF and a NUL must come back byte for byte, and CBC pads them to 32.
    ASSERT_TRUE(平台_替换文件(明文件, std::string("line1\r\nline2\n\0end", 17)));
    ASSERT_TRUE(c.加密文件(明文件, 密文件, SM4模式::CBC));
    std::string 密文;
    ASSERT_TRUE(平台_读取文件(密文件, 密文));
    EXPECT_EQ(密文.size(), 32u);
    ASSERT_TRUE(c.解密文件(密文件, 回文件, SM4模式::CBC));
    std::string 回;
    ASSERT_TRUE(平台_读取文件(回文件, 回));
    EXPECT_EQ(回, std::string("line1\r\nline2\n\0end", 17));

    EXPECT_FALSE(c.加密文件(缺失, 临时路径("不应出现"), SM4模式::ECB));
    // A missing input creates no output file.
    EXPECT_FALSE(平台_文件存在(临时路径("不应出现")));
    ASSERT_TRUE(平台_替换文件(空文件, ""));
    EXPECT_FALSE(c.加密文件(空文件, 回文件, SM4模式::ECB));
    // A failed run leaves an existing output as it was.
    std::string 仍在;
    ASSERT_TRUE(平台_读取文件(回文件, 仍在));
    EXPECT_EQ(仍在, 回);
    // A file whose plaintext is empty once the padding goes: nothing to write, false. In ECB the
    // block of sixteen 16s enciphers alike in both halves, so one half is such a file.
    字节列表 两块 = c.加密(字节列表(16, 16), SM4模式::ECB);
    ASSERT_EQ(两块.size(), 32u);
    ASSERT_TRUE(平台_替换文件(密文件, std::string(两块.begin(), 两块.begin() + 16)));
    EXPECT_FALSE(c.解密文件(密文件, 回文件, SM4模式::ECB));
    SM4加密器 无钥;
    EXPECT_FALSE(无钥.加密文件(明文件, 临时路径("无钥"), SM4模式::ECB));
    EXPECT_FALSE(平台_文件存在(临时路径("无钥")));
    // An empty input path fails as well.
    EXPECT_FALSE(c.加密文件("", 回文件, SM4模式::ECB));
    for (const auto& p : {明文件, 密文件, 回文件, 空文件}) 平台_删除文件(p);
}
