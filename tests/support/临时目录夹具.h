// A fresh folder per test, removed afterwards, with byte-level file access that does not go
// through the code under test.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "core/平台.h"

class 临时目录夹具 : public testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> 序号{0};
        const std::u8string 临时 = std::filesystem::temp_directory_path().u8string();
        // Process ids come round again (quickly under the emulator), and a folder an earlier
        // process left behind may still hold a file something keeps open: take the next name then.
        for (int 次 = 0; 次 < 50; ++次) {
            根 = std::string(临时.begin(), 临时.end()) + 平台_路径分隔符() + "zq测试_" +
                 std::to_string(平台_进程号()) + "_" + std::to_string(序号++);
            std::error_code 错;
            std::filesystem::remove_all(路径对象(根), 错);
            if (平台_创建目录(根)) return;
        }
        FAIL() << "no fresh test folder: " << 根;
    }
    void TearDown() override {
        std::error_code 错;
        std::filesystem::remove_all(路径对象(根), 错);
    }

    static std::filesystem::path 路径对象(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    // A path inside the test's folder.
    std::string 在(const std::string& 名) const { return 根 + 平台_路径分隔符() + 名; }
    static std::vector<uint8_t> 读(const std::string& 路径) {
        std::string 内容;
        平台_读取文件(路径, 内容);
        return std::vector<uint8_t>(内容.begin(), 内容.end());
    }
    static void 写(const std::string& 路径, const std::vector<uint8_t>& 内容) {
        std::FILE* f = 平台_打开文件(路径, "wb");
        ASSERT_NE(f, nullptr) << 路径;
        if (!内容.empty()) std::fwrite(内容.data(), 1, 内容.size(), f);
        std::fclose(f);
    }
    // The names in the test's folder, sorted.
    std::vector<std::string> 目录内容() const {
        std::vector<std::string> 名称;
        平台_列出目录(根, 名称);
        std::sort(名称.begin(), 名称.end());
        return 名称;
    }

    std::string 根;
};
