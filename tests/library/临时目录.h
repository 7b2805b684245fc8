// A fresh folder that is the current directory for a test's lifetime (chains, memories and the
// data store live in the current directory).
#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include "core/平台.h"

namespace 库测试 {

struct 临时目录 {
    std::filesystem::path 原目录 = std::filesystem::current_path();
    std::filesystem::path 目录;
    explicit 临时目录(const char* 名) {
        namespace fs = std::filesystem;
        目录 = fs::temp_directory_path() / fs::path(std::u8string(reinterpret_cast<const char8_t*>(名)));
        fs::remove_all(目录);
        fs::create_directories(目录);
        fs::current_path(目录);
    }
    ~临时目录() {
        std::error_code e;
        std::filesystem::current_path(原目录, e);
        std::filesystem::remove_all(目录, e);
    }
    // UTF-8 path of a file inside the folder.
    std::string 路径(const char* 名) const {
        auto u = (目录 / std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(名)))).u8string();
        return std::string(u.begin(), u.end());
    }
    临时目录(const 临时目录&) = delete;
    临时目录& operator=(const 临时目录&) = delete;
};

// The whole file as bytes ("" when it cannot be read), read without the code under test.
inline std::string 读文件(const std::string& 路径) {
    std::string s;
    平台_读取文件(路径, s);
    return s;
}

}  // namespace 库测试
