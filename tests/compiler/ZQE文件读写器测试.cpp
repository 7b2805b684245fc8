/*
 * Checks the ZQE container. It holds a 64-byte header whose first 28 bytes are covered by a CRC32
 * stored at offset 28, then the instruction and metadata sections, then a 32-byte SM3 digest over
 * everything before it. The fixture writes a good file, damages copies of it and runs four readers
 * on each: the full read, the digest check, and the two strips, which do not check the digest.
 * Writing is tested for its failure texts, for leaving an existing target in place, and for
 * leaving nothing else in the folder.
 */
#include <gtest/gtest.h>
#include <functional>
#include "compiler/ZQE文件读写器.h"
#include "core/SM3哈希器.h"
#include "编译测试辅助.h"

using namespace 编译测试;

namespace {

class ZQE文件测试 : public 临时目录夹具 {
protected:
    const 字节 指令{1, 2, 3, 4, 5, 6, 7};
    const 字节 元数据{'A', 'S', 'T', 'Q', 0};

    // A written file with the two sections above.
    字节 好文件() {
        ZQE文件读写器 写者;
        EXPECT_TRUE(写者.写入文件(在("好.zqe"), 指令, 元数据)) << 写者.最后错误;
        return 读(在("好.zqe"));
    }
    // After a header edit, writes the CRC32 of bytes 0 to 27 back at offset 28, little-endian.
    static void 重算CRC(字节& 文件) { 存u32(文件, 28, ZQE文件读写器::计算CRC32(文件.data(), 28)); }
    static void 重算摘要(字节& 文件) {
        // Uses the low two bytes of the little-endian sizes at offsets 12 and 16; for the good
        // file 64 + 7 + 5 = 76, so the digest of bytes 0 to 75 goes at 76.
        const std::size_t 内容 = 64 + (文件[12] | 文件[13] << 8) + (文件[16] | 文件[17] << 8);
        字节 前(文件.begin(), 文件.begin() + 内容);
        字节 摘要 = SM3哈希器::获取原始哈希(前);
        std::copy(摘要.begin(), 摘要.end(), 文件.begin() + 内容);
    }

