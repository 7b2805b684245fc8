// 工程索引.zqindex byte for byte: the writer against an image built here by hand, and the
// reader's bounds on cut, padded and hostile images.
#include <gtest/gtest.h>
#include "ide/intel/符号索引器.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

// Turns text such as "0D 00 FF" into raw bytes: blanks are skipped and each following pair of
// digits is read as one base-16 byte, so "01 00 00 00" gives the four bytes 1, 0, 0, 0.
std::string 十六进制(const char* 文本) {
    std::string 字节;
    for (const char* p = 文本; *p;) {
        if (*p == ' ') { ++p; continue; }
        字节.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return 字节;
}


const std::string 魔数 = 十六进制("43 61 6C 76 6F 73 74 72 61 5A 51 E7 AC A6 E5 8F");

// Header with a project path and an empty root, then S.
std::string 头(const std::string& 工程 = "工程") { return 魔数 + 测试_文(工程) + 测试_文(""); }

std::string 符号字节(const std::string& 名, const std::string& 文件 = "f.zq") {
    return 测试_文(名) + 测试_u32(1) + 测试_文(文件) + 测试_u32(2) + 测试_u32(2) + 测试_u32(5) + 测试_u32(2) + 测试_u32(2) + 测试_文("公共") + 测试_文("h") + 测试_文("");
}
// One file record: path, SM3 text, the 64-bit time 0x0102030405060708 stored low byte first, a
// flag byte of 1 and module 3 as the last four bytes.
std::string 文件字节(const std::string& 路径, const std::string& sm3 = "h") {
    return 测试_文(路径) + 测试_文(sm3) + 十六进制("08 07 06 05 04 03 02 01") + 十六进制("01") + 测试_u32(3);
}

TEST(索引文件, 写出的字节与手工映像一致) {
    符号记录 主;
    主.名称 = "主";
    主.种类 = 0;
    主.文件路径 = "工程/主.zq";
    主.起始行 = 1;
    主.结束行 = -1;  // written as its 32-bit pattern
    主.模块 = 5;
    主.访问 = 2;
    主.层 = 2;
    主.访问词 = "默认";
    主.文件SM3 = "h";
    主.签名 = "() {";
    符号索引器::文件表类型 文件表;
    // The map keeps keys in byte order, so this entry is written second even though it is inserted
    // first.
    文件表["工程/乙.zq"] = {"工程/乙.zq", "s2", 0x0102030405060708, true, 1};
    文件表["工程/主.zq"] = {"工程/主.zq", "s1", -2, false, 5};
    const std::string 根(64, 'a');

    // Each text is a little-endian u32 byte count and then the bytes. The root of 64 'a' is
    // written as 40 00 00 00 (0x40 = 64) followed by the 64 bytes, and the single symbol count is
    // 01 00 00 00.
    const std::string 期望 = 魔数 + 十六进制("06 00 00 00 E5 B7 A5 E7 A8 8B") + 十六进制("40 00 00 00") + 根 +
                             十六进制("01 00 00 00") +
                             十六进制("03 00 00 00 E4 B8 BB") + 十六进制("00 00 00 00") +
                             十六进制("0D 00 00 00 E5 B7 A5 E7 A8 8B 2F E4 B8 BB 2E 7A 71") +
                             十六进制("01 00 00 00 FF FF FF FF 05 00 00 00 02 00 00 00 02 00 00 00") +
                             十六进制("06 00 00 00 E9 BB 98 E8 AE A4") + 十六进制("01 00 00 00 68") +
                             十六进制("04 00 00 00 28 29 20 7B") +
                             十六进制("02 00 00 00") +
                             // File records in path byte order: 主 (E4 B8 BB) before 乙 (E4 B9 99).
                             十六进制("0D 00 00 00 E5 B7 A5 E7 A8 8B 2F E4 B8 BB 2E 7A 71") + 十六进制("02 00 00 00 73 31") +
                             十六进制("FE FF FF FF FF FF FF FF 00 05 00 00 00") +
                             十六进制("0D 00 00 00 E5 B7 A5 E7 A8 8B 2F E4 B9 99 2E 7A 71") + 十六进制("02 00 00 00 73 32") +
                             十六进制("08 07 06 05 04 03 02 01 01 01 00 00 00");
    const std::string 映像 = 符号索引器::序列化索引("工程", 根, {主}, 文件表);
    EXPECT_EQ(映像, 期望);

    // An empty indexer still writes its header and two zero counts.
    EXPECT_EQ(符号索引器::序列化索引("", "", {}, {}), 魔数 + 测试_u32(0) + 测试_u32(0) + 测试_u32(0) + 测试_u32(0));

    // Reading the written image back must give the same header, symbol and file table, so the
    // writer and the reader agree on every field.
    符号索引器::索引内容 内容;
    ASSERT_TRUE(符号索引器::解析索引数据(映像, 内容));
    EXPECT_EQ(内容.工程路径, "工程");
    EXPECT_EQ(内容.默克尔根, 根);
    ASSERT_EQ(内容.符号表.size(), 1u);
    EXPECT_EQ(内容.符号表[0], 主);
    EXPECT_EQ(内容.文件表, 文件表);
}

TEST(索引文件, 读取器的边界) {
    struct 例 {
        const char* 说明;
        std::string 数据;
        bool 成功;
        size_t 符号数;
        size_t 文件数;
    };
    // Symbol records are strict and file records lenient. Too few symbols or an empty name fails
    // with nothing kept, while too few file records, or a cut file record, still succeeds with the
    // records read so far.
    const 例 表[] = {
        {"15 bytes", 魔数.substr(0, 15), false, 0, 0},
        {"only the magic", 魔数, false, 0, 0},
        {"P = 0, no root length", 魔数 + 测试_u32(0), false, 0, 0},
        {"wrong magic", "X" + 魔数.substr(1) + 测试_u32(0) + 测试_u32(0), false, 0, 0},
        {"P past the end", 魔数 + 测试_u32(5) + "abc", false, 0, 0},
        {"M past the end", 魔数 + 测试_u32(0) + 测试_u32(64) + "abc", false, 0, 0},
        {"S and F missing read as 0", 头(), true, 0, 0},
        {"S = 0 and nothing more", 头() + 测试_u32(0), true, 0, 0},
        {"S above the records present", 头() + 测试_u32(2) + 符号字节("甲"), false, 0, 0},
        {"S = 2^32 - 1 with no records", 头() + 测试_u32(0xFFFFFFFF), false, 0, 0},
        {"an empty name", 头() + 测试_u32(1) + 符号字节(""), false, 0, 0},
        {"a record cut after its name", 头() + 测试_u32(1) + 测试_文("甲"), true, 1, 0},
        {"F above the records present", 头() + 测试_u32(1) + 符号字节("甲") + 测试_u32(3) + 文件字节("a"), true, 1, 1},
        {"F = 2^32 - 1 with one record", 头() + 测试_u32(0) + 测试_u32(0xFFFFFFFF) + 文件字节("a"), true, 0, 1},
        {"a later record of a path replaces the earlier", 头() + 测试_u32(0) + 测试_u32(2) + 文件字节("a", "1") + 文件字节("a", "2"), true, 0, 1},
        {"an empty path is skipped", 头() + 测试_u32(0) + 测试_u32(2) + 文件字节("") + 文件字节("b"), true, 0, 1},
        {"a text length past the end", 头() + 测试_u32(0) + 测试_u32(1) + 测试_u32(1000) + "ab", true, 0, 0},
    };
    // A fresh 内容 for each case, so the counts show only what that one image left behind.
    for (const 例& e : 表) {
        符号索引器::索引内容 内容;
        EXPECT_EQ(符号索引器::解析索引数据(e.数据, 内容), e.成功) << e.说明;
        EXPECT_EQ(内容.符号表.size(), e.符号数) << e.说明;
        EXPECT_EQ(内容.文件表.size(), e.文件数) << e.说明;
    }

    // The header is taken as read; a cut record reads as zeros and empty texts.
    符号索引器::索引内容 内容;
    // After the name only the kind (0) is present, so the rest of the record is cut and the fields
    // after it read as zeros and empty texts.
    ASSERT_TRUE(符号索引器::解析索引数据(头("项目") + 测试_u32(1) + 测试_文("甲") + 测试_u32(0), 内容));
    EXPECT_EQ(内容.工程路径, "项目");
    EXPECT_EQ(内容.符号表[0].名称, "甲");
    EXPECT_EQ(内容.符号表[0].种类, 0);
    EXPECT_EQ(内容.符号表[0].文件路径, "");
    ASSERT_TRUE(符号索引器::解析索引数据(头() + 测试_u32(0) + 测试_u32(2) + 文件字节("a", "1") + 文件字节("a", "2"), 内容));
    EXPECT_EQ(内容.文件表.at("a").SM3, "2");
    EXPECT_TRUE(内容.文件表.at("a").标志);
    EXPECT_EQ(内容.文件表.at("a").索引时间, 0x0102030405060708);
    // Any non-zero flag byte reads as set.
    std::string 七 = 头() + 测试_u32(0) + 测试_u32(1) + 文件字节("a");
    // The module is the last four bytes, so size - 5 is the flag byte. Setting it to 7 checks that
    // any non-zero value counts as set.
    七[七.size() - 5] = 7;
    ASSERT_TRUE(符号索引器::解析索引数据(七, 内容));
    EXPECT_TRUE(内容.文件表.at("a").标志);
}

}  // namespace
