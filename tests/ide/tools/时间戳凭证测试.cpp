// The timestamp credential: generation, the trailer's bytes, reading back (and refusing damaged
// trailers), the text certificate, and files never harmed by a failure.
#include <gtest/gtest.h>
#include "core/SM3哈希器.h"
#include "core/资源段格式.h"
#include "ide/tools/时间戳凭证.h"
#include "interpreter/资源读取器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

const std::string 魔数(reinterpret_cast<const char*>(时间戳魔数), 16);

std::string u64(uint64_t v) { return 测试_u32(static_cast<uint32_t>(v)) + 测试_u32(static_cast<uint32_t>(v >> 32)); }

class 时间戳夹具 : public 工具夹具 {
protected:
    void SetUp() override {
        工具夹具::SetUp();
        时钟.UTC = {2026, 3, 9, 7, 5, 3, 0};
        服务.设置时钟(&时钟, &时区);
    }
    固定时钟 时钟;
    固定时区 时区;
    时间戳凭证服务 服务;
};

TEST_F(时间戳夹具, 生成) {
    const std::string 文件 = 写源("发布/程序.exe", "MZ程序字节");
    const 时间戳凭证 c = 服务.生成(文件);
    EXPECT_EQ(c.文件名, "程序.exe");
    EXPECT_EQ(c.SM3, SM3哈希器::计算哈希(std::string("MZ程序字节")));
    EXPECT_EQ(std::make_tuple(c.年, c.月, c.日, c.时, c.分, c.秒, c.时区偏移), std::make_tuple(2026, 3, 9, 7, 5, 3, 480));
    EXPECT_EQ(c.版本, "ZQ时间戳V1.0");
    EXPECT_EQ(c.签发机构, "Lumo工具链");
    EXPECT_TRUE(服务.生成(写源("空.exe", "")).为空());
    EXPECT_TRUE(服务.生成(路径("无此.exe")).为空());
    EXPECT_EQ(时间戳凭证服务::文件名部分("a\\b/c.exe"), "c.exe");
    EXPECT_EQ(时间戳凭证服务::文件名部分("a/b\\c.exe"), "c.exe");
    EXPECT_EQ(时间戳凭证服务::文件名部分("c.exe"), "c.exe");
}

TEST_F(时间戳夹具, 嵌入与读回) {
    const std::string 原 = "原有的程序字节";
    const std::string 文件 = 写源("程序.exe", 原);
    const 时间戳凭证 c = 服务.生成(文件);
    ASSERT_TRUE(时间戳凭证服务::嵌入文件(文件, c));
    const std::string 新 = 读文本(文件);
    const size_t L = 60 + c.文件名.size() + c.SM3.size() + c.版本.size() + c.签发机构.size();
    ASSERT_EQ(新.size(), 原.size() + L + 24);
    EXPECT_EQ(新.substr(0, 原.size()), 原);
    EXPECT_EQ(新.substr(新.size() - 16), 魔数);
    EXPECT_EQ(新.substr(新.size() - 24, 8), u64(L));
    字节读者 r(新.substr(原.size(), L));
    EXPECT_EQ(r.取(16), 魔数);
    for (int32_t v : {2026, 3, 9, 7, 5, 3, 480}) EXPECT_EQ(r.i32(), v);
    EXPECT_EQ(r.文本(), "程序.exe");
    EXPECT_EQ(r.文本(), c.SM3);
    EXPECT_EQ(r.文本(), "ZQ时间戳V1.0");
    EXPECT_EQ(r.文本(), "Lumo工具链");
    EXPECT_EQ(时间戳凭证服务::从文件读取(文件), c);
    // The digest covers exactly the bytes before the record; the packed-program reader steps
    // back over the trailer.
    EXPECT_EQ(SM3哈希器::计算哈希(新.substr(0, 原.size())), c.SM3);
    EXPECT_EQ(去除时间戳后长度(std::vector<uint8_t>(新.begin(), 新.end())), 原.size());
    // Embedding twice: two records, the later one is read.
    时间戳凭证 后 = c;
    后.秒 = 59;
    ASSERT_TRUE(时间戳凭证服务::嵌入文件(文件, 后));
    EXPECT_EQ(时间戳凭证服务::从文件读取(文件).秒, 59);
}