    // The four readers' results on a file: "" for success, else the error text.
    struct 结果 { std::string 读取, 校验, 剥元, 剥指; };
    结果 四读(const 字节& 文件) {
        const std::string 路径 = 在("测.zqe");
        写(路径, 文件);
        结果 r;
        字节 a, b;
        ZQE文件读写器 x;
        // Each reader's 最后错误 is taken right after its own call on the same object.
        r.读取 = x.读取文件(路径, a, b) ? "" : x.最后错误;
        r.校验 = x.校验哈希(路径) ? "" : x.最后错误;
        r.剥元 = x.剥离元数据段(路径, a) ? "" : x.最后错误;
        r.剥指 = x.剥离指令段(路径, b) ? "" : x.最后错误;
        return r;
    }
};

TEST(ZQE校验和, 标准CRC32与文件头字节) {
    const std::string 检验 = "123456789";
    // "123456789" is the standard CRC-32 check input, with check value 0xCBF43926; an empty buffer
    // gives 0.
    EXPECT_EQ(ZQE文件读写器::计算CRC32(reinterpret_cast<const uint8_t*>(检验.data()), 9), 0xCBF43926u);
    EXPECT_EQ(ZQE文件读写器::计算CRC32向量({}), 0u);

    ZQE文件读写器 x;
    ZQE文件头 头;
    头.魔数 = ZQE文件读写器::魔数值;
    头.版本 = 2;
    头.头部大小 = 64;
    头.指令段大小 = 6;
    头.元数据段大小 = 57;
    头.指令段偏移 = 64;
    头.元数据段偏移 = 70;
    头.保留区[0] = 0xEE;  // never written
    字节 b = x.序列化文件头(头);
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(字节(b.begin(), b.begin() + 28),
              十六进制("5A514556 0200 0000 40000000 06000000 39000000 40000000 46000000"));
    EXPECT_EQ(b[28] | b[29] << 8 | b[30] << 16 | uint32_t(b[31]) << 24, ZQE文件读写器::计算CRC32(b.data(), 28));
    // Bytes 32 to 63 are zero even though 保留区[0] was set.
    EXPECT_EQ(字节(b.begin() + 32, b.end()), 字节(32, 0));

    ZQE文件头 回;
    ASSERT_TRUE(x.反序列化文件头(b, 回));
    EXPECT_EQ(回.元数据段偏移, 70u);
    EXPECT_EQ(回.头部CRC32, ZQE文件读写器::计算CRC32(b.data(), 28));
    EXPECT_FALSE(x.反序列化文件头(字节(63), 回));
    EXPECT_EQ(x.最后错误, "文件头读取失败:数据不足64字节,非合法ZQE文件");
}

TEST_F(ZQE文件测试, 两个空段的文件恰为96字节且读回为空) {
    ZQE文件读写器 x;
    ASSERT_TRUE(x.写入文件(在("空.zqe"), {}, {}));
    字节 文件 = 读(在("空.zqe"));
    // 96 = 64-byte header + two empty sections + 32-byte digest, with both offsets at 64; the
    // digest covers the header alone.
    ASSERT_EQ(文件.size(), 96u);
    EXPECT_EQ(字节(文件.begin() + 12, 文件.begin() + 28), 十六进制("00000000 00000000 40000000 40000000"));
    EXPECT_EQ(字节(文件.begin() + 64, 文件.end()), SM3哈希器::获取原始哈希(字节(文件.begin(), 文件.begin() + 64)));
    // The outputs start non-empty to show that a read replaces them.
    字节 a{9}, b{9};
    ASSERT_TRUE(x.读取文件(在("空.zqe"), a, b)) << x.最后错误;
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(x.校验哈希(在("空.zqe")));
}

TEST_F(ZQE文件测试, 写入后各读法取回两段) {
    字节 文件 = 好文件();
    // 64 + 7 + 5 + 32 = 108 bytes.
    ASSERT_EQ(文件.size(), 64 + 指令.size() + 元数据.size() + 32);
    ZQE文件读写器 x;
    字节 a, b;
    ASSERT_TRUE(x.读取文件(在("好.zqe"), a, b)) << x.最后错误;
    EXPECT_EQ(a, 指令);
    EXPECT_EQ(b, 元数据);
    ASSERT_TRUE(x.剥离指令段(在("好.zqe"), a));
    EXPECT_EQ(a, 指令);
    ASSERT_TRUE(x.剥离元数据段(在("好.zqe"), b));
    EXPECT_EQ(b, 元数据);
    EXPECT_TRUE(x.最后错误.empty());
}

// Each damage and what the four readers say: full read, digest check, metadata strip, instruction strip.
TEST_F(ZQE文件测试, 损坏文件的错误文本) {
    const std::string 哈希不符读 = "文件校验失败:SM3哈希不匹配,文件可能被篡改";
    const std::string 哈希不符校 = "哈希校验失败:SM3哈希不匹配,文件可能被篡改";
    struct 用例 {
        const char* 名;
        std::function<void(字节&)> 损坏;
        std::string 读取, 校验, 剥元, 剥指;
    };
    // Worked cases: 95 bytes is under the 96 that the full read and the digest check need, yet
    // past byte 76 where the sections end, so both strips succeed. Byte 40 lies outside the CRC's
    // 28 bytes but inside the digest. Version 7 with CRC and digest recomputed passes all four
    // readers, as do extra bytes after the digest. A metadata offset of 200 fails the range check
    // on the full read and the metadata strip, while the digest check only finds a mismatch. An
    // instruction size near 2^32 fails the readers that use it, and the digest check finds no
    // trailer.
    const std::vector<用例> 表 = {
        {"95字节", [](字节& f) { f.resize(95); },
         "文件读取失败:文件过小,非合法ZQE文件", "哈希校验失败:文件过小,非合法ZQE文件", "", ""},
        {"63字节", [](字节& f) { f.resize(63); },
         "文件读取失败:文件过小,非合法ZQE文件", "哈希校验失败:文件过小,非合法ZQE文件",
         "剥离元数据段失败:文件过小,非合法ZQE文件", "剥离指令段失败:文件过小,非合法ZQE文件"},
        {"魔数", [](字节& f) { f[0] = 'X'; },
         "文件校验失败:魔数不匹配,非合法ZQE文件", "哈希校验失败:魔数不匹配,非合法ZQE文件",
         "剥离元数据段失败:魔数不匹配,非合法ZQE文件", "剥离指令段失败:魔数不匹配,非合法ZQE文件"},
        {"版本改而CRC未重算", [](字节& f) { f[4] = 7; },
         "文件校验失败:头部CRC32校验不通过,文件可能损坏", "哈希校验失败:头部CRC32校验不通过,文件可能损坏",
         "剥离元数据段失败:头部CRC32校验不通过,文件可能损坏", "剥离指令段失败:头部CRC32校验不通过,文件可能损坏"},
        {"保留区一字节", [](字节& f) { f[40] ^= 1; }, 哈希不符读, 哈希不符校, "", ""},
        {"段内一字节", [](字节& f) { f[66] ^= 1; }, 哈希不符读, 哈希不符校, "", ""},
        {"版本7且重算CRC和摘要", [](字节& f) { f[4] = 7; 重算CRC(f); 重算摘要(f); }, "", "", "", ""},
        {"摘要后追加字节", [](字节& f) { f.push_back(0); f.push_back(1); }, "", "", "", ""},
        {"截去最后一字节", [](字节& f) { f.pop_back(); },
         "文件校验失败:缺少尾部SM3哈希区,文件不完整", "哈希校验失败:缺少尾部SM3哈希区,文件不完整", "", ""},
        {"元数据偏移越过文件尾", [](字节& f) { 存u32(f, 24, 200); 重算CRC(f); },
         "文件校验失败:段偏移或长度超出文件范围,文件损坏", 哈希不符校, "剥离元数据段失败:元数据段超出文件范围,文件损坏", ""},
        {"指令段大小溢出32位", [](字节& f) { 存u32(f, 12, 0xFFFFFFF0u); 重算CRC(f); },
         "文件校验失败:段偏移或长度超出文件范围,文件损坏", "哈希校验失败:缺少尾部SM3哈希区,文件不完整", "",
         "剥离指令段失败:指令段超出文件范围,文件损坏"},
    };
    const 字节 原 = 好文件();
    for (const 用例& c : 表) {
        字节 文件 = 原;
        c.损坏(文件);
        结果 r = 四读(文件);
        EXPECT_EQ(r.读取, c.读取) << c.名;
        EXPECT_EQ(r.校验, c.校验) << c.名;
        EXPECT_EQ(r.剥元, c.剥元) << c.名;
        EXPECT_EQ(r.剥指, c.剥指) << c.名;
    }
}

TEST_F(ZQE文件测试, 读取失败时输出为空_缺文件时报路径) {
    ZQE文件读写器 x;
    字节 a{1}, b{2};
    const std::string 缺 = 在("无此文件.zqe");
    EXPECT_FALSE(x.读取文件(缺, a, b));
    EXPECT_EQ(x.最后错误, "文件读取失败:无法打开文件 " + 缺);
    // A failed read leaves both outputs empty, though each held one byte.
    EXPECT_TRUE(a.empty() && b.empty());
    EXPECT_FALSE(x.校验哈希(缺));
    EXPECT_EQ(x.最后错误, "哈希校验失败:无法打开文件 " + 缺);
    EXPECT_FALSE(x.剥离元数据段(缺, a));
    EXPECT_EQ(x.最后错误, "剥离元数据段失败:无法打开文件 " + 缺);
    EXPECT_FALSE(x.剥离指令段(缺, a));
    EXPECT_EQ(x.最后错误, "剥离指令段失败:无法打开文件 " + 缺);
}

TEST_F(ZQE文件测试, 写入失败不动原文件也不留临时文件) {
    ZQE文件读写器 x;
    // A file inside a folder that does not exist cannot be opened.
    const std::string 缺目录 = 在("缺目录") + 平台_路径分隔符() + "出.zqe";
    EXPECT_FALSE(x.写入文件(缺目录, 指令, 元数据));
    EXPECT_EQ(x.最后错误, "文件写入失败:无法打开文件 " + 缺目录);

    // A folder where the file should go: the rename cannot replace it, and the folder stays.
    ASSERT_TRUE(平台_创建目录(在("占位.zqe")));
    // A folder with the target's name makes the replace fail, and the folder stays.
    EXPECT_FALSE(x.写入文件(在("占位.zqe"), 指令, 元数据));
    EXPECT_EQ(x.最后错误, "文件写入失败:无法替换原文件 " + 在("占位.zqe"));
    EXPECT_EQ(平台_路径种类(在("占位.zqe")), 平台路径种类枚举::目录);

    // A good file replaced by a good file; nothing else is left in the folder.
    字节 旧 = 好文件();
    ASSERT_TRUE(x.写入文件(在("好.zqe"), {}, {}));
    // The 108-byte file is replaced by one with two empty sections.
    EXPECT_EQ(读(在("好.zqe")).size(), 96u);
    // Only the folder and the rewritten file remain, so neither the failed writes nor the
    // successful one leave a temporary file.
    EXPECT_EQ(目录内容(), (std::vector<std::string>{"占位.zqe", "好.zqe"}));
}

}  // namespace
