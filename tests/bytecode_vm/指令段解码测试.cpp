// Decoding the instruction section: every operand kind, and every way a damaged section is refused
// with the instructions read before the fault kept.
#include <gtest/gtest.h>
#include <cstring>
#include "compiler/指令段.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"

namespace {

using namespace 虚拟机测试;
using 字节 = std::vector<uint8_t>;

字节 u32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
字节 连(std::initializer_list<字节> 段) {
    字节 出;
    for (const 字节& s : 段) 出.insert(出.end(), s.begin(), s.end());
    return 出;
}
字节 双(double d) {
    字节 出(8);
    std::memcpy(出.data(), &d, 8);
    return 出;
}

TEST(指令段解码, 各种操作数种类与生成器写出的段一致) {
    const std::vector<运行指令> 原 = {指(操::压入数字, 2.5), 指(操::压入文本, 0, U"五行"), 指(操::压入布尔, 0, {}, true),
                                     指(操::调用函数, 2, U"输出"), 指(操::结束)};
    虚拟机V2 机;
    ASSERT_TRUE(机.反序列化指令段(序列化指令段(原)));
    ASSERT_EQ(机.指令列表.size(), 原.size());
    for (std::size_t i = 0; i < 原.size(); ++i) {
        EXPECT_EQ(机.指令列表[i].操作码, 原[i].操作码);
        EXPECT_EQ(机.指令列表[i].数值, 原[i].数值);
        EXPECT_EQ(机.指令列表[i].文本, 原[i].文本);
        EXPECT_EQ(机.指令列表[i].标志, 原[i].标志);
    }
}

TEST(指令段解码, 宽松之处) {
    虚拟机V2 机;
    // Kind 7 carries no operand; a kind-3 byte other than 1 is true; bytes after the last
    // instruction are ignored; a text of length 0 is empty.
    ASSERT_TRUE(机.反序列化指令段(连({u32(3), {4, 7}, {3, 3, 9}, {2, 2}, u32(0), {0xAA, 0xBB}})));
    ASSERT_EQ(机.指令列表.size(), 3u);
    EXPECT_EQ(机.指令列表[0].操作码, 4);
    EXPECT_TRUE(机.指令列表[1].标志);
    EXPECT_TRUE(机.指令列表[2].文本.empty());
    // A count of 0: an empty program, which then cannot run.
    ASSERT_TRUE(机.反序列化指令段(u32(0)));
    EXPECT_TRUE(机.指令列表.empty());
    EXPECT_FALSE(机.执行());
    EXPECT_EQ(机.最后错误, "指令列表为空,无法执行");
}

TEST(指令段解码, 损坏的段被拒绝并保留之前的指令) {
    struct 用例 {
        字节 段;
        const char* 错误;
        std::size_t 保留;
    };
    const 用例 表[] = {
        {{1, 0, 0}, "指令段二进制过短:不足4字节", 0},
        {连({u32(3), {4, 0}, {8, 0}}), "指令段二进制损坏:指令2越界", 2},
        {连({u32(2), {4, 0}, {1}}), "指令段二进制损坏:指令1越界", 1},
        {连({u32(1), {1, 1}, {0, 0, 0}}), "指令段二进制损坏:数字操作数越界", 0},
        {连({u32(1), {2, 2}, {1, 0}}), "指令段二进制损坏:文本长度越界", 0},
        {连({u32(1), {2, 2}, u32(2), {65, 0, 0, 0}}), "指令段二进制损坏:文本内容越界", 0},
        {连({u32(1), {3, 3}}), "指令段二进制损坏:布尔操作数越界", 0},
        {连({u32(1), {64, 4}, {0, 0}}), "指令段二进制损坏:数字+文本的数字越界", 0},
        {连({u32(1), {64, 4}, 双(1), {0}}), "指令段二进制损坏:数字+文本的文本长度越界", 0},
        {连({u32(1), {64, 4}, 双(1), u32(1)}), "指令段二进制损坏:数字+文本的文本内容越界", 0},
        // Forged counts far beyond the bytes present: refused without sizing anything by them.
        {连({u32(0xFFFFFFFF), {4, 0}}), "指令段二进制损坏:指令1越界", 1},
        {连({u32(1), {2, 2}, u32(0x7FFFFFFF)}), "指令段二进制损坏:文本内容越界", 0},
        {连({u32(1), {2, 2}, u32(0xFFFFFFFF), {1, 2, 3, 4}}), "指令段二进制损坏:文本内容越界", 0},
    };
    for (const 用例& c : 表) {
        虚拟机V2 机;
        EXPECT_FALSE(机.反序列化指令段(c.段)) << c.错误;
        EXPECT_EQ(机.最后错误, c.错误);
        EXPECT_EQ(机.指令列表.size(), c.保留) << c.错误;
    }
}

}  // namespace
