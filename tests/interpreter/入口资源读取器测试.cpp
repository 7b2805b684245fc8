// The packed-program reader against blocks of both versions, and against damaged and hostile
// trailers: every length is checked before use, so damage gives fewer entries, never a crash or a
// huge allocation.
#include <gtest/gtest.h>
#include <cstdio>
#include "core/平台.h"
#include "interpreter/资源读取器.h"
#include "tests/support/测试打包.h"

namespace {

const std::vector<uint8_t> 假程序 = {'M', 'Z', 0x90, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9};

std::vector<std::string> 名称表(const std::vector<读取资源项>& 项表) {
    std::vector<std::string> 名;
    for (const auto& 项 : 项表) 名.push_back(项.名称);
    return 名;
}

void 写u32(std::vector<uint8_t>& 文件, size_t 位置, uint32_t v) {
    for (int i = 0; i < 4; ++i) 文件[位置 + i] = uint8_t(v >> (8 * i));
}

void 写u64(std::vector<uint8_t>& 文件, size_t 位置, uint64_t v) {
    for (int i = 0; i < 8; ++i) 文件[位置 + i] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(资源读取器, 两个版本都读回原数据) {
    const std::vector<测试资源项> 项表 = {
        {1, "主程序.zq", "输出 \"你好\"\n"}, {2, "vm.bin", std::string("\0\x01\xff", 3)}, {1, "空.zq", ""}};
    for (int 版本 : {1, 2}) {
        auto 文件 = 测试_打包(假程序, 项表, 版本);
        EXPECT_EQ(检查魔数版本(文件), 版本);
        auto 读出 = 资源读取器::从字节读取(文件);
        ASSERT_EQ(读出.size(), 项表.size()) << "版本 " << 版本;
        for (size_t i = 0; i < 项表.size(); ++i) {
            EXPECT_EQ(读出[i].类型, 项表[i].类型);
            EXPECT_EQ(读出[i].名称, 项表[i].名称);
            EXPECT_EQ(std::string(读出[i].数据.begin(), 读出[i].数据.end()), 项表[i].数据);
        }
    }
}

TEST(资源读取器, 打包器写的单项版本1不会被当成版本2) {
    auto 文件 = 测试_打包(假程序, {{1, "主程序.zq", "输出 1\n"}}, 1);
    EXPECT_EQ(检查魔数版本(文件), 1);
    ASSERT_EQ(资源读取器::从字节读取(文件).size(), 1u);
}

TEST(资源读取器, 只看最后16字节的魔数) {
    EXPECT_EQ(检查魔数版本(假程序), 0);
    EXPECT_EQ(检查魔数版本({}), 0);
    auto 文件 = 测试_打包(假程序, {{1, "a.zq", "x"}}, 1);
    文件.push_back(0);  // anything after the trailer: no longer packed
    EXPECT_EQ(检查魔数版本(文件), 0);
    EXPECT_TRUE(资源读取器::从字节读取(文件).empty());
}

TEST(资源读取器, 损坏的尾部得到空表) {
    const auto 原件 = 测试_打包(假程序, {{1, "a.zq", "x"}}, 1);
    const size_t S = 原件.size();
    struct 损坏 { const char* 说明; uint64_t 偏移; };
    for (const 损坏& c : {损坏{"偏移等于S-24", S - 24}, 损坏{"偏移越过文件", S + 100},
                          损坏{"偏移为最大值", ~uint64_t(0)}, 损坏{"偏移使计数越界", S - 25}}) {
        auto 文件 = 原件;
        写u64(文件, S - 24, c.偏移);
        EXPECT_TRUE(资源读取器::从字节读取(文件).empty()) << c.说明;
    }
    auto 零项 = 原件;
    写u32(零项, 假程序.size() + 16, 0);
    EXPECT_TRUE(资源读取器::从字节读取(零项).empty());
    // Shorter than a trailer, though ending in the magic.
    std::vector<uint8_t> 短(资源读取器::魔数前缀, 资源读取器::魔数前缀 + 16);
    EXPECT_TRUE(资源读取器::从字节读取(短).empty());
}

TEST(资源读取器, 截断的条目之前的条目保留) {
    const auto 原件 = 测试_打包(假程序, {{1, "甲.zq", "一"}, {1, "乙.zq", "二"}}, 1);
    const size_t 第二项 = 假程序.size() + 20 + 4 + 4 + std::string("甲.zq").size() + 4 + std::string("一").size();
    struct 损坏 { const char* 说明; size_t 位置; uint32_t 值; };
    for (const 损坏& c : {损坏{"名称长度越界", 第二项 + 4, 0x7fffffff}, 损坏{"名称长度最大", 第二项 + 4, 0xffffffff},
                          损坏{"数据长度最大", 第二项 + 8 + std::string("乙.zq").size(), 0xffffffff}}) {
        auto 文件 = 原件;
        写u32(文件, c.位置, c.值);
        EXPECT_EQ(名称表(资源读取器::从字节读取(文件)), std::vector<std::string>{"甲.zq"}) << c.说明;
    }
    // A count far beyond what the file holds: the walk ends at the file's end.
    auto 文件 = 原件;
    写u32(文件, 假程序.size() + 16, 0xffffffff);
    EXPECT_EQ(资源读取器::从字节读取(文件).size(), 2u);
}

TEST(资源读取器, 版本2篡改的条目被丢弃并报告) {
    auto 文件 = 测试_打包(假程序, {{1, "甲.zq", "一二三"}, {1, "乙.zq", "四"}}, 2);
    const size_t 数据起 = 假程序.size() + 20 + 8 + std::string("甲.zq").size() + 4;
    文件[数据起] ^= 0x01;
    testing::internal::CaptureStderr();
    auto 读出 = 资源读取器::从字节读取(文件);
    const std::string 错误 = testing::internal::GetCapturedStderr();
    EXPECT_EQ(名称表(读出), std::vector<std::string>{"乙.zq"});
    EXPECT_EQ(错误, "[安全] 资源\"甲.zq\"SM3校验失败(数据可能被篡改),已丢弃\n");
}

TEST(资源读取器, 版本2换了密钥就读不出) {
    auto 文件 = 测试_打包(假程序, {{1, "甲.zq", "一"}}, 2, "0123456789abcdef");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(资源读取器::从字节读取(文件).empty());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(资源读取器::从字节读取(文件, "0123456789abcdef").size(), 1u);
}

TEST(资源读取器, 嵌入源码取第一个类型1的条目) {
    const std::string 路径 = "reader_test_packed.exe";
    struct 用例 { const char* 说明; std::vector<测试资源项> 项表; std::string 源码; };
    for (const 用例& c : {用例{"两个类型1", {{2, "vm", "镜像"}, {1, "a.zq", "甲"}, {1, "b.zq", "乙"}}, "甲"},
                          用例{"只有类型2", {{2, "vm", "镜像"}}, ""}}) {
        auto 文件 = 测试_打包(假程序, c.项表, 1);
        std::FILE* f = 平台_打开文件(路径, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(文件.data(), 1, 文件.size(), f);
        std::fclose(f);
        EXPECT_TRUE(资源读取器::是ZQ打包EXE(路径)) << c.说明;
        EXPECT_EQ(资源读取器::获取嵌入源码(路径), c.源码) << c.说明;
    }
    // The whole set: the program is the first source entry, every source entry is there by name
    // (of two with one name the first), and images are not sources.
    auto 文件 = 测试_打包(假程序, {{2, "vm", "镜像"}, {1, "主程序.zq", "主"}, {1, "金/加密.zq", "甲"}, {1, "金/加密.zq", "乙"}}, 1);
    std::FILE* f = 平台_打开文件(路径, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(文件.data(), 1, 文件.size(), f);
    std::fclose(f);
    const 嵌入源码集 集 = 资源读取器::获取嵌入源码集(路径);
    EXPECT_EQ(集.主源码, "主");
    EXPECT_EQ(集.条目, (std::map<std::string, std::string>{{"主程序.zq", "主"}, {"金/加密.zq", "甲"}}));
    std::remove(路径.c_str());
    EXPECT_FALSE(资源读取器::是ZQ打包EXE("不存在的文件.exe"));
    EXPECT_EQ(资源读取器::获取嵌入源码("不存在的文件.exe"), "");
}

namespace {

// A trusted-timestamp record as the IDE's delivery appends it: the record (magic, seven i32, four
// length-prefixed texts), its length as a u64, and the timestamp magic.
void 追加时间戳(std::vector<uint8_t>& 文件, const std::vector<std::string>& 文本 = {"程序.exe", std::string(64, 'a'),
                                                                                  "ZQ时间戳V1.0", "签发"}) {
    std::vector<uint8_t> 记录(时间戳魔数, 时间戳魔数 + 16);
    for (int32_t v : {2026, 12, 13, 15, 0, 0, 480}) 测试_追加u32(记录, uint32_t(v));
    for (const std::string& t : 文本) {
        测试_追加u32(记录, uint32_t(t.size()));
        记录.insert(记录.end(), t.begin(), t.end());
    }
    文件.insert(文件.end(), 记录.begin(), 记录.end());
    测试_追加u64(文件, 记录.size());
    文件.insert(文件.end(), 时间戳魔数, 时间戳魔数 + 16);
}

}  // namespace

TEST(资源读取器, 跨过末尾一条完好的可信时间戳记录) {
    const auto 原 = 测试_打包(假程序, {{1, "主程序.zq", "输出 1\n"}}, 1);
    auto 文件 = 原;
    追加时间戳(文件);
    EXPECT_EQ(去除时间戳后长度(文件), 原.size());
    EXPECT_EQ(检查魔数版本(文件), 1);
    auto 读出 = 资源读取器::从字节读取(文件);
    ASSERT_EQ(读出.size(), 1u);
    EXPECT_EQ(std::string(读出[0].数据.begin(), 读出[0].数据.end()), "输出 1\n");

    // Only one record is stepped over: a second one hides the block again.
    auto 两条 = 文件;
    追加时间戳(两条);
    EXPECT_EQ(检查魔数版本(两条), 0);

    // Records that are not well formed are not stepped over.
    auto 改长度 = [&](uint64_t L) {
        auto f = 文件;
        写u64(f, f.size() - 24, L);
        return f;
    };
    for (uint64_t L : {uint64_t(0), uint64_t(59), uint64_t(文件.size()), uint64_t(文件.size() - 24 - 原.size() - 1)}) {
        EXPECT_EQ(去除时间戳后长度(改长度(L)), 文件.size()) << L;
        EXPECT_EQ(检查魔数版本(改长度(L)), 0) << L;
    }
    auto 文本越界 = 原;
    追加时间戳(文本越界, {"a", "b", "c"});  // three texts where four belong
    EXPECT_EQ(检查魔数版本(文本越界), 0);
    auto 记录无魔数 = 文件;
    记录无魔数[原.size()] ^= 1;
    EXPECT_EQ(检查魔数版本(记录无魔数), 0);

    // A timestamp on a program that is not packed gives nothing.
    auto 未打包 = 假程序;
    追加时间戳(未打包);
    EXPECT_EQ(检查魔数版本(未打包), 0);
    EXPECT_TRUE(资源读取器::从字节读取(未打包).empty());
}
