// The fixture of the file, directory and write-lock tests: a fresh folder per test (the shared
// fixture) with byte-level access to its files that does not go through the code under test.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "core/平台.h"
#include "tests/support/临时目录夹具.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"

namespace 文件测试 {

inline std::filesystem::path 路径对象(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string 路径文本(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// The shared per-test folder, with text-typed byte access and an interpreter for the builtins.
class 文件夹具 : public 临时目录夹具 {
protected:
    static std::string 读字节(const std::string& 路径) {
        std::string 内容;
        平台_读取文件(路径, 内容);
        return 内容;
    }
    static void 写字节(const std::string& 路径, const std::string& 内容) {
        std::FILE* f = 平台_打开文件(路径, "wb");
        ASSERT_NE(f, nullptr) << 路径;
        std::fwrite(内容.data(), 1, 内容.size(), f);
        std::fclose(f);
    }
    // The names in the test's directory, sorted.
    std::vector<std::string> 目录内容(const std::string& 子 = "") const {
        std::vector<std::string> 名称;
        平台_列出目录(子.empty() ? 根 : 在(子), 名称);
        std::sort(名称.begin(), 名称.end());
        return 名称;
    }

    值 调(const char32_t* 名称, 值列表 参数) { return 解.调用函数(名称, std::move(参数)); }
    static 值 文(const std::string& utf8) { return 值(utf8转utf32(utf8)); }

    解释器 解;
};

}  // namespace 文件测试