TEST_F(时间戳夹具, 读回拒绝坏尾部) {
    时间戳凭证 c;
    c.文件名 = "a";
    c.SM3 = "b";
    c.版本 = "c";
    c.签发机构 = "d";
    const std::string 记录 = 时间戳凭证服务::序列化记录(c);
    const std::string 前 = "前面的字节";
    const struct {
        const char* 名;
        std::string 字节;
        bool 读得到;
    } 表[] = {
        {"完好", 前 + 记录 + u64(记录.size()) + 魔数, true},
        {"长度零", 前 + 记录 + u64(0) + 魔数, false},
        {"长度超出", 前 + 记录 + u64(前.size() + 记录.size() + 1) + 魔数, false},
        {"长度等于全部", 前 + 记录 + u64(前.size() + 记录.size()) + 魔数, false},  // the record must start with the magic
        {"不足24字节", 魔数 + "1234567", false},
        {"魔数错一字节", 前 + 记录 + u64(记录.size()) + 魔数.substr(0, 15) + "X", false},
        {"记录短于44", 前 + 记录.substr(0, 43) + u64(43) + 魔数, false},
        {"无魔数的记录", 前 + "X" + 记录.substr(1) + u64(记录.size()) + 魔数, false},
    };
    for (const auto& t : 表) {
        const 时间戳凭证 r = 时间戳凭证服务::读取尾部(t.字节);
        EXPECT_EQ(!r.为空(), t.读得到) << t.名;
        if (t.读得到) EXPECT_EQ(r, c) << t.名;
    }
}

TEST_F(时间戳夹具, 截短的文本) {
    时间戳凭证 c;
    c.文件名 = "名字";
    c.SM3 = "0123";
    c.版本 = "V";
    c.签发机构 = "机构";
    const std::string 全 = 时间戳凭证服务::序列化记录(c);
    // The fourth text's count says 6 bytes, only 2 follow: that text stays empty.
    时间戳凭证 r = 时间戳凭证服务::解析记录(全.substr(0, 全.size() - 4));
    EXPECT_EQ(std::tie(r.文件名, r.SM3, r.版本, r.签发机构),
              std::make_tuple(std::string("名字"), std::string("0123"), std::string("V"), std::string()));
    // A count that runs past the record: that text and the ones after it stay empty.
    r = 时间戳凭证服务::解析记录(全.substr(0, 44 + 4 + 6 + 2));
    EXPECT_EQ(std::tie(r.文件名, r.SM3), std::make_tuple(std::string("名字"), std::string()));
    // A text whose bytes do not fit is skipped by its count alone: the next count is read from
    // where its bytes would begin.
    std::string 歪 = 全.substr(0, 44) + 测试_u32(1000) + 测试_文("AB");
    r = 时间戳凭证服务::解析记录(歪);
    EXPECT_EQ(std::tie(r.文件名, r.SM3), std::make_tuple(std::string(), std::string("AB")));
}

TEST_F(时间戳夹具, 证书文本) {
    时间戳凭证 c = 服务.生成(写源("程序.exe", "x"));
    EXPECT_EQ(时间戳凭证服务::证书文本(c),
              "ZQ可信时间戳凭证\n==================\n文件名: 程序.exe\nSM3哈希: " + c.SM3 +
                  "\nUTC时间: 2026-03-09 07:05:03\n时区偏移: 480分钟(东八区)\n凭证版本: ZQ时间戳V1.0\n签发机构: Lumo工具链\n"
                  "==================\n本凭证基于GB/T 32905-2016 SM3密码杂凑算法生成\n"
                  "用于软件著作权登记与交付举证,任何篡改将导致哈希不匹配\n");
    c.时区偏移 = -300;
    c.年 = 987;
    const std::string 文本 = 时间戳凭证服务::证书文本(c);
    EXPECT_NE(文本.find("\n时区偏移: -300分钟\n"), std::string::npos);
    EXPECT_NE(文本.find("UTC时间: 987-03-09"), std::string::npos);
    ASSERT_TRUE(时间戳凭证服务::导出文本(路径("程序.zqtimestamp"), c));
    EXPECT_EQ(读文本(路径("程序.zqtimestamp")), 文本);
    EXPECT_NE(时间戳凭证服务::证书文本(时间戳凭证{}).find("\n文件名: \nSM3哈希: \n"), std::string::npos);
}

TEST_F(时间戳夹具, 失败不动文件) {
    const 时间戳凭证 c = 服务.生成(写源("程序.exe", "x"));
    EXPECT_FALSE(时间戳凭证服务::嵌入文件(路径("无此.exe"), c));
    EXPECT_EQ(平台_路径种类(路径("无此.exe")), 平台路径种类枚举::不存在);
    写源("空.exe", "");
    EXPECT_FALSE(时间戳凭证服务::嵌入文件(路径("空.exe"), c));
    EXPECT_EQ(读文本(路径("空.exe")), "");
    EXPECT_FALSE(时间戳凭证服务::导出文本(路径("无此目录/a.zqtimestamp"), c));
    写源("目录.zqtimestamp/里面", "旧");
    EXPECT_FALSE(时间戳凭证服务::导出文本(路径("目录.zqtimestamp"), c));
    EXPECT_EQ(读文本(路径("目录.zqtimestamp/里面")), "旧");
}

}  // namespace
