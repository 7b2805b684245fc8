/*
 * Checks how the packer joins a VM image and script sources into one executable, using a temporary
 * folder. The fixture writes a fake ten-byte VM image and captures stdout and stderr so each test
 * can compare the packer's messages. The tests cover the byte layout, the order of entries and the
 * reading back through the interpreter's resource reader. They also check that a failed pack
 * leaves the disk as it was.
 */
#include <gtest/gtest.h>
#include "core/平台.h"
#include "core/资源段格式.h"
#include "interpreter/资源读取器.h"
#include "packer/资源打包器.h"
#include "tests/support/临时目录夹具.h"

namespace {

class 资源打包器测试 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        ASSERT_TRUE(平台_替换文件(在("vm.exe"), 映像));
        // Captures start here and are released in TearDown, so a test that reads a capture must
        // start it again before it ends.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        临时目录夹具::TearDown();
    }

    // The length is given explicitly because the image holds a NUL byte, which would otherwise end
    // the string after three bytes.
    const std::string 映像 = std::string("MZ\x90\0\x01\x02\x03\x04\x05\x06", 10);
};

TEST_F(资源打包器测试, 虚拟机加一段源码的文件布局与输出) {
    const std::string 源码 = "\xEF\xBB\xBF输出 1\n";
    资源打包器 打包;
    打包.添加虚拟机(在("vm.exe"));
    打包.添加源码(源码, "主程序.zq");
    ASSERT_TRUE(打包.打包到EXE(在("出.exe")));
    const std::string 输出 = testing::internal::GetCapturedStdout();
    const std::string 错误 = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    const size_t V = 映像.size(), S = 源码.size();
    std::string 文件;
    ASSERT_TRUE(平台_读取文件(在("出.exe"), 文件));
    // The 68 bytes are a 44-byte header before the source plus a 24-byte trailer, so the section
    // size printed below is S + 44.
    ASSERT_EQ(文件.size(), V + S + 68);
    EXPECT_EQ(文件.substr(0, V), 映像);
    EXPECT_EQ(文件.substr(文件.size() - 16), std::string(reinterpret_cast<const char*>(资源段魔数), 16));
    EXPECT_EQ(文件.substr(V, 16), 文件.substr(文件.size() - 16));
    // With V = 10, this byte just before the closing magic is the section's offset, 10.
    EXPECT_EQ(uint8_t(文件[文件.size() - 24]), V);
    EXPECT_EQ(文件.substr(V + 16, 4), std::string("\x01\0\0\0", 4));
    // The source is stored starting at offset V + 44, each byte XORed with the scrambling
    // constant.
    for (size_t i = 0; i < S; ++i) EXPECT_EQ(uint8_t(文件[V + 44 + i]), uint8_t(源码[i]) ^ 资源段扰码常量);
    EXPECT_EQ(输出, "打包成功: " + 在("出.exe") + "\nEXE大小: " + std::to_string(V + S + 68) + " 字节\n资源段偏移: " +
                       std::to_string(V) + "\n资源段大小: " + std::to_string(S + 44) + " 字节\n");
    EXPECT_EQ(错误, "");

    // The VM program's reader gets the source back, mark and all; the VM entry is gone from the list.
    EXPECT_EQ(资源读取器::获取嵌入源码(在("出.exe")), 源码);
    ASSERT_EQ(打包.条目().size(), 1u);
    // Packing used up the VM entry, so a second pack finds no VM, fails with the message below and
    // writes nothing.
    EXPECT_FALSE(打包.打包到EXE(在("再.exe")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "错误: 未添加虚拟机二进制\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(平台_文件存在(在("再.exe")));
}

TEST_F(资源打包器测试, 条目顺序_两个虚拟机取第一个_空源码) {
    ASSERT_TRUE(平台_替换文件(在("vm2.exe"), "OTHER"));
    资源打包器 打包;
    打包.添加源码("a", "一.zq");
    打包.添加虚拟机(在("vm.exe"));
    // An empty source is still kept as its own entry, as the read-back below shows.
    打包.添加源码("", "二.zq");
    // Only the first VM added is written to the output; this file's bytes never appear.
    打包.添加虚拟机(在("vm2.exe"));
    打包.添加虚拟机(在("缺.exe"));  // adds nothing
    ASSERT_TRUE(打包.打包到EXE(在("出.exe")));
    std::string 文件;
    ASSERT_TRUE(平台_读取文件(在("出.exe"), 文件));
    EXPECT_EQ(文件.substr(0, 映像.size()), 映像);
    auto 项 = 资源读取器::从EXE读取(在("出.exe"));
    ASSERT_EQ(项.size(), 2u);
    EXPECT_EQ(项[0].名称, "一.zq");
    EXPECT_EQ(项[1].名称, "二.zq");
    EXPECT_TRUE(项[1].数据.empty());
}

TEST_F(资源打包器测试, 模块条目跟在主程序之后_读者仍取第一段源码) {
    const std::vector<std::pair<std::string, std::string>> 源码条目 = {
        {"主程序.zq", "引入 金.加密\n"}, {"金/加密.zq", "函数 加密(x) {\n}\n"}, {"木/辅助.zq", ""}};
    资源打包器 打包;
    打包.添加虚拟机(在("vm.exe"));
    for (const auto& [名, 码] : 源码条目) 打包.添加源码(码, 名);
    ASSERT_TRUE(打包.打包到EXE(在("出.exe")));
    std::vector<std::pair<std::string, std::string>> 读到;
    for (const 读取资源项& 项 : 资源读取器::从EXE读取(在("出.exe"))) {
        EXPECT_EQ(项.类型, 资源类型_源码);
        读到.emplace_back(项.名称, std::string(项.数据.begin(), 项.数据.end()));
    }
    EXPECT_EQ(读到, 源码条目);
    EXPECT_EQ(资源读取器::获取嵌入源码(在("出.exe")), 源码条目[0].second);
    std::string 文件;
    ASSERT_TRUE(平台_读取文件(在("出.exe"), 文件));
    EXPECT_EQ(检查魔数版本(std::vector<uint8_t>(文件.begin(), 文件.end())), 1);
}

TEST_F(资源打包器测试, 失败时不写文件也不动旧文件) {
    资源打包器 空;
    EXPECT_FALSE(空.打包到EXE(在("出.exe")));
    资源打包器 无虚拟机;
    无虚拟机.添加源码("x", "主程序.zq");
    EXPECT_FALSE(无虚拟机.打包到EXE(在("出.exe")));
    EXPECT_FALSE(平台_文件存在(在("出.exe")));

    ASSERT_TRUE(平台_创建目录(在("占位.exe")));
    资源打包器 打包;
    打包.添加虚拟机(在("vm.exe"));
    打包.添加源码("x", "主程序.zq");
    EXPECT_FALSE(打包.打包到EXE(在("占位.exe")));
    // Packing onto an existing directory fails and leaves that directory in place.
    EXPECT_EQ(平台_路径种类(在("占位.exe")), 平台路径种类枚举::目录);
    EXPECT_FALSE(打包.打包到EXE(在("缺目录") + 平台_路径分隔符() + "出.exe"));
    std::vector<std::string> 名称;
    平台_列出目录(根, 名称);
    EXPECT_EQ(名称.size(), 2u);  // vm.exe and the folder: no temporary file left
}

}  // namespace
