/*
 * Checks the line-map reader and writer against exact bytes. A file is a 32-byte header holding a
 * line count and a path length, then the lines as 32-bit integers, then the path and a closing
 * zero byte. The tests cover round trips, every refusal of the reader with its error text, and
 * failed writes, each test in its own folder from 临时目录夹具.
 */
#include <gtest/gtest.h>
#include "compiler/行号映射读写器.h"
#include "编译测试辅助.h"

using namespace 编译测试;

namespace {

class 行号映射测试 : public 临时目录夹具 {};

TEST_F(行号映射测试, 零行与四字符路径是37字节) {
    行号映射读写器 x;
    // With no lines, the file is the header followed by "a.zq" and its zero: 37 bytes in all. The
    // path-length field reads 5 because it counts the zero.
    ASSERT_TRUE(x.写入文件(在("空.zqmap"), {}, "a.zq")) << x.最后错误;
    EXPECT_EQ(读(在("空.zqmap")), 十六进制("5A514D50 0100 0000 20000000 00000000 05000000 000000000000000000000000"
                                          "612E7A71 00"));
    // Both outputs start non-empty, so the test shows that a read replaces them rather than
    // appending to them.
    std::vector<int32_t> 行{1, 2};
    std::string 路径 = "旧";
    ASSERT_TRUE(x.读取文件(在("空.zqmap"), 行, 路径)) << x.最后错误;
    EXPECT_TRUE(行.empty());
    EXPECT_EQ(路径, "a.zq");
}

TEST_F(行号映射测试, 往返保留行号与路径) {
    行号映射读写器 x;
    const std::vector<int32_t> 行{1, 1, -1, 2147483647, 0};
    ASSERT_TRUE(x.写入文件(在("图.zqmap"), 行, "目录/主程序.zq"));
    std::vector<int32_t> 回;
    std::string 路径;
    ASSERT_TRUE(x.读取文件(在("图.zqmap"), 回, 路径));
    EXPECT_EQ(回, 行);
    EXPECT_EQ(路径, "目录/主程序.zq");
    // Byte 12 of the header is the low byte of the line count.
    EXPECT_EQ(x.文件头[12], 5);

    ASSERT_TRUE(x.写入文件(在("空路径.zqmap"), {7}, ""));
    // The header, one 4-byte line, and the lone zero of the empty path.
    EXPECT_EQ(读(在("空路径.zqmap")).size(), 32u + 4u + 1u);
    ASSERT_TRUE(x.读取文件(在("空路径.zqmap"), 回, 路径));
    EXPECT_EQ(路径, "");
}

TEST_F(行号映射测试, 读取的检查与错误文本) {
    const std::string 头 = "5A514D50 0100 0000 20000000";
    struct 用例 { std::string 字节; std::string 错误; };
    const std::vector<用例> 表 = {
        {"5A514D50 0100 0000 20000000 00000000 00000000 0000000000000000000000", "读取文件头失败"},
        {"5A514D51 0100 0000 20000000 00000000 00000000 000000000000000000000000", "魔数不匹配,非合法.zqmap文件"},
        {"5A514D50 0200 0000 20000000 00000000 00000000 000000000000000000000000", "主版本不兼容,期望1实际2"},
        {头 + " 02000000 00000000 000000000000000000000000 01000000", "读取行号数组失败"},
        // A count asking for 16 GiB in a file of a few bytes is refused before anything is sized.
        {头 + " FFFFFFFF 00000000 000000000000000000000000 01000000", "读取行号数组失败"},
        {头 + " 01000000 05000000 000000000000000000000000 01000000 6162", "读取源文件路径失败"},
        {头 + " 00000000 FFFFFFFF 000000000000000000000000", "读取源文件路径失败"},
        // Minor version, header size and reserved bytes are not checked; P = 0 reads an empty path.
        {"5A514D50 0100 0900 99000000 01000000 00000000 FFFFFFFFFFFFFFFFFFFFFFFF 03000000", ""},
    };
    // Each case gets a new reader, so 最后错误 holds only that case's error; a read succeeds exactly
    // when no error is expected.
    for (const 用例& c : 表) {
        写(在("测.zqmap"), 十六进制(c.字节));
        行号映射读写器 x;
        std::vector<int32_t> 行;
        std::string 路径;
        const bool 成功 = x.读取文件(在("测.zqmap"), 行, 路径);
        EXPECT_EQ(成功, c.错误.empty()) << c.字节;
        EXPECT_EQ(x.最后错误, c.错误) << c.字节;
    }
    行号映射读写器 x;
    std::vector<int32_t> 行;
    std::string 路径;
    EXPECT_FALSE(x.读取文件(在("缺.zqmap"), 行, 路径));
    EXPECT_EQ(x.最后错误, "无法打开映射文件:" + 在("缺.zqmap"));
}

TEST_F(行号映射测试, 写入失败保留原文件) {
    行号映射读写器 x;
    // A file in a folder that does not exist cannot be created. A directory standing at the target
    // cannot be replaced, and the folder listing shows that no file was left behind.
    const std::string 缺目录 = 在("缺") + 平台_路径分隔符() + "a.zqmap";
    EXPECT_FALSE(x.写入文件(缺目录, {1}, "a.zq"));
    EXPECT_EQ(x.最后错误, "无法创建映射文件:" + 缺目录);
    ASSERT_TRUE(平台_创建目录(在("占位.zqmap")));
    EXPECT_FALSE(x.写入文件(在("占位.zqmap"), {1}, "a.zq"));
    EXPECT_EQ(x.最后错误, "替换映射文件失败:" + 在("占位.zqmap"));
    EXPECT_EQ(目录内容(), std::vector<std::string>{"占位.zqmap"});
}

}  // namespace
