// Shared helpers of the compiler tests: a fresh folder per test and byte-level file access that
// does not go through the code under test.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "core/平台.h"

namespace 编译测试 {

using 字节 = std::vector<uint8_t>;

inline 字节 十六进制(const std::string& 文本) {
    字节 出;
    int 半 = -1;
    for (char c : 文本) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else continue;
        if (半 < 0) 半 = v;
        else { 出.push_back(uint8_t(半 * 16 + v)); 半 = -1; }
    }
    return 出;
}

inline void 存u32(字节& b, std::size_t 位置, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[位置 + i] = uint8_t(v >> (8 * i));
}

class 临时目录夹具 : public testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> 序号{0};
        const std::u8string 临时 = std::filesystem::temp_directory_path().u8string();
        根 = std::string(临时.begin(), 临时.end()) + 平台_路径分隔符() + "zq编译测试_" +
             std::to_string(平台_进程号()) + "_" + std::to_string(序号++);
        std::error_code 错;
        std::filesystem::remove_all(std::filesystem::path(std::u8string(根.begin(), 根.end())), 错);
        ASSERT_TRUE(平台_创建目录(根)) << 根;
    }
    void TearDown() override {
        std::error_code 错;
        std::filesystem::remove_all(std::filesystem::path(std::u8string(根.begin(), 根.end())), 错);
    }
    std::string 在(const std::string& 名) const { return 根 + 平台_路径分隔符() + 名; }
    static 字节 读(const std::string& 路径) {
        std::string 内容;
        平台_读取文件(路径, 内容);
        return 字节(内容.begin(), 内容.end());
    }
    static void 写(const std::string& 路径, const 字节& 内容) {
        std::FILE* f = 平台_打开文件(路径, "wb");
        ASSERT_NE(f, nullptr) << 路径;
        std::fwrite(内容.data(), 1, 内容.size(), f);
        std::fclose(f);
    }
    std::vector<std::string> 目录内容() const {
        std::vector<std::string> 名称;
        平台_列出目录(根, 名称);
        std::sort(名称.begin(), 名称.end());
        return 名称;
    }

    std::string 根;
};

}  // namespace 编译测试
